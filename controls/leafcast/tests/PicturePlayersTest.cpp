// Metafiles of other programs played onto a page: the records of common drawing programs and of
// the load-test program's own charts, records that lie about their sizes, and the character sets
// of Windows metafile text.
#include "EmfCanvas.h"
#include "EmfPlayer.h"
#include "PageFixture.h"
#include "PictureRecords.h"
#include "WmfPlayer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringEncoder>
#include <QtEndian>
#include <bit>
#include <uemf.h>

using namespace leafcast;

namespace {

using Call = RecordingCanvas::Call;

// The outcome of playing one metafile on a canvas of its own, so that a test can look at the
// drawing, the error and the skipped records together.
struct Played {
    bool ok = false;
    QString error;
    QMap<QString, int> skipped;
    RecordingCanvas canvas;

    // Copies the calls of one kind in the order they were made. For Draw calls the tests below use
    // the same index here and in canvas.drawn(), which adds the pen and clip of the shape.
    std::vector<Call> calls(Call::Kind kind) const {
        std::vector<Call> out;
        for (const Call& c : canvas.calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

// Returns a result even when the play fails, so the caller must look at ok before it reads the
// drawing. The result lives on the heap: the canvas is filled where it stays and is neither copied
// nor moved on return.
std::unique_ptr<Played> playEmf(const QByteArray& bytes) {
    auto p = std::make_unique<Played>();
    p->ok = playMetafile(bytes, p->canvas, &p->error, &p->skipped);
    return p;
}

// LEAFCAST_FIXTURES must be a string literal set by the build, since it is joined to the slash at
// compile time.
QString fixture(const char* name) {
    return QStringLiteral(LEAFCAST_FIXTURES "/") + QLatin1String(name);
}

} // namespace

// A sound text record is damaged one field at a time, and other records are built short or with
// false counts. Its 17 fields after the 8 bytes of type and size end at byte 76, where the string
// starts; the string's 4 bytes put the advances at 80.
TEST(PicturePlayers, EveryOffsetAndCountInsideARecordStaysInsideIt) {
    const QByteArray text =
        emfRecord(U_EMR_EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 10, 10, 2, 76, 0, 0, 0, 0, 0, 80},
                  QByteArray("a\0b\0", 4) + QByteArray(8, '\0'));
    // The undamaged record has to play, or the failures below would prove nothing about the
    // damaged field.
    ASSERT_TRUE(playEmf(emfWith({text}))->ok);
    // Overwrites one 32-bit field, least significant byte first, in a copy of the record. Type and
    // size take the first 8 bytes, so field 10, the string's offset, lies at byte 48.
    auto patched = [&](int field, uint32_t value) {
        QByteArray r = text;
        for (int i = 0; i < 4; ++i) r[8 + 4 * field + i] = char((value >> (8 * i)) & 0xFF);
        return r;
    };
    // Several values are chosen to look small once 32-bit arithmetic overflows: 0x80000001
    // characters of 2 bytes wrap to 2 bytes, 0x40000001 points of 4 bytes wrap to 4, and a header
    // of 40 bytes at 0xFFFFFFF0 seems to end at 24. Checks on such sums need wider arithmetic or a
    // comparison by subtraction.
    const struct {
        const char* what;
        QByteArray record;
    } cases[] = {
        {"the string far past the record", patched(10, 0xFE00004C)},
        {"characters whose count wraps round", patched(9, 0x80000001)},
        {"advances past the record", patched(16, 0xFFFFFFF0)},
        {"a pen of its type and size alone", emfRecord(U_EMR_CREATEPEN, {})},
        {"a font cut short", emfRecord(U_EMR_EXTCREATEFONTINDIRECTW, {1, 20, 0})},
        {"points whose count wraps round",
         emfRecord(U_EMR_POLYLINE16, {0, 0, 9, 9, 0x40000001, 0})},
        {"polygons counting more points than there are",
         emfRecord(U_EMR_POLYPOLYGON16, {0, 0, 9, 9, 1, 3, 3, pair16(1, 1), pair16(2, 2)})},
        {"polygon counts past the record",
         emfRecord(U_EMR_POLYPOLYLINE, {0, 0, 9, 9, 0x3FFFFFFF, 0})},
        {"a bitmap header past the record",
         emfRecord(U_EMR_STRETCHDIBITS,
                   {0, 0, 9, 9, 0, 0, 0, 0, 1, 1, 0xFFFFFFF0, 40, 80, 4, 0, 0xCC0020, 1, 1})},
        {"a clip region longer than the record",
         emfRecord(U_EMR_EXTSELECTCLIPRGN, {0x7FFFFFFF, U_RGN_COPY})},
        {"a transform cut short", emfRecord(U_EMR_SETWORLDTRANSFORM, {0, 0})},
    };
    for (const auto& c : cases) {
        const auto played = playEmf(emfWith({c.record}));
        EXPECT_FALSE(played->ok) << c.what;
        EXPECT_FALSE(played->error.isEmpty()) << c.what;
        // Failing is not enough: the text must not reach the canvas before the record's offsets
        // and counts have been checked.
        EXPECT_TRUE(played->calls(Call::Kind::Text).empty()) << c.what;
    }
}

// Plays the same chart from both formats onto one page and compares the two drawings item by item,
// then checks the text positions against values read straight from the bytes of the files.
TEST(PicturePlayers, TheProgramsOwnChartsDrawWholeAndAlike) {
    OpenPage page;
    // The number of calls before and after each play marks its share of the one recording: the
    // enhanced file's calls run from fromEmf up to fromWmf, the Windows file's from fromWmf up to
    // end.
    const size_t fromEmf = page.canvas.calls().size();
    const Outcome emf = page.draw.Emf(fixture("qs-chart.emf"), 0, 0);
    ASSERT_TRUE(emf.ok()) << emf.detail.toStdString();
    EXPECT_TRUE(emf.skippedRecords.isEmpty()) << emf.skippedRecords.keys().join(' ').toStdString();
    const size_t fromWmf = page.canvas.calls().size();
    const Outcome wmf = page.draw.Wmf(fixture("qs-chart.wmf"), 0, 0);
    ASSERT_TRUE(wmf.ok()) << wmf.detail.toStdString();
    EXPECT_TRUE(wmf.skippedRecords.isEmpty()) << wmf.skippedRecords.keys().join(' ').toStdString();
    const size_t end = page.canvas.calls().size();

    struct Drawing {
        std::vector<Shape> lines, markers;
        std::vector<Call> texts;
    };
    // Sorts the calls from `from` up to but not including `to` into lines, markers and texts.
    // Order within a group is kept, so the same index means the same item in both files; calls of
    // other kinds are left out.
    auto drawingOf = [&](size_t from, size_t to) {
        Drawing d;
        for (size_t i = from; i < to; ++i) {
            const Call& c = page.canvas.calls()[i];
            if (c.kind == Call::Kind::Draw && c.shape.kind == Shape::Kind::Polyline)
                d.lines.push_back(c.shape);
            if (c.kind == Call::Kind::Draw && c.shape.kind == Shape::Kind::Ellipse)
                d.markers.push_back(c.shape);
            if (c.kind == Call::Kind::Text) d.texts.push_back(c);
        }
        return d;
    };
    const Drawing fromEnhanced = drawingOf(fromEmf, fromWmf);
    const Drawing fromWindows = drawingOf(fromWmf, end);
    // Axes, ticks, grid and curve: every line the chart's writers put in both files.
    EXPECT_EQ(fromEnhanced.lines.size(), 134u);
    EXPECT_EQ(fromEnhanced.markers.size(), 15u);
    ASSERT_EQ(fromEnhanced.texts.size(), 15u);
    // These counts must agree before the loops below use one index for both drawings.
    ASSERT_EQ(fromWindows.lines.size(), fromEnhanced.lines.size());
    ASSERT_EQ(fromWindows.markers.size(), fromEnhanced.markers.size());
    ASSERT_EQ(fromWindows.texts.size(), fromEnhanced.texts.size());
    EXPECT_EQ(fromEnhanced.texts[0].text, QStringLiteral("Q-s 曲线"));
    // A line and a text stand in the same place in both files (the chart is 136 mm wide).
    for (size_t i = 0; i < fromEnhanced.lines.size(); ++i)
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_NEAR(fromWindows.lines[i].points[k].x, fromEnhanced.lines[i].points[k].x, 2);
            EXPECT_NEAR(fromWindows.lines[i].points[k].y, fromEnhanced.lines[i].points[k].y, 2);
        }
    for (size_t i = 0; i < fromEnhanced.texts.size(); ++i) {
        EXPECT_EQ(fromWindows.texts[i].text, fromEnhanced.texts[i].text) << i;
        // Only height and vertical place are compared here. The horizontal origin depends on the
        // text's width, which the two formats get in different ways, so it is checked separately
        // below.
        EXPECT_NEAR(fromWindows.texts[i].origin.y, fromEnhanced.texts[i].origin.y, 3) << i;
        EXPECT_NEAR(fromWindows.texts[i].style.height, fromEnhanced.texts[i].style.height, 1);
    }

    // The texts stand centred on their points, as the chart aligns them: the enhanced file's by
    // the advances it gives, the Windows file's by the font's.
    const QByteArray emfBytes = fileBytes(fixture("qs-chart.emf"));
    const auto emfPlayed = playEmf(emfBytes);
    ASSERT_TRUE(emfPlayed->ok);
    std::vector<double> starts; // where each text begins
    // Walks the raw records independently of the player. An enhanced record starts with its type
    // and its size in bytes, and the loop condition keeps those 8 bytes inside the file.
    for (qsizetype at = 0; at + 8 <= emfBytes.size();) {
        const auto word = [&](qsizetype offset) {
            return qFromLittleEndian<int32_t>(emfBytes.constData() + at + offset);
        };
        if (word(0) == U_EMR_EXTTEXTOUTW) {
            double advance = 0;
            // Byte 44 holds the character count, 72 the offset of the advances from the record's
            // start, and 36 the x of the reference point. With advances 10, 20 and 30 and a
            // reference of 100, centred text begins at 100 - 60 / 2 = 70.
            for (int k = 0; k < word(44); ++k) advance += word(word(72) + 4 * k);
            starts.push_back(word(36) - advance / 2);
        }
        at += word(4);
    }
    const std::vector<Call> emfTexts = emfPlayed->calls(Call::Kind::Text);
    ASSERT_EQ(emfTexts.size(), starts.size());
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(emfTexts[i].origin.x, starts[i], 1) << i;

    const QByteArray wmfBytes = fileBytes(fixture("qs-chart.wmf"));
    RecordingCanvas wmfCanvas;
    ASSERT_TRUE(playWindowsMetafile(wmfBytes, wmfCanvas));
    std::vector<int> references;
    // Skips the 22-byte placeable header and the 18-byte metafile header. The 6 bytes checked for
    // are a record's size and its function number.
    for (qsizetype at = 22 + 18; at + 6 <= wmfBytes.size();) {
        const auto half = [&](qsizetype offset) {
            return qFromLittleEndian<int16_t>(wmfBytes.constData() + at + offset);
        };
        const uint32_t words = qFromLittleEndian<uint32_t>(wmfBytes.constData() + at);
        // In a text record the string follows its count at byte 6 and is padded to an even length,
        // then come y and x. For 5 characters the padded string fills bytes 8 to 13, y is at 14
        // and x at 16.
        if (uint16_t(half(4)) == 0x0521)
            references.push_back(half(6 + 2 + ((half(6) + 1) & ~1) + 2));
        // Function 0 is the closing record. A size of 0 must stop the walk too, because the
        // position would never advance.
        if (words == 0 || half(4) == 0) break;
        // Windows metafile records give their size in 16-bit words, hence the doubling.
        at += 2 * qsizetype(words);
    }
    std::vector<Call> wmfTexts;
    for (const Call& c : wmfCanvas.calls())
        if (c.kind == Call::Kind::Text) wmfTexts.push_back(c);
    ASSERT_EQ(wmfTexts.size(), references.size());
    for (size_t i = 0; i < references.size(); ++i) {
        // This text record carries no advances, so the width has to be measured with a font of the
        // recorded family and pixel height. Half of it added to the origin must give back the
        // reference point.
        QFont font(wmfTexts[i].style.family);
        font.setPixelSize(wmfTexts[i].style.height);
        const double width = QFontMetricsF(font).horizontalAdvance(wmfTexts[i].text);
        EXPECT_NEAR(wmfTexts[i].origin.x + width / 2, references[i], 1) << i;
    }
}

// The records share one file because they depend on state left by earlier ones: the mapping, the
// current position, the open path and the saved state. A logical point x, y lands at 100 + x / 2,
// 700 - y / 2, so 1000, 1000 becomes 600, 200. Moving a record can change the results of those
// after it.
TEST(PicturePlayers, CommonDrawingRecordsOfOtherProgramsArePlayed) {
    const auto played = playEmf(emfWith({
        // Logical 0..1000 onto device 100..600, y pointing up from 700.
        emfRecord(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC}),
        emfRecord(U_EMR_SETWINDOWEXTEX, {1000, 1000}),
        emfRecord(U_EMR_SETVIEWPORTORGEX, {100, 700}),
        emfRecord(U_EMR_SETVIEWPORTEXTEX, {500, uint32_t(-500)}),
        emfRecord(U_EMR_MOVETOEX, {0, 0}),
        emfRecord(U_EMR_LINETO, {1000, 0}),
        emfRecord(U_EMR_POLYLINETO16, {0, 0, 0, 0, 2, pair16(1000, 1000), pair16(0, 1000)}),
        emfRecord(U_EMR_POLYPOLYLINE16, {0, 0, 0, 0, 2, 4, 2, 2, pair16(0, 0), pair16(200, 0),
                                         pair16(0, 0), pair16(0, 200)}),
        // A path of a triangle and a curve, filled without an outline.
        emfRecord(U_EMR_BEGINPATH, {}),
        emfRecord(U_EMR_MOVETOEX, {0, 0}),
        emfRecord(U_EMR_LINETO, {400, 0}),
        emfRecord(U_EMR_LINETO, {400, 400}),
        emfRecord(U_EMR_CLOSEFIGURE, {}),
        emfRecord(U_EMR_MOVETOEX, {600, 600}),
        emfRecord(U_EMR_POLYBEZIERTO16,
                  {0, 0, 0, 0, 3, pair16(700, 800), pair16(800, 800), pair16(900, 600)}),
        emfRecord(U_EMR_ENDPATH, {}),
        emfRecord(U_EMR_FILLPATH, {0, 0, 0, 0}),
        // A state saved, a world transform doubling and moving, restored again.
        emfRecord(U_EMR_SAVEDC, {}),
        emfRecord(U_EMR_SETWORLDTRANSFORM,
                  {floatBits(2), 0, 0, floatBits(2), floatBits(100), floatBits(0)}),
        emfRecord(U_EMR_RECTANGLE, {0, 0, 100, 100}),
        emfRecord(U_EMR_INTERSECTCLIPRECT, {0, 0, 200, 200}),
        emfRecord(U_EMR_RESTOREDC, {uint32_t(-1)}),
        emfRecord(U_EMR_RECTANGLE, {0, 0, 100, 100}),
        // Right-aligned text on its base line, in red, with its own advances.
        emfRecord(U_EMR_SETTEXTALIGN, {U_TA_RIGHT | U_TA_BASELINE}),
        emfRecord(U_EMR_SETTEXTCOLOR, {0x0000FF}),
        emfRecord(U_EMR_SETBKMODE, {U_TRANSPARENT}),
        emfRecord(U_EMR_EXTTEXTOUTW,
                  {0, 0, 0, 0, 1, 0, 0, 1000, 500, 2, 76, U_ETO_NONE, 0, 0, 0, 0, 80},
                  QByteArray("a\0b\0", 4) + words16({150, 0, 50, 0})),
        // A gradient this player cannot draw, twice.
        emfRecord(U_EMR_GRADIENTFILL, {0, 0, 0, 0, 0, 0, 0}),
        emfRecord(U_EMR_GRADIENTFILL, {0, 0, 0, 0, 0, 0, 0}),
    }));
    ASSERT_TRUE(played->ok) << played->error.toStdString();
    // An unsupported record is counted by name and does not make the play fail.
    EXPECT_EQ(played->skipped, (QMap<QString, int>{{QStringLiteral("EMR_GRADIENTFILL"), 2}}));

    const std::vector<Call> drawn = played->calls(Call::Kind::Draw);
    // The line and the joined polyline give one shape each, the double polyline two, the path's
    // two figures two, and the rectangles two.
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn[0].shape, Shape::polyline({{100, 700}, {600, 700}}));
    // Two points in the record make three here, as the polyline starts from the current position
    // where the line before it ended.
    EXPECT_EQ(drawn[1].shape, Shape::polyline({{600, 700}, {600, 200}, {100, 200}}));
    EXPECT_EQ(drawn[2].shape, Shape::polyline({{100, 700}, {200, 700}}));
    EXPECT_EQ(drawn[3].shape, Shape::polyline({{100, 700}, {100, 600}}));
    EXPECT_EQ(drawn[4].shape, Shape::polygon({{100, 700}, {300, 700}, {300, 500}}));
    EXPECT_EQ(drawn[5].shape,
              Shape::bezier({{400, 400}, {450, 300}, {500, 300}, {550, 400}}, true));
    EXPECT_EQ(played->canvas.drawn()[4].pen.style, PenNone); // filled, not outlined
    // The world transform applies before the mapping: x 0..100 becomes 100..300 and then 150..250,
    // while y 0..100 becomes 0..200 and then 700..600. The clip was set only after this rectangle,
    // so none applies to it.
    EXPECT_EQ(drawn[6].shape, Shape::rectangle({150, 600, 250, 700}));
    EXPECT_EQ(played->canvas.drawn()[6].clip, std::nullopt);
    EXPECT_EQ(drawn[7].shape, Shape::rectangle({100, 650, 150, 700}));
    EXPECT_EQ(played->canvas.drawn()[7].clip, std::nullopt); // the clip went with its state
    EXPECT_EQ(played->canvas.drawn()[7].pen, Pen{});         // the pen came back

    const std::vector<Call> texts = played->calls(Call::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("ab"));
    EXPECT_EQ(texts[0].style.colour, 0x0000FFu);
    EXPECT_EQ(texts[0].origin.x, 600 - 100); // 200 logical units of advance end at the point
    // The reference point 1000, 500 maps to 600, 450. The advances of 150 and 50 halve to 100 on
    // the device. The vertical origin depends on the font's ascent, so the next check gives only a
    // limit.
    EXPECT_LT(texts[0].origin.y, 450);       // the base line at y 450, the text above it

    // Placed on a page, the call says what it could not draw.
    OpenPage page;
    QFile file(page.path("other.emf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(emfWith({emfRecord(U_EMR_PLGBLT, std::vector<uint32_t>(34, 0)),
                        emfRecord(U_EMR_RECTANGLE, {0, 0, 100, 100})}));
    // Closing flushes the buffered bytes, which must be in the file before Emf reads it.
    file.close();
    const Outcome placed = page.draw.Emf(page.path("other.emf"), 0, 0);
    ASSERT_TRUE(placed.ok());
    EXPECT_EQ(placed.skippedRecords, (QMap<QString, int>{{QStringLiteral("EMR_PLGBLT"), 1}}));
    // The rectangle follows the unsupported record, so finding it last shows that playing went on
    // past the skip.
    EXPECT_EQ(page.canvas.drawn().back().shape.kind, Shape::Kind::Rectangle);
}

TEST(PicturePlayers, BitmapsOfTheirOwnDepthsAreDrawnInTheirBoxes) {
    // Three by two pixels of one bit, bottom row first: blue red blue over red blue red.
    const QByteArray dib = littleEndian({40, 3, 2, 1 | 1u << 16, 0, 8, 0, 0, 2, 0}) +
                           littleEndian({0x00FF0000, 0x000000FF}) + littleEndian({0x40, 0xA0});
    // The palette holds red at 0 and blue at 1. The stored byte 0x40 has the bits 010, red blue
    // red, for the bottom row; 0xA0 has 101, blue red blue, for the top.
    PictureCanvas emf;
    QString error;
    ASSERT_TRUE(playMetafile(
        emfWith({emfRecord(U_EMR_STRETCHDIBITS,
                           {0, 0, 0, 0, 10, 20, 0, 0, 3, 2, 80, 48, 128, 8, 0, 0x00CC0020, 30, 20},
                           dib)}),
        emf, &error))
        << error.toStdString();
    ASSERT_EQ(emf.images.size(), 1u);
    EXPECT_EQ(emf.calls().back().target, (Rect{10, 20, 40, 40}));
    const QImage& bits = emf.images[0];
    ASSERT_EQ(bits.size(), QSize(3, 2));
    EXPECT_EQ(bits.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(bits.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bits.pixel(1, 1), qRgb(0, 0, 255));

    // Two by two of 24 bits, top row first, stretched over 200 x 100 of a Windows metafile.
    const QByteArray rows = QByteArray::fromHex("00ff00ffffff0000"
                                                "0000000000ff0000");
    // A negative height marks rows stored from the top down. Pixels are in blue, green, red order,
    // and two of them take 6 bytes, padded to 8 for the row.
    const QByteArray header = littleEndian({40, 2, uint32_t(-2), 1 | 24u << 16, 0, 16, 0, 0, 0, 0});
    // A region fill it cannot draw, counted by its name.
    PictureCanvas wmf;
    QMap<QString, int> skipped;
    ASSERT_TRUE(playWindowsMetafile(
        wmfWith(
            {{0x0F43, words16({0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 200, 50, 0}) + header + rows},
             {0x0228, words16({0, 1})}}),
        wmf, &error, &skipped))
        << error.toStdString();
    EXPECT_EQ(skipped, (QMap<QString, int>{{QStringLiteral("META_FILLREGION"), 1}}));
    ASSERT_EQ(wmf.images.size(), 1u);
    // The record lists its parameters backwards, ending with height 100, width 200, y 50 and x 0,
    // which gives this box.
    EXPECT_EQ(wmf.calls().back().target, (Rect{0, 50, 200, 150}));
    EXPECT_EQ(wmf.images[0].pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(wmf.images[0].pixel(1, 1), qRgb(255, 0, 0));
}

TEST(PicturePlayers, TurnedWorldsAndClipsFollowTheirRecords) {
    const auto played = playEmf(emfWith({
        // A quarter turn about the origin, then moved to 500, 500.
        emfRecord(U_EMR_SETWORLDTRANSFORM,
                  {0, floatBits(1), floatBits(-1), 0, floatBits(500), floatBits(500)}),
        emfRecord(U_EMR_RECTANGLE, {0, 0, 100, 50}),
        emfRecord(U_EMR_MODIFYWORLDTRANSFORM, {0, 0, 0, 0, 0, 0, U_MWT_IDENTITY}),
        emfRecord(U_EMR_INTERSECTCLIPRECT, {100, 100, 300, 300}),
        emfRecord(U_EMR_EXCLUDECLIPRECT, {0, 0, 200, 400}),
        emfRecord(U_EMR_ELLIPSE, {0, 0, 10, 10}),
        emfRecord(U_EMR_EXTSELECTCLIPRGN, {0, U_RGN_COPY}),
        emfRecord(U_EMR_ELLIPSE, {0, 0, 10, 10}),
    }));
    ASSERT_TRUE(played->ok) << played->error.toStdString();
    EXPECT_TRUE(played->skipped.isEmpty());
    const auto& drawn = played->canvas.drawn();
    ASSERT_EQ(drawn.size(), 3u);
    // The matrix sends x, y to 500 - y, 500 + x, so the corner 100, 50 lands at 450, 600. The
    // turned box is recorded as a polygon of its four corners.
    EXPECT_EQ(drawn[0].shape, Shape::polygon({{500, 500}, {500, 600}, {450, 600}, {450, 500}}));
    EXPECT_EQ(drawn[1].clip, Shape::rectangle({200, 100, 300, 300})); // the left part cut off
    // A copy with a region of no bytes removes the clip altogether.
    EXPECT_EQ(drawn[2].clip, std::nullopt);
}

// Encodes a text in the bytes of a character set, names that set in the font record, and expects
// both kinds of text record to give the original text back.
TEST(PicturePlayers, WindowsMetafileTextIsReadInItsFontsCharacterSet) {
    auto encoded = [](const char* codec, const QString& text) {
        QStringEncoder encoder(codec);
        return QByteArray(encoder(text));
    };
    const struct {
        int charset;
        const char* codec;
        QString text;
    } cases[] = {
        {134, "GBK", QStringLiteral("载荷 Q-s 曲线")},
        {136, "Big5", QStringLiteral("載荷")},
        {128, "Shift_JIS", QStringLiteral("荷重")},
        {129, "EUC-KR", QStringLiteral("하중")},
        {204, "windows-1251", QStringLiteral("Нагрузка")},
        {0, "windows-1252", QStringLiteral("Charge é €")},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = encoded(c.codec, c.text);
        // A codec that Qt cannot provide yields no bytes; stopping here names it instead of
        // failing later on a wrong text.
        ASSERT_FALSE(bytes.isEmpty()) << c.codec;
        // The font is created and then selected as object 0 before the texts, since its character
        // set decides how their bytes are read. Lengths count bytes, not characters: two Shift_JIS
        // kanji count as 4.
        const QByteArray file = wmfWith({
            wmfFont(c.charset, encoded(c.codec, QStringLiteral("宋体"))),
            {0x012D, words16({0})},
            {0x0521, words16({int(bytes.size())}, bytes) + words16({100, 50})},
            {0x0A32, words16({200, 50, int(bytes.size()), 0}, bytes)},
        });
        RecordingCanvas canvas;
        QString error;
        ASSERT_TRUE(playWindowsMetafile(file, canvas, &error)) << error.toStdString();
        int texts = 0;
        for (const Call& call : canvas.calls())
            if (call.kind == Call::Kind::Text) {
                ++texts;
                EXPECT_EQ(call.text, c.text) << c.codec;
            }
        // Both text records must arrive; without this count a dropped one would go unnoticed.
        EXPECT_EQ(texts, 2) << c.codec;
    }
    // The program's own chart names its font and writes its title in GBK.
    OpenPage page;
    const size_t from = page.canvas.calls().size();
    ASSERT_TRUE(page.draw.Wmf(fixture("qs-chart.wmf"), 0, 0).ok());
    QStringList texts;
    for (size_t i = from; i < page.canvas.calls().size(); ++i)
        if (page.canvas.calls()[i].kind == Call::Kind::Text) texts << page.canvas.calls()[i].text;
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), QStringLiteral("Q-s 曲线"));
}
