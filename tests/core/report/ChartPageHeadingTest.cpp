// The heading block of the export's two-chart page and its level table: information cells by
// family, the chart frame's height, the level rows' heights and number forms, the closing line
// and the labels under the table.
#include "core/report/ChartPageHeading.h"
#include "core/report/LevelTable.h"
#include "core/report/SummaryTableParts.h"

#include "core/model/Header.h"
#include "core/report/EquipmentPage.h"

#include "support/RecordedTables.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// A test with `levels` load levels of 100 kN steps, 0.5 mm per level, 60 minutes each.
Session levelledSession(int levels) {
    // The derived fields are set directly. Three levels give loads up to 300, a settlement of 1.5
    // and 180 minutes in total. The last level carries the largest load, so the test counts as
    // never unloaded until a case changes that.
    Session s;
    setHeaderText(s.test.RecordTable, 13, Field::A, u"单桩竖向抗压静载试验");
    double total = 0;
    for (int i = 0; i < levels; ++i) {
        LevelSummaryRow r;
        r.Load = 100.0 * (i + 1);
        r.LevelSettlement = 0.5;
        r.CumulativeSettlement = 0.5 * (i + 1);
        r.Duration = 60;
        total += 60;
        r.CumulativeDuration = total;
        s.derived.LevelSummary.push_back(r);
    }
    s.derived.MaxLoad = static_cast<float>(100 * levels);
    s.derived.MaxDisplacement = static_cast<float>(0.5 * levels);
    return s;
}

// Prints into a fresh document and returns the first table recorded there. The whole document is
// copied to `out` when a test also needs the title or the text boxes around the table.
RecordedTable printedLevelTable(const Session& s, ReportDocument* out = nullptr) {
    ReportDocument doc;
    PrintLevelTable(doc, s);
    const RecordedTable t = recordedTables(doc).at(0);
    if (out) *out = doc;
    return t;
}

} // namespace

TEST(LevelTable, RowsShapeAndHeightsFollowTheLevelCount) {
    // 15 and 16 stand on either side of the limit where the rows shrink from 300 to 260 to keep a
    // long table compact. One heading row and one closing row explain levels + 2, so level n is in
    // row n + 1 and the closing line spans all six columns of the last row.
    for (const auto& [levels, height] : {std::pair{1, "300"}, {15, "300"}, {16, "260"}}) {
        const Session s = levelledSession(levels);
        const RecordedTable t = printedLevelTable(s);
        EXPECT_EQ(t.value(TableSetting::Rows, 0, 0), QString::number(levels + 2));
        EXPECT_EQ(t.value(TableSetting::RowHeight, 0, 0), QString::fromLatin1(height));
        EXPECT_EQ(t.cell(levels + 1, 1), QString::number(levels));
        EXPECT_EQ(t.value(TableSetting::ColSpan, levels + 2, 1), QStringLiteral("6"));
    }
    // Margin increases narrow every column but the first; one that is no number counts as none.
    Session s = levelledSession(3);
    // Both increases count together: a sum of 20 gives 1420, a sum of 10 gives 1460, so ten more
    // takes another 40 off a column. The value at 0, 0 is the width the columns share; the first
    // column has its own, 1000, which stays.
    s.options.SettingsTable.setText(43, Field::B, u"10");
    s.options.SettingsTable.setText(44, Field::B, u"10");
    EXPECT_EQ(printedLevelTable(s).value(TableSetting::ColWidth, 0, 0), QStringLiteral("1420"));
    s.options.SettingsTable.setText(44, Field::B, u"x");
    const RecordedTable t = printedLevelTable(s);
    EXPECT_EQ(t.value(TableSetting::ColWidth, 0, 0), QStringLiteral("1460"));
    EXPECT_EQ(t.value(TableSetting::ColWidth, 1, 1), QStringLiteral("1000"));
}

TEST(LevelTable, LoadsDisplacementsAndDurationsTakeTheirForms) {
    struct Case {
        int layout;
        bool decimals;
        float maxLoad;
        double load;
        const char* printed;
    };
    // The largest load decides the form for the whole column, not the load being printed: two
    // decimals below 1000, one from 1000, none from 10000. Without the decimals flag, or in the
    // Vhn layout whatever the flag says, loads are whole numbers, and 120.5 rounds up to 121.
    const Case loads[] = {
        {Layout::Vrt, true, 999.5f, 120.5, "120.50"}, {Layout::Vrt, true, 1000, 120.5, "120.5"},
        {Layout::Vrt, true, 10000, 120.4, "120"},     {Layout::Vrt, false, 999.5f, 120.5, "121"},
        {Layout::Vhn, true, 999.5f, 120.5, "121"},
    };
    for (const Case& c : loads) {
        Session s = levelledSession(1);
        s.test.RecordLayout = c.layout;
        s.derived.LoadHasDecimals = c.decimals;
        s.derived.MaxLoad = c.maxLoad;
        s.derived.LevelSummary[0].Load = c.load;
        EXPECT_EQ(printedLevelTable(s).cell(2, 2), QString::fromLatin1(c.printed)) << c.maxLoad;
    }
    Session s = levelledSession(3);
    // Durations round a half to the even neighbour, unlike the loads: 59.5 and 60.5 both print as
    // 60, and 61.5 as 62.
    s.derived.LevelSummary[0].Duration = 59.5;
    s.derived.LevelSummary[1].Duration = 60.5;
    s.derived.LevelSummary[2].Duration = 61.5;
    s.derived.LevelSummary[2].LevelSettlement = 0.1234;
    RecordedTable t = printedLevelTable(s);
    EXPECT_EQ(t.cell(2, 5), QStringLiteral("60"));
    EXPECT_EQ(t.cell(3, 5), QStringLiteral("60"));
    EXPECT_EQ(t.cell(4, 5), QStringLiteral("62"));
    // The cumulative column prints the stored total, which the changed durations above did not
    // touch. It is not a sum of the printed column, which would be 182.
    EXPECT_EQ(t.cell(4, 6), QStringLiteral("180"));
    EXPECT_EQ(t.cell(4, 3), QStringLiteral("0.12"));
    s.test.StandardCode = 22; // on rock: three decimals
    t = printedLevelTable(s);
    EXPECT_EQ(t.cell(4, 3), QStringLiteral("0.123"));
    EXPECT_EQ(t.cell(4, 4), QStringLiteral("1.500"));
}

TEST(LevelTable, ClosingLineAndTitle) {
    Session s = levelledSession(2);
    // 1200 lies above the last level's 200, so the test counts as unloaded and the rebound part is
    // printed. The rebound is 40 - 30 = 10, and its ratio 10 / 40 = 25 %.
    s.derived.MaxLoad = 1200;
    s.derived.MaxDisplacement = 40;
    s.derived.ResidualDisplacement = 30;
    ReportDocument doc;
    const RecordedTable t = printedLevelTable(s, &doc);
    // The summary page's maxima line word for word: one rebound ratio, one value in the report.
    EXPECT_EQ(t.cell(4, 1),
              QStringLiteral("最大加载量: 1200 kN   最大位移量: 40.00 mm  最大回弹量: "
                             "10.00 mm   回弹率: 25.00%  "));
    EXPECT_EQ(t.cell(4, 1), summaryprint::maximaLine(s, true, true));
    // The rebound is now 40 - 36.19 = 3.81, and 3.81 / 40 has to appear with two decimals, as on
    // the summary page.
    s.derived.ResidualDisplacement = 36.19f; // a ratio of 9.525 %, which one decimal showed 9.5
    EXPECT_EQ(printedLevelTable(s).cell(4, 1), summaryprint::maximaLine(s, true, true));
    EXPECT_TRUE(printedLevelTable(s).cell(4, 1).contains(u"回弹率: 9.53%"));
    s.derived.ResidualDisplacement = 30;
    // `doc` is still the copy taken at the first print, so the later prints with other residuals
    // do not affect these two checks.
    EXPECT_TRUE(
        doc.calls().contains(QStringLiteral("paragraph \"单桩竖向抗压静载试验荷载与沉降关系表\"")));
    EXPECT_EQ(doc.calls().last(), QStringLiteral("textBox 7000 15000 2000 1000 \"\""));

    // Never unloaded (the last level holds the maximum load): no rebound and no ratio.
    Session loaded = levelledSession(2);
    loaded.derived.ResidualDisplacement = loaded.derived.MaxDisplacement;
    EXPECT_EQ(printedLevelTable(loaded).cell(4, 1),
              QStringLiteral("最大加载量: 200 kN   最大位移量: 1.00 mm"));

    // The level of the largest load never measured: no displacement, rebound or ratio to state.
    Session unread = levelledSession(3);
    // NaN marks a level without a reading. The fourth level, a copy of the first at 100, follows
    // the maximum of 300, so the rebound part is printed, but with dashes. The MaxDisplacement of
    // 1 set below must not be shown in place of the missing reading.
    unread.derived.LevelSummary[2].CumulativeSettlement = std::nan("");
    const LevelSummaryRow unloaded = unread.derived.LevelSummary.front();
    unread.derived.LevelSummary.push_back(unloaded); // unloaded after the maximum
    unread.derived.MaxDisplacement = 1;
    EXPECT_EQ(
        printedLevelTable(unread).cell(6, 1),
        QStringLiteral("最大加载量: 300 kN   最大位移量: -- mm  最大回弹量: -- mm   回弹率: --  "));

    // No displacement: no ratio; a plate test's unit; an uplift test's title.
    s.derived.MaxLoad = 1234.5f;
    // The last level's 200 is below 1234.5, so the rebound part stays even though the rebound is
    // 0. The ratio would divide by a displacement of zero, so it prints as dashes.
    s.derived.MaxDisplacement = 0;
    s.derived.ResidualDisplacement = 0;
    s.test.LoadInKn = false;
    s.test.TestTypeCode = 5;
    s.test.StandardCode = 22;
    // This overwrites `doc`, so the title check below reads the uplift print, where the word for
    // settlement becomes displacement.
    const RecordedTable plate = printedLevelTable(s, &doc);
    EXPECT_EQ(plate.cell(4, 1), QStringLiteral("最大加载量: 1234.5 kPa   最大位移量: 0.000 mm  "
                                               "最大回弹量: 0.000 mm   回弹率: --  "));
    EXPECT_EQ(plate.cell(1, 2), QStringLiteral("荷 载 (kPa)"));
    EXPECT_TRUE(
        doc.calls().contains(QStringLiteral("paragraph \"单桩竖向抗压静载试验荷载与位移关系表\"")));
}

TEST(ChartPageHeading, InformationCellsByFamily) {
    struct Case {
        int standard, type;
        bool kn;
        const char16_t *size, *length, *sizeCell, *lengthCell;
    };
    // Size and length go to header records 10 and 11. A bare number gets a unit, while text that
    // already has one, or is empty, stays as entered. Code 204 renames both cells and adds no
    // unit. The plate rows show the maximum load and the area instead, the area with two decimals
    // when it is a number: 2 becomes 2.00.
    const Case cases[] = {
        {5, 1, true, u"800", u"25.5", u"桩径: 800 mm", u"桩长: 25.5 m"},
        {5, 1, true, u"800mm", u"25.5m", u"桩径: 800mm", u"桩长: 25.5m"},
        {5, 1, true, u"", u"2mm", u"桩径: ", u"桩长: 2mm"},
        {204, 1, false, u"90", u"6", u"锚孔直径: 90", u"锚固段长度: 6"},
        {286, 0, false, u"300", u"2", u"最大试验荷载(kPa): 300", u" 压板面积(\u33A1):2.00"},
        {286, 0, false, u"300", u"大", u"最大试验荷载(kPa): 300", u" 压板面积(\u33A1):大"},
    };
    for (const Case& c : cases) {
        Session s;
        s.test.StandardCode = c.standard;
        s.test.TestTypeCode = c.type;
        s.test.LoadInKn = c.kn;
        setHeaderText(s.test.RecordTable, 10, Field::A, QString::fromUtf16(c.size));
        setHeaderText(s.test.RecordTable, 11, Field::A, QString::fromUtf16(c.length));
        const QStringList cells = chartPageHeadingCells(s);
        // An ASSERT, because the checks below index the list and must not run on a shorter one.
        ASSERT_EQ(cells.size(), 5);
        EXPECT_EQ(cells[2], QString::fromUtf16(c.sizeCell)) << c.standard;
        EXPECT_EQ(cells[3], QString::fromUtf16(c.lengthCell)) << c.standard;
    }
}

TEST(ChartPageHeading, FrameHeightsBordersAndLabels) {
    Session s = levelledSession(3);
    // 26 characters are just too many for the normal heading row, which then gets an explicit
    // height of 580. At 25, further down, no height is recorded for that row at all.
    storeProjectName(s, QString(26, QChar(0x540D)));
    ReportDocument doc;
    PrintChartPageHeader(doc, s);
    std::vector<RecordedTable> t = recordedTables(doc);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].value(TableSetting::RowHeight, 1, 0), QStringLiteral("580"));
    EXPECT_EQ(t[1].value(TableSetting::RowHeight, 1, 0), QStringLiteral("4920"));
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("paragraph \"单桩竖向抗压静载试验曲线图\"")));
    EXPECT_TRUE(
        recordedBoxes(doc).contains(QStringLiteral("textBox 2000 14200 2000 1000 \"试   验:\"")));

    s.options.SettingsTable.setText(41, Field::B, u"20");
    s.options.SettingsTable.setText(63, Field::A, u"1");
    storeProjectName(s, QString(25, QChar(0x540D)));
    ReportDocument raised;
    PrintChartPageHeader(raised, s);
    t = recordedTables(raised);
    EXPECT_FALSE(t[0].value(TableSetting::RowHeight, 1, 0).has_value());
    EXPECT_EQ(t[1].value(TableSetting::RowHeight, 1, 0), QStringLiteral("4790"));
    EXPECT_TRUE(recordedBoxes(raised).contains(
        QStringLiteral("textBox 7000 15200 2000 1000 \"校   核:\"")));

    // The curve pages' switch off: no labels at all.
    s.options.SettingsTable.setText(50, Field::C, u"1111011");
    ReportDocument off;
    PrintChartPageHeader(off, s);
    EXPECT_EQ(recordedBoxes(off), QStringList{QStringLiteral("textBox 7000 15000 2000 1000 \"\"")});
}

TEST(ChartPageHeading, LabelsFollowALongLevelTableWhileThePageHasRoom) {
    // A level table that ends below the labels' row leaves them right under it, on the page it
    // ends on, when their line still fits above the bottom margin: they went onto a page of
    // their own, which held nothing else.
    for (const int levels : {20, 24, 60}) {
        SCOPED_TRACE(levels);
        const Session s = levelledSession(levels);
        ReportDocument doc;
        PrintChartPageHeader(doc, s);
        // The page is tracked along with the position, since a long table can run over several
        // pages and a height means nothing without its page.
        int tableEndPage = -1, labelPage = -1;
        double tableEnd = 0, labelTop = 0;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const ReportItem& item : doc.pages()[std::size_t(p)].items) {
                // Each frame overwrites the one before, so after the loops these hold the bottom
                // of the last cell drawn, which is where the level table ends.
                if (item.kind == ReportItem::Kind::Frame) {
                    tableEndPage = p;
                    tableEnd = item.box.bottom();
                }
                if (item.text == u"试   验:"_s) {
                    labelPage = p;
                    labelTop = item.box.top();
                }
            }
        EXPECT_EQ(labelPage, tableEndPage);
        // The labels stand at 14200 or right under the table, whichever is lower, with one unit
        // allowed for rounding. The next check needs their whole line, at size 14, to end above
        // the bottom margin.
        EXPECT_GE(labelTop, std::max(14200.0, tableEnd) - 1);
        EXPECT_LE(labelTop + ReportDocument::lineHeight(14), doc.pageHeight() - doc.marginBottom());
    }
}
