// Chinese texts of the report break between their words where a break between words fits: in
// table cells, in fitted labels and in the page's paragraphs and running lines, each of which our
// own layout breaks (the preview and the PDF, and the cell heights the tables and the Word rows
// take).
#include "core/platform/CellText.h"
#include "core/platform/LineBreaks.h"
#include "core/platform/ReportDocument.h"
#include "core/platform/ValueColumns.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// The room of `characters` wide characters at 10.5 points, twips.
double roomFor(double characters) {
    return characters * 210;
}

struct BreakCase {
    const char16_t* text;
    double characters; // the room, in wide characters
    const char16_t* lines;
};

// Texts of the report once broken inside a word, and the breaks between words that fit.
const BreakCase Cases[] = {
    {u"自平衡试桩工程", 4, u"自平衡\n试桩工程"},
    {u"自平衡试桩工程", 5.5, u"自平衡试桩\n工程"},
    {u"慢速维持荷载法", 3, u"慢速\n维持\n荷载法"},
    {u"平均位移(mm)", 3.5, u"平均\n位移\n(mm)"},
    {u"平均位移(mm)", 4, u"平均位移\n(mm)"},
    {u"千斤顶并联台数:", 6, u"千斤顶并联\n台数:"},
    {u"单桩竖向抗压静载试验", 7, u"单桩竖向抗压\n静载试验"},
    // A word wider than the room breaks within itself, as it must.
    {u"千斤顶", 2, u"千斤\n顶"},
    // A closing mark never starts a line when a break before it is not needed.
    {u"荷载(kN)", 3, u"荷载\n(kN)"},
    // A label and its value break between the pairs, never inside the label: "检测" over
    // "日期: 2026-11-20" was the break between words that fitted last.
    {u"试验编号: S-128#   检测日期: 2026-11-20", 11, u"试验编号: S-128#\n检测日期: 2026-11-20"},
    {u"最大回弹量: 19.20 mm   回弹率: 40.0%", 9.5, u"最大回弹量: 19.20 mm\n回弹率: 40.0%"},
    // A label wider than the room breaks between its words before it breaks inside one.
    {u"单桩竖向抗压承载力:", 6, u"单桩竖向抗压\n承载力:"},
    // A date breaks after a "-" of its fields at any width, never inside one ("2026-11" over
    // "-20", "2026-1" over "1-20").
    {u"2026-11-20", 3, u"2026-\n11-20"},
    {u"2026-11-20", 3.5, u"2026-\n11-20"},
    {u"2026-11-20", 4.2, u"2026-11-\n20"},
    {u"检测日期: 2026-11-20", 6.5, u"检测日期:\n2026-11-20"},
};

} // namespace

TEST(ChineseLineBreaks, TableCellsBreakBetweenWords) {
    for (const BreakCase& c : Cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(wrappedCellText(QString::fromUtf16(c.text), roomFor(c.characters) + CellPadding)
                      .toStdString(),
                  QString::fromUtf16(c.lines).toStdString());
    }
}

TEST(ChineseLineBreaks, ParagraphsOfThePageBreakBetweenWords) {
    // A paragraph of the page (and a running footer's part, which breaks the same way) breaks
    // as a cell does: its lines are the items the preview and the PDF draw.
    for (const BreakCase& c : Cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ReportDocument doc;
        doc.startDoc();
        // Four times the size, so that the narrow room is one the margins can leave.
        doc.setFontSize(42);
        const double side = (ReportDocument::PageWidth - 4 * roomFor(c.characters)) / 2;
        doc.setMargins(side, 1440, side, 1440);
        doc.paragraph(QString::fromUtf16(c.text));
        QStringList lines;
        for (const ReportItem& item : doc.pages().at(0).items)
            if (item.kind == ReportItem::Kind::Text) lines << item.text.trimmed();
        EXPECT_EQ(lines.join(u'\n').toStdString(), QString::fromUtf16(c.lines).toStdString());
    }
}

TEST(ChineseLineBreaks, FittedLabelsKeepTheirWords) {
    // A label in a cell of two lines that one line cannot hold at its size breaks between its
    // words, not after the sixth character.
    const FittedCellText fitted =
        fitLabelText(u"千斤顶并联台数:"_s, roomFor(6) + CellPadding, 620, 10.5);
    EXPECT_EQ(fitted.text.toStdString(), "千斤顶并联\n台数:");
    EXPECT_EQ(fitted.points, 10.5);
    EXPECT_EQ(labelLineCount(u"千斤顶并联台数:"_s, roomFor(6) + CellPadding, 10.5), 2);
}

TEST(ChineseLineBreaks, PlacesRankWordsAboveCharacters) {
    const std::vector<BreakPlace> places = breakPlaces(u"试桩(kN)"_s);
    ASSERT_EQ(places.size(), 7u);
    EXPECT_EQ(places[0], BreakPlace::None);
    EXPECT_EQ(places[1], BreakPlace::WithinWord);   // 试|桩
    EXPECT_EQ(places[2], BreakPlace::BetweenWords); // before "("
    EXPECT_EQ(places[4], BreakPlace::AnyCharacter); // k|N
    EXPECT_EQ(places[6], BreakPlace::BetweenWords);
    // The lines joined give the text back, blanks and all.
    const QString text = u"单桩竖向抗压静载试验 Q-s 曲线"_s;
    EXPECT_EQ(breakLine(text, roomFor(3), 10.5).join(QString()), text);
    // A room narrower than one character still ends: a character (a surrogate pair whole) a
    // line.
    const QString astral = u"桩\U00020BB7桩"_s;
    EXPECT_EQ(breakLine(astral, 10, 10.5), (QStringList{u"桩"_s, u"\U00020BB7"_s, u"桩"_s}));
}

TEST(ChineseLineBreaks, AWordBrokenBetweenItsCharactersFitsTheWordProcessorsFaceToo) {
    // LibreOffice, without the report's face, set the composed "GB5" of a remark broken in a
    // narrow column as "GB" over "5": each line holding part of a word so broken fits the
    // substitute face as well, and only those lines are shortened.
    struct Case {
        const char16_t* text;
        double room; // twips at 6 points
    };
    const Case cases[] = {
        {u"GB50007-2011 平板", 180},     {u"GB50007-2011 平板", 270},
        {u"GB50007-2011 平板", 400},     {u"ABCDEFGHIJKLMNOPQRSTU", 600},
        {u"慢速维持荷载法 WWWWWW", 240},
    };
    const auto inWord = [](QChar a, QChar b) {
        return a.unicode() < 0x2E80 && b.unicode() < 0x2E80 && a.isLetterOrNumber() &&
               b.isLetterOrNumber();
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " " + std::to_string(c.room));
        const QStringList lines = breakLine(text, c.room, 6);
        EXPECT_EQ(lines.join(QString()), text);
        qsizetype at = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const qsizetype end = at + lines[i].size();
            const bool before = at > 0 && inWord(text[at - 1], text[at]);
            const bool after = end < text.size() && inWord(text[end - 1], text[end]);
            if ((before || after) && lines[i].trimmed().size() > 1) {
                EXPECT_LE(wordLineWidth(lines[i].trimmed(), 6), c.room) << lines[i].toStdString();
            }
            at = end;
        }
    }
    EXPECT_EQ(breakLine(u"GB50007-2011 平板"_s, 400, 6),
              (QStringList{u"GB50"_s, u"007-"_s, u"2011 "_s, u"平板"_s}));
    // Where the substitute holds what the report's face does, the lines are as before.
    EXPECT_EQ(breakLine(u"慢速维持荷载法"_s, 2 * 120, 6),
              (QStringList{u"慢速"_s, u"维持"_s, u"荷载"_s, u"法"_s}));
}
