// Re-timing of record-grid readings: the reading schedule, level directions, the three time-edit
// modes, re-timing after an insert, and the rows it must leave alone.
#include "core/tables/Retime.h"
#include "support/QtPrinters.h"

#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace vrt;

namespace {

// A level of the record grid: its load text and the clock texts of its readings.
struct LevelRows {
    QString load;
    QStringList times;
};

// A record grid of two heading rows and the given levels, each a level-start row "--:--" and
// its readings. Column 0 numbers the rows; the column before the time (in the oil layout) holds
// an oil pressure the re-timing must not touch.
class Record {
public:
    explicit Record(const std::vector<LevelRows>& levels, int timeCol = 2) : timeCol_(timeCol) {
        int rows = 2;
        for (const LevelRows& lv : levels) rows += 1 + int(lv.times.size());
        grid.setRows(rows);
        grid.setCols(timeCol + 2);
        grid.setFixedRows(2);
        grid.setText(0, 1, u"荷载");
        grid.setText(0, timeCol, u"时间");
        grid.setText(1, timeCol, u"hh:mm");
        int r = 2;
        for (const LevelRows& lv : levels) {
            starts_.push_back(r);
            put(r++, lv.load, u"--:--");
            for (const QString& t : lv.times) put(r++, lv.load, t);
        }
    }

    int start(int level) const { return starts_[level]; }
    int first(int level) const { return starts_[level] + 1; }
    // Types a clock time into the first reading of the level, as the engineer does.
    int type(int level, QStringView time) {
        grid.setText(first(level), timeCol_, time);
        return first(level);
    }
    QStringList times(int level) const {
        QStringList out;
        const int end = level + 1 < int(starts_.size()) ? starts_[level + 1] : grid.rows();
        for (int r = first(level); r < end; ++r) out << grid.text(r, timeCol_);
        return out;
    }
    void setTimes(int level, const QStringList& times) {
        for (int k = 0; k < times.size(); ++k) grid.setText(first(level) + k, timeCol_, times[k]);
    }
    QStringList column(int col) const {
        QStringList out;
        for (int r = 0; r < grid.rows(); ++r) out << grid.text(r, col);
        return out;
    }

    GridModel grid;

private:
    void put(int r, QStringView load, QStringView time) {
        grid.setText(r, 0, QString::number(r - 1));
        grid.setText(r, 1, load);
        if (timeCol_ == 3) grid.setText(r, 2, u"12.50");
        grid.setText(r, timeCol_, time);
        grid.setText(r, timeCol_ + 1, u"1.00");
    }

    int timeCol_;
    std::vector<int> starts_;
};

RetimeSheet sheetOf(double maxLoad, int standardCode = 5) {
    RetimeSheet sheet;
    sheet.StandardCode = standardCode;
    sheet.MaxLoad = maxLoad;
    sheet.LoadReadIntervals = {5, 5, 5, 15, 15, 15, 30};
    sheet.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 30};
    return sheet;
}

QStringList repeat(QStringView time, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << time.toString();
    return out;
}

// A three-reading level re-timed from 08:00 by each schedule, to tell the directions apart.
const QStringList Loading3 = {"08:00", "08:05", "08:10"};
const QStringList Unloading3 = {"08:00", "08:15", "08:30"};

} // namespace

// The reading schedules, each on a level whose direction its neighbours settle.
TEST(RetimeSchedule, LevelsFollowTheirReadingIntervals) {
    struct Case {
        const char* name;
        std::vector<LevelRows> levels;
        int level;
        int standardCode;
        double maxLoad;
        const char* typed;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"loading, nine readings",
         {{"100", repeat(u"07:00", 9)}, {"200", {"11:00", "11:05"}}},
         0,
         5,
         200,
         "08:00",
         {"08:00", "08:05", "08:10", "08:15", "08:30", "08:45", "09:00", "09:30", "10:00"}},
        {"unloading, four readings",
         {{"200", {"10:00"}}, {"100", repeat(u"11:00", 4)}, {"0", {"14:00", "14:15"}}},
         1,
         5,
         200,
         "12:00",
         {"12:00", "12:15", "12:30", "13:00"}},
        {"final unloading to 0 under 155",
         {{"100", {"10:00", "10:05"}}, {"0", repeat(u"13:00", 6)}},
         1,
         155,
         100,
         "14:00",
         {"14:00", "14:10", "14:30", "15:00", "16:00", "17:00"}},
        {"long loading level under 155",
         {{"100", repeat(u"07:00", 12)}, {"200", {"11:00"}}},
         0,
         155,
         200,
         "08:00",
         {"08:00", "08:05", "08:10", "08:15", "08:30", "08:45", "09:00", "09:30", "09:45", "10:00",
          "10:15", "10:45"}},
        {"unloading to 0.00 under 155",
         {{"100", {"10:00"}}, {"0.00", repeat(u"13:00", 5)}},
         1,
         155,
         100,
         "14:00",
         {"14:00", "14:10", "14:30", "15:00", "16:00"}},
        {"unloading to 50 under 155 keeps the standard's intervals",
         {{"100", {"10:00"}}, {"50", repeat(u"13:00", 4)}},
         1,
         155,
         100,
         "12:00",
         {"12:00", "12:15", "12:30", "13:00"}},
        {"past midnight",
         {{"100", repeat(u"07:00", 6)}, {"200", {"11:00"}}},
         0,
         5,
         200,
         "23:50",
         {"23:50", "23:55", "00:00", "00:05", "00:20", "00:35"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record rec(c.levels);
        const int row = rec.type(c.level, QString::fromLatin1(c.typed));
        RetimeLevel(rec.grid, row, sheetOf(c.maxLoad, c.standardCode));
        EXPECT_EQ(rec.times(c.level), c.expected);
    }
}

// The fifth reading of an unloading level: the text "0" marks the final unloading, a load shown
// as "0.00" does not.
TEST(RetimeSchedule, FifthUnloadingReadingDependsOnTheLoadText) {
    RetimeSheet sheet = sheetOf(100);
    sheet.UnloadReadIntervals = {15, 15, 30, 40, 50, 60, 70};
    for (const auto& [load, fifth, sixth] :
         {std::tuple{"0", "13:40", "14:30"}, std::tuple{"0.00", "14:00", "14:50"}}) {
        SCOPED_TRACE(load);
        Record rec({{"100", {"10:00"}}, {load, repeat(u"09:00", 6)}});
        RetimeLevel(rec.grid, rec.type(1, u"12:00"), sheet);
        EXPECT_EQ(rec.times(1), QStringList({"12:00", "12:15", "12:30", "13:00", fifth, sixth}));
    }
}

// The typed time is rewritten in the clock form; a text that is no time starts at midnight.
TEST(RetimeSchedule, TypedTimeIsNormalised) {
    for (const auto& [typed, expected] :
         {std::pair{"8:5", QStringList{"08:05", "08:10", "08:15"}},
          std::pair{"25:10", QStringList{"01:10", "01:15", "01:20"}},
          std::pair{"0815", QStringList{"00:00", "00:05", "00:10"}},
          std::pair{"", QStringList{"00:00", "00:05", "00:10"}}}) {
        SCOPED_TRACE(typed);
        Record rec({{"100", repeat(u"07:00", 3)}, {"200", {"11:00"}}});
        RetimeLevel(rec.grid, rec.type(0, QString::fromLatin1(typed)), sheetOf(200));
        EXPECT_EQ(rec.times(0), expected);
    }
}

// Whether a level is re-timed as loading or unloading, from its own load, its neighbours' loads
// and the test's maximum load.
TEST(RetimeDirection, LoadsDecideTheSchedule) {
    struct Case {
        const char* name;
        std::vector<LevelRows> levels;
        int level;
        double maxLoad;
        bool loading;
    };
    const QStringList three = repeat(u"07:00", 3);
    const QStringList two = repeat(u"07:00", 2);
    const std::vector<Case> cases = {
        {"rise to the next level", {{"100", three}, {"200", two}}, 0, 200, true},
        {"fall to the next level", {{"200", two}, {"150", three}, {"100", two}}, 1, 300, false},
        {"at the maximum, next level lower",
         {{"100", two}, {"200", three}, {"100", two}},
         1,
         200,
         true},
        {"last level below the maximum after a lower one",
         {{"200", two}, {"100", two}, {"150", three}},
         2,
         200,
         false},
        {"last level at the maximum", {{"100", two}, {"200", three}}, 1, 200, true},
        // With fewer than three readings the last level keeps the rise from its previous one.
        {"short last level after a lower one",
         {{"200", two}, {"100", two}, {"150", two}},
         2,
         200,
         true},
        {"short last level after a higher one", {{"200", two}, {"100", two}}, 1, 200, false},
        {"only level, below the maximum", {{"100", three}}, 0, 500, true},
        {"only level, no maximum known", {{"100", three}}, 0, 0, true},
        // Whole-number comparison, halves to even.
        {"12.5 after 12.0 is no rise", {{"12.0", two}, {"12.5", two}}, 1, 100, false},
        {"13.5 after 13 is a rise", {{"13", two}, {"13.5", two}}, 1, 100, true},
        {"13.5 before 14 is no rise", {{"20", two}, {"13.5", three}, {"14", two}}, 1, 100, false},
        {"12.5 before 13 is a rise", {{"20", two}, {"12.5", three}, {"13", two}}, 1, 100, true},
        // A comparison that cannot be made counts as loading.
        {"own load no number", {{"200", two}, {"abc", three}, {"100", two}}, 1, 200, true},
        {"empty load", {{"200", two}, {"", three}, {"100", two}}, 1, 200, true},
        {"next load no number", {{"200", two}, {"150", three}, {"x", two}}, 1, 200, true},
        {"previous load no number, short last level", {{"x", two}, {"100", two}}, 1, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record rec(c.levels);
        RetimeLevel(rec.grid, rec.type(c.level, u"08:00"), sheetOf(c.maxLoad));
        const QStringList got = rec.times(c.level);
        const QStringList& want = c.loading ? Loading3 : Unloading3;
        EXPECT_EQ(got, want.mid(0, got.size()));
    }
}

// In the oil layout the modes that move later readings also count a level at the maximum rounded
// to a whole number as loading; re-timing the level alone compares with the maximum as it is.
TEST(RetimeDirection, OilLayoutRoundsTheMaximumWhenMovingLaterReadings) {
    const std::vector<LevelRows> levels = {
        {"100", {"07:00"}}, {"200", repeat(u"07:00", 3)}, {"100", {"09:00"}}};
    RetimeSheet sheet = sheetOf(200.4);
    sheet.RecordLayout = 3;
    sheet.timeCol = 3;

    Record following(levels, 3);
    RetimeFollowing(following.grid, following.type(1, u"08:00"), sheet);
    EXPECT_EQ(following.times(1), Loading3);

    Record levelOnly(levels, 3);
    RetimeLevel(levelOnly.grid, levelOnly.type(1, u"08:00"), sheet);
    EXPECT_EQ(levelOnly.times(1), Unloading3);

    // Only the time column changed; the oil pressure beside it is as it was.
    EXPECT_EQ(following.column(2), Record(levels, 3).column(2));
}

namespace {

// Three levels on schedule: 100 kN from 08:00, 200 kN (the maximum) from 09:00, 0 kN from 11:00.
class RetimeModes : public ::testing::Test {
protected:
    Record rec{{{"100", {"08:00", "08:05", "08:10"}},
                {"200", {"09:00", "09:05", "09:10", "09:15"}},
                {"0", {"11:00", "11:15", "11:30"}}}};
    RetimeSheet sheet = sheetOf(200);
};

} // namespace

TEST_F(RetimeModes, LevelOnlyLeavesLaterLevels) {
    RetimeLevel(rec.grid, rec.type(0, u"09:20"), sheet);
    EXPECT_EQ(rec.times(0), QStringList({"09:20", "09:25", "09:30"}));
    // The next level keeps its times although they now come before this level's last reading.
    EXPECT_EQ(rec.times(1), QStringList({"09:00", "09:05", "09:10", "09:15"}));
    EXPECT_EQ(rec.times(2), QStringList({"11:00", "11:15", "11:30"}));
}

TEST_F(RetimeModes, FollowingMovesLaterReadingsByTheLastReadingsMove) {
    RetimeFollowing(rec.grid, rec.type(0, u"08:20"), sheet);
    EXPECT_EQ(rec.times(0), QStringList({"08:20", "08:25", "08:30"}));
    EXPECT_EQ(rec.times(1), QStringList({"09:20", "09:25", "09:30", "09:35"}));
    EXPECT_EQ(rec.times(2), QStringList({"11:20", "11:35", "11:50"}));
    for (int level = 0; level < 3; ++level) EXPECT_EQ(rec.grid.text(rec.start(level), 2), "--:--");
}

// A move to an earlier time is a move of 1430 minutes forwards on the 24-hour clock, which shows
// as the same move backwards.
TEST_F(RetimeModes, FollowingMovesBackwards) {
    RetimeFollowing(rec.grid, rec.type(0, u"07:50"), sheet);
    EXPECT_EQ(rec.times(0), QStringList({"07:50", "07:55", "08:00"}));
    EXPECT_EQ(rec.times(1), QStringList({"08:50", "08:55", "09:00", "09:05"}));
    EXPECT_EQ(rec.times(2), QStringList({"10:50", "11:05", "11:20"}));
}

// The move is taken from the old to the new last time across midnight, and the later readings
// carry on into the next day.
TEST(RetimeFollowing, MovesAcrossMidnight) {
    Record rec(
        {{"100", {"23:30", "23:35", "23:40"}}, {"200", {"23:50", "23:55"}}, {"0", {"00:30"}}});
    RetimeFollowing(rec.grid, rec.type(0, u"23:55"), sheetOf(200));
    EXPECT_EQ(rec.times(0), QStringList({"23:55", "00:00", "00:05"}));
    EXPECT_EQ(rec.times(1), QStringList({"00:15", "00:20"}));
    EXPECT_EQ(rec.times(2), QStringList({"00:55"}));
}

// A level that was off its schedule: the later readings move by what its last reading moved.
TEST(RetimeFollowing, MovesByTheChangeOfTheLastReadingOnly) {
    Record rec({{"100", {"08:00", "08:30", "08:40"}}, {"200", {"09:00"}}});
    RetimeFollowing(rec.grid, rec.type(0, u"08:00"), sheetOf(200));
    EXPECT_EQ(rec.times(0), QStringList({"08:00", "08:05", "08:10"}));
    EXPECT_EQ(rec.times(1), QStringList({"08:30"})); // 08:40 -> 08:10
}

TEST_F(RetimeModes, ByStandardPutsLaterLevelsOnTheSchedule) {
    // The later levels were recorded off the schedule.
    rec.setTimes(1, {"09:00", "09:01", "09:02", "09:03"});
    rec.setTimes(2, {"11:00", "11:01", "11:02"});
    const int left = RetimeByStandard(rec.grid, rec.type(0, u"08:20"), sheet).savedGridRow;
    EXPECT_EQ(rec.times(0), QStringList({"08:20", "08:25", "08:30"}));
    EXPECT_EQ(rec.times(1), QStringList({"09:20", "09:25", "09:30", "09:35"}));
    EXPECT_EQ(rec.times(2), QStringList({"11:20", "11:35", "11:50"}));
    EXPECT_EQ(left, rec.first(2));
}

// With no move of the edited level the later levels are still put back on their schedules.
TEST_F(RetimeModes, ByStandardWithoutAMove) {
    rec.setTimes(1, {"09:00", "09:05", "10:40", "09:15"});
    rec.setTimes(2, {"11:00", "11:01", "11:30"});
    RetimeByStandard(rec.grid, rec.type(0, u"08:00"), sheet);
    EXPECT_EQ(rec.times(1), QStringList({"09:00", "09:05", "09:10", "09:15"}));
    EXPECT_EQ(rec.times(2), QStringList({"11:00", "11:15", "11:30"}));
}

// The last level of the test has nothing after it: the row left is the edited one.
TEST_F(RetimeModes, ByStandardOnTheLastLevel) {
    const int edited = rec.type(2, u"12:00");
    EXPECT_EQ(RetimeByStandard(rec.grid, edited, sheet).savedGridRow, edited);
    EXPECT_EQ(rec.times(2), QStringList({"12:00", "12:15", "12:30"}));
    EXPECT_EQ(rec.times(1), QStringList({"09:00", "09:05", "09:10", "09:15"}));
}

// A level of its level-start row alone: nothing is re-timed and nothing later moves.
TEST(RetimeFollowing, LevelWithoutReadingsChangesNothing) {
    Record rec({{"100", {"08:00", "08:05"}}, {"200", {}}, {"300", {"09:00", "09:33"}}});
    const QStringList before = rec.column(2);
    RetimeFollowing(rec.grid, rec.start(1), sheetOf(300));
    EXPECT_EQ(rec.column(2), before);
    RetimeLevel(rec.grid, rec.start(1), sheetOf(300));
    EXPECT_EQ(rec.column(2), before);
}

// After a row was inserted below `row`: the insert commands' view of the re-timing.
TEST(RetimeInsert, ReadingInsertedIntoALevelMovesLaterReadingsByOneInterval) {
    Record rec({{"100", {"08:00", "08:05", "08:05", "08:10", "08:15"}}, {"200", {"09:00"}}});
    // The reading inserted below 08:05 copied its time.
    RetimeFollowing(rec.grid, rec.first(0) + 1, sheetOf(200));
    EXPECT_EQ(rec.times(0), QStringList({"08:00", "08:05", "08:10", "08:15", "08:30"}));
    EXPECT_EQ(rec.times(1), QStringList({"09:15"}));
}

TEST(RetimeInsert, FirstReadingOfALevelTakesTheNearestEarlierTime) {
    RetimeSheet sheet = sheetOf(300);
    sheet.InsertedRowIndex = -1;
    for (const bool byStandard : {false, true}) {
        SCOPED_TRACE(byStandard ? "by standard" : "following");
        Record rec({{"100", {"08:00", "08:05", "08:10"}},
                    {"200", {"00:00"}},
                    {"300", {"09:00", "09:01"}}});
        if (byStandard)
            EXPECT_EQ(RetimeByStandard(rec.grid, rec.start(1), sheet).savedGridRow, rec.start(1));
        else
            RetimeFollowing(rec.grid, rec.start(1), sheet);
        EXPECT_EQ(rec.times(1), QStringList({"08:10"}));
        EXPECT_EQ(rec.times(0), QStringList({"08:00", "08:05", "08:10"}));
        EXPECT_EQ(rec.times(2), QStringList({"09:00", "09:01"})); // not moved, not re-timed
    }
}

// With no reading above the level the inserted reading takes the first time below it.
TEST(RetimeInsert, FirstReadingOfTheFirstLevelTakesTheNextLevelsTime) {
    RetimeSheet sheet = sheetOf(200);
    sheet.InsertedRowIndex = -1;
    Record rec({{"100", {"00:00"}}, {"200", {}}, {"300", {"09:00", "09:05"}}});
    RetimeFollowing(rec.grid, rec.start(0), sheet);
    EXPECT_EQ(rec.times(0), QStringList({"09:00"}));
    EXPECT_EQ(rec.times(2), QStringList({"09:00", "09:05"}));
}

// Rows 0 and 1 are headings: with no level start between the first data row and the edited row
// there is no level to re-time; nothing changes and the caller is told.
TEST(RetimeHeadings, GridWithoutALevelStartAboveChangesNothing) {
    Record rec(std::vector<LevelRows>{{"100", {"08:00", "08:01", "08:02"}}});
    rec.grid.setText(2, 2, u"07:00"); // the first data row is a reading
    const QStringList before = rec.column(2);
    EXPECT_FALSE(RetimeLevel(rec.grid, 4, sheetOf(100)).levelFound);
    EXPECT_FALSE(RetimeFollowing(rec.grid, 4, sheetOf(100)).levelFound);
    EXPECT_FALSE(RetimeByStandard(rec.grid, 4, sheetOf(100)).levelFound);
    EXPECT_EQ(rec.column(2), before);
}

TEST(RetimeHeadings, RowOutsideTheDataChangesNothing) {
    Record rec({{"100", {"08:00", "08:30"}}, {"200", {"09:00", "09:30"}}});
    const QStringList before = rec.column(2);
    for (const int row : {-1, 0, 1, rec.grid.rows()}) {
        SCOPED_TRACE(row);
        RetimeLevel(rec.grid, row, sheetOf(200));
        RetimeFollowing(rec.grid, row, sheetOf(200));
        EXPECT_EQ(RetimeByStandard(rec.grid, row, sheetOf(200)).savedGridRow, row);
        EXPECT_EQ(rec.column(2), before);
    }
}

// The time column and schedule of the open test.
TEST(RetimeSheetOf, TimeColumnFollowsTheRecordLayout) {
    struct Case {
        int dataKind, standardCode, layout, timeCol;
    };
    for (const Case& c : {Case{DataKindCode::Ordinary, 5, Layout::Vrt, 2},
                          Case{DataKindCode::Ordinary, 5, Layout::VrtOil, 3},
                          Case{DataKindCode::Ordinary, 61, Layout::Vrt, 2},
                          Case{DataKindCode::SelfBalanced, 61, Layout::Vrt, 3},
                          Case{DataKindCode::SelfBalanced, 60, Layout::Vrt, 2},
                          Case{DataKindCode::SelfBalanced, 60, Layout::VrtOil, 3},
                          Case{DataKindCode::Horizontal, 61, Layout::Vrt, 2},
                          Case{DataKindCode::Horizontal, 5, Layout::VrtOil, 3}}) {
        SCOPED_TRACE(testing::Message() << c.dataKind << " " << c.standardCode << " " << c.layout);
        Session s;
        s.test.DataKind = c.dataKind;
        s.test.StandardCode = c.standardCode;
        s.test.RecordLayout = c.layout;
        s.derived.MaxLoad = 1200.5f;
        s.test.LoadReadIntervals = {5, 5, 5, 15, 15, 15, 30};
        s.test.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 60};
        const RetimeSheet sheet = retimeSheetOf(s);
        EXPECT_EQ(sheet.timeCol, c.timeCol);
        EXPECT_EQ(sheet.RecordLayout, c.layout);
        EXPECT_EQ(sheet.StandardCode, c.standardCode);
        EXPECT_EQ(sheet.MaxLoad, 1200.5);
        EXPECT_EQ(sheet.LoadReadIntervals, s.test.LoadReadIntervals);
        EXPECT_EQ(sheet.UnloadReadIntervals, s.test.UnloadReadIntervals);
        EXPECT_EQ(sheet.InsertedRowIndex, 0);
    }
}

// Re-timing by the standard's schedule: the edited level, the shift of its last reading, and each
// later level from its own first reading moved by that shift.
TEST(RetimeByStandardShift, LaterLevelsMoveByTheShiftOfTheLastReading) {
    RetimeSheet sheet = sheetOf(300);
    sheet.LoadReadIntervals = {5, 10, 15, 15, 15, 30, 30};
    struct Case {
        const char* name;
        QStringList edited; // the edited level's readings before the edit
        const char* typed;
        QStringList later; // the next level's readings before the edit
        int shift;
        QStringList expectedEdited;
        QStringList expectedLater;
    };
    const std::vector<Case> cases = {
        {"ten minutes later",
         {"07:00", "08:05", "08:15", "08:30", "08:45", "09:00", "09:30", "10:00", "10:20"},
         "08:00",
         {"11:00", "11:01", "11:02"},
         10,
         {"08:00", "08:05", "08:15", "08:30", "08:45", "09:00", "09:30", "10:00", "10:30"},
         {"11:10", "11:15", "11:25"}},
        {"past midnight",
         {"23:40", "23:50"},
         "00:05",
         {"23:55", "23:56"},
         20,
         {"00:05", "00:10"},
         {"00:15", "00:20"}},
        {"an hour earlier",
         {"09:55", "10:00"},
         "08:55",
         {"10:10", "10:11"},
         1380,
         {"08:55", "09:00"},
         {"09:10", "09:15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record rec({{"100", c.edited}, {"200", c.later}, {"300", {"12:00"}}});
        const RetimeOutcome done =
            RetimeByStandard(rec.grid, rec.type(0, QString::fromLatin1(c.typed)), sheet);
        EXPECT_TRUE(done.levelFound);
        EXPECT_EQ(done.shift, c.shift);
        EXPECT_EQ(rec.times(0), c.expectedEdited);
        EXPECT_EQ(rec.times(1), c.expectedLater);
        EXPECT_EQ(done.savedGridRow, rec.first(2));
    }
}

// Standard 155 reads a long loading level every 15 minutes from the eighth reading and every 30
// from the eleventh.
TEST(RetimeByStandardShift, StagedStandardStretchesLongLoadingLevels) {
    RetimeSheet sheet = sheetOf(200, 155);
    sheet.LoadReadIntervals = {5, 10, 15, 15, 15, 30, 30};
    Record rec({{"100", repeat(u"07:00", 12)}, {"200", {"13:00"}}});
    RetimeByStandard(rec.grid, rec.type(0, u"08:00"), sheet);
    EXPECT_EQ(rec.times(0).mid(6),
              QStringList({"09:30", "10:00", "10:15", "10:30", "10:45", "11:15"}));
}

// A later level is re-timed by its own neighbours from its first reading plus the shift.
TEST(RetimeByStandardShift, OneLaterLevel) {
    Record rec(
        {{"100", {"08:00"}}, {"200", {"09:00", "09:00", "09:00"}}, {"100", {"10:00", "10:00"}}});
    retimeLaterLevel(rec.grid, rec.first(1), 1430, sheetOf(200));
    EXPECT_EQ(rec.times(1), QStringList({"08:50", "08:55", "09:00"}));
    retimeLaterLevel(rec.grid, rec.first(2), 0, sheetOf(200));
    EXPECT_EQ(rec.times(2), QStringList({"10:00", "10:15"}));
    EXPECT_EQ(rec.times(0), QStringList({"08:00"}));
}

// The insert's flag lives only in the re-timing the insert starts: a later edit keeps its time.
TEST(RetimeInsert, TheInsertFlagDoesNotOutliveTheInsert) {
    Record rec({{"100", {"08:00", "08:05", "08:10"}}, {"200", {"00:00"}}, {"300", {"09:00"}}});
    retimeAfterInsert(rec.grid, rec.start(1), sheetOf(300), true);
    EXPECT_EQ(rec.times(1), QStringList({"08:10"}));
    EXPECT_EQ(rec.times(2), QStringList({"09:00"}));
    RetimeByStandard(rec.grid, rec.type(1, u"08:40"), sheetOf(300));
    EXPECT_EQ(rec.times(1), QStringList({"08:40"}));
}
