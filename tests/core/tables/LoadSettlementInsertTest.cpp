// Inserting a row or a level into the load-settlement view of a test without readings: loads,
// minutes by the reading schedule, the rows that move, the table's capacity and the undo step.
#include "core/tables/LoadSettlementInsert.h"
#include "LsViewFixture.h"
#include "support/QtPrinters.h"
#include "support/RingRun.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::lsview;

namespace {

// Runs the insert commands on an LsView and checks the stored records, the grid and the returned
// CommandResult together. A test makes a grid row current and calls a command; a level insert must
// ask LevelQuestion, so insertLevel scripts the answer before the call. Grid row r holds record r
// - 2, because two heading rows come first, and the index arithmetic rests on that. The fixture's
// displacements are the record index plus 0.25, which shows which rows moved. The last test goes
// through a history to count undo steps.
const QString LevelQuestion = QStringLiteral("要在本级之后插入一级吗？");

// A loading level read at 0, 5, 15 and 30 minutes, followed by a level of higher load.
std::vector<LsLevel> twoLevels() {
    return {{100, {"0", "5", "15", "30"}}, {200, {"0", "5"}}};
}

CommandResult insertLevel(LsView& v, int row, Answer answer = Answer::Yes) {
    v.t.grid.setCurrent(row, 1);
    ScriptedAsker asker;
    asker.expect(LevelQuestion, answer);
    return insertLoadSettlementLevel(*v.t.s, v.t.grid, asker);
}

} // namespace

// Wherever the row is added, its whole level is retimed by position, so inserts after rows 2, 4
// and 5 all give 0, 5, 15, 30, 45. The other level keeps its minutes.
TEST(InsertLoadSettlementRow, TheLevelIsRetimedByTheSchedule) {
    struct Case {
        const char* name;
        int row;
        QStringList minutes;
    };
    const Case cases[] = {
        {"after a reading in the middle", 4, {"0", "5", "15", "30", "45", "0", "5"}},
        {"after the level's first row", 2, {"0", "5", "15", "30", "45", "0", "5"}},
        {"after the level's last row", 5, {"0", "5", "15", "30", "45", "0", "5"}},
        {"after the table's last row", 7, {"0", "5", "15", "30", "0", "5", "15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LsView v(twoLevels());
        v.t.grid.setTopRow(2);
        v.t.grid.setCurrent(c.row, 3);
        const CommandResult out = insertLoadSettlementRow(*v.t.s, v.t.grid);
        EXPECT_EQ(out.change, Change::Test);
        EXPECT_EQ(out.undo, UndoStep::Push);
        // The new row becomes current, while top row and column stay: row 4, column 3 gives {2, 5,
        // 3}.
        EXPECT_EQ(out.gridPosition, (GridPosition{2, c.row + 1, 3}));
        EXPECT_EQ(v.storedMinutes(), c.minutes);
        EXPECT_EQ(v.t.s->test.LsRowCount, 7);
        // The end mark has to move down with the rows: six rows become seven, so it belongs in
        // record 7.
        EXPECT_TRUE(v.t.s->test.RecordTable[7].LsTime.is(LsEndMark));
        EXPECT_EQ(v.column(0), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
        // The new row: the current row's load, no displacement yet; the rows below keep theirs.
        const int added = c.row + 1 - 2;
        // For row 4 the new record is 4 + 1 - 2 = 3. It copies the load of record 2, which keeps
        // the new reading in the same level.
        EXPECT_EQ(v.stored(added, Value::LsLoad), v.stored(added - 1, Value::LsLoad));
        EXPECT_EQ(v.stored(added, Value::LsDisplacement), 0.0f);
        EXPECT_EQ(v.t.grid.text(c.row + 1, 3), u"0.00");
        for (int r = 0; r < 7; ++r) {
            if (r == added) continue;
            // With record 3 added, records 0 to 2 keep 0.25 to 2.25 and records 4 to 6 hold the
            // old 3.25 to 5.25. Quarters are exact in a float, so equality can be tested.
            EXPECT_EQ(v.stored(r, Value::LsDisplacement), float(r < added ? r : r - 1) + 0.25f)
                << r;
        }
        EXPECT_TRUE(v.t.s->DataModified);
    }
}

TEST(InsertLoadSettlementRow, RockStandardsShowThreeDecimals) {
    LsView v(twoLevels(), 3);
    v.t.grid.setCurrent(3, 1);
    ASSERT_TRUE(insertLoadSettlementRow(*v.t.s, v.t.grid).changed());
    EXPECT_EQ(v.t.grid.text(4, 3), u"0.000");
}

TEST(InsertLoadSettlementRow, AFullTableRefusesAndNothingChanges) {
    LsView v({{100, levelMinutes(3300)}});
    ASSERT_EQ(v.t.s->test.LsRowCount, 3300);
    v.t.grid.setCurrent(10, 1);
    const StoredTest before = v.t.s->test;
    const int rows = v.t.grid.rows();
    const CommandResult out = insertLoadSettlementRow(*v.t.s, v.t.grid);
    EXPECT_FALSE(out.changed());
    EXPECT_EQ(out.message.text,
              QStringLiteral("荷载沉降表最多3300行，已有3300行，不能再插入1行。"));
    EXPECT_EQ(v.t.grid.rows(), rows);
    EXPECT_TRUE(v.t.s->test.RecordTable == before.RecordTable);
    EXPECT_FALSE(v.t.s->DataModified);

    // A level that would not fit is refused before the question.
    LsView nearlyFull({{100, levelMinutes(3290)}, {200, levelMinutes(8)}});
    // Grid row 3295 is record 3293, inside the second level (records 3290 to 3297). A new level
    // takes as many rows as the current one, and 3298 + 8 = 3306 would pass the limit.
    nearlyFull.t.grid.setCurrent(3295, 1);
    ScriptedAsker noQuestion;
    EXPECT_EQ(
        insertLoadSettlementLevel(*nearlyFull.t.s, nearlyFull.t.grid, noQuestion).message.text,
        QStringLiteral("荷载沉降表最多3300行，已有3298行，不能再插入8行。"));
    EXPECT_EQ(nearlyFull.t.s->test.LsRowCount, 3298);
}

TEST(InsertLoadSettlementLevel, TheNextLoadOfTheSequence) {
    struct Case {
        const char* name;
        std::vector<LsLevel> levels;
        int row;
        int newRow; // the new level's first grid row
        QString load;
        QStringList minutes;
    };
    const std::vector<LsLevel> loading = {{300, {"0", "5"}}, {400, {"0", "5", "15", "30"}}};
    // Loading goes on by the last step: 300, 400 gives 500. Unloading from 600 to 500 gives 300,
    // and from 600 to 100 the result is held at 0. A first level counts as loading even when the
    // next load is smaller; that case alone has rows below the insert, so it alone exercises the
    // check that they move down.
    const Case cases[] = {
        {"loading", loading, 5, 8, "500.00", {"0", "5", "15", "30"}},
        {"loading, from the level's first row", loading, 4, 8, "500.00", {"0", "5", "15", "30"}},
        {"the first level loads",
         {{400, {"0", "5"}}, {200, {"0", "5"}}},
         3,
         4,
         "500.00",
         {"0", "5"}},
        {"unloading", {{600, {"0", "5"}}, {500, {"0", "15"}}}, 5, 6, "300.00", {"0", "15"}},
        {"unloading stops at 0",
         {{600, {"0", "5"}}, {100, {"0", "15"}}},
         4,
         6,
         "0.00",
         {"0", "15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LsView v(c.levels);
        const int oldRows = v.t.s->test.LsRowCount;
        v.t.grid.setTopRow(2);
        // The new level goes after the whole current level, whichever of its rows is current: rows
        // 4 and 5 both lead to new row 8.
        const CommandResult out = insertLevel(v, c.row);
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_EQ(out.gridPosition, (GridPosition{2, c.newRow, 1}));
        const int n = int(c.minutes.size());
        EXPECT_EQ(v.t.s->test.LsRowCount, oldRows + n);
        EXPECT_EQ(v.column(1).mid(c.newRow - 2, n), QStringList(n, c.load));
        EXPECT_EQ(v.column(2).mid(c.newRow - 2, n), c.minutes);
        EXPECT_EQ(v.column(3).mid(c.newRow - 2, n), QStringList(n, QStringLiteral("0.00")));
        EXPECT_EQ(v.storedMinutes().mid(c.newRow - 2, n), c.minutes);
        EXPECT_EQ(v.stored(c.newRow - 2, Value::LsLoad), c.load.toFloat());
        EXPECT_EQ(v.stored(c.newRow - 2, Value::LsDisplacement), 0.0f);
        // The rows below moved down whole.
        for (int r = c.newRow - 2 + n; r < v.t.s->test.LsRowCount; ++r)
            EXPECT_EQ(v.stored(r, Value::LsDisplacement), float(r - n) + 0.25f) << r;
        EXPECT_EQ(v.column(0).last(), QString::number(oldRows + n));
    }
}

TEST(InsertLoadSettlementLevel, LoadTextsFollowTheLayoutAndTheMaximumLoad) {
    const struct {
        int layout;
        float maxLoad;
        const char* text;
    } cases[] = {{2, 800, "500.00"}, {2, 2000, "500.0"}, {2, 20000, "500"}, {0, 800, "500"}};
    // Layout 2 shows two decimals at 800, one at 2000 and none at 20000; layout 0 shows none at
    // 800. Only the text differs: the stored load is 500 in each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LsView v({{400, {"0", "5", "15", "30"}}});
        v.t.s->test.RecordLayout = c.layout;
        v.t.s->derived.MaxLoad = c.maxLoad;
        ASSERT_TRUE(insertLevel(v, 3).changed());
        EXPECT_EQ(v.t.grid.text(6, 1), QString::fromLatin1(c.text));
        EXPECT_EQ(v.stored(4, Value::LsLoad), 500.0f);
    }
}

TEST(InsertLoadSettlementLevel, StagedScheduleAndRockDisplacements) {
    // The new minutes follow intervals 5, 10, 15, 15, 15, 30, 30 up to 120, then go on with 15,
    // 15, 15, 30 to 195. mid(12) skips the level that was already there.
    LsView staged({{400, levelMinutes(12)}}, 155);
    ASSERT_TRUE(insertLevel(staged, 2).changed());
    EXPECT_EQ(staged.storedMinutes().mid(12), QStringList({"0", "5", "15", "30", "45", "60", "90",
                                                           "120", "135", "150", "165", "195"}));

    LsView rock({{400, {"0", "5"}}}, 3);
    ASSERT_TRUE(insertLevel(rock, 2).changed());
    EXPECT_EQ(rock.column(3).mid(2), QStringList({"0.000", "0.000"}));
}

// Unloading intervals 15, 15, 30, 30, 30, 60, 45: the fourth reading takes element 5 (the load
// is not "0"), and from the seventh reading on element 6.
TEST(InsertLoadSettlementLevel, AnUnloadingLevelReadsElementSixFromItsSeventhReading) {
    LsView v({{600, {"0", "5"}}, {500, levelMinutes(10)}});
    ASSERT_TRUE(insertLevel(v, 6).changed());
    EXPECT_EQ(v.column(1).mid(12, 10), QStringList(10, QStringLiteral("300.00")));
    // The steps between these minutes are 15, 15, 30, 60, 30, 60, 45, 45, 45: the fourth takes the
    // 60 out of turn, and 45 repeats from the seventh on. The 2 + 10 old rows come first, hence
    // mid(12, 10).
    EXPECT_EQ(v.storedMinutes().mid(12, 10),
              QStringList({"0", "15", "30", "60", "120", "150", "210", "255", "300", "345"}));
}

TEST(InsertLoadSettlementLevel, NoChangesNothing) {
    LsView v(twoLevels());
    const StoredTest before = v.t.s->test;
    EXPECT_EQ(insertLevel(v, 3, Answer::No), CommandResult{});
    EXPECT_EQ(v.t.grid.rows(), 8);
    EXPECT_TRUE(v.t.s->test.RecordTable == before.RecordTable);
    EXPECT_FALSE(v.t.s->DataModified);
}

TEST(LoadSettlementInsertHistory, OneUndoStepPerInsertThatGivesTheRecordsBack) {
    LsView v(twoLevels());
    ringrun::RingSession history(*v.t.s);
    const QByteArray before = ringrun::packedRecords(*v.t.s);
    ScriptedAsker none;
    v.t.grid.setCurrent(4, 1);
    ASSERT_TRUE(
        history.run([&](Session& s, Asker&) { return insertLoadSettlementRow(s, v.t.grid); }, none)
            .changed());
    EXPECT_EQ(history.steps(), 1);
    const QByteArray afterRow = ringrun::packedRecords(*v.t.s);

    ScriptedAsker no;
    no.expect(LevelQuestion, Answer::No);
    history.run([&](Session& s, Asker& a) { return insertLoadSettlementLevel(s, v.t.grid, a); },
                no);
    // The declined insert must leave the count at 1, or the first Undo below would be spent on a
    // step that changed nothing.
    EXPECT_EQ(history.steps(), 1);
    ScriptedAsker yes;
    yes.expect(LevelQuestion, Answer::Yes);
    ASSERT_TRUE(
        history
            .run([&](Session& s, Asker& a) { return insertLoadSettlementLevel(s, v.t.grid, a); },
                 yes)
            .changed());
    EXPECT_EQ(history.steps(), 2);

    // Steps come back in reverse order: undoing the level must give the bytes packed after the row
    // insert, and undoing the row those packed at the start.
    ASSERT_TRUE(Undo(history.ring, *v.t.s, history.tools));
    EXPECT_EQ(ringrun::packedRecords(*v.t.s), afterRow);
    ASSERT_TRUE(Undo(history.ring, *v.t.s, history.tools));
    EXPECT_EQ(ringrun::packedRecords(*v.t.s), before);
}
