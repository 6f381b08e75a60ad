// Margins, header and footer and the page-number labels from the print settings.
#include "core/report/PageSetup.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Keeps overwriting the result while it scans the last page, so the text item added latest wins; a
// page without text gives null. The document must already have a page, since back() on an empty
// list is undefined. The pointer refers into the document, so use it before adding anything more.
const ReportItem* pageSetupLastText(const ReportDocument& doc) {
    const ReportItem* last = nullptr;
    for (const ReportItem& item : doc.pages().back().items)
        if (item.kind == ReportItem::Kind::Text) last = &item;
    return last;
}

} // namespace

TEST(PageSetup, MarginIncreasesAddTwentyTwipsAUnitAndIgnoreNegatives) {
    SettingsRecords settings;
    // Field B of records 41 to 44 holds the increases for top, bottom, left and right. The top
    // comes to 1000 + 10 × 20 = 1200 twips and the right to 700 + 3 × 20 = 760.
    settings.setText(41, Field::B, u"10");
    settings.setText(42, Field::B, u"-5");
    settings.setText(43, Field::B, u"x");
    settings.setText(44, Field::B, u"3");
    ReportDocument doc;
    SetMargins(doc, settings, 1000, 900, 800, 700);
    EXPECT_EQ(doc.marginTop(), 1200);
    // A refused increase does not fall back to the 900 passed in: the side keeps the margin the
    // new document had.
    EXPECT_EQ(doc.marginBottom(), ReportDocument::BaseMargin); // unchanged
    EXPECT_EQ(doc.marginLeft(), ReportDocument::BaseMargin);
    EXPECT_EQ(doc.marginRight(), 760);
    // A huge increase on the bottom cannot eat the printable area.
    settings.setText(42, Field::B, u"5000");
    // Runs on the same document with the other records as they were. Taken literally, 5000 would
    // ask for 900 + 5000 × 20 = 100900 twips.
    SetMargins(doc, settings, 1000, 900, 800, 700);
    EXPECT_GE(doc.pageHeight() - doc.marginTop() - doc.marginBottom(), 1440);
}

TEST(PageSetup, IncreasesThePrintSettingsRefuseLeaveTheirMarginsUnchanged) {
    // As the print settings take them: each side from 0 to what its opposite side leaves (top
    // and bottom 54 together, left and right 180), a refused side counting as 0 for the other.
    struct Case {
        const char16_t *top, *bottom, *left, *right;
        // A 0 here marks a refused side, which the lambda below turns into BaseMargin. In the
        // second row 40 is over 54 - 20 = 34 and is refused, so the bottom's 20 is accepted and
        // gives 900 + 400. In the third, 30 + 24 meets 54 exactly and passes, 181 is over 180, and
        // the accepted 0 on the right gives the 700 passed in, not BaseMargin.
        double marginTop, marginBottom, marginLeft, marginRight;
    } cases[] = {
        {u"999", u"1000", u"999", u"1000", 0, 0, 0, 0},
        {u"40", u"20", u"100", u"80", 0, 900 + 400, 800 + 2000, 700 + 1600},
        {u"30", u"24", u"181", u"0", 1000 + 600, 900 + 480, 0, 700},
    };
    for (const Case& c : cases) {
        SettingsRecords settings;
        settings.setText(Setting::TopMargin, c.top);
        settings.setText(Setting::BottomMargin, c.bottom);
        settings.setText(Setting::LeftMargin, c.left);
        settings.setText(Setting::RightMargin, c.right);
        ReportDocument doc;
        SetMargins(doc, settings, 1000, 900, 800, 700);
        const auto expected = [](double m) { return m == 0 ? ReportDocument::BaseMargin : m; };
        EXPECT_EQ(doc.marginTop(), expected(c.marginTop))
            << QString::fromUtf16(c.top).toStdString();
        EXPECT_EQ(doc.marginBottom(), expected(c.marginBottom));
        EXPECT_EQ(doc.marginLeft(), expected(c.marginLeft));
        EXPECT_EQ(doc.marginRight(), expected(c.marginRight));
    }
}

TEST(PageSetup, HeaderAndFooterFollowTheirSwitches) {
    struct Case {
        const char16_t *header, *footer, *centred;
        QString headerText, footerText;
        // A header counts 2 and a footer 1, so both give 3 and neither gives 0.
        int code;
    } cases[] = {
        {u"1", u"1", u"1", QStringLiteral("|页眉|"), QStringLiteral("|页脚|"), 3},
        {u"1", u"0", u"0", QStringLiteral("页眉||"), QString(), 2},
        {u"0", u"1", u"1", QString(), QStringLiteral("|页脚|"), 1},
        {u"0", u"0", u"1", QString(), QString(), 0},
    };
    for (const Case& c : cases) {
        SettingsRecords settings;
        // Field C of records 43 and 44 holds the switches, while field B of the same records holds
        // the side margin increases, so mixing up the fields changes another setting.
        settings.setText(43, Field::C, c.header);
        settings.setText(44, Field::C, c.footer);
        // Both centring records get the same value. Centred text stands between the two bars,
        // other text before both.
        settings.setText(12, Field::B, c.centred);
        settings.setText(13, Field::B, c.centred);
        settings.setText(41, Field::C, u"页眉");
        settings.setText(42, Field::C, u"页脚");
        ReportDocument doc;
        SetHeaderFooter(doc, settings);
        EXPECT_EQ(doc.header(), c.headerText);
        EXPECT_EQ(doc.footer(), c.footerText);
        EXPECT_EQ(doc.headerFooterCode(), c.code);
        EXPECT_EQ(doc.headerFooterSize(), 11);
    }
}

TEST(PageSetup, PageNumberTextsAndBoxes) {
    // A label at the right ends at the right margin, as the Word footer's right-aligned label
    // does (its box ended 1.8 mm from the paper's edge).
    constexpr double RightPlace = ReportDocument::PageWidth - 1440 - 3000;
    struct Case {
        const char16_t *format, *position, *start, *total, *range;
        // The number shown is the start plus this index: 1 + 2 gives 3. In format 4 a stored total
        // of 1 gives way to the 10 of firstPages, while 20 is shown as stored; range 2 takes the 4
        // of firstLabels instead.
        int index, firstPages, firstLabels;
        QString text;
        // Positions 0 to 2 lie at the foot (15600) and 3 to 5 at the head (300). Align is 6 at the
        // left, 7 in the centre and 8 at the right; the unlisted position 9 gives 0, 0 with align
        // 7.
        double left, top;
        int align;
    } cases[] = {
        {u"3", u"2", u"1", u"", u"0", 0, 0, 0, QStringLiteral("第 1 页"), 4800, 15600, 7},
        {u"4", u"0", u"1", u"1", u"0", 0, 10, 4, QStringLiteral("第 1 页 共 10 页"), RightPlace,
         15600, 8},
        {u"4", u"0", u"1", u"1", u"2", 1, 10, 4, QStringLiteral("第 2 页 共 4 页"), RightPlace,
         15600, 8},
        {u"4", u"0", u"1", u"20", u"0", 0, 10, 4, QStringLiteral("第 1 页 共 20 页"), RightPlace,
         15600, 8},
        {u"1", u"1", u"5", u"", u"0", 0, 0, 0, QStringLiteral("-5-"), 1500, 15600, 6},
        {u"0", u"3", u"0", u"", u"0", 0, 0, 0, QStringLiteral(".0."), RightPlace, 300, 8},
        {u"2", u"5", u"1", u"", u"0", 2, 0, 0, QStringLiteral("3"), 4800, 300, 7},
        {u"7", u"4", u"1", u"", u"0", 0, 0, 0, QString(), 1500, 300, 6},
        {u"2", u"9", u"1", u"", u"0", 0, 0, 0, QStringLiteral("1"), 0, 0, 7},
        // A damaged position, format or range counts as 0: bottom right, ".N.", all pages.
        {u"2", u"x", u"1", u"", u"0", 0, 0, 0, QStringLiteral("1"), RightPlace, 15600, 8},
        {u"x", u"0", u"1", u"", u"0", 0, 0, 0, QStringLiteral(".1."), RightPlace, 15600, 8},
        {u"4", u"0", u"1", u"1", u"x", 1, 10, 4, QStringLiteral("第 2 页 共 10 页"), RightPlace,
         15600, 8},
    };
    for (const Case& c : cases) {
        SettingsRecords settings;
        settings.setText(45, Field::C, c.format);
        settings.setText(46, Field::C, c.position);
        settings.setText(47, Field::C, c.start);
        settings.setText(48, Field::C, c.total);
        settings.setText(49, Field::C, c.range);
        ReportDocument doc;
        doc.startDoc();
        doc.paragraph(QStringLiteral("正文"));
        PrintPageNumber(doc, settings, c.index, {0, c.firstPages, c.firstLabels});
        const QString box =
            QStringLiteral("textBox %1 %2 3000 1000 \"%3\"").arg(c.left).arg(c.top).arg(c.text);
        // The label is the last call but one, because an empty text box always closes the page
        // number's calls.
        EXPECT_EQ(doc.calls().at(doc.calls().size() - 2), box) << c.text.toStdString();
        EXPECT_EQ(doc.calls().back(), QStringLiteral("textBox 2000 15000 7000 1000 \"\""));
        // Format 7 yields no label text, so that row has no alignment or font size to check.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(pageSetupLastText(doc)->align, c.align);
            EXPECT_EQ(pageSetupLastText(doc)->fontSize, 12);
        }
        // What follows starts on a new page.
        doc.paragraph(QStringLiteral("下页"));
        EXPECT_EQ(doc.pageCount(), 2);
    }
}
