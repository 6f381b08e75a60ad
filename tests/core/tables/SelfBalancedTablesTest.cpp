// The record table of a self-balanced test in its three layouts and its level summary, through
// the table commands: columns and headings, the formats of loads, oil pressures, intervals,
// gauges and means, the frame of short tables, the column widths and the row colours.
#include "core/model/DataKinds.h"
#include "core/model/Recompute.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <vector>

using namespace vrt;

namespace selfbalanced_table_tests {

namespace {

// One stored row as the tests write it. Gauges and oil default to zero, so a level start can be
// given as just a time and a load. The time is a bare pointer that nothing here copies or owns;
// the tests pass string literals, which outlive every vector of readings.
struct Reading {
    const char* time;
    float load;
    std::array<float, 8> gauges{};
    float oil = 0;
};

// Flags in gauge order, 1# first, as useGauges takes them.
constexpr std::array<int, 8> AllGauges = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<int, 8> FirstFour = {1, 1, 1, 1, 0, 0, 0, 0};

// Turns gauges 1# to 8# on or off in a session. It overwrites what selfBalancedTest set, so a test
// that needs other gauges calls it after the session is built and before the table is shown.
void useGauges(Session& s, const std::array<int, 8>& flags) {
    for (int k = 0; k < 8; ++k) {
        s.test.ChannelEnabled[std::size_t(k)] = flags[std::size_t(k)];
        // Gauges 1# to 4# also have a flag among the header items, kept as text. Both places are
        // written so that they agree; setting ChannelEnabled alone would leave the record table
        // showing these four by their old items.
        if (k < 4)
            setHeaderText(s.test.RecordTable, gaugeInUseItem(k),
                          QString::number(flags[std::size_t(k)]));
    }
}

// A self-balanced test of these readings, with the level results the recompute leaves for its
// loads: one level per level start, the largest load and its first level.
std::unique_ptr<Session> selfBalancedTest(const std::vector<Reading>& rows, int standardCode = 5,
                                          int recordLayout = Layout::Vrt) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/Z1.zph");
    s->test.DataKind = DataKindCode::SelfBalanced;
    s->test.StandardCode = standardCode;
    s->test.RecordLayout = recordLayout;
    // Gauges 5# to 8# start out of use. Tests that read their cells, or want the pile-top series,
    // must turn them on themselves.
    useGauges(*s, FirstFour);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordRow& r = s->test.RecordTable[int(i)];
        r.Time.setAscii(rows[i].time);
        r.Values[Value::Load] = rows[i].load;
        r.Values[Value::OilPressure] = rows[i].oil;
        // Relies on the eight gauge values standing one after another from Value::Gauge1.
        for (int k = 0; k < 8; ++k) r.Values[Value::Gauge1 + k] = rows[i].gauges[std::size_t(k)];
    }
    // The end mark goes into the row right after the last reading; without readings that is row 0.
    // The table stops there even when ReadingCount says more, so a test can raise the count and
    // still get only the rows given here.
    s->test.RecordTable[int(rows.size())].Time.setAscii(ReadingEndMark);
    s->test.ReadingCount = int(rows.size());
    for (const Reading& r : rows) {
        // Only level starts make a level. The string_view makes this a comparison of characters,
        // not of pointers.
        if (std::string_view(r.time) != LevelStartMark) continue;
        // Just the load is filled in; settlements and durations keep their defaults. Tests of the
        // summary table put in their own rows or run the recompute.
        s->derived.LevelSummary.push_back({.Load = r.load});
        // Strictly greater, so the first of several levels with the largest load is kept. The
        // level number is read after the push and so counts from 1: loads of 100, 200, 300, 200
        // and 100 leave MaxLoad 300 and MaxLoadLevel 3.
        if (r.load > s->derived.MaxLoad) {
            s->derived.MaxLoad = r.load;
            s->derived.MaxLoadLevel = s->derived.LevelCount();
        }
    }
    return s;
}

// The same reading on all eight gauges, for tests where it does not matter which gauge a cell
// shows.
std::array<float, 8> all(float v) {
    return {v, v, v, v, v, v, v, v};
}

// Gauge n reads n + n / 100 mm, so that every column tells which gauge it shows.
constexpr std::array<float, 8> Numbered = {1.01f, 2.02f, 3.03f, 4.04f, 5.05f, 6.06f, 7.07f, 8.08f};

// What one call of show drew. Each call starts from a new grid and new tool states, so nothing of
// an earlier table can satisfy a later check.
struct Shown {
    GridModel grid;
    ToolStates tools;
};

// Draws one of the tables through the same command for all tests: view 1 is the record table, view
// 3 the level summary. The view number stays in the session afterwards. The checks are EXPECT,
// because ASSERT returns without a value and cannot stand in a function that returns one.
Shown show(Session& s, int view, const TableContext& context = {}) {
    Shown shown;
    s.view.TableView = view;
    const CommandResult result = showCurrentTable(s, context, shown.grid, shown.tools);
    EXPECT_TRUE(result.changed());
    EXPECT_TRUE(result.message.isEmpty()) << result.message.text.toStdString();
    return shown;
}

// Every column of one grid row. Rows 0 and 1 are the headings, so reading r of the record table is
// grid row r + 2.
QStringList rowTexts(const GridModel& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c) texts << grid.text(row, c);
    return texts;
}

// The spans that start in the two heading rows. Spans that start among the data are left out, so
// comparing this count with that of all spans shows whether a data cell was merged.
std::vector<GridSpan> headingSpans(const GridModel& grid) {
    std::vector<GridSpan> spans;
    for (const GridSpan& span : grid.spans())
        if (span.row < 2) spans.push_back(span);
    return spans;
}

} // namespace

TEST(SelfBalancedRecordTable, EachLayoutPutsTheFieldsInItsColumns) {
    struct Case {
        // Empty headings mean that the case checks the readings alone; its headings are those of
        // the case before it.
        int code, recordLayout;
        QStringList headings, captions, reading;
    } cases[] = {
        {5,
         Layout::Vrt,
         {"编号", "荷载值(kN)", "记录时间(min)", "间隔(min)", "各表读数(mm)", "各表读数(mm)",
          "各表读数(mm)", "各表读数(mm)", "位移(mm)", "位移(mm)", "各表读数(mm)", "各表读数(mm)",
          "各表读数(mm)", "各表读数(mm)"},
         {"编号", "荷载值(kN)", "记录时间(min)", "间隔(min)", "位移1↓", "位移2↓", "位移3↑",
          "位移4↑", "向下", "向上", "位移5", "位移6", "位移7", "位移8"},
         {"2", "100", "09:05", "0", "1.01", "2.02", "3.03", "4.04", "1.52", "3.54", "5.05", "6.06",
          "7.07", "8.08"}},
        {5,
         Layout::VrtOil,
         {"编号", "荷载值(kN)", "油压", "记录时间(min)", "间隔(min)", "各表读数(mm)",
          "各表读数(mm)", "各表读数(mm)", "各表读数(mm)", "位移(mm)", "位移(mm)", "各表读数(mm)",
          "各表读数(mm)", "各表读数(mm)", "各表读数(mm)"},
         {"编号", "荷载值(kN)", "油压", "记录时间(min)", "间隔(min)", "位移1↓", "位移2↓", "位移3↑",
          "位移4↑", "向下", "向上", "位移5", "位移6", "位移7", "位移8"},
         {"2", "100", "3.46", "09:05", "0", "1.01", "2.02", "3.03", "4.04", "1.52", "3.54", "5.05",
          "6.06", "7.07", "8.08"}},
        // Code 61 keeps its own layout whatever the records; with gauges 5# to 8# in use the
        // means take three gauges each.
        {61,
         Layout::VrtOil,
         {"编号", "荷载值(kN)", "油压", "记录时间(min)", "间隔(min)", "各表读数(mm)",
          "各表读数(mm)", "各表读数(mm)", "各表读数(mm)", "各表读数(mm)", "各表读数(mm)",
          "位移(mm)", "位移(mm)", "各表读数(mm)", "各表读数(mm)"},
         {"编号", "荷载值(kN)", "油压", "记录时间(min)", "间隔(min)", "位移1↓", "位移2↓", "位移3↓",
          "位移4↑", "位移5↑", "位移6↑", "向下", "向上", "位移7", "位移8"},
         {"2", "100", "3.46", "09:05", "0", "1.01", "2.02", "3.03", "4.04", "5.05", "6.06", "2.02",
          "5.05", "7.07", "8.08"}},
        {61,
         Layout::Vmk,
         {},
         {},
         {"2", "100", "3.46", "09:05", "0", "1.01", "2.02", "3.03", "4.04", "5.05", "6.06", "2.02",
          "5.05", "7.07", "8.08"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", layout " << c.recordLayout);
        // The level start holds 9 on every gauge, so a cell filled from the wrong row shows at
        // once. The reading under test is the second row, hence number 2 and grid row 3, and as
        // the first of its level it has the interval 0.
        auto s = selfBalancedTest({{"--:--", 100, all(9)}, {"09:05", 100, Numbered, 3.456f}},
                                  c.code, c.recordLayout);
        // With all gauges on, no cell is dashed and both kinds of mean can be told apart. Two
        // downward gauges give (1.01 + 2.02) / 2 = 1.515, shown as 1.52; the three of code 61 give
        // (1.01 + 2.02 + 3.03) / 3 = 2.02.
        useGauges(*s, AllGauges);
        Shown t = show(*s, 1);
        EXPECT_TRUE(t.grid.editable());
        EXPECT_TRUE(t.tools.checked("mnuChart", "miCjlb"));
        for (const char* key : {"miTinsertOne", "miTdeleteOne"})
            EXPECT_TRUE(t.tools.enabled("barStandard", key)) << key;
        EXPECT_TRUE(t.tools.enabled("mnuMain", "mnuTable"));
        ASSERT_EQ(t.grid.rows(), 4);
        // The number of expected cells is also the expected number of columns: 14 without the oil
        // column, 15 with it.
        ASSERT_EQ(t.grid.cols(), c.reading.size());
        if (!c.headings.isEmpty()) {
            EXPECT_EQ(rowTexts(t.grid, 0), c.headings);
            EXPECT_EQ(rowTexts(t.grid, 1), c.captions);
        }
        EXPECT_EQ(rowTexts(t.grid, 3), c.reading);
    }
}

TEST(SelfBalancedRecordTable, HeadingsMergeEqualNeighboursOnly) {
    struct Case {
        int code, recordLayout;
        // A span is row, column, rows covered, columns covered: {0, 4, 1, 4} is one heading over
        // columns 4 to 7. The gauge heading appears twice in a layout, but the means stand between
        // its two groups, so the groups stay separate spans.
        std::vector<GridSpan> across; // the spans of row 0 over several columns
        int mergedDown;               // columns 0 to this one span both heading rows
    } cases[] = {
        {5, Layout::Vrt, {{0, 4, 1, 4}, {0, 8, 1, 2}, {0, 10, 1, 4}}, 3},
        {5, Layout::VrtOil, {{0, 5, 1, 4}, {0, 9, 1, 2}, {0, 11, 1, 4}}, 4},
        {61, Layout::Vrt, {{0, 5, 1, 6}, {0, 11, 1, 2}, {0, 13, 1, 2}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", layout " << c.recordLayout);
        // The last reading has zeros on every gauge and the one before has ones, so that equal
        // cells lie side by side in the data and would merge if merging were not kept to the
        // headings.
        auto s = selfBalancedTest({{"--:--", 100}, {"09:05", 100, all(1)}, {"09:15", 100}}, c.code,
                                  c.recordLayout);
        Shown t = show(*s, 1);
        std::vector<GridSpan> expected;
        for (int col = 0; col <= c.mergedDown; ++col) expected.push_back({0, col, 2, 1});
        expected.insert(expected.end(), c.across.begin(), c.across.end());
        // The equal count together with the search for each span makes this an exact comparison
        // that does not depend on the order in which the grid lists its spans.
        EXPECT_EQ(headingSpans(t.grid).size(), expected.size());
        for (const GridSpan& span : expected) {
            const auto spans = headingSpans(t.grid);
            EXPECT_NE(std::find(spans.begin(), spans.end(), span), spans.end())
                << span.row << "," << span.col << " " << span.rowSpan << "x" << span.colSpan;
        }
        // Data cells never merge, equal as they may be.
        EXPECT_EQ(t.grid.spans().size(), expected.size());
    }
}

TEST(SelfBalancedRecordTable, LevelStartsShowTheirNumberLoadAndTimeOnly) {
    for (const int layout : {Layout::Vrt, Layout::VrtOil}) {
        // The level starts carry gauge readings and an oil pressure of their own, so the dashes
        // expected below come from the kind of row and not from missing values.
        auto s = selfBalancedTest({{"--:--", 100, all(1), 5},
                                   {"09:05", 100, all(1), 5},
                                   {"--:--", 200, all(1), 5},
                                   {"09:35", 200, all(2), 5}},
                                  5, layout);
        useGauges(*s, AllGauges);
        Shown t = show(*s, 1);
        // Grid row 4 is the third stored row, the start of the 200 kN level.
        const QStringList cells = rowTexts(t.grid, 4);
        // The oil column stands before the time and moves it from column 2 to column 3.
        const int time = layout == Layout::VrtOil ? 3 : 2;
        for (int c = 0; c < cells.size(); ++c) {
            const QString expected = c == 0 ? "3" : c == 1 ? "200" : c == time ? "--:--" : "--";
            EXPECT_EQ(cells[c], expected) << "layout " << layout << ", column " << c;
        }
    }
}

TEST(SelfBalancedRecordTable, OilPressuresAndTheGaugeRangeOfTheOilLayout) {
    // The oil pressure from 0 to 100 MPa; outside it "0.00".
    struct OilCase {
        float oil;
        const char* shown;
    } oils[] = {
        {100, "100.00"}, {0, "0.00"}, {12.345f, "12.35"}, {100.5f, "0.00"}, {-0.1f, "0.00"}};
    for (const OilCase& c : oils) {
        auto s =
            selfBalancedTest({{"--:--", 100}, {"09:05", 100, all(1), c.oil}}, 5, Layout::VrtOil);
        EXPECT_EQ(show(*s, 1).grid.text(3, 2), QString::fromLatin1(c.shown)) << c.oil;
    }
    // Gauge 5# beyond -100 to 10000 mm reads 0.00 in the oil layout; the other layouts show it.
    struct RangeCase {
        // The column is where the layout puts gauge 5#. After the columns up to the interval,
        // gauges 1# to 4# and the two means come first, which gives 11 with oil and 10 without.
        // Code 61 has its means after gauge 6#, so there it is column 9.
        int code, recordLayout, column;
        float reading;
        const char* shown;
    } ranges[] = {
        {5, Layout::VrtOil, 11, 10000, "10000.00"},    {5, Layout::VrtOil, 11, -100, "-100.00"},
        {5, Layout::VrtOil, 11, 10000.5f, "0.00"},     {5, Layout::VrtOil, 11, -100.5f, "0.00"},
        {61, Layout::VrtOil, 9, 10000.5f, "10000.50"}, {61, Layout::VrtOil, 9, -100.5f, "-100.50"},
        {5, Layout::Vrt, 10, 10000.5f, "10000.50"},    {5, Layout::Vrt, 10, -100.5f, "-100.50"},
    };
    for (const RangeCase& c : ranges) {
        std::array<float, 8> gauges = all(1);
        // Index 4 is gauge 5#. The others stay at 1, well inside the range.
        gauges[4] = c.reading;
        auto s = selfBalancedTest({{"--:--", 100}, {"09:05", 100, gauges}}, c.code, c.recordLayout);
        // Gauge 5# is out of use in a session fresh from selfBalancedTest, so it is turned on here
        // for its reading to be what the cell shows.
        useGauges(*s, AllGauges);
        EXPECT_EQ(show(*s, 1).grid.text(3, c.column), QString::fromLatin1(c.shown))
            << "code " << c.code << ", layout " << c.recordLayout << ", " << c.reading;
    }
}

TEST(SelfBalancedRecordTable, LoadsFollowTheirDecimalsAndTheLargestLoad) {
    struct Case {
        bool decimals;
        // The number of decimals follows the largest load of the test, not the load in the cell:
        // 412.5 is shown with two decimals at 850, one at 2400 and none at 12000. When the
        // decimals flag is off, the load is whole at any size.
        float maxLoad;
        float load;
        const char* shown;
    } cases[] = {
        {true, 850, 412.5f, "412.50"}, {true, 2400, 412.5f, "412.5"},
        {true, 12000, 412.5f, "412"},  {true, 12000, 413.5f, "414"}, // halves to even
        {false, 850, 412.5f, "412"},   {false, 850, 413.5f, "414"},
    };
    for (const Case& c : cases) {
        auto s = selfBalancedTest({{"--:--", 400}, {"09:05", c.load, all(1)}});
        // Set after the session is built, because selfBalancedTest has already worked out MaxLoad
        // as 400 from the level start.
        s->derived.LoadDecimalsEdited = c.decimals;
        s->derived.MaxLoad = c.maxLoad;
        EXPECT_EQ(show(*s, 1).grid.text(3, 1), QString::fromLatin1(c.shown))
            << c.decimals << " " << c.maxLoad << " " << c.load;
    }
}

TEST(SelfBalancedRecordTable, IntervalsCountFromTheReadingBeforeAcrossMidnight) {
    auto s = selfBalancedTest({{"--:--", 100},
                               {"23:50", 100, all(1)},
                               {"23:58", 100, all(1)},
                               {"00:03", 100, all(1)},
                               {"--:--", 200},
                               {"00:40", 200, all(1)}});
    Shown t = show(*s, 1);
    // The first reading of a level counts from itself and gives 0, so the time between levels is
    // not shown. From 23:58 to 00:03 the clock runs backwards; with a day added it is 1443 - 1438
    // = 5 minutes.
    const char* intervals[] = {"--", "0", "8", "5", "--", "0"};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(t.grid.text(r + 2, 3), QString::fromLatin1(intervals[r])) << "row " << r;
}

TEST(SelfBalancedRecordTable, GaugesInUseAndTheMeansOfTheirStoredReadings) {
    struct Case {
        const char* what;
        // Texts rather than numbers, since the items are stored as text and need not hold a 0 or
        // 1.
        std::array<const char*, 4> headerFlags; // items of gauges 1# to 4#
        int gauge8;
        std::array<float, 8> readings;
        QStringList gaugeCells; // gauges 1# to 4#, then 8#
        const char* downward;
        const char* upward;
    } cases[] = {
        {"gauge 1# off",
         {"0", "1", "1", "1"},
         0,
         {5, 1.236f, 2, 4},
         {"--", "1.24", "2.00", "4.00", "--"},
         "1.24",
         "3.00"},
        {"both downward gauges off",
         {"0", "0", "1", "1"},
         0,
         {5, 5, 2, 4},
         {"--", "--", "2.00", "4.00", "--"},
         "--",
         "3.00"},
        // An item that is no number counts as in use.
        {"gauge 3# item empty",
         {"1", "1", "", "0"},
         0,
         {1, 1, 2.5f, 9},
         {"1.00", "1.00", "2.50", "--", "--"},
         "1.00",
         "2.50"},
        // The mean is taken as every average of gauges takes it, each reading rounded first:
        // 0.004 and 0.014 show 0.00 and 0.01, and their mean 0.005 goes to the even 0.00.
        {"readings rounded before the mean",
         {"1", "1", "1", "1"},
         0,
         {0.004f, 0.014f, 1, 1},
         {"0.00", "0.01", "1.00", "1.00", "--"},
         "0.00",
         "1.00"},
        // A reading that is no number shows "--" and stays out of the mean.
        {"no number",
         {"1", "1", "1", "1"},
         0,
         {std::numeric_limits<float>::quiet_NaN(), 2, 1, 1},
         {"--", "2.00", "1.00", "1.00", "--"},
         "2.00",
         "1.00"},
        // Gauge 8# is shown for any flag but 0; gauge 4# only for 1.
        {"flags other than 1",
         {"1", "1", "1", "2"},
         2,
         {1, 1, 2, 3, 0, 0, 0, 8},
         {"1.00", "1.00", "2.00", "--", "8.00"},
         "1.00",
         "2.00"},
    };
    // ChannelEnabled keeps gauges 1# to 4# on in every case, while the items written below differ.
    // The dashes expected for these four can therefore come only from the items. Gauge 8# has no
    // such item and goes by ChannelEnabled.
    for (const Case& c : cases) {
        auto s = selfBalancedTest({{"--:--", 100}, {"09:05", 100, c.readings}});
        for (int k = 0; k < 4; ++k)
            setHeaderText(s->test.RecordTable, gaugeInUseItem(k),
                          QString::fromLatin1(c.headerFlags[std::size_t(k)]));
        s->test.ChannelEnabled[7] = c.gauge8;
        Shown t = show(*s, 1);
        // In this layout gauges 1# to 4# are columns 4 to 7, the downward and upward means 8 and
        // 9, and gauge 8# is the last column, 13.
        const QStringList gauges = {t.grid.text(3, 4), t.grid.text(3, 5), t.grid.text(3, 6),
                                    t.grid.text(3, 7), t.grid.text(3, 13)};
        EXPECT_EQ(gauges, c.gaugeCells) << c.what;
        EXPECT_EQ(t.grid.text(3, 8), QString::fromLatin1(c.downward)) << c.what;
        EXPECT_EQ(t.grid.text(3, 9), QString::fromLatin1(c.upward)) << c.what;
        // Showing a table must not write to the test. An item put into a tidier form while it is
        // read would alter the stored rows.
        for (int k = 0; k < 4; ++k) // the header items stay as they were
            EXPECT_EQ(headerText(s->test.RecordTable, gaugeInUseItem(k)),
                      QString::fromLatin1(c.headerFlags[std::size_t(k)]))
                << c.what;
    }
}

TEST(SelfBalancedRecordTable, Code61TakesThreeGaugesAMeanOnlyWithThePileTopGaugesInUse) {
    // Chosen so that each grouping gives another mean. Downward, gauges 1# and 2# give 1.50, and
    // 1# to 3# give 3.00. Upward, 3# and 4# give 8.00, 4# to 6# give 20.00, and 4# alone gives
    // 10.00.
    const std::array<float, 8> readings = {1, 2, 6, 10, 20, 30, 7, 8};
    struct Case {
        int code;
        // The second case has gauge 7# on but 5# and 6# off. One gauge past 4# is enough to switch
        // to groups of three, yet a gauge out of use still stays out of its mean, so the upward
        // mean is gauge 4# alone.
        std::array<int, 8> flags;
        int downCol, upCol;
        const char* downward;
        const char* upward;
        // Columns of gauges out of use, which show dashes although readings are stored for them.
        // Under code 61 gauges 5# and 6# are columns 9 and 10, and 7# and 8# are 13 and 14.
        std::vector<int> dashed;
    } cases[] = {
        {61, FirstFour, 11, 12, "1.50", "8.00", {9, 10, 13, 14}},
        {61, {1, 1, 1, 1, 0, 0, 1, 0}, 11, 12, "3.00", "10.00", {9, 10, 14}},
        {61, {1, 1, 1, 1, 1, 1, 0, 0}, 11, 12, "3.00", "20.00", {13, 14}},
        // The layouts of other codes keep two and two, the pile-top gauges in no mean.
        {5, AllGauges, 8, 9, "1.50", "8.00", {}},
    };
    for (const Case& c : cases) {
        auto s = selfBalancedTest({{"--:--", 100}, {"09:05", 100, readings}}, c.code, Layout::Vrt);
        useGauges(*s, c.flags);
        Shown t = show(*s, 1);
        EXPECT_EQ(t.grid.text(3, c.downCol), QString::fromLatin1(c.downward)) << c.code;
        EXPECT_EQ(t.grid.text(3, c.upCol), QString::fromLatin1(c.upward)) << c.code;
        for (const int col : c.dashed) EXPECT_EQ(t.grid.text(3, col), u"--") << col;
    }
}

TEST(SelfBalancedRecordTable, ShortTablesAndTheFirstVisibleRow) {
    // Without readings: 24 numbered rows, the last twelve in view.
    auto empty = selfBalancedTest({});
    Shown t = show(*empty, 1);
    ASSERT_EQ(t.grid.rows(), 26);
    // The numbers start at 1 below the two headings: grid row 2 shows 1 and grid row 25 shows 24.
    for (int r = 2; r < 26; ++r) EXPECT_EQ(t.grid.text(r, 0), QString::number(r - 1));
    EXPECT_EQ(t.grid.text(2, 1), u"");
    // Twelve rows in view means a top row of rows - 12, here 26 - 12 = 14.
    EXPECT_EQ(t.grid.topRow(), 14);

    // Twelve readings fit and leave the top row at 0. From the thirteenth on the grid is scrolled
    // to its end: 15 - 12 = 3, and 42 - 12 = 30.
    struct Case {
        int readings, rows, topRow;
    } cases[] = {{12, 14, 0}, {13, 15, 3}, {40, 42, 30}};
    for (const Case& c : cases) {
        std::vector<Reading> rows = {{"--:--", 100}};
        // The times may all be the same, as only the number of rows is looked at.
        for (int i = 1; i < c.readings; ++i) rows.push_back({"09:05", 100, all(1)});
        auto s = selfBalancedTest(rows);
        t = show(*s, 1);
        EXPECT_EQ(t.grid.rows(), c.rows) << c.readings;
        EXPECT_EQ(t.grid.topRow(), c.topRow) << c.readings;
    }

    // A count past an end mark shows the readings before it, no empty rows that would be copied
    // back as readings.
    auto s = selfBalancedTest({{"--:--", 100}, {"09:05", 100, all(1)}, {"09:15", 100, all(1)}});
    // The end mark is in row 3, so three readings stand below the two headings whatever the count
    // says.
    s->test.ReadingCount = 8;
    t = show(*s, 1);
    EXPECT_EQ(t.grid.rows(), 5);
    EXPECT_EQ(t.grid.text(4, 0), u"3");
}

TEST(SelfBalancedTables, ColumnWidthsFollowTheScreen) {
    struct Case {
        // The screens lie on both sides of the steps: a limit of 800, 1440 or 1920 still belongs
        // to the narrower width, and one pixel more takes the next. The two tables part only in
        // the cases of 1441 and 1920 pixels.
        int screen, record, summary;
    } cases[] = {{640, 950, 950},    {800, 950, 950},    {801, 1150, 1150},
                 {1024, 1150, 1150}, {1280, 1200, 1200}, {1440, 1300, 1300},
                 {1441, 1350, 1400}, {1920, 1350, 1400}, {1921, 1400, 1400}};
    for (const Case& c : cases) {
        auto s = selfBalancedTest({{"--:--", 100}, {"09:05", 100, all(1)}});
        TableContext context;
        context.ScreenWidthPx = c.screen;
        Shown record = show(*s, 1, context);
        Shown summary = show(*s, 3, context);
        // Column 0, the row number, does not take the common width and is left out of both loops.
        for (int col = 1; col < record.grid.cols(); ++col)
            EXPECT_EQ(record.grid.colWidth(col), c.record) << c.screen << " column " << col;
        for (int col = 1; col < summary.grid.cols(); ++col)
            EXPECT_EQ(summary.grid.colWidth(col), c.summary) << c.screen << " column " << col;
    }
}

TEST(SelfBalancedSummaryTable, OneRowPerLevelOfTheThreeSeries) {
    auto s = selfBalancedTest({{"--:--", 100}, {"09:05", 100, all(1)}});
    s->test.StandardCode = 3; // a rock standard: readings to three decimals, shown with two
    auto level = [](double load, double settlement, double cumulative, double minutes,
                    double total) {
        // Takes the values in the order of the struct. The grid orders them differently: the two
        // durations come right after the load, before the displacements.
        return LevelSummaryRow{load, settlement, cumulative, minutes, total, 0};
    };
    // These rows replace the one level that selfBalancedTest left, so the table must show two
    // levels although the readings hold only one. More decimals are given than are shown: 1.7345
    // appears as 1.73.
    s->derived.LevelSummary = {level(100, 1.2345, 1.2345, 120, 120),
                               level(200, 0.5, 1.7345, 150, 270)};
    s->derived.UpwardLevelSummary = {level(100, -0.5, -0.5, 120, 120),
                                     level(200, -0.256, -0.756, 150, 270)};
    // Filled although gauges 5# to 8# are out of use. The eight columns expected below show that
    // the gauges in use decide about the pile-top columns, not whether there are results for them.
    s->derived.PileTopLevelSummary = {level(100, 0.1, 0.1, 120, 120),
                                      level(200, 0.1, 0.2, 150, 270)};
    s->derived.MaxLoad = 200;
    useGauges(*s, FirstFour);
    Shown t = show(*s, 3);
    // The level summary is worked out from the readings, so it cannot be edited, and the row
    // commands are off, the opposite of the record table.
    EXPECT_FALSE(t.grid.editable());
    EXPECT_TRUE(t.tools.checked("mnuChart", "miChzb"));
    EXPECT_FALSE(t.tools.checked("barStandard", "miCjlb"));
    EXPECT_FALSE(t.tools.enabled("mnuMain", "mnuTable"));
    EXPECT_FALSE(t.tools.enabled("barStandard", "miTinsertOne"));
    EXPECT_FALSE(t.tools.enabled("barStandard", "miTdeleteOne"));
    ASSERT_EQ(t.grid.cols(), 8);
    ASSERT_EQ(t.grid.rows(), 4);
    EXPECT_EQ(rowTexts(t.grid, 0),
              QStringList({"编号", "加载值(kN)", "加载历时(min)", "加载历时(min)", "向下位移(mm)",
                           "向下位移(mm)", "向上位移(mm)", "向上位移(mm)"}));
    EXPECT_EQ(rowTexts(t.grid, 1),
              QStringList({"编号", "加载值(kN)", "本级", "累计", "本级", "累计", "本级", "累计"}));
    EXPECT_EQ(rowTexts(t.grid, 2),
              QStringList({"1", "100", "120", "120", "1.23", "1.23", "-0.50", "-0.50"}));
    EXPECT_EQ(rowTexts(t.grid, 3),
              QStringList({"2", "200", "150", "270", "0.50", "1.73", "-0.26", "-0.76"}));
    std::vector<GridSpan> spans = t.grid.spans();
    EXPECT_EQ(spans.size(), 5u); // columns 0 and 1 down, three pairs across

    // With one of gauges 5# to 8# in use the pile-top series follows, under code 61 too.
    for (const int code : {5, 61}) {
        s->test.StandardCode = code;
        // Only gauge 8# is added. The session is otherwise the one already shown, so the two new
        // columns come from this flag alone.
        useGauges(*s, {1, 1, 1, 1, 0, 0, 0, 1});
        t = show(*s, 3);
        ASSERT_EQ(t.grid.cols(), 10) << code;
        EXPECT_EQ(t.grid.text(0, 8), u"桩顶位移(mm)");
        // Grid row 3 is the second level: 0.10 for the level itself and 0.20 in all.
        EXPECT_EQ(t.grid.text(3, 8), u"0.10");
        EXPECT_EQ(t.grid.text(3, 9), u"0.20");
    }
}

TEST(SelfBalancedSummaryTable, LevelLoadsShowDecimalsOnlyWhenALevelLoadHasThem) {
    // The step from two decimals to one lies between a largest load of 999 and 1000, and at 10000
    // there are none. Without decimals 412.5 becomes 413 here, while the record table takes the
    // same half to the even 412; the two tables round differently and must not be given one common
    // format.
    struct Case {
        bool decimals;
        float maxLoad;
        const char* shown;
    } cases[] = {
        {false, 500, "413"}, {true, 999, "412.50"}, {true, 1000, "412.5"}, {true, 10000, "413"}};
    for (const Case& c : cases) {
        auto s = selfBalancedTest({{"--:--", 412.5f}, {"09:05", 412.5f, all(1)}});
        s->derived.LevelSummary = {LevelSummaryRow{412.5, 0, 0, 0, 0, 0}};
        // A different flag from LoadDecimalsEdited, which the test of the record table's loads
        // sets.
        s->derived.LoadHasDecimals = c.decimals;
        s->derived.MaxLoad = c.maxLoad;
        Shown t = show(*s, 3);
        ASSERT_EQ(t.grid.rows(), 3); // one level
        EXPECT_EQ(t.grid.text(2, 0), u"1");
        EXPECT_EQ(t.grid.text(2, 1), QString::fromLatin1(c.shown)) << c.decimals << c.maxLoad;
    }
}

// Five levels of 100, 200, 300, 200 and 100 kN, a level start and a reading each.
std::unique_ptr<Session> colouredTest(int code, int recordLayout) {
    std::vector<Reading> rows;
    const float loads[] = {100, 200, 300, 200, 100};
    const char* times[] = {"09:00", "09:10", "09:20", "09:30", "09:40"};
    // Level l fills the stored rows 2l and 2l + 1. The largest load, 300, is at the third level,
    // so loading ends with row 5 and unloading begins with row 6.
    for (int l = 0; l < 5; ++l) {
        rows.push_back({"--:--", loads[l]});
        rows.push_back({times[l], loads[l], all(1)});
    }
    auto s = selfBalancedTest(rows, code, recordLayout);
    useGauges(*s, AllGauges);
    SettingsRecords& settings = s->options.SettingsTable;
    // Record 61 holds the two row colours in B and C, and its A, which each test sets, picks the
    // scheme. In record 62, A turns the marking of flagged readings on and B is its colour.
    settings.setText(61, Field::B, u"111");
    settings.setText(61, Field::C, u"222");
    settings.setText(62, Field::A, u"1");
    settings.setText(62, Field::B, u"333");
    return s;
}

TEST(SelfBalancedRecordTable, RowColoursByLoadingOrLevelOverTheColumnsOfTheLayout) {
    const Colour first = Colour::fromValue(111), second = Colour::fromValue(222);
    const Colour manual = Colour::fromValue(333);
    struct Case {
        const char* what;
        int code, recordLayout;
        const char* scheme; // 61 A
        bool listed;        // the reading at 09:10 is listed as flagged
        // Without oil the colour ends at column 7, gauge 4#, and leaves the means and the pile-top
        // gauges plain. In the other two layouts 14 is the last column of the table.
        int lastColumn;     // the last column coloured
        std::array<Colour, 10> rows;
    } cases[] = {
        {"loading to the largest load, then unloading",
         5,
         Layout::Vrt,
         "0",
         false,
         7,
         {first, first, first, first, first, first, second, second, second, second}},
        {"odd and even levels",
         5,
         Layout::Vrt,
         "1",
         false,
         7,
         {first, first, second, second, first, first, second, second, first, first}},
        {"a flagged reading",
         5,
         Layout::Vrt,
         "0",
         true,
         7,
         {first, first, first, manual, first, first, second, second, second, second}},
        {"the oil layout: every column, no flagged reading",
         5,
         Layout::VrtOil,
         "0",
         true,
         14,
         {first, first, first, first, first, first, second, second, second, second}},
        {"code 61 of records without oil: its own columns",
         61,
         Layout::Vmk,
         "1",
         true,
         14,
         {first, first, second, second, first, first, second, second, first, first}},
    };
    for (const Case& c : cases) {
        auto s = colouredTest(c.code, c.recordLayout);
        s->options.SettingsTable.setText(61, Field::A, QString::fromLatin1(c.scheme));
        // Listed by its whole load as transferred; the list of readings taken by hand of the
        // vertical tests is not this table's.
        s->derived.FlaggedReadings1 = {{}, {}};
        // This entry matches the reading of the third level, stored row 5, by time and load. If
        // the table used this list, that row would turn to the third colour, which no case
        // expects.
        s->derived.FlaggedReadings1[0].RawTime.setAscii("09:20");
        s->derived.FlaggedReadings1[0].RawLoad = 300;
        s->derived.FlaggedReadings1[1].RawTime.setAscii(ReadingEndMark);
        // The load of 200.4 has to match the stored 200, so the comparison is by whole loads. The
        // entry points to stored row 3, and the layouts with an oil column must ignore it.
        if (c.listed) {
            s->derived.FlaggedReadings2 = {{}, {}};
            s->derived.FlaggedReadings2[0].RawTime.setAscii("09:10");
            s->derived.FlaggedReadings2[0].RawLoad = 200.4f;
            s->derived.FlaggedReadings2[1].RawTime.setAscii(ReadingEndMark);
        }
        Shown t = show(*s, 1);
        ASSERT_EQ(t.grid.rows(), 12) << c.what;
        for (int r = 0; r < 10; ++r) {
            const int g = r + 2;
            // The row number column is never coloured, in any scheme or layout.
            EXPECT_FALSE(t.grid.cell(g, 0).background) << c.what << ", row " << r;
            for (int col = 1; col < t.grid.cols(); ++col) {
                const std::optional<Colour> expected =
                    col <= c.lastColumn ? std::optional<Colour>(c.rows[std::size_t(r)])
                                        : std::nullopt;
                EXPECT_EQ(t.grid.cell(g, col).background, expected)
                    << c.what << ", row " << r << ", column " << col;
            }
        }
    }
}

TEST(SelfBalancedRecordTable, FlaggedReadingsAreMarkedOnlyWhenTheSettingsSaySo) {
    auto s = colouredTest(5, Layout::Vrt);
    s->options.SettingsTable.setText(61, Field::A, u"0");
    s->options.SettingsTable.setText(62, Field::A, u"0");
    // Grid row 5 is the reading at 09:10. The second entry matches the first stored row in both
    // time and load, so only its place keeps that row from being marked.
    s->derived.FlaggedReadings2 = {{}, {}, {}};
    s->derived.FlaggedReadings2[0].RawTime.setAscii("09:10");
    s->derived.FlaggedReadings2[0].RawLoad = 200;
    s->derived.FlaggedReadings2[1].RawTime.setAscii("--:--"); // the first row is never marked
    s->derived.FlaggedReadings2[1].RawLoad = 100;
    s->derived.FlaggedReadings2[2].RawTime.setAscii(ReadingEndMark);
    Shown t = show(*s, 1);
    EXPECT_EQ(t.grid.cell(5, 1).background, Colour::fromValue(111));
    // Only the setting changes between the two drawings; the list stays the same.
    s->options.SettingsTable.setText(62, Field::A, u"1");
    t = show(*s, 1);
    EXPECT_EQ(t.grid.cell(5, 1).background, Colour::fromValue(333));
    EXPECT_EQ(t.grid.cell(2, 1).background, Colour::fromValue(111));
}

// The tables read what the family's recompute leaves: the three series level by level, and the
// level of the largest load for the row colours.
TEST(SelfBalancedTables, ShowWhatTheRecomputeLeaves) {
    // Gauges 1# and 2# move down by d, 3# and 4# up by half of it, and 5# and 6# stay at 0.1, so
    // each of the three series has its own course.
    auto g = [](float d) { return std::array<float, 8>{d, d, -d / 2, -d / 2, 0.1f, 0.1f, 0, 0}; };
    auto s = selfBalancedTest({{"--:--", 100},
                               {"08:00", 100, g(1)},
                               {"08:10", 100, g(1.5f)},
                               {"--:--", 200},
                               {"08:20", 200, g(2.5f)},
                               {"--:--", 100},
                               {"08:30", 100, g(2)}});
    // Gauges 5# and 6# bring in the pile-top series and with it columns 8 and 9 of the summary.
    useGauges(*s, {1, 1, 1, 1, 1, 1, 0, 0});
    s->options.SettingsTable.setText(61, Field::A, u"0");
    s->options.SettingsTable.setText(61, Field::B, u"111");
    s->options.SettingsTable.setText(61, Field::C, u"222");
    // Replaces the level results that selfBalancedTest wrote by hand. It must come after the
    // gauges are set, as the series are worked out from the gauges in use.
    recompute(*s);

    Shown t = show(*s, 3);
    ASSERT_EQ(t.grid.rows(), 5);
    ASSERT_EQ(t.grid.cols(), 10);
    // A level takes its last reading: 1.5, 2.5 and 2 downward, so the levels add 1.50, 1.00 and
    // -0.50. Upward the totals are -0.75, -1.25 and -1.00, and the last level gives back 0.25.
    const QStringList levels[] = {
        {"100", "1.50", "1.50", "-0.75", "-0.75", "0.10", "0.10"},
        {"200", "1.00", "2.50", "-0.50", "-1.25", "0.00", "0.10"},
        {"100", "-0.50", "2.00", "0.25", "-1.00", "0.00", "0.10"},
    };
    for (int v = 0; v < 3; ++v) {
        QStringList shown = rowTexts(t.grid, v + 2);
        // Removes columns 2 and 3; mid(1) then drops the level number, which leaves the load and
        // the three pairs.
        shown.remove(2, 2); // the durations follow the standard's reading schedule
        EXPECT_EQ(shown.mid(1), levels[v]) << "level " << v;
    }

    t = show(*s, 1);
    const Colour first = Colour::fromValue(111), second = Colour::fromValue(222);
    // The largest load is at the second level, stored rows 3 and 4, so the second colour starts
    // with the level start in row 5.
    const Colour rows[] = {first, first, first, first, first, second, second};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(t.grid.cell(r + 2, 1).background, rows[r]) << r;
    // The reading at 08:00 with d = 1: gauges 1# and 2# average 1.00, and 3# and 4# average -0.50.
    EXPECT_EQ(t.grid.text(3, 8), u"1.00");
    EXPECT_EQ(t.grid.text(3, 9), u"-0.50");
}

} // namespace selfbalanced_table_tests
