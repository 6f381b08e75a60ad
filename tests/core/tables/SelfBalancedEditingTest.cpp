// Editing a self-balanced test in its record table: the copy of the grid into the records in
// each of the three layouts, what an edit stores and recomputes, and the displacement correction.
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "support/AgreeingAsker.h"
#include "core/families/selfbalanced/SelfBalancedGridCopy.h"
#include "core/model/HeaderItems.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/DisplacementCorrection.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>


using namespace vrt;

namespace selfbalanced_editing_tests {

namespace {

constexpr int OwnLayoutCode = 61; // the self-balanced standard with a record table of its own
constexpr int FirstRow = 2;       // grid row of record row 0

struct Reading {
    const char* time;
    float load;
    std::array<float, 8> gauges;
};

// Two levels of three rows each; the level starts hold readings of their own, which the table
// shows as "--".
const std::vector<Reading> TwoLevels = {
    {"--:--", 100, {9, 9, 9, 9, 9, 9, 9, 9}},
    {"09:05", 100, {1.234f, 1.0f, 1.4f, 2.0f, 2.2f, 2.4f, 0.5f, 0.6f}},
    {"09:10", 100, {1.5f, 1.1f, 1.6f, 2.1f, 2.3f, 2.5f, 0.7f, 0.8f}},
    {"--:--", 200, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"09:40", 200, {3.0f, 3.1f, 3.2f, 4.0f, 4.1f, 4.2f, 1.0f, 1.1f}},
    {"09:50", 200, {3.3f, 3.456f, 3.5f, 4.3f, 4.4f, 4.5f, 1.2f, 1.3f}},
};

// The fields the grid never shows, filled so that a copy that touched them would show.
void fillHidden(RecordRow& row, int r) {
    for (int v = 10; v < 18; ++v) row.Values[std::size_t(v)] = 100.0f * float(r) + float(v);
    for (std::size_t k = 0; k < row.Raw.size(); ++k) row.Raw[k] = float(r) + 0.25f * float(k);
    row.RawTime.setText(QStringLiteral("08:%1").arg(r, 2, 10, QLatin1Char('0')));
    row.Status.setText(QStringLiteral("status %1").arg(r));
    row.LsTime.setText(QString::number(10 * r));
    row.ItemB.setText(QStringLiteral("item %1").arg(r));
    row.ItemE.setText(QStringLiteral("extra %1").arg(r));
}

std::unique_ptr<Session> selfBalancedTest(int code, int layout,
                                          const std::vector<Reading>& rows = TwoLevels) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/Z1.zph");
    s->test.DataKind = DataKindCode::SelfBalanced;
    s->test.StandardCode = code;
    s->test.RecordLayout = layout;
    for (int r = 0; r < 40; ++r) fillHidden(s->test.RecordTable[r], r);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordRow& row = s->test.RecordTable[int(i)];
        row.Time.setText(QString::fromLatin1(rows[i].time));
        row.Values[Value::Load] = rows[i].load;
        row.Values[Value::OilPressure] = 5.5f + float(i);
        for (int k = 0; k < 8; ++k) row.Values[std::size_t(Value::Gauge1 + k)] = rows[i].gauges[k];
    }
    s->test.ReadingCount = int(rows.size());
    s->test.RecordTable[int(rows.size())].Time.setAscii(ReadingEndMark);
    for (int k = 0; k < 4; ++k) setHeaderText(s->test.RecordTable, gaugeInUseItem(k), u"1");
    s->view.TableView = 1;
    return s;
}

// The record table as the family lays it out: values from the test, not edited.
GridModel recordGrid(const Session& s) {
    const SelfBalancedColumns& c = selfBalancedColumns(s.test);
    GridModel grid;
    grid.setCols(c.columnCount);
    grid.setRows(FirstRow + s.test.ReadingCount);
    grid.setFixedRows(FirstRow);
    for (int r = 0; r < s.test.ReadingCount; ++r) {
        const RecordRow& row = s.test.RecordTable[r];
        const int g = FirstRow + r;
        const bool start = row.Time.is(LevelStartMark);
        grid.setText(g, 0, QString::number(r + 1));
        grid.setText(g, c.load, QString::number(double(row.Values[Value::Load])));
        if (c.oil >= 0)
            grid.setText(g, c.oil,
                         start ? QStringLiteral("--") : QString::number(row.Values[1], 'f', 2));
        grid.setText(g, c.time, row.Time.text().trimmed());
        grid.setText(g, c.interval, start ? QStringLiteral("--") : QStringLiteral("5"));
        for (int k = 0; k < 8; ++k)
            grid.setText(g, c.gauges[std::size_t(k)],
                         start
                             ? QStringLiteral("--")
                             : QString::number(row.Values[std::size_t(Value::Gauge1 + k)], 'f', 2));
        grid.setText(g, c.downward, start ? QStringLiteral("--") : QStringLiteral("0.00"));
        grid.setText(g, c.upward, start ? QStringLiteral("--") : QStringLiteral("0.00"));
    }
    return grid;
}

float gauge(const Session& s, int row, int k) { // k 1 to 8
    return s.test.RecordTable[row].Values[std::size_t(Value::Gauge1 + k - 1)];
}

CommandResult type(Session& s, GridModel& grid, int row, int col, const QString& text) {
    grid.setEditedText(row, col, text);
    grid.setCurrent(row, col);
    return afterCellEdit(s, grid, row, col, agreeingAsker());
}

struct LayoutCase {
    int code;
    int recordLayout;
    SelfBalancedTableLayout expected;
};

const LayoutCase Layouts[] = {
    {OwnLayoutCode, Layout::VrtOil, SelfBalancedTableLayout::Code61},
    // Code 61 shows its own layout whatever its records: 15 columns, as the oil layout has.
    {OwnLayoutCode, Layout::Vrt, SelfBalancedTableLayout::Code61},
    {15, Layout::VrtOil, SelfBalancedTableLayout::WithOil},
    {15, Layout::Vrt, SelfBalancedTableLayout::WithoutOil},
};

} // namespace

TEST(SelfBalancedGridCopy, EachLayoutPutsTheEditedCellsIntoTheirFieldsAndNothingElse) {
    for (const LayoutCase& lc : Layouts) {
        auto s = selfBalancedTest(lc.code, lc.recordLayout);
        ASSERT_EQ(selfBalancedTableLayout(s->test), lc.expected);
        const StoredTest before = s->test;
        const SelfBalancedColumns& c = selfBalancedColumns(s->test);
        GridModel grid = recordGrid(*s);
        // Row 1: every value typed; row 2: "--" typed into every gauge; row 4: left alone.
        grid.setEditedText(FirstRow + 1, c.load, QStringLiteral("120"));
        if (c.oil >= 0) grid.setEditedText(FirstRow + 1, c.oil, QStringLiteral("3.50"));
        grid.setEditedText(FirstRow + 1, c.time, QStringLiteral("09:07"));
        for (int k = 0; k < 8; ++k) {
            grid.setEditedText(FirstRow + 1, c.gauges[std::size_t(k)],
                               QString::number(k + 1) + QStringLiteral(".5"));
            grid.setEditedText(FirstRow + 2, c.gauges[std::size_t(k)], QStringLiteral("--"));
        }
        // The means and the interval are never read, whatever they hold.
        for (int col : {c.interval, c.downward, c.upward})
            grid.setEditedText(FirstRow + 4, col, QStringLiteral("77"));
        storeSelfBalancedGrid(*s, grid);

        const std::string name =
            "code " + std::to_string(lc.code) + " layout " + std::to_string(lc.recordLayout);
        const RecordRow& typed = s->test.RecordTable[1];
        EXPECT_FLOAT_EQ(typed.Values[Value::Load], 120) << name;
        EXPECT_FLOAT_EQ(typed.Values[Value::OilPressure], c.oil >= 0 ? 3.5f : 6.5f) << name;
        EXPECT_EQ(typed.Time.text(), QStringLiteral("09:07")) << name;
        for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(gauge(*s, 1, k), float(k) + 0.5f) << name << k;
        for (int r = 0; r < 40; ++r) {
            const RecordRow& now = s->test.RecordTable[r];
            const RecordRow& was = before.RecordTable[r];
            // "--" keeps every stored reading, gauges 5# to 8# included; the readings shown
            // rounded (1.234 as 1.23) and not edited keep their full precision.
            if (r != 1) {
                EXPECT_EQ(now.Values, was.Values) << name << " row " << r;
                EXPECT_EQ(now.Time, was.Time) << name << " row " << r;
            }
            for (int v = 10; v < 18; ++v)
                EXPECT_EQ(now.Values[std::size_t(v)], was.Values[std::size_t(v)]) << name << r;
            EXPECT_EQ(now.Raw, was.Raw) << name << r;
            EXPECT_EQ(now.RawTime, was.RawTime) << name << r;
            EXPECT_EQ(now.Status, was.Status) << name << r;
            EXPECT_EQ(now.LsTime, was.LsTime) << name << r;
            EXPECT_EQ(now.ItemA, was.ItemA) << name << r;
            EXPECT_EQ(now.ItemB, was.ItemB) << name << r;
            EXPECT_EQ(now.ItemE, was.ItemE) << name << r;
        }
        EXPECT_EQ(s->test.ReadingCount, 6) << name;
    }
}

TEST(SelfBalancedGridCopy, TheEndMarkFollowsTheGridsRows) {
    struct Case {
        int rowsAdded; // data rows added to (or taken from) the end of the grid
        int readings;
    } cases[] = {{0, 6}, {1, 7}, {-2, 4}, {-6, 0}, {3400 - 6, 3300}};
    for (const Case& c : cases) {
        auto s = selfBalancedTest(OwnLayoutCode, Layout::VrtOil);
        const StoredTest before = s->test;
        const int timeCol = selfBalancedColumns(s->test).time;
        GridModel grid = recordGrid(*s);
        grid.setRows(grid.rows() + c.rowsAdded);
        for (int g = FirstRow + 6; g < grid.rows(); ++g)
            grid.setText(g, timeCol, QStringLiteral("10:%1").arg(g % 60, 2, 10, QLatin1Char('0')));
        storeSelfBalancedGrid(*s, grid);
        EXPECT_EQ(s->test.ReadingCount, c.readings) << c.rowsAdded;
        EXPECT_TRUE(s->test.RecordTable[c.readings].Time.is(ReadingEndMark)) << c.rowsAdded;
        // Every reading has a time of its own: none still ends the table.
        EXPECT_EQ(s->test.RecordTable.findReadingEnd(), c.readings) << c.rowsAdded;
        if (c.rowsAdded < 0 && c.readings > 0) { // rows after the end mark keep their content
            EXPECT_EQ(s->test.RecordTable[c.readings + 1], before.RecordTable[c.readings + 1]);
        }
        if (c.readings == 0) {
            EXPECT_EQ(s->test.LsRowCount, 0);
            EXPECT_TRUE(s->test.RecordTable[0].LsTime.is(LsEndMark));
        }
    }
}

TEST(SelfBalancedCellEdit, AReadingSetsTheGroupMeansAndIsOneStoredChange) {
    auto s = selfBalancedTest(OwnLayoutCode, Layout::VrtOil);
    // The summaries as they stand are stale: the edit rebuilds them.
    s->derived.LevelSummary.assign(1, LevelSummaryRow{});
    s->derived.LevelSummary[0].Load = 12345;
    setHeaderText(s->test.RecordTable, gaugeInUseItem(3), u"x"); // no number: in use
    GridModel grid = recordGrid(*s);
    const SelfBalancedColumns& c = selfBalancedColumns(s->test);
    const CommandResult out = type(*s, grid, FirstRow + 1, c.gauges[1], QStringLiteral("1.2"));
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Curve));
    EXPECT_FALSE(out.refresh.testFlag(Refresh::Table)); // the grid keeps what it shows
    EXPECT_TRUE(s->DataModified);
    EXPECT_FLOAT_EQ(gauge(*s, 1, 2), 1.2f);
    EXPECT_FLOAT_EQ(gauge(*s, 1, 1), 1.234f); // shown as 1.23, not edited
    EXPECT_EQ(grid.text(FirstRow + 1, c.gauges[1]), QStringLiteral("1.20"));
    // (1.23 + 1.20 + 1.40) / 3 and (2.00 + 2.20 + 2.40) / 3, from the cells as they stand.
    EXPECT_EQ(grid.text(FirstRow + 1, c.downward), QStringLiteral("1.28"));
    EXPECT_EQ(grid.text(FirstRow + 1, c.upward), QStringLiteral("2.20"));
    EXPECT_EQ(headerText(s->test.RecordTable, gaugeInUseItem(3)), QStringLiteral("1"));
    ASSERT_FALSE(s->derived.LevelSummary.empty());
    EXPECT_NE(s->derived.LevelSummary[0].Load, 12345);
    EXPECT_FALSE(s->derived.UpwardLevelSummary.empty()); // the family's own recompute ran
}

TEST(SelfBalancedCellEdit, GaugesOutOfUseLeaveTheMeanAndNoReadingIsNoChange) {
    auto s = selfBalancedTest(15, Layout::Vrt);
    s->test.ChannelEnabled[0] = s->test.ChannelEnabled[1] = 0;
    setHeaderText(s->test.RecordTable, gaugeInUseItem(0), u"0");
    setHeaderText(s->test.RecordTable, gaugeInUseItem(1), u"0");
    GridModel grid = recordGrid(*s);
    const SelfBalancedColumns& c = selfBalancedColumns(s->test);
    type(*s, grid, FirstRow + 2, c.gauges[2], QStringLiteral("2"));
    // No gauge in use, no mean: "--" as the table shows it again, never a mean of 0.
    EXPECT_EQ(grid.text(FirstRow + 2, c.downward), QStringLiteral("--"));
    EXPECT_EQ(grid.text(FirstRow + 2, c.upward), QStringLiteral("2.05")); // (2.00 + 2.10) / 2

    // "--" over a reading, of either gauge group, stores nothing: no undo step, the table is
    // shown again from the test.
    s->DataModified = false;
    for (int k : {0, 5}) {
        const CommandResult out =
            type(*s, grid, FirstRow + 4, c.gauges[std::size_t(k)], QStringLiteral("--"));
        EXPECT_FALSE(out.changed()) << k;
        EXPECT_EQ(out.undo, UndoStep::None) << k;
        EXPECT_TRUE(out.refresh.testFlag(Refresh::Table)) << k;
        EXPECT_FLOAT_EQ(gauge(*s, 4, k + 1), TwoLevels[4].gauges[std::size_t(k)]) << k;
    }
    EXPECT_FALSE(s->DataModified);

    // Outside the record table an edit does nothing.
    s->view.TableView = 3;
    EXPECT_FALSE(type(*s, grid, FirstRow + 4, c.gauges[0], QStringLiteral("5")).changed());
    EXPECT_FLOAT_EQ(gauge(*s, 4, 1), 3.0f);
}

TEST(SelfBalancedCellEdit, ATimeAndALevelStartRebuildTheTable) {
    auto s = selfBalancedTest(OwnLayoutCode, Layout::Vrt);
    GridModel grid = recordGrid(*s);
    const SelfBalancedColumns& c = selfBalancedColumns(s->test);
    grid.setTopRow(3);
    CommandResult out = type(*s, grid, FirstRow + 5, c.time, QStringLiteral("09:55"));
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Table));
    EXPECT_TRUE(out.keepGridPosition);
    EXPECT_EQ(s->test.RecordTable[5].Time.text(), QStringLiteral("09:55"));

    // A level start: its value cells show "--", the readings stay in the test, and the levels
    // follow (a third level). The table is built again, as the next reading's interval is now
    // that of its level's first reading.
    const std::size_t levelsBefore = s->derived.LevelSummary.size();
    out = type(*s, grid, FirstRow + 2, c.time, QStringLiteral("--:--"));
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Table));
    for (int col : {c.oil, c.interval, c.gauges[0], c.gauges[5], c.downward, c.upward})
        EXPECT_EQ(grid.text(FirstRow + 2, col), QStringLiteral("--")) << col;
    EXPECT_TRUE(s->test.RecordTable[2].Time.is(LevelStartMark));
    EXPECT_FLOAT_EQ(gauge(*s, 2, 6), 2.5f);
    EXPECT_FLOAT_EQ(s->test.RecordTable[2].Values[Value::OilPressure], 7.5f);
    EXPECT_GT(s->derived.LevelSummary.size(), levelsBefore);
}

TEST(SelfBalancedCellEdit, TheFirstTimeOfALevelRetimesItByTheMode) {
    auto s = selfBalancedTest(OwnLayoutCode, Layout::Vrt); // code 61: the time in column 3
    s->options.SettingsTable.setText(60, Field::B, QStringLiteral("2"));
    s->test.LoadReadIntervals = {5, 5, 15, 15, 15, 15, 30};
    GridModel grid = recordGrid(*s);
    type(*s, grid, FirstRow + 1, 3, QStringLiteral("09:00"));
    // The level's second reading follows its first by the schedule; the next level moves on.
    EXPECT_EQ(s->test.RecordTable[1].Time.text(), QStringLiteral("09:00"));
    EXPECT_EQ(s->test.RecordTable[2].Time.text(), QStringLiteral("09:05"));
    EXPECT_EQ(s->test.RecordTable[4].Time.text(), QStringLiteral("09:35"));
}

TEST(SelfBalancedCellEdit, ALoadKeepsDecimalsOnlyWhereTheTestsLoadsHaveThem) {
    struct Case {
        int code, recordLayout;
        bool decimals;
        const char* typed;
        const char* shown;
        float stored;
    } cases[] = {
        {OwnLayoutCode, Layout::VrtOil, true, "500.456", "500.46", 500.46f},
        {15, Layout::VrtOil, true, "500.456", "500.46", 500.46f},
        {15, Layout::Vrt, true, "500.456", "500.46", 500.46f},
        {15, Layout::Vrt, false, "500.5", "500", 500},
        {OwnLayoutCode, Layout::Vhn, true, "501.5", "502", 502},
    };
    for (const Case& c : cases) {
        auto s = selfBalancedTest(c.code, c.recordLayout);
        s->derived.LoadDecimalsEdited = c.decimals;
        s->derived.MaxLoad = 800;
        GridModel grid = recordGrid(*s);
        type(*s, grid, FirstRow + 1, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid.text(FirstRow + 1, 1), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_FLOAT_EQ(s->test.RecordTable[1].Values[Value::Load], c.stored) << c.typed;
        EXPECT_FLOAT_EQ(s->test.RecordTable[4].Values[Value::Load], 200) << c.typed;
    }
}

namespace {

CommandResult correct(Session& s, GridModel& grid, int row, int col, bool multiply, double value,
                      CorrectionScope scope) {
    grid.setCurrent(row, col);
    return correctDisplacements(s, grid, col, {multiply, value, scope});
}

} // namespace

TEST(SelfBalancedCorrection, TheScopesReachTheirReadingsOfTheColumn) {
    struct Case {
        bool multiply;
        double value;
        CorrectionScope scope;
        int currentRow;              // record row
        std::array<float, 6> gauge1; // gauge 1# of the six rows afterwards
    } cases[] = {
        {false, 0.5, CorrectionScope::Following, 2, {9, 1.234f, 2.0f, 8, 3.5f, 3.8f}},
        {true, 2, CorrectionScope::Preceding, 4, {9, 2.46f, 3.0f, 8, 6.0f, 3.3f}},
        {false, 1, CorrectionScope::Level, 3, {9, 1.234f, 1.5f, 8, 4.0f, 4.3f}},
        {false, 1, CorrectionScope::Level, 2, {9, 2.23f, 2.5f, 8, 3.0f, 3.3f}},
        {false, -1, CorrectionScope::Whole, 5, {9, 0.23f, 0.5f, 8, 2.0f, 2.3f}},
    };
    for (const Case& c : cases) {
        auto s = selfBalancedTest(15, Layout::VrtOil);
        GridModel grid = recordGrid(*s);
        const int col = selfBalancedColumns(s->test).gauges[0];
        const CommandResult out =
            correct(*s, grid, FirstRow + c.currentRow, col, c.multiply, c.value, c.scope);
        const std::string name =
            std::to_string(int(c.scope)) + " from row " + std::to_string(c.currentRow);
        EXPECT_EQ(out.change, Change::Test) << name;
        EXPECT_EQ(out.undo, UndoStep::Push) << name;
        EXPECT_TRUE(out.keepGridPosition) << name;
        EXPECT_TRUE(s->DataModified) << name;
        for (int r = 0; r < 6; ++r) EXPECT_FLOAT_EQ(gauge(*s, r, 1), c.gauge1[r]) << name << r;
        // The level starts keep their "--" and their readings; the other gauges stay.
        EXPECT_EQ(grid.text(FirstRow, col), QStringLiteral("--")) << name;
        EXPECT_FLOAT_EQ(gauge(*s, 4, 2), 3.1f) << name;
    }
}

TEST(SelfBalancedCorrection, OnlyTheGaugeColumnsOfTheLayoutShownAreCorrected) {
    struct Case {
        int code, recordLayout, col;
        bool corrected;
    } cases[] = {
        // Code 61 with records without oil pressure shows its own layout: gauge 4# stands in
        // column 8 and column 4 is the interval.
        {OwnLayoutCode, Layout::Vrt, 8, true},
        {OwnLayoutCode, Layout::Vrt, 4, false},
        {OwnLayoutCode, Layout::Vrt, 11, false},
        {OwnLayoutCode, Layout::VrtOil, 14, true},
        {15, Layout::VrtOil, 9, false},
        {15, Layout::VrtOil, 11, true},
        {15, Layout::Vrt, 4, true},
        {15, Layout::Vrt, 8, false},
        {15, Layout::Vrt, 14, false}, // past the last column
    };
    for (const Case& c : cases) {
        auto s = selfBalancedTest(c.code, c.recordLayout);
        GridModel grid = recordGrid(*s);
        const CommandResult out =
            correct(*s, grid, FirstRow + 1, c.col, false, 1, CorrectionScope::Whole);
        EXPECT_EQ(out.changed(), c.corrected) << c.code << " " << c.recordLayout << " " << c.col;
        if (!c.corrected) {
            EXPECT_EQ(out.message.text, QStringLiteral("不可修改当前列数据！")) << c.col;
        }
    }
}

TEST(SelfBalancedCorrection, NoScopeOrNoRecordTableChangesNothing) {
    auto s = selfBalancedTest(15, Layout::VrtOil);
    GridModel grid = recordGrid(*s);
    const int col = selfBalancedColumns(s->test).gauges[0];
    const CommandResult none =
        correct(*s, grid, FirstRow + 1, col, false, 1, CorrectionScope::None);
    EXPECT_FALSE(none.changed());
    EXPECT_EQ(none.undo, UndoStep::None);
    EXPECT_FALSE(s->DataModified);

    s->view.TableView = 3;
    const CommandResult hidden =
        correct(*s, grid, FirstRow + 1, col, false, 1, CorrectionScope::Whole);
    EXPECT_EQ(hidden, CommandResult{});
    EXPECT_EQ(grid.text(FirstRow + 1, col), QStringLiteral("1.23"));
    EXPECT_FLOAT_EQ(gauge(*s, 1, 1), 1.234f);
    EXPECT_FALSE(s->DataModified);
}

} // namespace selfbalanced_editing_tests
