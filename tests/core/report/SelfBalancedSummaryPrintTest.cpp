// The printed summary table of a self-balanced test: both tables' column widths and their fit
// between the margins, the pile-top columns, the heading table's switch, the level rows of the
// three series, the maxima line by standard, and the open test left as it was.
#include "core/families/selfbalanced/SelfBalancedSummaryPrint.h"

#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/ReportDocument.h"
#include "support/OpenedFixture.h"
#include "support/RecordedTables.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace vrt;

namespace selfbalanced_summary_print_tests {

namespace {

// Printed with the heading table on, without signatures (no picture folder needed).
std::unique_ptr<Session> summarySession() {
    // A fixture that does not open comes back as a null pointer, which the ASSERT_TRUE of each
    // test catches before the session is used.
    auto s = openFixture("selfbalanced-311.zph");
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    settings.setText(96, Field::A, u"1");
    settings.setText(50, Field::C, u"0000000");
    // Records 43 and 44 hold the side margins. At 0 a column is nominally 1125 wide, so a test
    // that wants other widths has to set its own margins before printing.
    settings.setText(43, Field::B, u"0");
    settings.setText(44, Field::B, u"0");
    return s;
}

// With the heading table switched on, index 0 is the heading table and index 1 the level table;
// switched off, the level table moves to index 0. Each print needs a new document, because the
// tables are read back from what the document recorded.
std::vector<RecordedTable> printed(const Session& s, ReportDocument& doc) {
    printSelfBalancedSummaryTable(doc, s, QStringLiteral("/nonexistent"));
    return recordedTables(doc);
}

// The widths of columns 1 to `cols`: each column's own, else the one set for every column.
std::vector<double> widthsOf(const RecordedTable& table, int cols) {
    std::vector<double> widths;
    // Row 0, column 0 holds the setting made for the whole table. A column with neither its own
    // width nor this one reads as 0, so it shows up in a comparison instead of being skipped.
    const QString all = table.value(TableSetting::ColWidth, 0, 0).value_or(QString());
    for (int c = 1; c <= cols; ++c)
        widths.push_back(table.value(TableSetting::ColWidth, 0, c).value_or(all).toDouble());
    return widths;
}

// A cell's text without the line breaks that wrap it in its cell (recorded as "\\n").
QString text(const RecordedTable& table, int row, int col) {
    return table.cell(row, col).remove(QStringLiteral("\\n"));
}

double sum(const std::vector<double>& v) {
    double total = 0;
    for (double x : v) total += x;
    return total;
}

// Cuts the text out of the recorded call: 11 characters go at the front (the word paragraph, a
// space and the opening quote) and the closing quote at the end. Trailing spaces of the line
// survive and count in the comparison. Without such a paragraph the result is empty.
QString maximaParagraph(const ReportDocument& doc) {
    for (const QString& call : doc.calls())
        if (call.startsWith(QStringLiteral("paragraph \"最大加载量")))
            return call.mid(11, call.size() - 12);
    return {};
}

using LevelValues = std::vector<std::tuple<double, double, double, double, double>>;
// The values are copied into tuples, which compare with ==, and a list taken before printing does
// not follow later changes to the rows.
LevelValues valuesOf(const std::vector<LevelSummaryRow>& rows) {
    LevelValues out;
    for (const LevelSummaryRow& r : rows)
        out.emplace_back(r.Load, r.LevelSettlement, r.CumulativeSettlement, r.Duration,
                         r.CumulativeDuration);
    return out;
}

} // namespace

TEST(SelfBalancedSummaryPrint, ColumnWidthsAndBothTablesWithinThePrintableWidth) {
    auto s = summarySession();
    ASSERT_TRUE(s);
    // Margins of 20 each: the widths as set, on a sheet with room for them.
    s->options.SettingsTable.setText(43, Field::B, u"20");
    s->options.SettingsTable.setText(44, Field::B, u"20");
    ReportDocument roomy;
    roomy.setMargins(720, 1440, 720, 1440);
    std::vector<RecordedTable> tables = printed(*s, roomy);
    ASSERT_EQ(tables.size(), 2u);
    // With margins of 20 a column is nominally 1125 - 9 * 20 = 945. The heading columns differ
    // from that, but their differences cancel out: both tables add up to 9450, so their right
    // edges meet. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(widthsOf(tables[0], 10),
              (std::vector<double>{945, 1045, 945, 1045, 945, 845, 1195, 595, 945, 945}));
    EXPECT_EQ(widthsOf(tables[1], 10), std::vector<double>(10, 945));

    // Margins of 0 (1125 a column) and 2 (1107) are wider than the page between its margins:
    // both tables narrowed alike, to the same width.
    for (int k = 4; k < 8; ++k) s->test.ChannelEnabled[std::size_t(k)] = 0;
    for (int cols : {8, 10})
        for (int margin : {0, 2}) {
            SCOPED_TRACE(testing::Message() << cols << " columns, margins " << margin);
            // Gauges 5# to 8# were all cleared above, so this one flag decides between 8 and 10
            // columns.
            s->test.ChannelEnabled[4] = cols == 10;
            s->options.SettingsTable.setText(43, Field::B, QString::number(margin));
            s->options.SettingsTable.setText(44, Field::B, QString::number(margin));
            ReportDocument doc;
            tables = printed(*s, doc);
            ASSERT_EQ(tables.size(), 2u);
            const double room = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
            // For ten columns this gives 11250 at margin 0 and 11070 at margin 2.
            const double nominal = cols * (1125 - 9.0 * margin);
            const double heading = sum(widthsOf(tables[0], cols)),
                         level = sum(widthsOf(tables[1], cols));
            EXPECT_LE(heading, room);
            EXPECT_EQ(heading, level);
            // The slack of one unit per column allows for widths cut to whole numbers. Taking the
            // smaller of the two widths keeps the check valid where the nominal table would fit as
            // well.
            EXPECT_GT(level, std::min(nominal, room) - cols); // narrowed no more than needed
        }
}

TEST(SelfBalancedSummaryPrint, PileTopColumnsOnlyWithAGaugeOfFiveToEightInUse) {
    auto s = summarySession();
    ASSERT_TRUE(s);
    struct Case {
        std::array<int, 4> flags; // gauges 5# to 8#
        int cols;
    };
    // Any one of the four gauges brings both pile-top columns, the first as well as the last. The
    // last case shows that a flag of 2 does not count as in use, so a test for non-zero would be
    // wrong here.
    const Case cases[] = {
        {{0, 0, 0, 0}, 8}, {{1, 0, 0, 0}, 10}, {{0, 0, 0, 1}, 10}, {{2, 0, 0, 0}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cols);
        for (int k = 0; k < 4; ++k)
            s->test.ChannelEnabled[std::size_t(4 + k)] = c.flags[std::size_t(k)];
        ReportDocument doc;
        const std::vector<RecordedTable> tables = printed(*s, doc);
        ASSERT_EQ(tables.size(), 2u);
        for (const RecordedTable& t : tables)
            EXPECT_EQ(t.value(TableSetting::Cols, 0, 0), QString::number(c.cols));
        const RecordedTable& level = tables[1];
        // Compares two truth values: the title must be present with ten columns and absent with
        // eight, where reading column 9 yields an empty text.
        EXPECT_EQ(text(level, 1, 9) == QStringLiteral("桩顶位移(mm)"), c.cols == 10);
        EXPECT_EQ(text(level, 3, 9), c.cols == 10 ? QStringLiteral("0.09") : QString());
        // The heading's last cells span to the last column.
        EXPECT_EQ(tables[0].value(TableSetting::ColSpan, 1, 6), QString::number(c.cols - 5));
        // The last cell starts in column 8, so it spans 3 of ten columns but just 1 of eight. A
        // span of 1 may have no setting recorded, hence the default.
        EXPECT_EQ(tables[0].value(TableSetting::ColSpan, 3, 8).value_or(QStringLiteral("1")),
                  QString::number(c.cols - 7));
    }
}

TEST(SelfBalancedSummaryPrint, HeadingTableByItsSwitch) {
    auto s = summarySession();
    ASSERT_TRUE(s);
    RowTable& header = s->test.RecordTable;
    setHeaderText(header, 7, Field::C, u"SZ1 试桩");
    setHeaderText(header, 53, Field::A, u"钻孔灌注桩");
    setHeaderText(header, 9, Field::A, u"2024-05-01");
    // This text is joined directly to the date from record 9, without a space, to form the one
    // date cell checked below.
    setHeaderText(header, 2, Field::D, u"至05-03");
    {
        ReportDocument doc;
        const std::vector<RecordedTable> tables = printed(*s, doc);
        ASSERT_EQ(tables.size(), 2u);
        const RecordedTable& heading = tables[0];
        EXPECT_EQ(heading.value(TableSetting::Rows, 0, 0), QStringLiteral("5"));
        EXPECT_EQ(text(heading, 1, 1), QStringLiteral("试桩名称"));
        EXPECT_EQ(text(heading, 1, 2), QStringLiteral("SZ1 试桩"));
        EXPECT_EQ(text(heading, 3, 2), QStringLiteral("钻孔灌注桩"));
        EXPECT_EQ(text(heading, 4, 2), QStringLiteral("自平衡试桩工程"));
        EXPECT_EQ(text(heading, 4, 4), QStringLiteral("2024-05-01至05-03"));
        EXPECT_EQ(heading.value(TableSetting::Align, 1, 2), QString::number(ReportAlign::Left));
        EXPECT_TRUE(doc.calls().contains(QStringLiteral("paragraph \"自平衡试验汇总表\"")));
    }
    // Without the heading table the level table comes first, recognised by the title in its first
    // cell.
    s->options.SettingsTable.setText(96, Field::A, u"0");
    ReportDocument doc;
    const std::vector<RecordedTable> tables = printed(*s, doc);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(text(tables[0], 1, 1), QStringLiteral("荷载编号"));
}

TEST(SelfBalancedSummaryPrint, OneRowPerLevelWithTheThreeSeries) {
    auto s = summarySession();
    ASSERT_TRUE(s);
    // A level the upward and pile-top series do not have: their cells of it stay empty.
    s->derived.UpwardLevelSummary.pop_back();
    s->derived.PileTopLevelSummary.pop_back();
    ReportDocument doc;
    const std::vector<RecordedTable> tables = printed(*s, doc);
    ASSERT_EQ(tables.size(), 2u);
    const RecordedTable& level = tables[1];
    // Two heading rows and six levels, so level n stands in row n + 2. The downward series still
    // has its last level, and it alone keeps that row in the table.
    EXPECT_EQ(level.value(TableSetting::Rows, 0, 0), QStringLiteral("8"));
    EXPECT_EQ(level.value(TableSetting::HeadingRows, 0, 0), QStringLiteral("2"));
    // Joining the cells with a bar keeps empty ones visible: four missing values at the end of a
    // row read as four bars in a row.
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 1; c <= 10; ++c) cells << text(level, r, c);
        return cells.join(u'|');
    };
    EXPECT_EQ(row(2), QStringLiteral("||本级|累计|本级|累计|本级|累计|本级|累计"));
    EXPECT_EQ(row(3), QStringLiteral("1|800.0|15|15|0.58|0.58|0.43|0.43|0.09|0.09"));
    EXPECT_EQ(row(6), QStringLiteral("4|3200.0|30|90|1.33|3.83|1.08|3.08|0.24|0.65"));
    // The first unloading step: the load falls from 3200 to 1600 and the level's own displacement
    // turns negative, while the time runs on. The cumulative values follow from the row above,
    // 3.83 - 0.48 = 3.35 and 90 + 15 = 105.
    EXPECT_EQ(row(7), QStringLiteral("5|1600.0|15|105|-0.48|3.35|-0.42|2.66|-0.10|0.55"));
    EXPECT_EQ(row(8), QStringLiteral("6|0.0|30|135|-0.90|2.45||||"));
    EXPECT_EQ(text(level, 1, 2), QStringLiteral("荷载值(kN)"));
}

TEST(SelfBalancedSummaryPrint, MaximaLineByStandardInKilonewtons) {
    auto s = summarySession();
    ASSERT_TRUE(s);
    const int rock = 22, noRebound = 21;
    struct Case {
        int code;
        const char* line;
    };
    // The rebound is the largest displacement less the one left after unloading, 3.83 - 2.45 =
    // 1.38, and its rate 1.38 / 3.83 = 36.03%. Code 22 prints the displacements with three
    // decimals; code 21 ends the line after the largest displacement, without trailing spaces.
    const Case cases[] = {
        {80, "最大加载量: 3200 kN   最大位移量: 3.83 mm  最大回弹量: 1.38 mm   回弹率: 36.03%  "},
        {rock,
         "最大加载量: 3200 kN   最大位移量: 3.830 mm  最大回弹量: 1.380 mm   回弹率: 36.03%  "},
        {noRebound, "最大加载量: 3200 kN   最大位移量: 3.83 mm"}};
    // Loads the test keeps in kPa do not change the table's unit.
    s->test.LoadInKn = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        s->test.StandardCode = c.code;
        ReportDocument doc;
        const std::vector<RecordedTable> tables = printed(*s, doc);
        EXPECT_EQ(maximaParagraph(doc), QString::fromUtf8(c.line));
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(text(tables[1], 6, 6), QStringLiteral("3.83")); // two decimals for every code
        EXPECT_EQ(text(tables[1], 1, 2), QStringLiteral("荷载值(kN)"));
    }
}

TEST(SelfBalancedSummaryPrint, LeavesTheOpenTestAsItWas) {
    auto s = summarySession();
    ASSERT_TRUE(s);
    // The table prints in kN although the test is set to kPa here, so a print that switched this
    // flag and did not put it back would fail below.
    s->test.LoadInKn = false;
    s->test.ChannelEnabled[6] = 1;
    const RowTable records = s->test.RecordTable;
    const auto flags = s->test.ChannelEnabled;
    // A reference to the live results: the reads after printing see any change made to them, while
    // the series and maxima taken next are copies from before.
    const DerivedResults& d = s->derived;
    const std::array<LevelValues, 3> series = {
        valuesOf(d.LevelSummary), valuesOf(d.UpwardLevelSummary), valuesOf(d.PileTopLevelSummary)};
    const std::array<float, 3> maxima = {d.MaxLoad, d.MaxDisplacement, d.ResidualDisplacement};
    const SettingsRecords settings = s->options.SettingsTable;
    ReportDocument doc;
    printed(*s, doc);
    EXPECT_TRUE(s->test.RecordTable == records);
    EXPECT_FALSE(s->test.LoadInKn);
    EXPECT_EQ(s->test.ChannelEnabled, flags);
    EXPECT_EQ(valuesOf(d.LevelSummary), series[0]);
    EXPECT_EQ(valuesOf(d.UpwardLevelSummary), series[1]);
    EXPECT_EQ(valuesOf(d.PileTopLevelSummary), series[2]);
    EXPECT_EQ((std::array<float, 3>{d.MaxLoad, d.MaxDisplacement, d.ResidualDisplacement}), maxima);
    EXPECT_TRUE(s->options.SettingsTable == settings);
}

} // namespace selfbalanced_summary_print_tests
