// The raw data table of an open test: row heads, intervals, level rows, reading cells and
// averages, remarks, load channels, the end mark, and that building it leaves the test as it was.
#include "core/tables/RawDataTable.h"
#include "support/QtPrinters.h"

#include "core/model/DataKinds.h"
#include "core/model/HeaderItems.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/report/RecordRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vrt;

namespace {

// An open ".vrt" test under a two-decimal standard, gauges 1# to 4# in use, raw rows added one
// by one.
struct RawTableFixture {
    std::unique_ptr<Session> s = std::make_unique<Session>();
    int rows = 0;
    RawTableShape shape;

    RawTableFixture() {
        s->CurrentFilePath = QStringLiteral("/data/P1.vrt");
        s->test.RecordLayout = Layout::Vrt;
        s->test.StandardCode = 5;
        s->derived.MaxLoad = 800;
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    RecordRow& add(const char* time, float load, std::array<float, 4> gauges = {}) {
        RecordRow& row = s->test.RecordTable[rows++];
        row.RawTime.setAscii(time);
        row.Raw[0] = load;
        row.Raw[1] = -100;
        for (int k = 0; k < 4; ++k) row.Raw[2 + k] = gauges[k];
        s->test.RawRowCount = rows;
        return row;
    }
    GridModel build() {
        GridModel g;
        shape = buildRawDataTable(*s, g);
        return g;
    }
};

} // namespace

TEST(RawDataTable, RowHeadsIntervalsAndTheEndMark) {
    RawTableFixture f;
    f.add("09:55", 100);
    f.add("10:00", 100);
    f.add("10:05", 100);
    f.add("     ", 100);
    f.add("--:--", 200);
    f.add("23:58", 200);
    f.add("00:03", 200);
    f.add("00:03", 200);
    f.s->test.RawRowCount = 11; // the end mark of row 8 stops the walk first
    const GridModel g = f.build();
    EXPECT_EQ(f.shape.rowsShown, 8);
    ASSERT_EQ(g.rows(), 10);
    const char* numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    const char* times[] = {"--:--", "10:00", "10:05", "     ", "--:--", "23:58", "00:03", "00:03"};
    // No interval is measured from a blank time (it read as midnight: 835 minutes).
    const char* intervals[] = {"--", "0", "5", "--", "--", "0", "5", "0"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.text(i + 2, 0), QString::fromLatin1(numbers[i]));
        EXPECT_EQ(g.text(i + 2, 1), i < 4 ? u"100.00" : u"200.00");
        EXPECT_EQ(g.text(i + 2, 2), QString::fromLatin1(times[i]));
        EXPECT_EQ(g.text(i + 2, 3), QString::fromLatin1(intervals[i]));
    }
    for (int col = 4; col <= 8; ++col) {
        EXPECT_EQ(g.text(2, col), u"--"); // level rows show no readings
        EXPECT_EQ(g.text(6, col), u"--");
    }
    EXPECT_EQ(g.currentRow(), 9); // the table opens at its last reading
    EXPECT_GT(g.colWidth(0), 0);
}

TEST(RawDataTable, WithoutRawRowsOnlyTheHeadings) {
    RawTableFixture f;
    EXPECT_EQ(f.build().rows(), 2);
}

TEST(RawDataTable, LoadTextByLayoutMaximumAndUnit) {
    struct LoadCase {
        int layout;
        float maxLoad;
        bool kn;
        const char* mark;
        float area;
        float raw;
        const char16_t* expected;
    };
    const LoadCase cases[] = {
        {Layout::Vhn, 800, true, "", 1, 123.456f, u"123"},
        {Layout::Vhn, 800, true, "", 1, 2.5f, u"2"},
        {Layout::Vhn, 800, true, "", 1, 3.5f, u"4"},
        {Layout::Vrt, 800, true, "", 1, 123.456f, u"123.46"},
        {Layout::Vmk, 1000, true, "", 1, 123.456f, u"123.5"},
        {Layout::VrtOil, 10000, true, "", 1, 123.456f, u"123"},
        {Layout::Vrt, 800, false, "  gg", 2, 100, u"50.00"},
        {Layout::Vrt, 800, false, "7K2A", 4, 100, u"25.00"},
        {Layout::Vrt, 800, false, "GG", 2, 100, u"100.00"},
        {Layout::Vrt, 800, false, "7K2B", 2, 100, u"100.00"},
        {Layout::Vrt, 800, true, "gg", 2, 100, u"100.00"},
        {Layout::Vrt, 800, false, "gg", 0, 100, u""},
    };
    for (const LoadCase& c : cases) {
        RawTableFixture f;
        f.s->test.RecordLayout = c.layout;
        f.s->derived.MaxLoad = c.maxLoad;
        f.s->test.LoadInKn = c.kn;
        f.s->test.PlateArea = c.area;
        f.s->test.RecordTable[7].ItemA.setAscii(c.mark);
        f.add("--:--", c.raw);
        EXPECT_EQ(f.build().text(2, 1), QString::fromUtf16(c.expected))
            << c.layout << " " << c.mark << " " << c.raw;
    }
}

TEST(RawDataTable, OilPressureCells) {
    RawTableFixture f;
    f.s->test.RecordLayout = Layout::VrtOil;
    f.add("--:--", 100).Raw[1] = 5;
    f.add("10:00", 100).Raw[1] = -100;
    f.add("10:05", 100).Raw[1] = -99.99f;
    const GridModel g = f.build();
    EXPECT_EQ(g.cols(), 11);
    EXPECT_EQ(g.text(2, 2), u"--");
    EXPECT_EQ(g.text(3, 2), u"--");
    EXPECT_EQ(g.text(4, 2), u"-99.99");
    EXPECT_EQ(g.text(4, 3), u"10:05");
}

TEST(RawDataTable, ReadingCellsAndAveragesFromTheShownReadings) {
    struct ReadingCase {
        int code;
        std::array<int, 4> flags;
        std::array<float, 4> gauges;
        std::array<const char16_t*, 5> expected; // 1# to 4#, average
    };
    const ReadingCase cases[] = {
        {3, {1, 1, 0, 0}, {1.234f, 1.236f, 9, 9}, {u"1.234", u"1.236", u"--", u"--", u"1.235"}},
        {5, {1, 1, 1, 0}, {0.006f, 0.006f, 0.001f, 9}, {u"0.01", u"0.01", u"0.00", u"--", u"0.01"}},
        {5, {0, 0, 0, 0}, {1, 2, 3, 4}, {u"--", u"--", u"--", u"--", u"0.00"}},
        {88, {0, 0, 0, 0}, {1, 2, 3, 4}, {u"--", u"--", u"--", u"--", u"0.000"}},
        {90001, {1, 0, 0, 0}, {1.2345f, 0, 0, 0}, {u"1.23", u"--", u"--", u"--", u"1.23"}},
        // A flag other than 1 is no gauge in use, gauge 4# included, and stays out of the mean.
        {5, {1, 2, 1, 2}, {1, 5, 3, 7}, {u"1.00", u"--", u"3.00", u"--", u"2.00"}},
        {5, {1, 0, 0, -1}, {1, 0, 0, 7}, {u"1.00", u"--", u"--", u"--", u"1.00"}},
        // A reading that is no number or past any a gauge gives is none: "--", out of the mean;
        // "--" for a mean of none.
        {5, {1, 1, 0, 0}, {1e30f, 2, 9, 9}, {u"--", u"2.00", u"--", u"--", u"2.00"}},
        {5, {0, 1, 1, 0}, {9, NAN, 4, 9}, {u"--", u"--", u"4.00", u"--", u"4.00"}},
        {5, {1, 0, 0, 0}, {-1e30f, 0, 0, 0}, {u"--", u"--", u"--", u"--", u"--"}},
    };
    for (const ReadingCase& c : cases) {
        RawTableFixture f;
        f.s->test.StandardCode = c.code;
        std::copy(c.flags.begin(), c.flags.end(), f.s->test.ChannelEnabled.begin());
        f.add("--:--", 100);
        f.add("10:00", 100, c.gauges);
        const GridModel g = f.build();
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(g.text(3, 4 + k), QString::fromUtf16(c.expected[k]))
                << "code " << c.code << " column " << 4 + k;
    }
}

TEST(RawDataTable, WideFormGaugesAndRemarksColumns) {
    RawTableFixture f;
    f.s->test.ChannelEnabled[4] = 1;  // 5#
    f.s->test.ChannelEnabled[11] = 1; // 12#
    f.s->test.RecordTable[0].Status.bytes[0] = 0x03;
    f.add("--:--", 100);
    RecordRow& reading = f.add("10:00", 100, {1, 1, 1, 1});
    reading.Raw[6] = 2.5f;    // 5#
    reading.Raw[7] = 3;       // 6#, not in use
    reading.Raw[13] = 4.245f; // 12#
    reading.Status.bytes[0] = 0x40;
    const GridModel g = f.build();
    EXPECT_EQ(f.shape.extraGaugeColumns, 2);
    ASSERT_EQ(g.cols(), 18);
    EXPECT_EQ(g.text(2, 9), u"--");
    EXPECT_EQ(g.text(2, 17), u"位移1 2");
    EXPECT_EQ(g.text(3, 9), u"2.50");
    EXPECT_EQ(g.text(3, 10), u"--");
    EXPECT_EQ(g.text(3, 16), u"4.24");
    EXPECT_EQ(g.text(3, 8), u"1.00"); // the average keeps to gauges 1# to 4#
    EXPECT_EQ(g.text(3, 17), u"手动");

    f.s->CurrentFilePath = QStringLiteral("/data/P1.vhn"); // status words, not flags
    f.s->test.RecordTable[1].Status.setText(u"欠压");
    EXPECT_EQ(f.build().text(3, 17), u"欠压");
}

TEST(RawDataTable, BuildingLeavesTheTestAsItWas) {
    RawTableFixture f;
    f.add("08:00", 100, {1, 1, 1, 1});
    f.add("08:05", 100, {1, 1, 1, 1});
    f.s->test.ChannelEnabled = {1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    setHeaderText(f.s->test.RecordTable, 32, Field::A, u"1");
    f.s->test.RawLayout8 = true;
    setHeaderText(f.s->test.RecordTable, 15, Field::E, u"x");
    const RowTable before = f.s->test.RecordTable;
    const auto flags = f.s->test.ChannelEnabled;
    const GridModel g = f.build();
    EXPECT_EQ(g.text(2, 3), u"--:--");
    EXPECT_EQ(f.s->test.RecordTable, before); // row 0 keeps its time, the header its items
    EXPECT_EQ(f.s->test.ChannelEnabled, flags);
    EXPECT_EQ(g.text(3, 6), u"--"); // gauge 2#: the test's flag, not the header's item
}

TEST(RawDataTable, LoadChannelsOfEightGaugeFiles) {
    RawTableFixture f;
    f.s->test.RawLayout8 = true;
    const char16_t* coefficients[] = {u"2.5", u" ", u"x", u"-1", u"0", u"0.001", u"", u""};
    for (int k = 0; k < 8; ++k)
        setHeaderText(f.s->test.RecordTable, 14 + k, Field::E, coefficients[k]);
    EXPECT_EQ(rawLoadChannelsInUse(f.s->test),
              (std::array<bool, 8>{true, false, false, false, false, true, false, false}));
    f.add("--:--", 100);
    RecordRow& reading = f.add("10:00", 100, {1, 1, 1, 1});
    reading.Values[10] = 12.3f; // channel 1
    reading.Raw[11] = -3.2f;    // channel 6
    reading.Raw[13] = 7;        // channel 8, not in use
    GridModel g = f.build();
    ASSERT_EQ(g.cols(), 19);
    EXPECT_EQ(g.text(3, 11), u"12.30");
    EXPECT_EQ(g.text(3, 16), u"-3.20");
    EXPECT_EQ(g.text(3, 18), u"--");
    EXPECT_EQ(g.text(2, 11), u"--"); // level rows show no channel
    for (int col = 11; col <= 18; ++col)
        EXPECT_EQ(g.colWidth(col), col == 11 || col == 16 ? 1100 : 0) << col;
    EXPECT_EQ(g.colWidth(10), 5200);

    f.s->derived.MaxLoad = 5000;
    reading.Values[10] = 1234.56f;
    f.s->test.ChannelEnabled[8] = 1; // 9#: the wide form, with columns for 5# to 8# only
    g = f.build();
    ASSERT_EQ(g.cols(), 23);
    EXPECT_EQ(g.text(3, 15), u"1234.6");
    EXPECT_EQ(g.text(3, 10), u"--");
    EXPECT_EQ(g.text(1, 13), u"8#");
    EXPECT_EQ(g.text(1, 14), u"修改信息");

    RawTableFixture levels; // a table of level rows only hides no channel
    levels.s->test.RawLayout8 = true;
    levels.add("--:--", 100);
    const GridModel onlyLevels = levels.build();
    for (int col = 11; col <= 18; ++col) EXPECT_EQ(onlyLevels.colWidth(col), 1100);
}

// A self-balanced test's raw table gives what its printed raw-data section gives: the downward
// and upward means (not one mean of both groups), a gauge's reading only where the header's
// in-use item allows it, and none of gauges 9# to 12#, which the family never reads.
TEST(RawDataTable, SelfBalancedTestsShowTheReportsTwoMeansAndDashes) {
    for (const bool oil : {false, true}) {
        SCOPED_TRACE(oil);
        RawTableFixture f;
        StoredTest& t = f.s->test;
        t.DataKind = DataKindCode::SelfBalanced;
        t.StandardCode = 60; // gauges 1# and 2# downward, 3# and 4# upward
        if (oil) t.RecordLayout = Layout::VrtOil;
        t.ChannelEnabled = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        for (int k = 0; k < 8; ++k)
            setHeaderText(t.RecordTable, gaugeInUseItem(k), k < 6 ? u"1" : u"0");
        f.add("--:--", 100);
        RecordRow& reading = f.add("10:00", 100, {1.08f, 1.12f, 0.85f, 0.87f});
        for (int k = 4; k < 12; ++k) reading.Raw[std::size_t(2 + k)] = 0.4f;
        const GridModel g = f.build();
        // The columns by their headings.
        const auto column = [&g](const char16_t* top, const char16_t* second) {
            for (int col = 0; col < g.cols(); ++col)
                if (g.text(0, col) == top && g.text(1, col) == second) return col;
            return -1;
        };
        const int gauges = column(u"位移(mm)", u"1#"), down = column(u"平均(mm)", u"向下"),
                  up = column(u"平均(mm)", u"向上"), fifth = column(u"位移(mm)", u"5#");
        ASSERT_GE(down, 0);
        ASSERT_GE(up, 0);
        ASSERT_GE(fifth, 0);
        EXPECT_EQ(column(u"位移(mm)", u"8#"), fifth + 3);
        EXPECT_EQ(column(u"位移(mm)", u"9#"), -1);
        EXPECT_EQ(column(u"平均(mm)", u"平均(mm)"), -1);
        EXPECT_EQ(g.text(2, up), u"--"); // a level row
        EXPECT_EQ(g.text(3, down), u"1.10");
        EXPECT_EQ(g.text(3, up), u"0.86");
        EXPECT_EQ(g.text(3, fifth), u"0.40");     // 5#
        EXPECT_EQ(g.text(3, fifth + 1), u"0.40"); // 6#
        EXPECT_EQ(g.text(3, fifth + 2), u"--");   // 7#: its item says 0
        EXPECT_EQ(g.text(3, fifth + 3), u"--");   // 8#

        // The printed raw-data section's rows hold the same means and dashes.
        const auto printedRows = [&] {
            return oil ? GetRawDataRowsOil(*f.s) : GetRawDataRows(*f.s);
        };
        const PrintRows printed = printedRows();
        ASSERT_EQ(printed.rowCount(), 2);
        const int o = oil ? 1 : 0;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(g.text(3, gauges + k), printed.cell(2 + o + k, 1)) << k;
        EXPECT_EQ(g.text(3, down), printed.cell(6 + o, 1));
        EXPECT_EQ(g.text(3, up), printed.cell(7 + o, 1));

        // A gauge whose item is 0 is dashed, as printed; the means keep to their flags.
        setHeaderText(t.RecordTable, gaugeInUseItem(1), u"0");
        const GridModel dashed = f.build();
        EXPECT_EQ(dashed.text(3, gauges + 1), u"--");
        EXPECT_EQ(dashed.text(3, gauges + 1), printedRows().cell(3 + o, 1));
        EXPECT_EQ(dashed.text(3, down), printedRows().cell(6 + o, 1));
    }
}
