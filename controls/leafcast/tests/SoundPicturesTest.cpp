// Sound pictures of every kind users hand the library, through its public interface alone (this
// file also builds against the installed package): photos of 12 to 50 MP placed small and large,
// run-length bitmaps written with their escapes, an image of graded transparency as LibreOffice
// exports it, a page dense with lines. Each page is replayed from a journal into a folder and onto
// a painter at once; its file, drawn on a painter of its own, shows what the painter showed, and
// holds its bitmaps at most at the size of the boxes they are drawn into.
#include "leafcast/Leafdraw.h"
#include "leafcast/PagePicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace leafcast;

namespace {

constexpr int DotsPerInch = VirtualReferenceDevice::DotsPerInch;
constexpr qint64 MB = qint64(1) << 20;
// The sheets are drawn at a tenth of the page's pixels (60 dots an inch), unless said otherwise.
constexpr double SheetScale = 0.1;
// An A4 page's frame in 0.01 mm.
constexpr double FrameWidth = 21000, FrameHeight = 29700;

QString fixture(const char* name) {
    return QStringLiteral(LEAFCAST_FIXTURES "/") + QLatin1String(name);
}

// A file name as a journal line holds it.
QString journalPath(QString path) {
    return path.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('_'), QLatin1String("%5F"));
}

QString number(qint64 v) {
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

// One picture placed by a journal line: `tag` Bitmap, Emf or Wmf at `x`, `y` (0.1 mm) divided by
// `sc`.
QString placed(const char* tag, const QString& file, int x, int y, int sc) {
    return QStringLiteral("%1_%2_%3_%4_%5\r\n")
        .arg(QLatin1String(tag), journalPath(file), number(x), number(y), number(sc));
}

// A photo of a camera or phone: a colour ramp across it with blocks of a second colour, 72 dots
// an inch as cameras write them, saved as a JPEG once for each size the table uses.
class Photos {
public:
    QString of(int width, int height) {
        const auto key = std::pair(width, height);
        if (const auto found = files_.find(key); found != files_.end()) return found->second;
        const QString path =
            dir_.filePath(QStringLiteral("photo-%1x%2.jpg").arg(width).arg(height));
        QImage image(width, height, QImage::Format_RGB888);
        image.setDotsPerMeterX(2835), image.setDotsPerMeterY(2835);
        // Two rows that the image's rows copy, each with its own green.
        std::vector<uchar> rows[2];
        for (int band = 0; band < 2; ++band) {
            rows[band].resize(size_t(width) * 3);
            for (int x = 0; x < width; ++x) {
                rows[band][3 * size_t(x)] = uchar(x * 255 / width);
                rows[band][3 * size_t(x) + 2] = uchar(((x / 256 + band) % 2) ? 220 : 40);
            }
        }
        for (int y = 0; y < height; ++y) {
            uchar* row = image.scanLine(y);
            std::copy(rows[(y / 256) % 2].begin(), rows[(y / 256) % 2].end(), row);
            const uchar green = uchar(y * 255 / height);
            for (int x = 0; x < width; ++x) row[3 * x + 1] = green;
        }
        EXPECT_TRUE(image.save(path, "JPEG", 60)) << qPrintable(path);
        files_[key] = path;
        return path;
    }

    // The same photo stored on its side, as a phone stores a portrait shot: its EXIF
    // orientation 6 says it is seen turned a quarter clockwise.
    QString onItsSide(int width, int height) {
        const QString path =
            dir_.filePath(QStringLiteral("side-%1x%2.jpg").arg(width).arg(height));
        if (QFileInfo::exists(path)) return path;
        QFile stored(of(width, height));
        EXPECT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray jpeg = stored.readAll();
        // APP1: "Exif", a little-endian TIFF header and one entry, Orientation (0x112) = 6.
        const QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                              "\0\0\0\0",
                              32);
        QByteArray segment("\xFF\xE1", 2);
        segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xFF));
        QFile side(path);
        EXPECT_TRUE(side.open(QIODevice::WriteOnly));
        side.write(jpeg.left(2) + segment + exif + jpeg.mid(2));
        return path;
    }

private:
    QTemporaryDir dir_;
    std::map<std::pair<int, int>, QString> files_;
};

// The device pixels of the page that a bitmap of `width` x `height` pixels at 72 dots an inch
// covers when placed at `x`, `y` (0.1 mm) at its size divided by `sc`, and at most its own pixels
// of the part of its box on the page (one more each way for the part's edges): the size the page
// may hold it at. A bitmap wholly off the page holds none.
qint64 heldPixels(int width, int height, int x, int y, int sc) {
    const double perPixel = double(DotsPerInch) / 72 / sc;
    auto axis = [&](int pixels, int at, double page) {
        const double from = at * DotsPerInch / 254.0, to = from + pixels * perPixel;
        const double shown = std::max(0.0, std::min(to, page) - std::max(from, 0.0));
        if (shown <= 0) return 0.0;
        return std::min<double>({double(pixels), std::ceil(shown / perPixel) + 2,
                                 std::ceil(shown) + 1});
    };
    return qint64(axis(width, x, std::nearbyint(FrameWidth * DotsPerInch / 2540))) *
           qint64(axis(height, y, std::nearbyint(FrameHeight * DotsPerInch / 2540)));
}

// The colour a photo of Photos::of gives its pixel `x`, `y` before it is compressed.
QRgb photoColour(int width, int height, int x, int y) {
    return qRgb(x * 255 / width, y * 255 / height, ((x / 256 + (y / 256) % 2) % 2) ? 220 : 40);
}

// A minimal enhanced metafile of a `width` x `height` pixel device at 254 dots an inch (0.1 mm a
// pixel) whose frame is the whole device, holding `records`.
QByteArray enhancedMetafile(int width, int height, const QByteArray& records) {
    QByteArray b;
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    };
    u32(1), u32(88);                                                               // EMR_HEADER
    u32(0), u32(0), u32(uint32_t(width - 1)), u32(uint32_t(height - 1));           // bounds
    u32(0), u32(0), u32(uint32_t(width * 10 - 1)), u32(uint32_t(height * 10 - 1)); // frame
    u32(0x464D4520), u32(0x10000), u32(0), u32(3), u32(1); // signature ... handles
    u32(0), u32(0), u32(0);                                // description, palette
    u32(uint32_t(width)), u32(uint32_t(height));           // the device in pixels
    u32(uint32_t(width / 10)), u32(uint32_t(height / 10)); // and in millimetres
    b += records;
    u32(14), u32(20), u32(0), u32(16), u32(20); // EMR_EOF
    const uint32_t total = uint32_t(b.size());
    for (int i = 0; i < 4; ++i) b[48 + i] = char((total >> (8 * i)) & 0xFF);
    return b;
}

// A record of stretched device-independent bits: `dib` (its header of 40 bytes, `tableEntries`
// colours, its pixels) drawn whole, `width` x `height` pixels of it, into `box` at 0, 0.
QByteArray stretchedBits(const QByteArray& dib, int tableEntries, int width, int height,
                         QSize box) {
    QByteArray record;
    auto put = [&record](uint32_t v) {
        for (int i = 0; i < 4; ++i) record.append(char((v >> (8 * i)) & 0xFF));
    };
    const uint32_t info = 40 + 4 * uint32_t(tableEntries), offBmi = 80, offBits = offBmi + info;
    const uint32_t w = uint32_t(width), h = uint32_t(height);
    const uint32_t bw = uint32_t(box.width()), bh = uint32_t(box.height());
    put(81), put(0); // EMR_STRETCHDIBITS, its size below
    for (uint32_t v : {0u, 0u, bw, bh, 0u, 0u, 0u, 0u, w, h, offBmi, info, offBits,
                       uint32_t(dib.size()) - info, 0u, 0x00CC0020u, bw, bh})
        put(v);
    record += dib;
    while (record.size() % 4) record.append('\0');
    const uint32_t size = uint32_t(record.size());
    for (int i = 0; i < 4; ++i) record[4 + i] = char((size >> (8 * i)) & 0xFF);
    return record;
}

// The header of a device-independent bitmap of `width` x `height` pixels: `bits` a pixel,
// compressed as `compression` says in `bytes`.
QByteArray dibHeader(int width, int height, int bits, int compression, int bytes, int colours) {
    QByteArray dib;
    for (uint32_t v : {40u, uint32_t(width), uint32_t(height), 1u | uint32_t(bits) << 16,
                       uint32_t(compression), uint32_t(bytes), 0u, 0u, uint32_t(colours), 0u})
        for (int i = 0; i < 4; ++i) dib.append(char((v >> (8 * i)) & 0xFF));
    return dib;
}

// A sprite as image tools write one: a bitmap of 8 bits a pixel compressed in runs, `width` x
// `height` pixels of which only a box of `boxWidth` x `boxHeight` in its middle is painted (rows
// of colour 1 with a band of colour 2), reached by deltas and left by ends of lines; the pixels
// around it, which the escapes pass over, keep colour 0. Stretched 1:1 over the metafile.
QByteArray spriteRecord(int width, int height, int boxWidth, int boxHeight) {
    QByteArray runs;
    auto escape = [&runs](int a, int b) { runs.append(char(a)).append(char(b)); };
    // Deltas of at most 255 each: to the first painted row from the bottom, then to the box.
    auto delta = [&](int right, int up) {
        while (right > 0 || up > 0) {
            const int dx = std::min(right, 255), dy = std::min(up, 255);
            escape(0, 2), escape(dx, dy);
            right -= dx, up -= dy;
        }
    };
    delta(0, (height - boxHeight) / 2);
    for (int y = 0; y < boxHeight; ++y) {
        delta((width - boxWidth) / 2, 0);
        for (int left = boxWidth; left > 0; left -= 255)
            escape(std::min(left, 255), y > boxHeight / 3 && y < 2 * boxHeight / 3 ? 2 : 1);
        escape(0, 0); // the end of the line
    }
    escape(0, 1); // the end of the bitmap
    QByteArray dib = dibHeader(width, height, 8, 1, int(runs.size()), 3);
    // White, a blue and an orange.
    for (uint32_t v : {0x00FFFFFFu, 0x002050C0u, 0x00E0A020u})
        for (int i = 0; i < 4; ++i) dib.append(char((v >> (8 * i)) & 0xFF));
    return stretchedBits(dib + runs, 3, width, height, QSize(width, height));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An A4 page's own pixels as its file's header counts them (210 x 297 mm of 4961 x 7016 pixels),
// at `scale`: where the page's file is drawn for its pixels to fall where the painter's did.
QRectF pageOnSheet(double scale) {
    return QRectF(0, 0, std::nearbyint(FrameWidth * DotsPerInch / 2540) * scale,
                  std::nearbyint(FrameHeight * DotsPerInch / 2540) * scale);
}

// A white sheet of the page's whole pixels at `scale`.
QImage sheet(double scale) {
    const QRectF page = pageOnSheet(scale);
    QImage image(int(page.width()), int(page.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// What a replay gave: the painter's sheet, the page file drawn on a sheet of its own, its size.
struct Replayed {
    Outcome outcome;
    QImage painted, fromFile;
    qint64 pageBytes = 0;
};

// `lines` between the page's opening and closing lines, replayed into a folder and onto a
// painter of a sheet at `scale`; the page then read back and drawn on a sheet of its own.
Replayed replayed(const QString& lines, double scale = SheetScale) {
    Replayed r;
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("page.txt"));
    const QString folder = dir.filePath(QStringLiteral("out"));
    QDir().mkdir(folder);
    EXPECT_TRUE(writeFile(
        journal, ("OpenMeta_page.emf_ 0_ 0_ 0_ 0\r\n" + lines + "CloseMeta\r\n").toLocal8Bit()));
    r.painted = sheet(scale);
    {
        QPainter painter(&r.painted);
        painter.scale(scale, scale);
        ReplayOptions options;
        options.outputFolder = folder;
        options.painter = &painter;
        r.outcome =
            Leafdraw(std::make_shared<VirtualReferenceDevice>()).FromReport(journal, options);
    }
    const QString page = QDir(folder).filePath(QStringLiteral("page.emf"));
    r.pageBytes = QFileInfo(page).size();
    PagePicture picture;
    EXPECT_TRUE(PagePicture::load(page, &picture).ok());
    r.fromFile = sheet(scale);
    {
        QPainter painter(&r.fromFile);
        picture.draw(painter, pageOnSheet(scale));
    }
    return r;
}

// How far two sheets lie apart: the share of pixels that differ by more than a few levels in
// any colour, and the largest difference.
struct Difference {
    double share = 1;
    int largest = 255;
};
Difference difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return {};

    qint64 differing = 0;
    Difference d{0, 0};
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int most =
                std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                          std::abs(qBlue(p[x]) - qBlue(q[x]))});
            d.largest = std::max(d.largest, most);
            if (most > 4) ++differing;
        }
    }
    d.share = double(differing) / (double(a.width()) * a.height());
    return d;
}

// The sheet's colour at a point of the page in 0.1 mm.
QRgb at(const QImage& sheet, double x, double y, double scale = SheetScale) {
    const double perTenthMm = DotsPerInch / 254.0 * scale;
    return sheet.pixel(int(x * perTenthMm), int(y * perTenthMm));
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class SoundPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { photos_ = std::make_unique<Photos>(); }
    static void TearDownTestSuite() { photos_.reset(); }
    static std::unique_ptr<Photos> photos_;
};
std::unique_ptr<Photos> SoundPictures::photos_;

} // namespace

TEST_F(SoundPictures, PhotosAreDrawnAtTheSizeOfTheirBoxesOnThePageFileAsOnAPainter) {
    struct Photo {
        int width, height, x, y, sc; // pixels; 0.1 mm; the divisor of its size
    };
    auto grid = [](int width, int height, int count, int sc) {
        std::vector<Photo> out;
        for (int i = 0; i < count; ++i)
            out.push_back({width, height, 50 + 1000 * (i % 2), 50 + 700 * (i / 2), sc});
        return out;
    };
    const struct {
        const char* name;
        std::vector<Photo> photos;
    } cases[] = {
        // 88 x 66 mm each; at their full size they took 288 MB, and the page failed whole.
        {"eight 12 MP phone photos placed small", grid(4000, 3000, 8, 16)},
        {"four 24 MP photos placed small", grid(6000, 4000, 4, 24)},
        {"a 36 MP photo placed small", grid(7360, 4912, 1, 30)},
        {"a 50 MP photo placed small", grid(8688, 5792, 1, 32)},
        {"a 50 MP photo across the page", {{8688, 5792, 0, 200, 15}}},
        // A box larger than the photo (and the page): the photo at its own size.
        {"a 12 MP photo in a box larger than itself", {{4000, 3000, 300, 300, 2}}},
        // At their own size (sc 1) each box is 2.1 x 1.4 m: the page keeps the part of each on
        // it (they took 288 MB, and the page failed whole), and nothing of one wholly off it.
        {"four 24 MP photos at their own size",
         {{6000, 4000, 0, 0, 1}, {6000, 4000, 1050, 0, 1}, {6000, 4000, 0, 1480, 1},
          {6000, 4000, 1050, 1480, 1}}},
        {"a 24 MP photo at its own size beside ones wholly off the page",
         {{6000, 4000, 2200, 100, 1}, {6000, 4000, 0, 3000, 1}, {6000, 4000, -30000, 0, 1},
          {6000, 4000, 1500, 2500, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString lines;
        qint64 held = 0;
        for (const Photo& p : c.photos) {
            lines += placed("Bitmap", photos_->of(p.width, p.height), p.x, p.y, p.sc);
            held += heldPixels(p.width, p.height, p.x, p.y, p.sc);
        }
        const Replayed r = replayed(lines);
        if (!r.outcome.ok()) {
            ADD_FAILURE() << r.outcome.message().toStdString();
            continue;
        }
        // 24 bits a pixel of the boxes, and the records around them.
        EXPECT_LE(r.pageBytes, 3 * held + MB);
        EXPECT_GT(r.pageBytes, held);
        const Difference d = difference(r.painted, r.fromFile);
        EXPECT_LT(d.share, 0.001) << "largest difference " << d.largest;
        // The last photo's top-left corner (red and green low, blue in its first block) is on
        // both, and so are its pixels as far as the page shows them.
        const Photo& first = c.photos.back();
        const double tenthMmPerPixel = 254.0 / 72 / first.sc;
        const double farX = std::min(first.x + first.width * tenthMmPerPixel, 2090.),
                     farY = std::min(first.y + first.height * tenthMmPerPixel, 2960.);
        const QRgb farColour =
            photoColour(first.width, first.height, int((farX - 5 - first.x) / tenthMmPerPixel),
                        int((farY - 5 - first.y) / tenthMmPerPixel));
        for (const QImage* drawn : {&r.painted, &r.fromFile}) {
            EXPECT_TRUE(near(at(*drawn, first.x + 20, first.y + 20), qRgb(0, 0, 40), 40))
                << QString::number(at(*drawn, first.x + 20, first.y + 20), 16).toStdString();
            EXPECT_TRUE(near(at(*drawn, farX - 5, farY - 5), farColour, 40))
                << QString::number(at(*drawn, farX - 5, farY - 5), 16).toStdString();
        }
    }
}

TEST_F(SoundPictures, PhotosStoredOnTheirSideAreDrawnAsTheyAreMeantToBeSeen) {
    const struct {
        const char* name;
        int width, height, x, y, sc; // the photo as stored; 0.1 mm; the divisor of its size
    } cases[] = {
        {"in a box of its own size", 600, 400, 200, 200, 2},
        {"placed small, read at its box", 600, 400, 200, 200, 16},
        {"at its own size past the page, its part on the page read", 6000, 4000, 1200, 1500, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Replayed r = replayed(placed("Bitmap", photos_->onItsSide(c.width, c.height), c.x,
                                           c.y, c.sc));
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message().toStdString();
        EXPECT_LE(r.pageBytes, 3 * heldPixels(c.height, c.width, c.x, c.y, c.sc) + MB);
        const Difference d = difference(r.painted, r.fromFile);
        EXPECT_LT(d.share, 0.001) << "largest difference " << d.largest;
        // Seen upright it is `height` pixels across and `width` down; its pixel X, Y as seen is
        // the stored one at Y, height - 1 - X.
        const double tenthMmPerPixel = 254.0 / 72 / c.sc;
        const double farX = std::min(c.x + c.height * tenthMmPerPixel, 2090.) - 10,
                     farY = std::min(c.y + c.width * tenthMmPerPixel, 2960.) - 10;
        for (const auto& [px, py] : {std::pair(c.x + 10., c.y + 10.), std::pair(farX, farY),
                                     std::pair(c.x + 10., farY), std::pair(farX, c.y + 10.)}) {
            const int seenX = int((px - c.x) / tenthMmPerPixel),
                      seenY = int((py - c.y) / tenthMmPerPixel);
            const QRgb expected = photoColour(c.width, c.height, seenY, c.height - 1 - seenX);
            for (const QImage* drawn : {&r.painted, &r.fromFile})
                EXPECT_TRUE(near(at(*drawn, px, py), expected, 48))
                    << px << ", " << py << ": "
                    << QString::number(at(*drawn, px, py), 16).toStdString() << " for "
                    << QString::number(expected, 16).toStdString();
        }
        // Below the height it is stored with, the portrait photo goes on.
        if (c.sc == 2) {
            EXPECT_NE(at(r.painted, c.x + 10, c.y + c.height * tenthMmPerPixel + 50),
                      qRgb(255, 255, 255));
        }
    }
}

TEST_F(SoundPictures, PhotosInsideMetafilesAreReadAtTheSizeOfTheirBoxes) {
    // A 36 MP JPEG inside an enhanced metafile of 100 x 75 mm, as a word processor exports a
    // placed photo: passed over before (Qt's reader refused it), drawn now at the 2362 x 1772
    // pixels of its box on the page.
    QTemporaryDir dir;
    QFile photo(photos_->of(7360, 4912));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    const QByteArray jpeg = photo.readAll();
    const QString picture = dir.filePath(QStringLiteral("photo.emf"));
    ASSERT_TRUE(writeFile(
        picture,
        enhancedMetafile(1000, 750,
                         stretchedBits(dibHeader(7360, 4912, 0, 4, int(jpeg.size()), 0) + jpeg, 0,
                                       7360, 4912, QSize(1000, 750)))));
    const Replayed r = replayed(placed("Emf", picture, 100, 100, 1));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message().toStdString();
    EXPECT_TRUE(r.outcome.skippedRecords.isEmpty());
    EXPECT_LE(r.pageBytes, 3 * 2363 * 1773 + MB);
    const Difference d = difference(r.painted, r.fromFile);
    EXPECT_LT(d.share, 0.001) << "largest difference " << d.largest;
    for (const QImage* drawn : {&r.painted, &r.fromFile})
        EXPECT_TRUE(near(at(*drawn, 120, 120), qRgb(0, 0, 40), 40))
            << QString::number(at(*drawn, 120, 120), 16).toStdString();
}

TEST_F(SoundPictures, SpritesOfRunsAreDrawnWhereTheirRunsPaintAndCostNoMoreThanTheirBox) {
    // A sprite of 6000 x 4500 pixels (27 MP) in 100 KB of runs: a box of 2400 x 1800 in its
    // middle, the rest passed over by its escapes. Placed small (60 x 45 mm) and at its size
    // (600 x 450 mm, more than the page).
    QTemporaryDir dir;
    const QString sprite = dir.filePath(QStringLiteral("sprite.emf"));
    ASSERT_TRUE(
        writeFile(sprite, enhancedMetafile(6000, 4500, spriteRecord(6000, 4500, 2400, 1800))));
    ASSERT_LT(QFileInfo(sprite).size(), 128 * 1024);
    const struct {
        const char* name;
        int sc;
        int x, y;          // where it is placed, 0.1 mm
        double heldPixels; // the box the sprite is kept at
    } cases[] = {
        {"placed small", 10, 0, 0, 1418.0 * 1063},
        {"at its size", 1, -2000, -500, 6000.0 * 4500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Replayed r = replayed(placed("Emf", sprite, c.x, c.y, c.sc));
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message().toStdString();
        EXPECT_TRUE(r.outcome.skippedRecords.isEmpty());
        EXPECT_LE(r.pageBytes, 3 * c.heldPixels + MB);
        const Difference d = difference(r.painted, r.fromFile);
        EXPECT_LT(d.share, 0.001) << "largest difference " << d.largest;
        // A sprite's pixel is 0.1 mm at its size. Its middle band (colour 2), the lower third of
        // its box (colour 1), and the pixels above the box that no run reaches (colour 0).
        auto spriteAt = [&](const QImage& drawn, double x, double y) {
            return at(drawn, c.x + x / c.sc, c.y + y / c.sc);
        };
        for (const QImage* drawn : {&r.painted, &r.fromFile}) {
            EXPECT_EQ(spriteAt(*drawn, 3000, 2250), qRgb(0xE0, 0xA0, 0x20));
            EXPECT_EQ(spriteAt(*drawn, 3000, 2850), qRgb(0x20, 0x50, 0xC0));
            EXPECT_EQ(spriteAt(*drawn, 3000, 900), qRgb(255, 255, 255));
        }
    }
}

TEST_F(SoundPictures, GradedTransparencyIsKeptOnThePageFileAsLibreOfficeDrawsIt) {
    // LibreOffice Draw's drawing of an image whose opacity rises from none in its left column to
    // full in its right one, red above and blue below (tests/fixtures/README.md), exported as an
    // enhanced and a Windows metafile and rendered by LibreOffice itself at 96 dots an inch. The
    // page holds the picture at its size from the page's corner; the sheets are drawn at 96 dots
    // an inch too.
    const QImage theirs(fixture("libreoffice-graded.png"));
    ASSERT_FALSE(theirs.isNull());
    constexpr double PerCm = 567.0 / 15, Scale = 96.0 / DotsPerInch;
    for (const char* name : {"libreoffice-graded.emf", "libreoffice-graded.wmf"}) {
        SCOPED_TRACE(name);
        const bool windows = QByteArray(name).endsWith("wmf");
        const Replayed r = replayed(placed(windows ? "Wmf" : "Emf", fixture(name), 0, 0, 1), Scale);
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message().toStdString();
        for (const QImage* drawn : {&r.painted, &r.fromFile}) {
            const char* on = drawn == &r.painted ? "on the painter" : "from the page file";
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x) {
                    const QPoint point(int((1 + x + 0.5) * 0.5 * PerCm),
                                       int((2 + y + 0.5) * 0.5 * PerCm));
                    const QRgb seen = drawn->pixel(point), expected = theirs.pixel(point);
                    EXPECT_TRUE(near(seen, expected, 8))
                        << on << " at " << x << ", " << y << ": "
                        << QString::number(seen, 16).toStdString() << " for "
                        << QString::number(expected, 16).toStdString();
                }
        }
    }
}

TEST_F(SoundPictures, APageOfLinesInOnePenHoldsEachLineOnce) {
    // 60,000 short lines in the pen of the properties, then as many in a pen of their own: each
    // line is one record of 36 bytes, its pen selected once while it holds.
    constexpr int Lines = 60000;
    QString lines = QStringLiteral("LineWidth_ 2\r\n");
    for (int pen = 0; pen < 2; ++pen)
        for (int i = 0; i < Lines; ++i) {
            const int x = 100 + (i % 180) * 10, y = 100 + (i / 180) % 250 * 10;
            lines += pen == 0 ? QStringLiteral("LLine_%1_%2_%3_%4_ 0_ 0_ 0\r\n")
                                    .arg(number(x), number(y), number(x + 8), number(y + 5))
                              : QStringLiteral("LLine_%1_%2_%3_%4_ 3_ 255_ 0\r\n")
                                    .arg(number(x), number(y + 5), number(x + 8), number(y));
        }
    const Replayed r = replayed(lines);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message().toStdString();
    EXPECT_LE(r.pageBytes, 2 * Lines * 36 + 4096);
    const Difference d = difference(r.painted, r.fromFile);
    EXPECT_LT(d.share, 0.001) << "largest difference " << d.largest;
    EXPECT_NE(at(r.painted, 104, 102), qRgb(255, 255, 255));
}
