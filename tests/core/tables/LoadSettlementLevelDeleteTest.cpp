// Deleting the level of the current row from the load-settlement view of a test without
// readings: which rows go, the rows that move up, No, and the undo step.
#include "core/tables/LoadSettlementLevelDelete.h"
#include "LsViewFixture.h"
#include "support/QtPrinters.h"
#include "support/RingRun.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::lsview;

namespace {

// Runs the level delete on an LsView and compares the surviving records with the ones that stood
// there before. deleteLsLevel fixes the top row and column, scripts the answer to LsDeleteQuestion
// and calls the command, so a test can check the whole returned position. Survivors are recognised
// by their displacement, which the fixture sets to the old record index plus 0.25. The last test
// calls the command through a history instead, to count undo steps.
const QString LsDeleteQuestion = QStringLiteral("将要删除本级数据，确认要删除？");

std::vector<LsLevel> threeLsLevels() {
    return {{100, {"0", "5", "15"}}, {200, {"0", "5"}}, {300, {"0", "5", "15", "30"}}};
}

CommandResult deleteLsLevel(LsView& v, int row, Answer answer = Answer::Yes) {
    v.t.grid.setTopRow(2);
    v.t.grid.setCurrent(row, 3);
    ScriptedAsker asker;
    asker.expect(LsDeleteQuestion, answer);
    return deleteLoadSettlementLevel(*v.t.s, v.t.grid, asker);
}

} // namespace

TEST(DeleteLoadSettlementLevel, TheLevelOfTheCurrentRowGoes) {
    struct Case {
        const char* name;
        int row;
        QStringList minutes;
        std::vector<float> displacements; // rows as they stood, by their index plus a quarter
    };
    // The levels fill grid rows 2 to 4, 5 to 6 and 7 to 10. Rows 5 and 6 therefore remove the same
    // records, 3 and 4, and the list goes on from 2 to 5.
    const Case cases[] = {
        {"middle level, its first row",
         5,
         {"0", "5", "15", "0", "5", "15", "30"},
         {0, 1, 2, 5, 6, 7, 8}},
        {"middle level, a reading",
         6,
         {"0", "5", "15", "0", "5", "15", "30"},
         {0, 1, 2, 5, 6, 7, 8}},
        {"first level", 3, {"0", "5", "0", "5", "15", "30"}, {3, 4, 5, 6, 7, 8}},
        {"last level", 10, {"0", "5", "15", "0", "5"}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LsView v(threeLsLevels());
        const CommandResult out = deleteLsLevel(v, c.row);
        EXPECT_EQ(out.change, Change::Test);
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_EQ(v.storedMinutes(), c.minutes);
        const int n = int(c.minutes.size());
        EXPECT_EQ(v.t.s->test.LsRowCount, n);
        // The end mark must follow the last remaining row up, or old rows past the new count would
        // still precede it.
        EXPECT_TRUE(v.t.s->test.RecordTable[n].LsTime.is(LsEndMark));
        for (int r = 0; r < n; ++r)
            EXPECT_EQ(v.stored(r, Value::LsDisplacement), c.displacements[std::size_t(r)] + 0.25f)
                << r;
        EXPECT_EQ(v.column(0).last(), QString::number(n));
        // The current row stays, or becomes the last row.
        EXPECT_EQ(out.gridPosition, (GridPosition{2, std::min(c.row, n + 1), 3}));
        EXPECT_TRUE(v.t.s->DataModified);
    }
}

TEST(DeleteLoadSettlementLevel, TheOnlyLevelLeavesAnEmptyTable) {
    LsView v({{100, {"0", "5", "15"}}});
    ASSERT_TRUE(deleteLsLevel(v, 3).changed());
    EXPECT_EQ(v.t.s->test.LsRowCount, 0);
    EXPECT_TRUE(v.t.s->test.RecordTable[0].LsTime.is(LsEndMark));
    // An emptied test gives -1 here, not 0, so a check for no levels that compares with 0 would
    // miss it.
    EXPECT_EQ(v.t.s->derived.LevelCount(), -1); // no level left
}

TEST(DeleteLoadSettlementLevel, NoOrATestWithReadingsChangesNothing) {
    LsView v(threeLsLevels());
    const StoredTest before = v.t.s->test;
    EXPECT_EQ(deleteLsLevel(v, 5, Answer::No), CommandResult{});
    EXPECT_EQ(v.t.grid.rows(), 11);
    EXPECT_TRUE(v.t.s->test.RecordTable == before.RecordTable);
    EXPECT_FALSE(v.t.s->DataModified);

    recordtests::RecordTest readings(recordtests::threeLevels());
    readings.s->view.TableView = 2;
    buildLoadSettlementTable(*readings.s, {}, readings.grid);
    readings.grid.setCurrent(3, 1);
    ScriptedAsker noQuestion;
    // Unlike the answer No, which gives a default CommandResult, a test with readings is refused
    // with a message for the user.
    const CommandResult out = deleteLoadSettlementLevel(*readings.s, readings.grid, noQuestion);
    EXPECT_FALSE(out.changed());
    EXPECT_FALSE(out.message.isEmpty());
}

TEST(DeleteLoadSettlementLevel, OneUndoStepThatGivesTheRecordsBack) {
    LsView v(threeLsLevels());
    ringrun::RingSession history(*v.t.s);
    const QByteArray before = ringrun::packedRecords(*v.t.s);
    ScriptedAsker no;
    no.expect(LsDeleteQuestion, Answer::No);
    v.t.grid.setCurrent(6, 1);
    history.run([&](Session& s, Asker& a) { return deleteLoadSettlementLevel(s, v.t.grid, a); },
                no);
    // A declined delete must not record a step, or the single Undo below would not bring the level
    // back.
    EXPECT_EQ(history.steps(), 0);
    ScriptedAsker yes;
    yes.expect(LsDeleteQuestion, Answer::Yes);
    ASSERT_TRUE(
        history
            .run([&](Session& s, Asker& a) { return deleteLoadSettlementLevel(s, v.t.grid, a); },
                 yes)
            .changed());
    EXPECT_EQ(history.steps(), 1);
    ASSERT_TRUE(Undo(history.ring, *v.t.s, history.tools));
    EXPECT_EQ(ringrun::packedRecords(*v.t.s), before);
}
