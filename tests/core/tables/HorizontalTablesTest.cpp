// The three table views of a horizontal test through the table commands: the record table's
// columns, formats and colours, the maintained-load summary's durations and loads, and the cyclic
// summary's displacements and rotation angles; the load formats of a test opened from its file.
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace vrt;

namespace horizontal_table_tests {

namespace {

// Feeds literal readings through the record, cyclic and level views and compares the drawn cells
// with worked values. Most tests list their rows as this type, horizontalTest copies them into a
// session and recomputes it, and show draws one view into a fresh grid. A test that alters the
// session afterwards must do so before calling show, and recomputes first where the view relies on
// derived values. Gauges left out of a row read zero, which counts as a reading and is shown as
// 0.00.
struct Reading {
    const char* time;
    float load;
    int cycle;
    std::array<float, 8> gauges{};
};

// Builds a session holding just these rows. recomputeHorizontal comes last because the derived
// values depend on the rows, their count and the load step.
std::unique_ptr<Session> horizontalTest(const std::vector<Reading>& rows) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.LoadStep = 40;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordRowSP& r = s->test.RecordTableSP.at(i);
        r.Time.setText(QString::fromLatin1(rows[i].time));
        r.Load = rows[i].load;
        r.Cycle = static_cast<std::int16_t>(rows[i].cycle);
        r.Gauges = rows[i].gauges;
    }
    s->test.RowCountSP = static_cast<int>(rows.size());
    // The row behind the last reading carries the end mark, so the table must have room for one
    // row more than is passed in. With no rows, the mark lands in row 0.
    s->test.RecordTableSP.at(rows.size()).Load = RecordRowSP::EmptyLoad;
    recomputeHorizontal(*s);
    return s;
}

// Equal readings on all eight gauges make every average the value itself and the upper-lower
// difference zero, for tests where the displacements do not matter.
std::array<float, 8> all(float v) {
    return {v, v, v, v, v, v, v, v};
}

// Grid and tool states belong to one drawing, so a test can check the cells together with the menu
// state that the same call set.
struct Shown {
    GridModel grid;
    ToolStates tools;
};

// Selects the view (1 record table, 2 cyclic summary, 3 level summary) before drawing, since
// showCurrentTable takes the choice from the session. A drawing that reports no change or brings a
// message fails here, so callers check only the contents.
Shown show(Session& s, int view, const TableContext& context = {}) {
    Shown shown;
    s.view.TableView = view;
    const CommandResult result = showCurrentTable(s, context, shown.grid, shown.tools);
    EXPECT_TRUE(result.changed());
    EXPECT_TRUE(result.message.isEmpty()) << result.message.text.toStdString();
    return shown;
}

} // namespace

TEST(HorizontalRecordTable, ShowsTheRowsAsReadEditableWithTheirFormats) {
    auto s = horizontalTest({{"09:00", 40, 1, {1.235f, 1.245f, 1.2451f, -0.35f, 0, 0, 0, 0}},
                             {"09:06", 40, 2, all(2)},
                             {"09:12", 80, 1, all(3)}});
    // Nothing is recomputed after this, so the record table must take the flag from the test
    // itself. One flag governs two readings: index 2 blanks gauges 2 and 6, which are grid columns
    // 6 and 10.
    s->test.ChannelEnabled[2] = 0; // gauge 3#: both lower-1 columns show no reading
    Shown t = show(*s, 1);
    // Two heading rows plus three readings. The twelve columns are number, load, time, cycle and
    // the eight gauges.
    ASSERT_EQ(t.grid.rows(), 5);
    ASSERT_EQ(t.grid.cols(), 12);
    EXPECT_TRUE(t.grid.editable());
    EXPECT_TRUE(t.tools.checked("mnuChart", "miCjlb"));
    EXPECT_TRUE(t.tools.enabled("mnuMain", "mnuTable"));
    EXPECT_EQ(t.grid.text(0, 4), QStringLiteral("加载位移(mm)"));
    EXPECT_EQ(t.grid.text(1, 9), QStringLiteral("上表2"));
    // Halves go to the even neighbour: 1.235 rises to 1.24, while 1.245 falls to 1.24 as well.
    const QStringList first = {"1",  "40",    "09:00", "1",    "1.24", "1.24",
                               "--", "-0.35", "0.00",  "0.00", "--",   "0.00"};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(t.grid.text(2, c), first[c]) << "column " << c;
    EXPECT_EQ(t.grid.text(4, 1), QStringLiteral("80"));
}

TEST(HorizontalRecordTable, LoadDecimalsFollowTheLargestLevelLoad) {
    struct Case {
        float largest;
        const char* shown;
    } cases[] = {{999.5f, "12.50"}, {1000, "12.5"}, {10000, "12"}};
    // The limits are inclusive: below 1000 two decimals, from 1000 one, from 10000 none. The
    // largest load sets the format for the whole column, so 12.5 reads 12.50, 12.5 or, halved to
    // even, 12.
    for (const Case& c : cases) {
        auto s = horizontalTest({{"09:00", 12.5f, 1, all(1)},
                                 {"09:06", 13.5f, 1, all(1)},
                                 {"09:12", c.largest, 1, all(1)}});
        Shown t = show(*s, 1);
        EXPECT_EQ(t.grid.text(2, 1), QString::fromLatin1(c.shown)) << c.largest;
        // 13.5 as a whole number goes to the even neighbour.
        if (c.largest == 10000) {
            EXPECT_EQ(t.grid.text(3, 1), QStringLiteral("14"));
        }
    }
}

// Nine levels up to 900 kN over a load step of 100.5 kN: the load axis reaches ten steps
// (1005 kN), the test's maximum load stays 900 kN, and the tables, the mark loads and the row
// colours follow the maximum load.
TEST(HorizontalRecordTable, TheMaximumLoadAndNotTheLoadAxisChoosesFormatsAndColours) {
    auto s = openFixture("horizontal-nine-levels.vwy");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->derived.MaxLoad, 900);
    EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 1005);
    EXPECT_EQ(s->derived.LoadStepsSP, 10);
    EXPECT_EQ(horizontalScales(*s).levels, 10);

    SettingsRecords& settings = s->options.SettingsTable;
    // With 0 in field A the rows are coloured by loading and unloading: B up to the end of the
    // highest level, C after it.
    settings.setText(61, Field::A, u"0");
    settings.setText(61, Field::B, u"111");
    settings.setText(61, Field::C, u"222");
    Shown record = show(*s, 1);
    ASSERT_EQ(record.grid.rows(), 55 + 2);
    // Two decimals because 900 is below 1000; the axis top of 1005 would have left only one,
    // 100.0.
    EXPECT_EQ(record.grid.text(2, 1), QStringLiteral("100.00"));
    EXPECT_EQ(record.grid.text(7, 1), QStringLiteral("200.50"));
    // Loading up to the 900 kN level (rows 41 to 45), then the unloading levels.
    for (int r = 0; r < 55; ++r)
        EXPECT_EQ(record.grid.cell(r + 2, 1).background, Colour::fromValue(r < 45 ? 111 : 222))
            << r;

    EXPECT_EQ(show(*s, 2).grid.text(7, 1), QStringLiteral("200.50"));
    EXPECT_EQ(show(*s, 3).grid.text(2, 1), QStringLiteral("100.00"));
    // "标记荷载": 400 kN at 6 mm, 666.67 kN between 600 and 700 kN at 10 mm, and three quarters.
    EXPECT_EQ(horizontalMarkLoads(*s),
              (std::array<QString, 4>{"400.00", "666.67", "300.00", "500.00"}));
}

TEST(HorizontalRecordTable, OilLayoutPutsThePressureAfterTheLoad) {
    auto s = horizontalTest({{"09:00", 40, 1, all(1)}});
    // The pressure column pushes everything behind it one place right: time from 2 to 3, cycle
    // from 3 to 4, the last gauge from 11 to 12.
    s->test.RecordLayout = Layout::VrtOil;
    s->test.RecordTableSP.at(0).OilPressure = 3.456f;
    Shown t = show(*s, 1);
    ASSERT_EQ(t.grid.cols(), 13);
    EXPECT_EQ(t.grid.text(0, 2), QStringLiteral("油压"));
    EXPECT_EQ(t.grid.text(2, 2), QStringLiteral("3.46"));
    EXPECT_EQ(t.grid.text(2, 3), QStringLiteral("09:00"));
    EXPECT_EQ(t.grid.text(2, 4), QStringLiteral("1"));
    EXPECT_EQ(t.grid.text(2, 12), QStringLiteral("1.00"));
}

TEST(HorizontalRecordTable, RowsAreColouredByOddAndEvenLevels) {
    const std::vector<Reading> rows = {{"09:00", 40, 1, all(1)},
                                       {"09:06", 40, 2, all(1)},
                                       {"09:12", 80, 1, all(1)},
                                       {"09:18", 120, 1, all(1)},
                                       {"09:24", 40, 1, all(1)}};
    const Colour first = Colour::fromValue(111), second = Colour::fromValue(222);
    auto s = horizontalTest(rows);
    // With 1 in field A the colours alternate by level instead, B for odd levels and C for even
    // ones.
    s->options.SettingsTable.setText(61, Field::A, u"1");
    s->options.SettingsTable.setText(61, Field::B, u"111");
    s->options.SettingsTable.setText(61, Field::C, u"222");
    Shown t = show(*s, 1);
    // The last row is back at 40 kN but forms the fourth level, so it takes the even colour; the
    // load value alone would have given it the first level's.
    const Colour byLevel[] = {first, first, second, first, second};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(t.grid.cell(r + 2, 3).background, byLevel[r]) << r;
    // The row number column stays uncoloured.
    EXPECT_FALSE(t.grid.cell(2, 0).background);
}

TEST(HorizontalLevelTable, OneRowPerLevelWithDurationsOverMidnight) {
    // The first level runs six minutes across midnight, and six more are counted for a reading's
    // own interval, which makes 12. The wait until 08:00 belongs to neither level.
    auto s = horizontalTest(
        {{"23:57", 40, 1, all(1.245f)}, {"00:03", 40, 2, all(1.235f)}, {"08:00", 80, 1, all(2)}});
    Shown t = show(*s, 3, TableContext{801});
    ASSERT_EQ(t.grid.rows(), 4);
    EXPECT_FALSE(t.grid.editable());
    EXPECT_TRUE(t.tools.checked("barStandard", "miChzb"));
    EXPECT_FALSE(t.tools.enabled("barStandard", "miTinsertOne"));
    EXPECT_EQ(t.grid.text(0, 3), QStringLiteral("累计最大"));
    EXPECT_EQ(t.grid.text(1, 4), QStringLiteral("残余水平位移量"));
    EXPECT_EQ(t.grid.colWidth(1), 2040);
    const QStringList first = {"1", "40", "12", "1.24", "1.24"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(t.grid.text(2, c), first[c]) << "column " << c;
    EXPECT_EQ(t.grid.text(3, 2), QStringLiteral("6")); // one reading: the level's six minutes
    EXPECT_EQ(show(*s, 3, TableContext{800}).grid.colWidth(4), 1835);
}

TEST(HorizontalCycleTable, DisplacementsDifferenceAndAngle) {
    auto s = horizontalTest({{"09:00", 40, 1, {12.34f, 12.34f, 11.84f, 11.84f, 0, 0, 0, 0}},
                             {"09:06", 40, 2, {10, 10, 1.27f, 1.27f, 0, 0, 0, 0}},
                             {"09:12", 55, 3, all(1)}});
    s->test.GaugeSpacingSP = 0; // no spacing: the angle over 500 mm
    Shown t = show(*s, 2);
    EXPECT_EQ(s->test.GaugeSpacingSP, 0); // the view writes nothing into the test
    ASSERT_EQ(t.grid.rows(), 5);
    ASSERT_EQ(t.grid.cols(), 12);
    EXPECT_FALSE(t.grid.editable());
    EXPECT_TRUE(t.tools.checked("mnuChart", "miChzcjb"));
    // Columns 4 to 7 average gauge pairs: upper and lower under load, then upper and lower after
    // unloading. Columns 8 and 9 repeat the lower pair, 10 is upper minus lower (12.34 - 11.84 =
    // 0.50), and 11 is the angle in degrees: atan(0.50 / 500) is about 0.06, shown as 0.1.
    const QStringList first = {"1",    "40",   "09:00", "1",    "12.34", "11.84",
                               "0.00", "0.00", "11.84", "0.00", "0.50",  "0.1"};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(t.grid.text(2, c), first[c]) << "column " << c;
    EXPECT_EQ(t.grid.text(3, 10), QStringLiteral("8.73"));
    // atan(8.73 / 500) is just over 1.0 degree.
    EXPECT_EQ(t.grid.text(3, 11), QStringLiteral("1.0"));
    // The third row was read at 55 but shows the 40 of the level's first row.
    EXPECT_EQ(t.grid.text(4, 1), QStringLiteral("40")); // the level's load on every cycle
}

TEST(HorizontalCycleTable, GaugesOutOfUseShowNoValue) {
    auto s = horizontalTest({{"09:00", 40, 1, {1, 2, 3, 4, 5, 6, 7, 8}}});
    s->test.ChannelEnabled[2] = 0;
    s->test.ChannelEnabled[3] = 0;
    recomputeHorizontal(*s);
    Shown t = show(*s, 2);
    // The upper averages remain, (1 + 2) / 2 and (5 + 6) / 2. Difference and angle need both pairs
    // and become dashes, whereas columns 8 and 9 are left empty when the lower pair is out.
    const QStringList upperOnly = {"1.50", "--", "5.50", "--", "", "", "--", "--"};
    for (int c = 4; c < 12; ++c) EXPECT_EQ(t.grid.text(2, c), upperOnly[c - 4]) << c;

    // The readings themselves are untouched, so the lower pair returns with its values once the
    // flags are switched and the session recomputed.
    s->test.ChannelEnabled = {0, 0, 1, 1};
    recomputeHorizontal(*s);
    t = show(*s, 2);
    // With only the lower pair in use, columns 8 and 9 still carry its averages; difference and
    // angle stay dashes.
    const QStringList lowerOnly = {"--", "3.50", "--", "7.50", "3.50", "7.50", "--", "--"};
    for (int c = 4; c < 12; ++c) EXPECT_EQ(t.grid.text(2, c), lowerOnly[c - 4]) << c;
}

TEST(HorizontalTables, WithoutATestOnlyTheFrame) {
    // Each view gets a new session without rows or file. Drawing still counts as a change, as show
    // checks, and leaves an empty grid of 32 rows with the chosen view kept.
    for (const int view : {1, 2, 3}) {
        Session s;
        s.test.DataKind = DataKindCode::Horizontal;
        Shown t = show(s, view);
        EXPECT_EQ(t.grid.rows(), 32) << view;
        EXPECT_EQ(t.grid.text(2, 1), QString()) << view;
        EXPECT_EQ(s.view.TableView, view);
    }
}

} // namespace horizontal_table_tests
