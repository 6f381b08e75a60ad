// Deleting the data of a level from the record grid, and the command that stores it in the test.
#include "core/tables/DeleteLevel.h"
#include "RecordTestFixture.h"
#include "support/QtPrinters.h"

#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

const QString DeleteQuestion = QStringLiteral("确定要删除本级数据吗?");

// A record grid from its time column (column 2): two heading rows, then the given times.
GridModel timeGrid(const QStringList& times) {
    GridModel grid;
    grid.setRows(2 + int(times.size()));
    grid.setCols(4);
    grid.setText(0, 2, u"时间");
    grid.setText(1, 2, u"hh:mm");
    for (int k = 0; k < times.size(); ++k) {
        grid.setText(2 + k, 1, QString::number(100 * (k + 1)));
        grid.setText(2 + k, 2, times[k]);
    }
    return grid;
}

QStringList timeColumn(const GridModel& grid) {
    QStringList out;
    for (int r = 2; r < grid.rows(); ++r) out << grid.text(r, 2);
    return out;
}

// Grid rows 2 to 14 of the worked example: three levels from 08:00, 09:00 and 10:00.
const QStringList ThreeLevelTimes = {"--:--", "08:00", "08:05", "08:15", "08:30", "--:--", "09:00",
                                     "09:05", "09:15", "09:30", "--:--", "10:00", "10:05"};

} // namespace

TEST(DeleteLevelRows, InnerLevelMovesLaterReadingsBackInModesTwoAndThree) {
    for (const int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        GridModel grid = timeGrid(ThreeLevelTimes);
        ScriptedAsker asker;
        asker.expect(DeleteQuestion, Answer::Yes);
        const RemovedLevelRows removed = DeleteLevel(grid, 9, 2, mode, asker);
        EXPECT_EQ(removed.first, 7);
        EXPECT_EQ(removed.count, 5);
        const QStringList later =
            mode >= 2 ? QStringList{"09:00", "09:05"} : QStringList{"10:00", "10:05"};
        EXPECT_EQ(timeColumn(grid), ThreeLevelTimes.mid(0, 5) + QStringList{"--:--"} + later);
        EXPECT_EQ(grid.text(1, 2), "hh:mm");
        EXPECT_TRUE(asker.done());
    }
}

TEST(DeleteLevelRows, WhichRowsGo) {
    struct Case {
        const char* name;
        QStringList times;
        int row;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"last level, cursor on a reading", ThreeLevelTimes, 13, ThreeLevelTimes.mid(0, 10)},
        {"first level, cursor on a reading",
         ThreeLevelTimes,
         4,
         {"--:--", "08:00", "08:05", "08:15", "08:30", "--:--", "09:00", "09:05"}},
        {"level followed by a lone last level start",
         {"--:--", "08:00", "--:--", "09:00", "09:05", "--:--"},
         4,
         {"--:--", "08:00", "--:--"}},
        {"level start followed by a level start",
         {"--:--", "08:00", "--:--", "--:--", "09:00"},
         4,
         {"--:--", "08:00", "--:--", "09:00"}},
        {"last row a lone level start", {"--:--", "08:00", "--:--"}, 4, {"--:--", "08:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid = timeGrid(c.times);
        ScriptedAsker asker;
        asker.expect(DeleteQuestion, Answer::Yes);
        DeleteLevel(grid, c.row, 2, 2, asker);
        EXPECT_EQ(timeColumn(grid), c.expected);
    }
}

TEST(DeleteLevelRows, LevelPastMidnightWrapsTheLaterReadings) {
    GridModel grid =
        timeGrid({"--:--", "--:--", "23:30", "23:45", "--:--", "00:30", "--:--", "00:10"});
    ScriptedAsker asker;
    asker.expect(DeleteQuestion, Answer::Yes);
    DeleteLevel(grid, 4, 2, 3, asker);
    EXPECT_EQ(timeColumn(grid), QStringList({"--:--", "--:--", "23:30", "--:--", "23:10"}));
}

// The level from 10:00 is followed by one from 12:30: in mode 2 every later time moves 150
// minutes back, and 00:40 of the next day becomes 22:10.
TEST(DeleteLevelRows, LaterTimesMoveBackByTheTimeTheLevelTook) {
    GridModel grid = timeGrid(
        {"--:--", "08:00", "--:--", "10:00", "11:00", "--:--", "12:30", "14:00", "--:--", "00:40"});
    ScriptedAsker asker;
    asker.expect(DeleteQuestion, Answer::Yes);
    DeleteLevel(grid, 6, 2, 2, asker);
    EXPECT_EQ(timeColumn(grid),
              QStringList({"--:--", "08:00", "--:--", "10:00", "11:30", "--:--", "22:10"}));
}

TEST(DeleteLevelRows, NoOrNoLevelStartLeavesTheGrid) {
    GridModel grid = timeGrid(ThreeLevelTimes);
    ScriptedAsker no;
    no.expect(DeleteQuestion, Answer::No);
    EXPECT_EQ(DeleteLevel(grid, 9, 2, 2, no).count, 0);
    EXPECT_EQ(timeColumn(grid), ThreeLevelTimes);

    GridModel headless = timeGrid({"08:00", "08:05", "--:--", "09:00"});
    ScriptedAsker silent; // asks nothing
    const RemovedLevelRows removed = DeleteLevel(headless, 3, 2, 2, silent);
    EXPECT_FALSE(removed.levelFound);
    EXPECT_EQ(headless.rows(), 6);
    EXPECT_TRUE(silent.log.isEmpty());
}

// The command stores the shorter grid: one undo step on Yes; nothing at all on No.
TEST(DeleteLevelCommand, StoresTheRemovalOnceAndNothingOnNo) {
    recordtests::RecordTest t(recordtests::threeLevels());
    t.grid.setCurrent(5, 1);
    ScriptedAsker no;
    no.expect(DeleteQuestion, Answer::No);
    EXPECT_EQ(deleteLevelCommand(*t.s, t.grid, no), CommandResult{});
    EXPECT_FALSE(t.s->DataModified);
    EXPECT_EQ(t.s->test.ReadingCount, 9);

    const int levelsBefore = t.s->derived.LevelCount();
    ScriptedAsker yes;
    yes.expect(DeleteQuestion, Answer::Yes);
    const CommandResult out = deleteLevelCommand(*t.s, t.grid, yes);
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(t.s->DataModified);
    EXPECT_EQ(t.s->test.ReadingCount, 6);
    EXPECT_EQ(t.s->test.RecordTable[3].Values[Value::Load], 100.0f);
    EXPECT_TRUE(t.s->test.RecordTable[6].Time.is(ReadingEndMark));
    EXPECT_LT(t.s->derived.LevelCount(), levelsBefore);     // the recompute ran
    EXPECT_TRUE(t.s->test.RecordTable[4].Time.is("10:00")); // mode 0 moves no time
}

// The first level's own start row asks its own question and moves no time.
// The first level goes the same way from its start row (its own question) and from one of its
// readings: in time-edit mode 2 the later times move back by the hour the level took, in mode 0
// they stay.
TEST(DeleteLevelCommand, TheFirstLevelGoesTheSameWayFromAnyOfItsRows) {
    const struct {
        int row;
        const char* question;
        const char* mode;
        const char* firstTime;
        const char* lastTime;
    } cases[] = {
        {2, "删除本行将要删除本级数据，确认要删除吗？", "2", "08:00", "09:15"},
        {3, "确定要删除本级数据吗?", "2", "08:00", "09:15"},
        {2, "删除本行将要删除本级数据，确认要删除吗？", "0", "09:00", "10:15"},
        {3, "确定要删除本级数据吗?", "0", "09:00", "10:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", mode " << c.mode);
        recordtests::RecordTest t(recordtests::threeLevels());
        t.s->options.SettingsTable.setText(60, Field::B, QString::fromLatin1(c.mode));
        t.grid.setCurrent(c.row, 1);
        ScriptedAsker yes;
        yes.expect(QString::fromUtf8(c.question), Answer::Yes);
        EXPECT_TRUE(deleteLevelCommand(*t.s, t.grid, yes).changed());
        EXPECT_EQ(t.s->test.ReadingCount, 6);
        EXPECT_TRUE(t.s->test.RecordTable[1].Time.is(c.firstTime));
        EXPECT_TRUE(t.s->test.RecordTable[5].Time.is(c.lastTime));
    }
}
