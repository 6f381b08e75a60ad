// The font program a PDF embeds for a face's glyphs loads, draws them as the face does, and
// tells their widths, characters and the face's figures.
#include "render/PdfFontProgram.h"
#include "render/FontTables.h"
#include "render/GlyphCharacters.h"
#include "render/SearchableFace.h"
#include "support/GuiTestApp.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Qt answers a request for a missing family with a substitute face, so the family name is compared
// and a substitute counts as not installed. The application is set up first because Qt's font
// database needs it.
std::optional<QRawFont> installedFace(const QString& family) {
    guiTestApp();
    QRawFont face = QRawFont::fromFont(QFont(family));
    if (!face.isValid() || face.familyName() != family) return std::nullopt;
    return face;
}

// Keeps the order and repeats of the text, with 0 for a character the face lacks; callers match
// glyphs to characters by position.
std::vector<quint32> glyphsOf(const QRawFont& face, const QString& text) {
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    return {glyphs.begin(), glyphs.end()};
}

// The share of a grid of points over both outlines that one fills and the other does not,
// against those either fills.
double unlikeShare(QPainterPath a, QPainterPath b) {
    // Font outlines fill by winding, while QPainterPath defaults to odd-even, under which
    // overlapping contours would show as holes.
    a.setFillRule(Qt::WindingFill);
    b.setFillRule(Qt::WindingFill);
    const QRectF box = a.boundingRect().united(b.boundingRect());
    constexpr int Steps = 48;
    int unlike = 0, filled = 0;
    for (int i = 0; i < Steps; ++i)
        for (int j = 0; j < Steps; ++j) {
            // Samples the centres of the grid's cells, off the edges of the box: with a box 960
            // wide the first point lies 10 in, the next 20 further.
            const QPointF p(box.left() + box.width() * (i + 0.5) / Steps,
                            box.top() + box.height() * (j + 0.5) / Steps);
            const bool inA = a.contains(p), inB = b.contains(p);
            unlike += inA != inB;
            filled += inA || inB;
        }
    // Two empty outlines, as of a blank, fill no point; they count as alike instead of dividing by
    // zero.
    return filled == 0 ? 0 : double(unlike) / filled;
}

} // namespace

TEST(PdfFontProgram, LoadsAndDrawsEachGlyphAsTheFaceDoesWithItsAdvance) {
    const struct {
        QString family, text;
    } cases[] = {
        {u"DejaVu Sans"_s, u"Ag é%@,8 W"_s},
        {u"Noto Sans CJK SC"_s, u"工长页一鼎A1，、 g"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family.toStdString());
        const auto face = installedFace(c.family);
        if (!face) GTEST_SKIP() << c.family.toStdString() << " is not installed";
        const std::vector<quint32> glyphs = glyphsOf(*face, c.text);
        // Glyph 0 stands for a missing character, so a face lacking one of the sample's characters
        // stops the test here.
        ASSERT_EQ(std::count(glyphs.begin(), glyphs.end(), 0u), 0);
        const auto program = pdfFontProgram(*face, glyphs);
        ASSERT_TRUE(program);
        const int unitsPerEm = int(face->unitsPerEm());
        // At a pixel size equal to the units per em one pixel is one font unit, so outlines and
        // advances below compare in design units.
        const QRawFont loaded(program->trueType, unitsPerEm);
        ASSERT_TRUE(loaded.isValid());
        EXPECT_EQ(loaded.unitsPerEm(), face->unitsPerEm());
        // The glyph count stands at byte 4 of 'maxp'. The program holds glyph 0 and then the asked
        // glyphs, repeats included: the ten characters of the first sample, two of them blanks,
        // make eleven.
        EXPECT_EQ(sfnt::read16(loaded.fontTable("maxp"), 4), glyphs.size() + 1);
        ASSERT_EQ(program->widths.size(), glyphs.size() + 1);

        QRawFont original(*face);
        original.setPixelSize(unitsPerEm);
        for (quint32 i = 0; i <= glyphs.size(); ++i) {
            // Glyph i of the program is the asked glyph i - 1, shifted by the leading glyph 0.
            const quint32 faceGlyph = i == 0 ? 0 : glyphs[i - 1];
            SCOPED_TRACE(i);
            const QPainterPath before = original.pathForGlyph(faceGlyph);
            const QPainterPath after = loaded.pathForGlyph(i);
            EXPECT_EQ(before.isEmpty(), after.isEmpty());
            const QRectF a = before.boundingRect(), b = after.boundingRect();
            // The outlines need not agree point for point: the boxes' edges may differ by 1.5 font
            // units, and the fill check below catches differences inside them.
            for (auto [x, y] : {std::pair{a.left(), b.left()},
                                {a.top(), b.top()},
                                {a.right(), b.right()},
                                {a.bottom(), b.bottom()}})
                EXPECT_NEAR(x, y, 1.5);
            EXPECT_LT(unlikeShare(before, after), 0.01);

            QPointF advanceBefore, advanceAfter;
            // Design metrics keep hinting from rounding the advances, so they can be compared
            // exactly.
            original.advancesForGlyphIndexes(&faceGlyph, &advanceBefore, 1,
                                             QRawFont::UseDesignMetrics);
            loaded.advancesForGlyphIndexes(&i, &advanceAfter, 1, QRawFont::UseDesignMetrics);
            EXPECT_GT(advanceBefore.x(), 0);
            EXPECT_DOUBLE_EQ(advanceAfter.x(), advanceBefore.x());
            // Widths are in thousandths of the em: an advance of 1024 in an em of 2048 is 500.
            EXPECT_DOUBLE_EQ(program->widths[i], advanceBefore.x() * 1000 / unitsPerEm);
        }
    }
}

TEST(PdfFontProgram, NamesEachGlyphByTheEarliestCharacterTheFaceMapsToIt) {
    const auto latin = installedFace(u"DejaVu Sans"_s);
    const auto cjk = installedFace(u"Noto Sans CJK SC"_s);
    if (!latin || !cjk) GTEST_SKIP() << "DejaVu Sans or Noto Sans CJK SC is not installed";
    const auto latinProgram = pdfFontProgram(*latin, glyphsOf(*latin, u"Aé A"_s));
    ASSERT_TRUE(latinProgram);
    // The characters run parallel to the program's glyphs: 0 for glyph 0, and the repeated 'A' has
    // its own entry.
    EXPECT_EQ(latinProgram->characters, (std::vector<char32_t>{0, U'A', U'é', U' ', U'A'}));

    // The installed face sends the radical U+2F2F and the ideograph to one glyph; the searchable
    // copy sends the ideograph alone.
    const QString text = u"工长1"_s;
    const auto cjkProgram = pdfFontProgram(*cjk, glyphsOf(*cjk, text));
    ASSERT_TRUE(cjkProgram);
    // The earliest character is the lowest code: U+2F2F comes before U+5DE5, and U+2ED3 before
    // U+957F.
    EXPECT_EQ(cjkProgram->characters, (std::vector<char32_t>{0, U'⼯', U'⻓', U'1'}));
    const QRawFont copy(searchableFace(*cjk, u"PdfFontProgram Test"_s), 20);
    ASSERT_TRUE(copy.isValid());
    // Glyph indexes belong to one face, so they are looked up again in the copy.
    const auto copyProgram = pdfFontProgram(copy, glyphsOf(copy, text));
    ASSERT_TRUE(copyProgram);
    EXPECT_EQ(copyProgram->characters, (std::vector<char32_t>{0, U'工', U'长', U'1'}));
}

TEST(PdfFontProgram, TellsTheFacesNameAndFigures) {
    const struct {
        QString family;
        QByteArray postScriptName;
        bool serif, fixedPitch;
    } cases[] = {
        {u"DejaVu Sans"_s, "DejaVuSans", false, false},
        {u"DejaVu Serif"_s, "DejaVuSerif", true, false},
        {u"DejaVu Sans Mono"_s, "DejaVuSansMono", false, true},
        {u"Noto Sans CJK SC"_s, "NotoSansCJKsc-Regular", false, false},
        {u"Noto Serif CJK SC"_s, "NotoSerifCJKsc-Regular", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family.toStdString());
        const auto face = installedFace(c.family);
        // Passes over a missing face alone; GTEST_SKIP would leave the test and drop the faces
        // after it.
        if (!face) continue;
        const auto program = pdfFontProgram(*face, glyphsOf(*face, u"H"_s));
        ASSERT_TRUE(program);
        EXPECT_EQ(program->postScriptName, c.postScriptName);
        EXPECT_EQ(program->serif, c.serif);
        EXPECT_EQ(program->fixedPitch, c.fixedPitch);
        EXPECT_EQ(program->italicAngle, 0);
        // An upright Latin capital reaches the cap height and lies within the box and the em.
        QRawFont unscaled(*face);
        unscaled.setPixelSize(face->unitsPerEm());
        const QRectF h = unscaled.pathForGlyph(glyphsOf(*face, u"H"_s)[0]).boundingRect();
        // Qt's y axis points down, so the top of the H is negative: -1493 in an em of 2048 gives a
        // cap height of 729.
        EXPECT_NEAR(program->capHeight, -h.top() * 1000 / face->unitsPerEm(), 2);
        EXPECT_GT(program->ascent, program->capHeight);
        EXPECT_LT(program->descent, -50);
        EXPECT_LT(program->ascent - program->descent, 1300);
        EXPECT_LT(program->xMin, 0);
        EXPECT_LT(program->yMin, program->descent);
        EXPECT_GT(program->yMax, program->ascent);
        EXPECT_GT(program->xMax, 600);
        EXPECT_GT(program->stemV, 50);
    }
}

TEST(PdfFontProgram, GivesNothingForAGlyphBeyondTheFaceOrAnInvalidFace) {
    const auto face = installedFace(u"DejaVu Sans"_s);
    if (!face) GTEST_SKIP() << "DejaVu Sans is not installed";
    const quint32 count = sfnt::read16(face->fontTable("maxp"), 4);
    // Indexes run from 0 to count - 1, so the last one is accepted and count itself, one past it,
    // refuses the whole request.
    EXPECT_TRUE(pdfFontProgram(*face, {1, count - 1}));
    EXPECT_FALSE(pdfFontProgram(*face, {1, count}));
    EXPECT_FALSE(pdfFontProgram(QRawFont(), {1}));
}

namespace {

// A character map of a Windows basic-plane subtable (format 4) and a full-repertoire one
// (format 12), the latter preferred, after a subtable of the Macintosh platform.
QByteArray sampleCharacterMap() {
    using sfnt::append16, sfnt::append32;
    QByteArray basic; // 'A' to 'C' on glyphs 5 to 7 by a delta; 'Z', '[' on 5 and 13 listed
    append16(basic, 4);
    // The length in bytes: 14 of header, 6 of ends, 2 of padding, 6 each of starts, deltas and
    // offsets, and 4 of listed glyphs.
    append16(basic, 44);
    append16(basic, 0);
    append16(basic, 6); // three segments
    append16(basic, 4), append16(basic, 1), append16(basic, 2);
    append16(basic, 0x43), append16(basic, 0x5B), append16(basic, 0xFFFF); // ends
    append16(basic, 0);
    append16(basic, 0x41), append16(basic, 0x5A), append16(basic, 0xFFFF); // starts
    // Deltas add modulo 65536: 5 - 0x41 is stored as 0xFFC4, and 0x41 + 0xFFC4 wraps to 5. The
    // closing segment's 0xFFFF + 1 wraps to glyph 0.
    append16(basic, quint32(5 - 0x41) & 0xFFFF), append16(basic, 0), append16(basic, 1);
    // An offset counts from its own place: the second stands at byte 36, so 4 leads to byte 40,
    // where the listed glyphs begin.
    append16(basic, 0), append16(basic, 4), append16(basic, 0); // the second's glyphs follow
    append16(basic, 5), append16(basic, 13);
    QByteArray full;
    // First character, last character and first glyph, in ascending order. Glyphs 9 and 5 are both
    // reached twice, so the choice of the earliest character shows.
    const std::vector<std::array<quint32, 3>> groups{{0x41, 0x43, 5},
                                                     {0x2F2F, 0x2F2F, 9},
                                                     {0x5DE5, 0x5DE5, 9},
                                                     {0x1D400, 0x1D400, 11},
                                                     {0x1D401, 0x1D401, 5}};
    append16(full, 12);
    append16(full, 0);
    append32(full, quint32(16 + 12 * groups.size()));
    append32(full, 0);
    append32(full, quint32(groups.size()));
    for (const auto& group : groups)
        for (quint32 v : group) append32(full, v);
    QByteArray mac; // format 0: not read
    append16(mac, 0), append16(mac, 262), append16(mac, 0);
    // Maps all 256 codes to glyph 1, which the other subtables never reach: a character found for
    // glyph 1 would betray that this one was read.
    mac.append(256, '\x01');
    QByteArray cmap;
    append16(cmap, 0);
    append16(cmap, 3);
    // The subtables follow the 4-byte header and three 8-byte records: this one at 28, the basic
    // one at 290, the full one at 334.
    const quint32 start = 4 + 3 * 8;
    append16(cmap, 1), append16(cmap, 0), append32(cmap, start);
    append16(cmap, 3), append16(cmap, 1), append32(cmap, start + quint32(mac.size()));
    append16(cmap, 3), append16(cmap, 10);
    append32(cmap, start + quint32(mac.size() + basic.size()));
    return cmap + mac + basic + full;
}

} // namespace

TEST(GlyphCharacters, TakesTheEarliestCharacterOfThePreferredWholeSubtable) {
    const std::vector<quint32> glyphs{0, 5, 7, 9, 11, 12, 13, 1, 5};
    // Glyph 13 stays 0 although the basic subtable has it: one subtable answers for the whole
    // list, and the two are not merged.
    const std::vector<char32_t> full{0, U'A', U'C', 0x2F2F, 0x1D400, 0, 0, 0, U'A'};
    const std::vector<char32_t> basic{0, U'A', U'C', 0, 0, 0, U'[', 0, U'A'};
    const std::vector<char32_t> none(glyphs.size(), 0);
    const QByteArray cmap = sampleCharacterMap();
    EXPECT_EQ(charactersOfGlyphs(cmap, glyphs), full);

    // A cut anywhere leaves the full subtable, the basic one or none, and reads nothing past it.
    const qsizetype fullAt = cmap.size() - (16 + 12 * 5), basicAt = fullAt - 44;
    for (qsizetype size = 0; size < cmap.size(); ++size) {
        SCOPED_TRACE(size);
        const std::vector<char32_t> found = charactersOfGlyphs(cmap.left(size), glyphs);
        // The full subtable ends the table, so any cut spoils it; the basic one survives while the
        // cut is at byte 334 or later.
        EXPECT_EQ(found, size >= fullAt ? basic : none);
    }
    // Groups out of order or overlapping, segments past the table and offsets past it.
    QByteArray unordered = cmap;
    // The start 0x2F2F becomes 0x42, inside the first group's 0x41 to 0x43; the whole subtable is
    // then refused and the basic one answers.
    unordered[fullAt + 16 + 12 + 2] = 0; // the second group starts at 0x42
    unordered[fullAt + 16 + 12 + 3] = char(0x42);
    EXPECT_EQ(charactersOfGlyphs(unordered, glyphs), basic);
    QByteArray manySegments = unordered;
    // The high byte of the doubled segment count turns 6 into 0xFF06, far more than the table
    // holds. The full subtable is already spoilt in this copy, so nothing is left.
    manySegments[basicAt + 6] = char(0xFF);
    EXPECT_EQ(charactersOfGlyphs(manySegments, glyphs), none);
    QByteArray farList = unordered;
    // The offset becomes 0x7F04, past the end. Even 'A' to 'C', which need no list, are then not
    // taken from this subtable.
    farList[basicAt + 36] = char(0x7F); // the listed glyphs' offset
    EXPECT_EQ(charactersOfGlyphs(farList, glyphs), none);
    QByteArray farSubtable = unordered;
    // The high bytes of the offsets in the second and third records, those of the basic and full
    // subtables.
    farSubtable[4 + 8 + 4] = char(0x7F);
    farSubtable[4 + 16 + 4] = char(0x7F);
    EXPECT_EQ(charactersOfGlyphs(farSubtable, glyphs), none);
}
