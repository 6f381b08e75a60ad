// Text and pictures on a page: where they are placed, at which size and turn, and what a
// picture file that cannot be read does.
#include "EmfCanvas.h"
#include "MemoryLimit.h"
#include "PageFixture.h"
#include "PictureFile.h"
#include "TimeLimit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <sys/stat.h>

using namespace leafcast;

namespace {

using Call = RecordingCanvas::Call;

std::vector<Call> callsOf(const OpenPage& page, Call::Kind kind, size_t from = 0) {
    std::vector<Call> out;
    for (size_t i = from; i < page.canvas.calls().size(); ++i)
        if (page.canvas.calls()[i].kind == kind) out.push_back(page.canvas.calls()[i]);
    return out;
}

// A metafile 50 mm wide and 25 mm high whose one rectangle covers its whole frame.
QString writeFiftyMillimetrePicture(const OpenPage& page) {
    const QString path = page.path("picture.emf");
    QString error;
    auto emf = EmfCanvas::create(
        path, MetafilePage{{0, 0, 5000, 2500}, 600, 600, 4961, 7016, 210, 297}, &error);
    emf->setPen(Pen{LT_Solid, 1, 0xFF});
    emf->draw(Shape::rectangle({0, 0, 1181, 591}));
    EXPECT_TRUE(emf->finish(&error));
    return path;
}

// A placeable Windows metafile of one inch by half an inch holding one rectangle over it all.
QByteArray oneInchWindowsMetafile() {
    QByteArray b;
    auto u16 = [&](int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](uint32_t v) { u16(int(v & 0xFFFF)), u16(int(v >> 16)); };
    u32(0x9AC6CDD7), u16(0), u16(0), u16(0), u16(1440), u16(720), u16(1440), u32(0), u16(0);
    u16(1), u16(9), u16(0x300), u32(9 + 7 + 3), u16(0), u32(7), u16(0); // the header
    u32(7), u16(0x041B), u16(720), u16(1440), u16(0), u16(0);           // a rectangle
    u32(3), u16(0);                                                     // the end
    return b;
}

} // namespace

TEST(Pictures, AMetafileKeepsItsOwnSizeDividedByTheScale) {
    OpenPage page; // 600 dots an inch
    const QString picture = writeFiftyMillimetrePicture(page);
    size_t from = page.canvas.drawn().size();
    ASSERT_TRUE(page.draw.Emf(picture, 100, 100).ok());
    auto drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].shape.box, (Rect{236, 236, 1417, 827}));
    EXPECT_EQ(drawn[0].pen.colour, 0xFFu);
    // The page's own pen comes back after the picture.
    EXPECT_EQ(page.canvas.pen(), Pen{});

    from = page.canvas.drawn().size();
    ASSERT_TRUE(page.draw.Emf(picture, 100, 100, 2).ok());
    drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].shape.box, (Rect{236, 236, 827, 531}));
}

TEST(Pictures, BitmapsAndWindowsMetafilesArePlacedAtTheirPhysicalSize) {
    OpenPage page;
    QImage bitmap(96, 48, QImage::Format_RGB32); // one inch by half an inch at 96 dots an inch
    bitmap.fill(Qt::red);
    bitmap.setDotsPerMeterX(3780), bitmap.setDotsPerMeterY(3780);
    ASSERT_TRUE(bitmap.save(page.path("b.png")));
    ASSERT_TRUE(page.draw.Bitmap(page.path("b.png"), 100, 100).ok());
    const auto images = callsOf(page, Call::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].target, (Rect{236, 236, 836, 536}));
    EXPECT_EQ(images[0].imageSize, QSize(96, 48));
    // The content tells the format, whatever the name's suffix says.
    ASSERT_TRUE(bitmap.save(page.path("png.bmp"), "PNG"));
    EXPECT_TRUE(page.draw.Bitmap(page.path("png.bmp"), 100, 100).ok());

    QFile wmf(page.path("w.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(oneInchWindowsMetafile());
    wmf.close();
    ASSERT_TRUE(page.draw.Wmf(page.path("w.wmf"), 0, 0).ok());
    EXPECT_EQ(page.canvas.drawn().back().shape, Shape::rectangle({0, 0, 600, 300}));
}

TEST(Pictures, ABitmapIsKeptAtTheSizeOfItsBoxWhateverItsFormat) {
    // Four inches by two at 300 dots an inch, placed at a quarter of its size on a page of 600:
    // a box of 600 x 300 pixels, which the bitmap is read at (PNG, JPEG) or scaled to (BMP).
    OpenPage page;
    QImage bitmap(1200, 600, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    bitmap.setDotsPerMeterX(11811), bitmap.setDotsPerMeterY(11811);
    for (const char* format : {"PNG", "JPEG", "BMP"}) {
        const QString path = page.path("b.") + QString::fromLatin1(format).toLower();
        ASSERT_TRUE(bitmap.save(path, format)) << format;
        const size_t from = page.canvas.calls().size();
        ASSERT_TRUE(page.draw.Bitmap(path, 100, 100, 4).ok()) << format;
        const auto images = callsOf(page, Call::Kind::Image, from);
        ASSERT_EQ(images.size(), 1u) << format;
        EXPECT_EQ(images[0].target, (Rect{236, 236, 836, 536})) << format;
        EXPECT_EQ(images[0].imageSize, QSize(600, 300)) << format;
    }
}

TEST(Pictures, AFileThatIsNoPictureOfItsKindIsAnErrorAndDrawsNothing) {
    OpenPage page;
    QFile junk(page.path("junk.emf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(200, 'x'));
    junk.close();
    // A metafile cut short in its records.
    const QByteArray whole = fileBytes(writeFiftyMillimetrePicture(page));
    QFile cut(page.path("cut.emf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(whole.size() - 40));
    cut.close();
    // A file past any sensible page is refused before it is read (a sparse file costs no disk).
    QFile huge(page.path("huge.emf"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(300) << 20));
    huge.close();
    const size_t before = page.canvas.calls().size();
    const struct {
        Outcome outcome;
        LeafError error;
    } cases[] = {
        {page.draw.Emf(page.path("junk.emf"), 0, 0), LeafError::PictureUnreadable},
        {page.draw.Emf(page.path("cut.emf"), 0, 0), LeafError::PictureUnreadable},
        {page.draw.Wmf(page.path("junk.emf"), 0, 0), LeafError::PictureUnreadable},
        {page.draw.Bitmap(page.path("junk.emf"), 0, 0), LeafError::PictureUnreadable},
        {page.draw.Bitmap(page.path("missing.bmp"), 0, 0), LeafError::PictureUnreadable},
        {page.draw.Emf(page.path("picture.emf"), 0, 0, 0), LeafError::ScaleZero},
        {page.draw.Wmf(page.path("huge.emf"), 0, 0), LeafError::PictureUnreadable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.outcome.error, c.error) << c.outcome.message().toStdString();
        EXPECT_FALSE(c.outcome.message().isEmpty());
    }
    EXPECT_TRUE(cases[6].outcome.detail.contains(QStringLiteral("256 MB")));
    EXPECT_EQ(page.canvas.calls().size(), before);
}

TEST(Pictures, OnlyRegularFilesAreReadAndNoFurtherThanTheBound) {
    OpenPage page;
    const QByteArray fifo = QFile::encodeName(page.path("pipe.emf"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // A device that never ends and a pipe that no one writes: refused at once, nothing drawn.
    LEAF_ENDS_WITHIN(20, {
        for (const QString& device : {page.path("pipe.emf"), QStringLiteral("/dev/zero")}) {
            if (page.draw.Emf(device, 0, 0).error != LeafError::PictureUnreadable ||
                page.draw.Wmf(device, 0, 0).error != LeafError::PictureUnreadable ||
                page.draw.Bitmap(device, 0, 0).error != LeafError::PictureUnreadable)
                std::_Exit(1);
        }
    });
    const size_t before = page.canvas.calls().size();
    const Outcome zero = page.draw.Emf(QStringLiteral("/dev/zero"), 0, 0);
    EXPECT_EQ(zero.error, LeafError::PictureUnreadable);
    EXPECT_TRUE(zero.detail.contains(QStringLiteral("no regular file")))
        << zero.detail.toStdString();
    EXPECT_EQ(page.canvas.calls().size(), before);

    // A regular file whose reported size is 0 is counted as it is read.
    QByteArray bytes;
    QString why;
    EXPECT_FALSE(readPictureFile(QStringLiteral("/proc/self/maps"), &bytes, &why, 64));
    EXPECT_TRUE(why.contains(QStringLiteral("larger than"))) << why.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(readPictureFile(QStringLiteral("/proc/self/maps"), &bytes, &why));
    EXPECT_FALSE(bytes.isEmpty());
}

TEST(Pictures, AFileThatSaysItIsPastTheBoundIsRefusedByItsSize) {
    // A sparse picture of 2.9 GB: refused within a few MB and at once, none of it read (256 MB
    // read and 545 MB held before). The file is made and removed in the checked process, which
    // ends without unwinding.
    LEAF_FITS_WITHIN(16, 5, [] {
        QTemporaryDir dir;
        QFile sparse(dir.filePath(QStringLiteral("sparse.emf")));
        if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(qint64(2970) << 20)) return false;
        sparse.close();
        QByteArray read;
        QString reason;
        return !readPictureFile(sparse.fileName(), &read, &reason) && read.isEmpty() &&
               reason == QStringLiteral("larger than 256 MB (2.9 GB)");
    });
}

TEST(Pictures, ABitmapPastThePixelBoundIsRefusedWithItsSize) {
    // 72 MP of one bit a pixel: a small file, past the 2^26 pixels a bitmap may hold, refused by
    // its header before it is decoded, its size named.
    OpenPage page;
    QImage huge(9000, 8000, QImage::Format_Mono);
    huge.fill(1);
    ASSERT_TRUE(huge.save(page.path("huge.png")));
    const size_t before = page.canvas.calls().size();
    const Outcome placed = page.draw.Bitmap(page.path("huge.png"), 0, 0, 100);
    EXPECT_EQ(placed.error, LeafError::PictureUnreadable);
    EXPECT_TRUE(placed.detail.endsWith(
        QStringLiteral("9000 x 8000 pixels, more than the 67108864 a bitmap may hold")))
        << placed.detail.toStdString();
    EXPECT_EQ(page.canvas.calls().size(), before);
}

TEST(Text, SetTextStartsAtItsPointTurnedByTenthsOfADegree) {
    OpenPage page;
    ASSERT_TRUE(page.draw.SetText(QStringLiteral("Load 载荷"), 100, 200, 900, 12).ok());
    const auto texts = callsOf(page, Call::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].origin, (Point{236, 472}));
    EXPECT_EQ(texts[0].text, QStringLiteral("Load 载荷")); // two-byte characters whole
    EXPECT_EQ(texts[0].style.escapement, 900);             // upwards
    EXPECT_EQ(texts[0].style.height, 100);                 // 12 points at 600 dots an inch
    EXPECT_EQ(texts[0].style.family, page.device->fontName());
    page.draw.SetText(QStringLiteral("x"), 0, 0, 0, 0, QStringLiteral("Nimbus Roman"), 1);
    const Call last = callsOf(page, Call::Kind::Text).back();
    EXPECT_EQ(last.style.family, QStringLiteral("Nimbus Roman"));
    EXPECT_EQ(last.style.height, std::lround(600.0 * page.device->fontPoints() / 72));
    EXPECT_TRUE(last.style.underline);
}

TEST(Text, ABoxWrapsAtItsRightEdgeAndAlignsASingleLine) {
    OpenPage page;
    const QString words = QStringLiteral("one two three four five six seven eight nine ten");
    ASSERT_TRUE(page.draw.TextBox(words, 100, 100, 500, 600, 0, 12).ok());
    const auto lines = callsOf(page, Call::Kind::Text);
    ASSERT_GT(lines.size(), 1u);
    QFont font(page.device->fontName());
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    QStringList joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].origin.x, 236);
        if (i > 0) {
            EXPECT_GT(lines[i].origin.y, lines[i - 1].origin.y);
        }
        EXPECT_LE(metrics.horizontalAdvance(lines[i].text), 1181 - 236) << i;
        joined << lines[i].text;
    }
    EXPECT_EQ(lines[0].origin.y, 236);
    EXPECT_EQ(joined.join(QLatin1Char(' ')), words);

    // Centred both ways (TA_Center + TA_VertCenter): one line about the box's middle.
    const size_t from = page.canvas.calls().size();
    page.draw.TextBox(words, 100, 100, 2000, 600, 0, 12, {}, 0, TA_Center + TA_VertCenter);
    const auto centred = callsOf(page, Call::Kind::Text, from);
    ASSERT_EQ(centred.size(), 1u);
    const double middleX = centred[0].origin.x + metrics.horizontalAdvance(words) / 2;
    const double middleY = centred[0].origin.y + metrics.height() / 2;
    EXPECT_NEAR(middleX, (236 + 4724) / 2.0, 1);
    EXPECT_NEAR(middleY, (236 + 1417) / 2.0, 1);
}

TEST(Text, AFramedBoxTakesTheGradientUnlessItsFrameIsFilled) {
    OpenPage page;
    page.draw.setGradientFill(true);
    size_t from = page.canvas.drawn().size();
    page.draw.TextBox(QStringLiteral("a"), 0, 0, 10, 10, 0, 0, {}, 0, 0, 2);
    auto drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 1u); // the filled frame alone
    EXPECT_EQ(drawn[0].shape, Shape::rectangle({0, 0, 24, 24}));
    EXPECT_EQ(drawn[0].brush, Brush{});

    from = page.canvas.drawn().size();
    const size_t calls = page.canvas.calls().size();
    page.draw.TextBox(QStringLiteral("a"), 0, 0, 10, 10, 0, 0, {}, 0, 0, 1);
    drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 25u + 1u); // 25 gradient columns, then the frame
    EXPECT_EQ(drawn.back().shape.points.size(), 5u);
    // The text on top: drawn after the frame (cut to the box it is too high for).
    const auto& after = page.canvas.calls();
    const auto frame = std::find_if(after.rbegin(), after.rend(),
                                    [](const Call& c) { return c.kind == Call::Kind::Draw; });
    EXPECT_TRUE(std::any_of(after.rbegin(), frame,
                            [](const Call& c) { return c.kind == Call::Kind::Text; }));
    EXPECT_GT(after.size(), calls);
}

TEST(Text, AVeryWideBoxWrapsInTimeLinearInItsText) {
    OpenPage page;
    QStringList words;
    for (int i = 0; i < 20000; ++i) words << QStringLiteral("word%1").arg(i % 97);
    const QString text = words.join(QLatin1Char(' '));
    LEAF_ENDS_WITHIN(20, page.draw.TextBox(text, 0, 0, 2000000000, 2000, 0, 10));
    // In a box of an ordinary width (and tall enough) the lines hold the text, in order, each
    // within the box.
    const size_t from = page.canvas.calls().size();
    ASSERT_TRUE(page.draw.TextBox(text.left(2000), 0, 0, 1000, 20000, 0, 10).ok());
    const auto lines = callsOf(page, Call::Kind::Text, from);
    ASSERT_GT(lines.size(), 2u);
    QFont font(page.device->fontName());
    font.setPixelSize(lines[0].style.height);
    const QFontMetricsF metrics(font);
    QStringList joined;
    for (const Call& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line.text), 2362 + 1) << line.text.toStdString();
        joined << line.text;
    }
    EXPECT_EQ(joined.join(QLatin1Char(' ')), text.left(2000));
}
