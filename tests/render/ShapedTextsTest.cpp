// Texts shaped for the report painter are placed as Qt's text layout places them, numbers put
// together from their characters included, in the fonts the reports draw with.
#include "render/ShapedTexts.h"
#include "render/Fonts.h"
#include "support/GuiTestApp.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

QFont reportFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPixelSize(qRound(points * 20));
    font.setBold(bold);
    return font;
}

void expectSameShape(const ShapedText& got, const ShapedText& want, const QString& text) {
    EXPECT_EQ(got.width, want.width) << text.toStdString();
    ASSERT_EQ(got.runs.size(), want.runs.size()) << text.toStdString();
    for (std::size_t r = 0; r < want.runs.size(); ++r) {
        EXPECT_TRUE(got.runs[r].font == want.runs[r].font) << text.toStdString();
        EXPECT_EQ(got.runs[r].glyphs, want.runs[r].glyphs) << text.toStdString();
        EXPECT_EQ(got.runs[r].positions, want.runs[r].positions) << text.toStdString();
    }
}

} // namespace

TEST(ShapedTexts, NumbersAndOtherTextsArePlacedAsTheLayoutPlacesThem) {
    guiTestApp();
    // With and without the searchable faces, whose glyph substitutions differ.
    for (bool searchable : {false, true}) {
        if (searchable) useSearchableFaces();
        const QStringList texts{
            u"0"_s,          u"12.345"_s,    u"-0.07"_s,    u"1,200.5"_s, u"08:35"_s,
            u"10:05:59"_s,   u"(12)"_s,      u"+3/4"_s,     u"100%"_s,    u"1111111111"_s,
            u"-------"_s,    u"0.000"_s,     u"S-12"_s,     u"AV 1.5"_s,  u"To 7"_s,
            u"荷载(kN)"_s,   u"第 1 页"_s,   u"1 2"_s,      u"12 "_s,     u""_s,
            u"2024-01-31"_s, u"3.1415926"_s, u"99999.99"_s, u"(1)+(2)"_s, u"1/1000"_s};
        for (const QFont& font :
             {reportFont(u"宋体"_s, 10.5, false), reportFont(u"宋体"_s, 18, true),
              reportFont(u"宋体"_s, 7.5, false), reportFont(u"Tahoma"_s, 9, false)}) {
            ShapedTexts shaped(font);
            for (const QString& text : texts)
                expectSameShape(shaped.shape(text), layoutShape(font, text), text);
            // The pieces of the texts have only neighbours seen before: the numbers among them
            // are put together from their characters.
            for (const QString& text : texts)
                for (qsizetype from = 0; from < text.size(); ++from)
                    for (qsizetype n = 1; from + n <= text.size() && n < text.size(); ++n) {
                        const QString piece = text.mid(from, n);
                        expectSameShape(shaped.shape(piece), layoutShape(font, piece), piece);
                    }
        }
    }
}
