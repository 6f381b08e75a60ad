// The row commands of a self-balanced test's record table: inserting a reading, deleting a
// reading or the level it starts, reversing the displacements, and the guards of every row and
// level command.
#include "SelfBalancedRowsFixture.h"

#include "core/platform/Asker.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/InsertLevel.h"
#include "core/tables/InsertRow.h"
#include "core/tables/ReverseDisplacement.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrt;
using namespace vrt::selfbalancedtests;
using vrt::testsupport::ScriptedUniform;

namespace selfbalanced_row_commands_tests {

namespace {

const QString LevelRowQuestion = QStringLiteral("删除本行将要删除本级数据，确认要删除吗？");

// Rows 0 S, 1 08:00, 2 08:05, 3 08:15, 4 S, 5 09:00, 6 09:05, 7 09:15, 8 S, 9 10:00, 10 10:05
// (S a level start); standard 60 reads a loading level 5, 10, 15, 15 ... minutes apart.
std::unique_ptr<Session> threeLevels() {
    return levelsTest({{100, {"08:00", "08:05", "08:15"}},
                       {200, {"09:00", "09:05", "09:15"}},
                       {300, {"10:00", "10:05"}}});
}

// Header items stay in their rows whatever moves (the test of three levels has them in rows 0
// to 14).
void expectItemsInPlace(const Session& s, int rows = 15) {
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(s.test.RecordTable[r].ItemD.text(), QStringLiteral("D%1").arg(r)) << r;
    EXPECT_EQ(s.test.RecordTable[8].ItemA.text(), QStringLiteral("P-8"));
}

void expectEnds(const Session& s, int readings) {
    EXPECT_EQ(s.test.ReadingCount, readings);
    EXPECT_EQ(s.test.RawRowCount, readings);
    EXPECT_TRUE(s.test.RecordTable[readings].Time.is(ReadingEndMark));
    EXPECT_TRUE(s.test.RecordTable[readings].RawTime.is(ReadingEndMark));
}

std::vector<Reading> withTimes(std::vector<Reading> rows, const std::vector<const char*>& times) {
    EXPECT_EQ(rows.size(), times.size());
    for (std::size_t r = 0; r < rows.size() && r < times.size(); ++r)
        rows[r].time = QString::fromLatin1(times[r]);
    return rows;
}

CommandResult insertRow(Session& s, GridModel& grid) {
    ScriptedUniform none(std::vector<double>{}); // a copy makes nothing up
    return insertRowCommand(s, grid, none);
}

} // namespace

TEST(SelfBalancedInsertRow, CopiesTheWholeReadingBelowItAndRetimesItsLevel) {
    const char* S = "--:--";
    struct Case {
        const char* what;
        int gridRow;
        std::vector<const char*> times; // of every reading afterwards
        const char* note = "";          // on the status line
    } cases[] = {
        // The level runs on by its schedule from its first reading; the later levels move by as
        // much as its last reading did.
        {"a reading inside a level",
         4,
         {S, "08:00", "08:05", "08:15", "08:30", S, "09:15", "09:20", "09:30", S, "10:15", "10:20"},
         "本级及以后的 6 条记录时间已后移 15 分钟"},
        {"the last reading",
         12,
         {S, "08:00", "08:05", "08:15", S, "09:00", "09:05", "09:15", S, "10:00", "10:05",
          "10:15"}},
        // A second level start below the first: the first now starts a level without readings.
        {"a level start",
         6,
         {S, "08:00", "08:05", "08:15", S, S, "09:00", "09:05", "09:15", S, "10:00", "10:05"}},
        {"the first level start",
         2,
         {S, S, "08:00", "08:05", "08:15", S, "09:00", "09:05", "09:15", S, "10:00", "10:05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = threeLevels();
        History history(*s);
        const std::vector<Reading> before = readingsOf(*s);
        GridModel grid = recordGrid(*s, c.gridRow, 6, 3);
        const CommandResult out = insertRow(*s, grid);

        const int at = c.gridRow - 2;
        std::vector<Reading> expected = before;
        expected.insert(expected.begin() + at + 1, before[std::size_t(at)]);
        EXPECT_EQ(readingsOf(*s), withTimes(expected, c.times));
        expectEnds(*s, 12);
        expectItemsInPlace(*s);
        EXPECT_EQ(out.gridPosition, (GridPosition{3, c.gridRow + 1, 6})); // the new row
        EXPECT_EQ(out.message.text, QString::fromUtf8(c.note));
        history.expectOneStepUndone(out);
    }
}

TEST(SelfBalancedInsertRow, AFullTableIsRefusedBeforeAnythingChanges) {
    auto s = levelsTest({{100, std::vector<const char*>(3299, "08:00")}});
    ASSERT_EQ(s->test.ReadingCount, 3300);
    History history(*s);
    GridModel grid = recordGrid(*s, 10);
    const CommandResult out = insertRow(*s, grid);
    history.expectNothingChanged(out);
    EXPECT_EQ(out.message.text, QStringLiteral("数据记录表已有3300行，不能再插入。"));
}

TEST(SelfBalancedDeleteRow, TakesTheRowAloneOrAfterAQuestionTheFirstLevel) {
    struct Case {
        const char* what;
        int gridRow;
        bool asks;
        int first, count; // the rows that go
        int positionRow;
    } cases[] = {
        {"a reading inside a level", 7, false, 5, 1, 7},
        {"the last reading", 12, false, 10, 1, 11},
        // A level start goes alone: its readings join the level above.
        {"a level start in the middle", 6, false, 4, 1, 6},
        // The first level has none above it: it goes whole, after the question.
        {"the first level start", 2, true, 0, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = threeLevels();
        History history(*s);
        std::vector<Reading> expected = readingsOf(*s);
        expected.erase(expected.begin() + c.first, expected.begin() + c.first + c.count);
        GridModel grid = recordGrid(*s, c.gridRow, 6, 3);
        ScriptedAsker asker;
        if (c.asks) asker.expect(LevelRowQuestion, Answer::Yes);
        const CommandResult out = deleteRowCommand(*s, grid, asker);
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(asker.log.size(), c.asks ? 1 : 0);
        EXPECT_EQ(readingsOf(*s), expected); // the other readings keep their times
        expectEnds(*s, 11 - c.count);
        expectItemsInPlace(*s);
        EXPECT_EQ(out.gridPosition, (GridPosition{3, c.positionRow, 6}));
        history.expectOneStepUndone(out);
    }
}

TEST(SelfBalancedDeleteRow, NoKeepsTheFirstLevelAndALastBareLevelStartGoesAlone) {
    auto s = threeLevels();
    History history(*s);
    GridModel grid = recordGrid(*s, 2); // the first level's start
    ScriptedAsker no;
    no.expect(LevelRowQuestion, Answer::No);
    history.expectNothingChanged(deleteRowCommand(*s, grid, no));
    EXPECT_TRUE(no.done());

    auto bare = levelsTest({{100, {"08:00"}}, {200, {}}});
    History bareHistory(*bare);
    std::vector<Reading> expected = readingsOf(*bare);
    expected.pop_back();
    grid = recordGrid(*bare, 4);
    ScriptedAsker yes;
    yes.expect(LevelRowQuestion, Answer::Yes);
    const CommandResult out = deleteRowCommand(*bare, grid, yes);
    EXPECT_EQ(readingsOf(*bare), expected);
    expectEnds(*bare, 2);
    bareHistory.expectOneStepUndone(out);
}

TEST(SelfBalancedDeleteRow, TheOnlyLevelLeavesAnEmptyTable) {
    auto s = levelsTest({{100, {"08:00", "08:05"}}});
    History history(*s);
    GridModel grid = recordGrid(*s, 2);
    ScriptedAsker yes;
    yes.expect(LevelRowQuestion, Answer::Yes);
    const CommandResult out = deleteRowCommand(*s, grid, yes);
    expectEnds(*s, 0);
    EXPECT_EQ(s->test.LsRowCount, 0);
    EXPECT_TRUE(s->test.RecordTable[0].LsTime.is(LsEndMark));
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(s->test.RecordTable[r].Time.is(ReadingEndMark)) << r;
        EXPECT_EQ(s->test.RecordTable[r].Status.text(), QString()) << r;
    }
    expectItemsInPlace(*s, 7);
    EXPECT_EQ(out.gridPosition->Row, 1); // no data row is left
    history.expectOneStepUndone(out);
}

// Raw readings that run on past the readings keep their order and their end: the row inserted
// or deleted takes its raw reading with it, the raw readings after it follow.
TEST(SelfBalancedRowCommands, RawReadingsPastTheReadingsMoveWithThem) {
    auto s = threeLevels();
    StoredTest& t = s->test;
    for (int r = 11; r < 14; ++r) {
        t.RecordTable[r].RawTime.setText(QStringLiteral("R%1").arg(r));
        t.RecordTable[r].Raw[2] = float(r);
    }
    t.RecordTable[14].RawTime.setAscii(ReadingEndMark);
    t.RawRowCount = 14;
    GridModel grid = recordGrid(*s, 4);
    insertRow(*s, grid);
    EXPECT_EQ(t.RawRowCount, 15);
    EXPECT_EQ(t.RecordTable[3].RawTime.text(), QStringLiteral("R2")); // the copy's
    for (int r = 11; r < 14; ++r)
        EXPECT_EQ(t.RecordTable[r + 1].RawTime.text(), QStringLiteral("R%1").arg(r));
    EXPECT_TRUE(t.RecordTable[15].RawTime.is(ReadingEndMark));

    grid = recordGrid(*s, 8); // the reading at 09:15, row 6
    ScriptedAsker silent;
    deleteRowCommand(*s, grid, silent);
    EXPECT_EQ(t.RawRowCount, 14);
    EXPECT_EQ(t.RecordTable[6].RawTime.text(), QStringLiteral("R6"));
    for (int r = 11; r < 14; ++r)
        EXPECT_EQ(t.RecordTable[r].RawTime.text(), QStringLiteral("R%1").arg(r));
    EXPECT_TRUE(t.RecordTable[14].RawTime.is(ReadingEndMark));
}

// An end mark before the reading count ends the readings, as it ends the record table.
TEST(SelfBalancedRowCommands, AnEarlyEndMarkEndsTheReadings) {
    auto s = threeLevels();
    s->test.RecordTable[8].Time.setAscii(ReadingEndMark);
    GridModel grid = recordGrid(*s, 4);
    grid.setRows(2 + 8); // the table shows the eight readings before the mark
    const CommandResult out = insertRow(*s, grid);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_EQ(s->test.ReadingCount, 9);
    EXPECT_TRUE(s->test.RecordTable[9].Time.is(ReadingEndMark));
    EXPECT_EQ(s->test.RecordTable[3].Status.text(), QStringLiteral("S2")); // the copy
}

TEST(SelfBalancedRowCommands, ChangeNothingOffTheRecordTableOrOffTheReadings) {
    struct Case {
        const char* what;
        int tableView;
        int gridRow;
        int extraGridRows; // a grid that does not hold one row per reading shows another table
    } cases[] = {
        {"the summary table", 3, 4, 0},
        {"a heading row", 1, 1, 0},
        {"another table in the grid", 1, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = threeLevels();
        s->view.TableView = c.tableView;
        History history(*s);
        GridModel grid = recordGrid(*s, c.gridRow);
        grid.setRows(grid.rows() + c.extraGridRows);
        ScriptedAsker silent; // nothing is asked
        ScriptedUniform none(std::vector<double>{});
        // They end quietly, as the tools off the record table say.
        const auto expectQuiet = [&](const CommandResult& out) {
            history.expectNothingChanged(out);
            EXPECT_TRUE(out.message.isEmpty()) << out.message.text.toStdString();
        };
        expectQuiet(insertRowCommand(*s, grid, none));
        expectQuiet(deleteRowCommand(*s, grid, silent));
        expectQuiet(insertLevelCommand(*s, grid, silent, none));
        expectQuiet(deleteLevelCommand(*s, grid, silent));
        EXPECT_TRUE(silent.log.isEmpty());
    }
}

TEST(SelfBalancedReverse, TurnsGaugesOneToEightOfEveryReadingAndNothingElse) {
    for (const int view : {1, 3}) {
        SCOPED_TRACE(view);
        auto s = threeLevels();
        s->test.RecordTable[5].Values[Value::Gauge1 + 2] = 0; // stays 0, not -0
        for (int r = 0; r < 11; ++r) s->test.RecordTable[r].Values[Value::Gauge1 + 11] = 7.5f;
        s->view.TableView = view;
        recompute(*s);
        History history(*s);
        const std::vector<Reading> before = readingsOf(*s);
        GridModel grid = recordGrid(*s, 11, 4, 5);
        const CommandResult out = ReverseDisplacement(*s, grid);
        std::vector<Reading> expected = before;
        for (Reading& r : expected)
            for (int v = Value::Gauge1; v < Value::Gauge1 + 8; ++v)
                if (r.values[std::size_t(v)] != 0) r.values[std::size_t(v)] *= -1;
        EXPECT_EQ(readingsOf(*s), expected); // gauge 12#, loads, raw readings and status stay
        EXPECT_FALSE(std::signbit(s->test.RecordTable[5].Values[Value::Gauge1 + 2]));
        expectItemsInPlace(*s);
        // The record table is shown; on one of its last two rows the cursor goes to the last.
        EXPECT_EQ(out.gridPosition, (GridPosition{view == 1 ? 5 : 0, 12, 4}));

        // Twice gives the readings back exactly.
        ReverseDisplacement(*s, grid);
        EXPECT_EQ(readingsOf(*s), before);
        ReverseDisplacement(*s, grid);
        history.expectOneStepUndone(out);
    }
}

TEST(SelfBalancedReverse, NothingToTurnTakesNoStep) {
    auto s = levelsTest({});
    History history(*s);
    GridModel grid = recordGrid(*s, 2);
    grid.setRows(3);
    const CommandResult out = ReverseDisplacement(*s, grid);
    history.expectNothingChanged(out);
    EXPECT_TRUE(out.message.isEmpty());

    auto t = threeLevels();
    History small(*t);
    grid = recordGrid(*t, 2);
    grid.setRows(2); // a grid without a data row
    small.expectNothingChanged(ReverseDisplacement(*t, grid));
}

} // namespace selfbalanced_row_commands_tests
