// Bitmaps of other programs' pictures: run-length compressed bitmaps with every escape of their
// runs and runs that lie, the raster operations that combine a bitmap with the page below it,
// checked pixel by pixel, and the masked images LibreOffice Draw writes, on any background.
#include "EmfPlayer.h"
#include "MemoryLimit.h"
#include "PainterCanvas.h"
#include "PictureRecords.h"
#include "WmfPlayer.h"

#include <QPainter>
#include <QPicture>
#include <uemf.h>

using namespace leafcast;

namespace {

constexpr uint32_t SrcCopy = 0x00CC0020, SrcPaint = 0x00EE0086, SrcAnd = 0x008800C6,
                   SrcInvert = 0x00660046, NotSrcCopy = 0x00330008;

QString fixture(const char* name) {
    return QStringLiteral(LEAFCAST_FIXTURES "/") + QLatin1String(name);
}

// The colour of palette index i of the compressed bitmaps (0x00RRGGBB as a colour table holds it).
uint32_t paletteColour(int i) {
    return uint32_t(i * 0x10) << 16 | uint32_t(0xF0 - i * 0x10) << 8 | 0x33;
}

// A bitmap compressed in runs of 8 (compression 1) or 4 bits (compression 2) a pixel, with a
// table of sixteen colours; `rows` negative makes it top-down.
QByteArray runLengthDib(int bits, int width, int rows, const QByteArray& data) {
    const uint32_t compression = bits == 8 ? 1 : 2;
    QByteArray dib = littleEndian({40, uint32_t(width), uint32_t(rows), 1 | uint32_t(bits) << 16,
                                   compression, uint32_t(data.size()), 0, 0, 16, 0});
    for (int i = 0; i < 16; ++i) dib += littleEndian({paletteColour(i)});
    return dib + data;
}

// Stretched device-independent bits of a bitmap with a 40-byte header and `tableEntries`
// colours, drawn 1:1 at 0, 0.
QByteArray stretchDibits(const QByteArray& dib, int tableEntries, int width, int height,
                         uint32_t rop) {
    const uint32_t info = 40 + 4 * uint32_t(tableEntries);
    const uint32_t w = uint32_t(width), h = uint32_t(height);
    return emfRecord(U_EMR_STRETCHDIBITS,
                     {0, 0, w, h, 0, 0, 0, 0, w, h, 80, info, 80 + info,
                      uint32_t(dib.size()) - info, 0, rop, w, h},
                     dib);
}

// A block transfer of the same bitmap, 1:1 at 0, 0.
QByteArray bitBlt(const QByteArray& dib, int tableEntries, int width, int height, uint32_t rop) {
    const uint32_t info = 40 + 4 * uint32_t(tableEntries);
    const uint32_t w = uint32_t(width), h = uint32_t(height), one = floatBits(1);
    return emfRecord(U_EMR_BITBLT,
                     {0,
                      0,
                      w,
                      h,
                      0,
                      0,
                      w,
                      h,
                      rop,
                      0,
                      0,
                      one,
                      0,
                      0,
                      one,
                      0,
                      0,
                      0xFFFFFF,
                      0,
                      100,
                      info,
                      100 + info,
                      uint32_t(dib.size()) - info},
                     dib);
}

// The Windows metafile forms: stretched bits and a block transfer, 1:1 at 0, 0.
std::pair<uint16_t, QByteArray> wmfStretchDib(const QByteArray& dib, int width, int height,
                                              uint32_t rop) {
    return {0x0F43, words16({int(rop & 0xFFFF), int(rop >> 16), 0, height, width, 0, 0, height,
                             width, 0, 0},
                            dib)};
}
std::pair<uint16_t, QByteArray> wmfDibBitBlt(const QByteArray& dib, int width, int height,
                                             uint32_t rop) {
    return {0x0940, words16({int(rop & 0xFFFF), int(rop >> 16), 0, 0, height, width, 0, 0}, dib)};
}

// `bytes` played onto `background` through a painter on it.
QImage paintedOver(QImage background, const QByteArray& bytes, bool windows,
                   QMap<QString, int>* skipped = nullptr) {
    QPainter painter(&background);
    PainterCanvas canvas(painter);
    const bool ok = windows ? playWindowsMetafile(bytes, canvas, nullptr, skipped)
                            : playMetafile(bytes, canvas, nullptr, skipped);
    EXPECT_TRUE(ok);
    return background;
}

} // namespace

TEST(BitmapRecords, RunLengthBitmapsDecodeEveryEscapeAndStayInsideTheirPixels) {
    struct Case {
        const char* name;
        int bits, width, rows;
        QByteArray data;
        // Palette indices, the bottom row first; empty: no image is drawn.
        std::vector<std::vector<int>> fromBottom;
        uint32_t compression = 0; // other than the depth's own
    };
    const Case cases[] = {
        {"8-bit runs, ends of lines and the end of the bitmap",
         8,
         4,
         3,
         QByteArray::fromHex("0301010200000403000002050206 0001"),
         {{1, 1, 1, 2}, {3, 3, 3, 3}, {5, 5, 6, 6}}},
        {"an 8-bit absolute run of odd length, padded to a word",
         8,
         5,
         2,
         QByteArray::fromHex("0003070809000204 0001"),
         {{7, 8, 9, 4, 4}, {0, 0, 0, 0, 0}}},
        {"a delta to the right and up",
         8,
         4,
         3,
         QByteArray::fromHex("0105 00020201 0106 0001"),
         {{5, 0, 0, 0}, {0, 0, 0, 6}, {0, 0, 0, 0}}},
        {"a run past the end of its row does not wrap round",
         8,
         4,
         2,
         QByteArray::fromHex("0602 0000 0103 0001"),
         {{2, 2, 2, 2}, {3, 0, 0, 0}}},
        {"an absolute run past the end of its row",
         8,
         4,
         1,
         QByteArray::fromHex("0006010203040506 0001"),
         {{1, 2, 3, 4}}},
        {"rows past the top of the bitmap",
         8,
         2,
         1,
         QByteArray::fromHex("0201 0000 0202 0000 0203 0001"),
         {{1, 1}}},
        {"a delta far past the bitmap",
         8,
         3,
         2,
         QByteArray::fromHex("0102 0002FFFF 0204 0001"),
         {{2, 0, 0}, {0, 0, 0}}},
        {"an absolute run cut short by the end of the data",
         8,
         4,
         1,
         QByteArray::fromHex("0201 0005 0909"),
         {{1, 1, 0, 0}}},
        {"a delta cut short", 8, 4, 1, QByteArray::fromHex("0201 000201"), {{1, 1, 0, 0}}},
        {"no end of the bitmap",
         8,
         4,
         2,
         QByteArray::fromHex("0201"),
         {{1, 1, 0, 0}, {0, 0, 0, 0}}},
        {"indices past the colour table",
         8,
         2,
         1,
         QByteArray::fromHex("01C8 0101 0001"),
         {{-1, 1}}},
        {"4-bit runs alternate their two pixels",
         4,
         5,
         1,
         QByteArray::fromHex("0512 0001"),
         {{1, 2, 1, 2, 1}}},
        {"a 4-bit absolute run of odd length, padded to a word",
         4,
         6,
         1,
         QByteArray::fromHex("0005345670 00 0190 0001"),
         {{3, 4, 5, 6, 7, 9}}},
        {"a 4-bit delta, then a run past the end of its row",
         4,
         5,
         1,
         QByteArray::fromHex("00020300 03AB 0001"),
         {{0, 0, 0, 10, 11}}},
        {"a top-down bitmap cannot be compressed", 8, 2, -1, QByteArray::fromHex("0201 0001"), {}},
        {"runs of 8 bits in a bitmap of 4 bits a pixel",
         4,
         2,
         1,
         QByteArray::fromHex("0201 0001"),
         {},
         1},
    };
    for (const Case& c : cases) {
        QByteArray dib = runLengthDib(c.bits, c.width, c.rows, c.data);
        if (c.compression) dib[16] = char(c.compression);
        const int height = std::abs(c.rows);
        for (bool block : {false, true}) {
            PictureCanvas canvas;
            QMap<QString, int> skipped;
            const QByteArray record = block ? bitBlt(dib, 16, c.width, height, SrcCopy)
                                            : stretchDibits(dib, 16, c.width, height, SrcCopy);
            ASSERT_TRUE(playMetafile(emfWith({record}), canvas, nullptr, &skipped)) << c.name;
            if (c.fromBottom.empty()) {
                EXPECT_TRUE(canvas.images.empty()) << c.name;
                EXPECT_EQ(skipped.size(), 1) << c.name;
                continue;
            }
            ASSERT_EQ(canvas.images.size(), 1u) << c.name;
            const QImage& image = canvas.images[0];
            ASSERT_EQ(image.size(), QSize(c.width, height)) << c.name;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const int index = c.fromBottom[size_t(y)][size_t(x)];
                    const uint32_t rgb = index < 0 ? 0 : paletteColour(index);
                    EXPECT_EQ(image.pixel(x, height - 1 - y) & 0xFFFFFF, rgb)
                        << c.name << " at " << x << ", " << y << " from the bottom";
                }
        }
    }

    // The Windows metafile's stretched bits carry the same compressed bitmap.
    PictureCanvas canvas;
    const QByteArray dib = runLengthDib(8, 4, 1, QByteArray::fromHex("0201 0102 0001"));
    ASSERT_TRUE(playWindowsMetafile(wmfWith({wmfStretchDib(dib, 4, 1, SrcCopy)}), canvas));
    ASSERT_EQ(canvas.images.size(), 1u);
    EXPECT_EQ(canvas.images[0].pixel(1, 0) & 0xFFFFFF, paletteColour(1));
    EXPECT_EQ(canvas.images[0].pixel(2, 0) & 0xFFFFFF, paletteColour(2));
}

TEST(BitmapRecords, RasterOperationsCombineTheBitmapWithThePageBelowIt) {
    // Two by two pixels of 24 bits, bottom row first, over a page of four other colours.
    const QByteArray source = littleEndian({40, 2, 2, 1 | 24u << 16, 0, 16, 0, 0, 0, 0}) +
                              QByteArray::fromHex("0f0f0fa5a5a50000"
                                                  "f0c030ff00ff0000");
    const QRgb sourceAt[2][2] = {{qRgb(0x30, 0xC0, 0xF0), qRgb(0xFF, 0x00, 0xFF)},
                                 {qRgb(0x0F, 0x0F, 0x0F), qRgb(0xA5, 0xA5, 0xA5)}};
    QImage page(3, 3, QImage::Format_RGB32);
    page.fill(qRgb(0x11, 0x22, 0x33));
    page.setPixel(0, 0, qRgb(0xC3, 0xC3, 0xC3)), page.setPixel(1, 0, qRgb(0x12, 0x34, 0x56));
    page.setPixel(0, 1, qRgb(0xFF, 0xFF, 0xFF)), page.setPixel(1, 1, qRgb(0, 0, 0));

    const struct {
        const char* name;
        uint32_t rop;
        uint32_t (*combined)(uint32_t source, uint32_t below);
    } operations[] = {
        {"SRCCOPY", SrcCopy, [](uint32_t s, uint32_t) { return s; }},
        {"SRCPAINT", SrcPaint, [](uint32_t s, uint32_t d) { return s | d; }},
        {"SRCAND", SrcAnd, [](uint32_t s, uint32_t d) { return s & d; }},
        {"SRCINVERT", SrcInvert, [](uint32_t s, uint32_t d) { return s ^ d; }},
        {"NOTSRCCOPY", NotSrcCopy, [](uint32_t s, uint32_t) { return ~s; }},
    };
    for (const auto& op : operations) {
        const struct {
            const char* form;
            QByteArray bytes;
            bool windows;
        } forms[] = {
            {"EMR_STRETCHDIBITS", emfWith({stretchDibits(source, 0, 2, 2, op.rop)}), false},
            {"EMR_BITBLT", emfWith({bitBlt(source, 0, 2, 2, op.rop)}), false},
            {"META_STRETCHDIB", wmfWith({wmfStretchDib(source, 2, 2, op.rop)}), true},
            {"META_DIBBITBLT", wmfWith({wmfDibBitBlt(source, 2, 2, op.rop)}), true},
        };
        for (const auto& form : forms) {
            QMap<QString, int> skipped;
            const QImage out = paintedOver(page, form.bytes, form.windows, &skipped);
            EXPECT_TRUE(skipped.isEmpty()) << op.name << " by " << form.form;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    const uint32_t below = page.pixel(x, y) & 0xFFFFFF;
                    const uint32_t expected =
                        x < 2 && y < 2 ? op.combined(sourceAt[y][x] & 0xFFFFFF, below) & 0xFFFFFF
                                       : below;
                    EXPECT_EQ(out.pixel(x, y) & 0xFFFFFF, expected)
                        << op.name << " by " << form.form << " at " << x << ", " << y;
                }
        }
    }
}

TEST(BitmapRecords, WithoutRasterOperationsOfItsOwnADeviceShowsThemAsOnWhitePaper) {
    // A picture recorded for a printer: the bitmap AND-ed or exclusive-OR-ed comes out as on
    // the white paper, the one OR-ed as its own colours, black leaving the page as it is.
    const QByteArray source = littleEndian({40, 2, 1, 1 | 24u << 16, 0, 8, 0, 0, 0, 0}) +
                              QByteArray::fromHex("000000f0c0300000");
    const QRgb black = qRgb(0, 0, 0), colour = qRgb(0x30, 0xC0, 0xF0), white = qRgb(255, 255, 255);
    const struct {
        const char* name;
        uint32_t rop;
        QRgb left, right;
    } cases[] = {
        {"SRCPAINT", SrcPaint, white, colour},
        {"SRCAND", SrcAnd, black, colour},
        {"SRCINVERT", SrcInvert, white, qRgb(0xCF, 0x3F, 0x0F)},
        {"NOTSRCCOPY", NotSrcCopy, white, qRgb(0xCF, 0x3F, 0x0F)},
    };
    for (const auto& c : cases) {
        QImage page(2, 1, QImage::Format_RGB32);
        page.fill(white);
        QPicture picture;
        {
            QPainter recording(&picture);
            PainterCanvas canvas(recording);
            ASSERT_TRUE(playMetafile(emfWith({stretchDibits(source, 0, 2, 1, c.rop)}), canvas));
        }
        QPainter(&page).drawPicture(0, 0, picture);
        EXPECT_EQ(page.pixel(0, 0), c.left) << c.name;
        EXPECT_EQ(page.pixel(1, 0), c.right) << c.name;
    }
}

TEST(BitmapRecords, MaskedImagesOfLibreOfficeShowThePageBelowTheirMask) {
    // An image of 8 x 6 pixels placed whole, cropped and as the fill of an ellipse: each a mask
    // of 8 bits (run-length compressed in the enhanced metafile) OR-ed onto the page, then the
    // image AND-ed onto it. Where the mask is clear the page shows through.
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    const QRgb below = 0; // the page, whatever it holds
    struct Seen {
        int image, x, y; // a source pixel of one of the three images
        QRgb colour;
    };
    const Seen seen[] = {
        {0, 3, 2, red},  {0, 6, 2, blue},  {0, 4, 5, green}, {0, 0, 3, below}, {0, 4, 0, below},
        {1, 3, 2, red},  {1, 6, 2, below}, {1, 4, 5, below}, {1, 7, 3, below}, {2, 4, 3, red},
        {2, 5, 3, blue}, {2, 0, 0, below}, {2, 7, 0, below},
    };
    // Pages of one colour and of stripes, painted on an image and recorded in a picture (a
    // device with no raster operations of its own, as a printer).
    QImage plain(1500, 500, QImage::Format_RGB32);
    plain.fill(qRgb(0x40, 0x80, 0x20));
    QImage striped = plain;
    for (int y = 0; y < striped.height(); ++y)
        for (int x = 0; x < striped.width(); ++x)
            if ((x / 7 + y / 5) % 2) striped.setPixel(x, y, qRgb(0xC0, 0x10, 0xE0));

    for (const char* name : {"libreoffice-image.emf", "libreoffice-image.wmf"}) {
        const bool windows = QByteArray(name).endsWith("wmf");
        const QByteArray bytes = fileBytes(fixture(name));
        ASSERT_FALSE(bytes.isEmpty()) << name;
        PictureCanvas recorded;
        QMap<QString, int> skipped;
        ASSERT_TRUE(windows ? playWindowsMetafile(bytes, recorded, nullptr, &skipped)
                            : playMetafile(bytes, recorded, nullptr, &skipped))
            << name;
        EXPECT_TRUE(skipped.isEmpty()) << name << ": " << skipped.firstKey().toStdString();
        std::vector<Rect> boxes;
        for (const auto& call : recorded.calls())
            if (call.kind == RecordingCanvas::Call::Kind::Image) boxes.push_back(call.target);
        ASSERT_EQ(boxes.size(), 3u) << name;
        // The first and the last image 50 pixels in from the ends of the pages: 50 pixels a
        // pixel of the image.
        const Rect& first = boxes[0];
        const double scale = 1400.0 / (double(boxes[2].right) - first.left);
        auto onPage = [&](double x, double y) {
            return QPoint(int(50 + (x - first.left) * scale), int(100 + (y - first.top) * scale));
        };
        for (const QImage* background : {&plain, &striped}) {
            for (bool recordedFirst : {false, true}) {
                QImage out = *background;
                {
                    QPainter painter(&out);
                    painter.translate(50, 100);
                    painter.scale(scale, scale);
                    painter.translate(-first.left, -first.top);
                    QPicture picture;
                    QPainter pictureOnly(&picture);
                    {
                        PainterCanvas canvas(recordedFirst ? pictureOnly : painter);
                        ASSERT_TRUE(windows ? playWindowsMetafile(bytes, canvas)
                                            : playMetafile(bytes, canvas));
                    }
                    pictureOnly.end();
                    if (recordedFirst) painter.drawPicture(0, 0, picture);
                }
                for (const Seen& s : seen) {
                    const Rect& b = boxes[size_t(s.image)];
                    const double px = b.left + (s.x + 0.5) * (b.right - b.left) / 8;
                    const double py = b.top + (s.y + 0.5) * (b.bottom - b.top) / 6;
                    const QPoint at = onPage(px, py);
                    const QRgb expected = s.colour == below ? background->pixel(at) : s.colour;
                    EXPECT_EQ(out.pixel(at), expected)
                        << name << (recordedFirst ? " through a picture" : "") << ", image "
                        << s.image << " at " << s.x << ", " << s.y;
                }
            }
        }
    }
}

TEST(BitmapRecords, APageKeepsTheTransparentPixelsOfThePicturesItPlaces) {
    // Placed on a page and read back from its file, each masked image is one image again: one of
    // transparent and opaque pixels written as the mask pair, one of graded opacity blended by
    // each pixel's opacity (cut at one half into a mask before).
    for (const char* name : {"libreoffice-image.emf", "libreoffice-image.wmf",
                             "libreoffice-graded.emf", "libreoffice-graded.wmf"}) {
        const bool graded = QByteArray(name).startsWith("libreoffice-graded");
        QTemporaryDir dir;
        Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
        const QString page = dir.filePath(QStringLiteral("page.emf"));
        ASSERT_TRUE(draw.OpenMeta(page).ok());
        const Outcome placed = QByteArray(name).endsWith("wmf")
                                   ? draw.Wmf(fixture(name), 100, 100, 1)
                                   : draw.Emf(fixture(name), 100, 100, 1);
        ASSERT_TRUE(placed.ok()) << name;
        EXPECT_TRUE(placed.skippedRecords.isEmpty()) << name;
        ASSERT_TRUE(draw.CloseMeta().ok());
        const QByteArray bytes = fileBytes(page);
        int blends = 0;
        for (qsizetype at = 0; at + 8 <= bytes.size();) {
            uint32_t type, size;
            std::memcpy(&type, bytes.constData() + at, 4);
            std::memcpy(&size, bytes.constData() + at + 4, 4);
            blends += type == U_EMR_ALPHABLEND;
            if (size < 8) break;
            at += size;
        }
        EXPECT_EQ(blends, graded ? 3 : 0) << name;
        PictureCanvas read;
        QMap<QString, int> skipped;
        ASSERT_TRUE(playMetafile(bytes, read, nullptr, &skipped)) << name;
        EXPECT_TRUE(skipped.isEmpty()) << name;
        int transparent = 0;
        for (const auto& call : read.calls())
            if (call.kind == RecordingCanvas::Call::Kind::Image) {
                EXPECT_TRUE(call.alpha && !call.op) << name;
                ++transparent;
            }
        EXPECT_EQ(transparent, 3) << name;
        if (!graded || read.images.empty()) continue;
        // The whole image: its left column transparent, its right one opaque, between them the
        // steps of its opacity.
        const QImage image = read.images[0].convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(8, 6)) << name;
        for (int x = 0; x < 8; ++x)
            EXPECT_NEAR(qAlpha(image.pixel(x, 3)), x * 255 / 7, 2) << name << " at " << x;
    }
}

TEST(BitmapRecords, GradedMasksOfLibreOfficeDrawAsTheTransparencyTheyStandFor) {
    // An image whose opacity rises from none in its left column to full in its right one, red
    // above and blue below, as LibreOffice Draw exports it (a mask of grey levels OR-ed, the
    // image AND-ed) and as it renders the same drawing itself (96 dots an inch, 37.8 pixels a
    // centimetre; the whole image at 0.5 cm, 1 cm, 0.5 cm a pixel of it). LibreOffice smooths
    // the image as it scales it, which moves the colours next to the red and blue rows a little.
    const QImage theirs(fixture("libreoffice-graded.png"));
    ASSERT_FALSE(theirs.isNull());
    constexpr double PerCm = 567.0 / 15;
    for (const char* name : {"libreoffice-graded.emf", "libreoffice-graded.wmf"}) {
        const bool windows = QByteArray(name).endsWith("wmf");
        const QByteArray bytes = fileBytes(fixture(name));
        PictureCanvas recorded;
        ASSERT_TRUE(windows ? playWindowsMetafile(bytes, recorded) : playMetafile(bytes, recorded));
        std::vector<Rect> boxes;
        for (const auto& call : recorded.calls())
            if (call.kind == RecordingCanvas::Call::Kind::Image) {
                EXPECT_TRUE(call.alpha && !call.op) << name;
                boxes.push_back(call.target);
            }
        ASSERT_EQ(boxes.size(), 3u) << name;
        const Rect& whole = boxes[0];
        const double scale = 4 * PerCm / (double(whole.right) - whole.left);
        // Over white, as LibreOffice shows it, and over a colour of its own.
        for (const QRgb background : {qRgb(255, 255, 255), qRgb(0x20, 0xA0, 0x40)}) {
            QImage ours(theirs.size(), QImage::Format_RGB32);
            ours.fill(background);
            {
                QPainter painter(&ours);
                painter.translate(0.5 * PerCm, 1 * PerCm);
                painter.scale(scale, scale);
                painter.translate(-whole.left, -whole.top);
                PainterCanvas canvas(painter);
                ASSERT_TRUE(windows ? playWindowsMetafile(bytes, canvas)
                                    : playMetafile(bytes, canvas));
            }
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x) {
                    const QPoint at(int((1 + x + 0.5) * 0.5 * PerCm),
                                    int((2 + y + 0.5) * 0.5 * PerCm));
                    // The image's colour over the page by its opacity.
                    const double alpha = (x * 255 / 7) / 255.0;
                    const QRgb colour = y < 3 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
                    auto blend = [&](int c, int b) { return c * alpha + b * (1 - alpha); };
                    const QRgb expected =
                        background == qRgb(255, 255, 255)
                            ? theirs.pixel(at)
                            : qRgb(int(std::lround(blend(qRed(colour), qRed(background)))),
                                   int(std::lround(blend(qGreen(colour), qGreen(background)))),
                                   int(std::lround(blend(qBlue(colour), qBlue(background)))));
                    const QRgb seen = ours.pixel(at);
                    for (const int shift : {16, 8, 0})
                        EXPECT_NEAR(int(seen >> shift & 0xFF), int(expected >> shift & 0xFF), 8)
                            << name << " at " << x << ", " << y << ": "
                            << QString::number(seen, 16).toStdString() << " for "
                            << QString::number(expected, 16).toStdString();
                }
        }
    }
}

TEST(BitmapRecords, RunLengthSpritesCostTheirBoxNotTheirHeader) {
    // A sprite of 8000 x 8000 pixels whose runs paint a box of 2000 x 2000 in its middle (colour
    // 1, its middle rows colour 2), reached by deltas and left by ends of lines: 64 MP in 130 KB,
    // more than 128 pixels a byte of its runs, which passed it over whole. Drawn into 40 x 40
    // pixels it is decoded at 40 x 40, the pixels its escapes pass over costing nothing.
    QByteArray runs;
    auto escape = [&runs](int a, int b) { runs.append(char(a)).append(char(b)); };
    for (int up = 3000; up > 0; up -= 250) escape(0, 2), escape(0, 250);
    for (int y = 0; y < 2000; ++y) {
        for (int right = 3000; right > 0; right -= 250) escape(0, 2), escape(250, 0);
        for (int left = 2000; left > 0; left -= 250) escape(250, y >= 800 && y < 1200 ? 2 : 1);
        escape(0, 0);
    }
    escape(0, 1);
    // The record's source is the whole bitmap; its box the first 40 x 40 pixels.
    const QByteArray dib = runLengthDib(8, 8000, 8000, runs);
    const uint32_t info = 40 + 64;
    const QByteArray sprite =
        emfWith({emfRecord(U_EMR_STRETCHDIBITS,
                           {0, 0, 40, 40, 0, 0, 0, 0, 8000, 8000, 80, info, 80 + info,
                            uint32_t(dib.size()) - info, 0, SrcCopy, 40, 40},
                           dib)});
    ASSERT_LT(sprite.size(), 140 * 1024);
    LEAF_FITS_WITHIN(16, 10, [&] {
        PictureCanvas canvas;
        QMap<QString, int> skipped;
        return playMetafile(sprite, canvas, nullptr, &skipped) && skipped.isEmpty() &&
               canvas.images.size() == 1 && canvas.images[0].size() == QSize(40, 40);
    });
    PictureCanvas canvas;
    QMap<QString, int> skipped;
    ASSERT_TRUE(playMetafile(sprite, canvas, nullptr, &skipped));
    EXPECT_TRUE(skipped.isEmpty());
    ASSERT_EQ(canvas.images.size(), 1u);
    const QImage& image = canvas.images[0];
    ASSERT_EQ(image.size(), QSize(40, 40));
    // 200 pixels of the sprite a pixel of the image: its box is pixels 15 to 24.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inBox = x >= 15 && x < 25 && y >= 15 && y < 25;
            const bool middle = inBox && y >= 19 && y < 21; // rows 800 to 1199 of the box
            const int index = !inBox ? 0 : middle ? 2 : 1;
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, paletteColour(index)) << x << ", " << y;
        }
}

TEST(BitmapRecords, ThePartOfARunLengthBitmapDrawnIsDecodedAtTheSizeOfItsBox) {
    // Four by four pixels of indices 4 r + x (r the row from the bottom), in absolute runs. The
    // record draws the part two columns from column 1 and two rows from row 1 from the bottom,
    // into a box of 2 x 2 pixels (the part as it is) and of 1 x 1 (one of its pixels).
    QByteArray runs;
    for (int r = 0; r < 4; ++r) {
        runs.append('\0').append(char(4));
        for (int x = 0; x < 4; ++x) runs.append(char(4 * r + x));
        runs.append('\0').append('\0');
    }
    runs.append('\0').append(char(1));
    const QByteArray dib = runLengthDib(8, 4, 4, runs);
    auto drawn = [&](uint32_t box) {
        PictureCanvas canvas;
        const uint32_t info = 40 + 64;
        EXPECT_TRUE(
            playMetafile(emfWith({emfRecord(U_EMR_STRETCHDIBITS,
                                            {0, 0, box, box, 0, 0, 1, 1, 2, 2, 80, info, 80 + info,
                                             uint32_t(dib.size()) - info, 0, SrcCopy, box, box},
                                            dib)}),
                         canvas));
        return canvas.images.empty() ? QImage() : canvas.images[0];
    };
    const QImage part = drawn(2);
    ASSERT_EQ(part.size(), QSize(2, 2));
    EXPECT_EQ(part.pixel(0, 0) & 0xFFFFFF, paletteColour(9));
    EXPECT_EQ(part.pixel(1, 0) & 0xFFFFFF, paletteColour(10));
    EXPECT_EQ(part.pixel(0, 1) & 0xFFFFFF, paletteColour(5));
    EXPECT_EQ(part.pixel(1, 1) & 0xFFFFFF, paletteColour(6));
    const QImage one = drawn(1);
    ASSERT_EQ(one.size(), QSize(1, 1));
    EXPECT_EQ(one.pixel(0, 0) & 0xFFFFFF, paletteColour(6));
}

TEST(BitmapRecords, AlphaBlendedBitmapsAreDrawnByTheirOpacity) {
    // Two pixels of 32 bits with their opacity, colours premultiplied by it (blue, green, red,
    // opacity): red half opaque and blue opaque, blended over a green page by their own opacity,
    // and then also by a constant opacity of one half.
    const QByteArray dib = littleEndian({40, 2, 1, 1 | 32u << 16, 0, 8, 0, 0, 0, 0}) +
                           QByteArray::fromHex("00008080ff0000ff");
    auto blended = [&](uint32_t constant) {
        const uint32_t one = floatBits(1), blend = 0 | constant << 16 | 1u << 24;
        return emfRecord(U_EMR_ALPHABLEND, {0, 0,   2, 1, 0, 0, 2,   1,  blend, 0, 0, one, 0,
                                            0, one, 0, 0, 0, 0, 108, 40, 148,   8, 2, 1},
                         dib);
    };
    QImage page(2, 1, QImage::Format_RGB32);
    page.fill(qRgb(0, 255, 0));
    const struct {
        uint32_t constant;
        QRgb left, right;
    } cases[] = {
        {255, qRgb(128, 127, 0), qRgb(0, 0, 255)},
        {128, qRgb(64, 191, 0), qRgb(0, 127, 128)},
    };
    for (const auto& c : cases) {
        QMap<QString, int> skipped;
        const QImage out = paintedOver(page, emfWith({blended(c.constant)}), false, &skipped);
        EXPECT_TRUE(skipped.isEmpty()) << c.constant;
        for (const auto& [x, expected] : {std::pair{0, c.left}, std::pair{1, c.right}})
            for (const int shift : {16, 8, 0})
                EXPECT_NEAR(int(out.pixel(x, 0) >> shift & 0xFF), int(expected >> shift & 0xFF), 2)
                    << "constant " << c.constant << " at " << x;
    }
}
