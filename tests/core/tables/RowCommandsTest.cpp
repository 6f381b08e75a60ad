// Deleting rows of the record and load-settlement views, the guards and way of the row commands,
// and their undo steps taken through the history ring.
#include "RecordTestFixture.h"
#include "core/tables/DeleteRow.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include "core/model/LevelSummary.h"
#include "core/platform/Asker.h"
#include "core/platform/ToolStates.h"
#include "core/tables/InsertRow.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/UndoHistory.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ScriptedUniform;

namespace {

// Each view words its question differently, so the text a test scripts also tells which view's
// deletion asked it.
const QString RecordLevelQuestion = QStringLiteral("删除本行将要删除本级数据，确认要删除吗？");
const QString LsLevelQuestion = QStringLiteral("删除本行就要本级，确定要删除本级数据？");

// The list is cut at ReadingCount, so a deletion that moves the rows but leaves the count wrong
// fails the comparison through its length.
QStringList storedTimes(const Session& s) {
    QStringList out;
    for (int r = 0; r < s.test.ReadingCount; ++r) out << s.test.RecordTable[r].Time.text();
    return out;
}

// Grid rows 0 and 1 are headings, so the numbers start at grid row 2, which shows stored row 0.
// The same offset of two holds for each setCurrent in these tests.
QStringList gridNumbers(const GridModel& grid) {
    QStringList out;
    for (int r = 2; r < grid.rows(); ++r) out << grid.text(r, 0);
    return out;
}

// Packs the whole table and not only the rows up to ReadingCount, so a comparison also notices
// what a command or an undo leaves behind the end mark.
QByteArray packedRecords(const Session& s) {
    QByteArray out(RowTable::RowCount * RecordRow::DiskSize, '\0');
    for (int r = 0; r < RowTable::RowCount; ++r)
        s.test.RecordTable[r].pack(out.data() + r * RecordRow::DiskSize);
    return out;
}

// A test without readings whose load-settlement rows are given as (load, minutes).
struct LsOnlyTest {
    // Writes the rows straight into the load-settlement fields of a test that has no readings. The
    // level summary is calculated after the rows, their count and the end mark are set, and the
    // grid is built last from the finished session.
    explicit LsOnlyTest(const std::vector<std::pair<float, const char*>>& rows)
        : t(std::vector<recordtests::Reading>{}) {
        Session& s = *t.s;
        int r = 0;
        for (const auto& [load, minutes] : rows) {
            RecordRow& row = s.test.RecordTable[r];
            row.LsTime.setAscii(minutes);
            row.Values[Value::LsLoad] = load;
            // Gives 0.5, 1.0, 1.5 and so on. No row has a displacement of 0, so a row left behind
            // the end after a deletion can be told from a cleared one.
            row.Values[Value::LsDisplacement] = 0.5f * float(r + 1);
            ++r;
        }
        s.test.LsRowCount = r;
        // After the loop r equals the number of rows, so the mark goes right behind the last one:
        // with eight rows, 0 to 7, it stands in row 8.
        s.test.RecordTable[r].LsTime.setAscii(LsEndMark);
        // Minutes between readings, which add up to 5, 15, 30, 45, 60, 90 and 120. The re-timing
        // after a deletion inside a level is expected to follow these sums.
        s.test.LoadReadIntervals = {5, 10, 15, 15, 15, 30, 30};
        s.view.TableView = 2;
        CalcLevelSummary(s);
        buildLoadSettlementTable(s, {}, t.grid);
    }
    QStringList minutes() const {
        QStringList out;
        for (int r = 0; r < t.s->test.LsRowCount; ++r)
            out << t.s->test.RecordTable[r].LsTime.text();
        return out;
    }
    recordtests::RecordTest t;
};

} // namespace

// The row is given as a grid row. Row 5 is stored row 3, the second level's start, so stored rows
// 3 to 5 go and six remain. Row 4 is the reading at 08:15 and goes alone, without a question.
TEST(DeleteRowRecord, WhichRowsGo) {
    struct Case {
        const char* name;
        int layout;
        int row;
        bool asks;
        QStringList times;
    };
    const QStringList all = {"--:--", "08:00", "08:15", "--:--", "09:00",
                             "09:15", "--:--", "10:00", "10:15"};
    const std::vector<Case> cases = {
        {"a reading",
         Layout::Vrt,
         4,
         false,
         {"--:--", "08:00", "--:--", "09:00", "09:15", "--:--", "10:00", "10:15"}},
        {"the last reading", Layout::Vrt, 10, false, all.mid(0, 8)},
        {"the first level's start", Layout::Vrt, 2, true, all.mid(3)},
        {"a later level's start takes its readings",
         Layout::Vrt,
         5,
         true,
         {"--:--", "08:00", "08:15", "--:--", "10:00", "10:15"}},
        {"the oil layout reads its time column",
         Layout::VrtOil,
         5,
         true,
         {"--:--", "08:00", "08:15", "--:--", "10:00", "10:15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordtests::RecordTest t(recordtests::threeLevels(), c.layout);
        t.grid.setCurrent(c.row, 1);
        ScriptedAsker asker;
        // A question is scripted only for a level's start. The check of done() below then proves
        // that it was really asked before the rows went.
        if (c.asks) asker.expect(RecordLevelQuestion, Answer::Yes);
        const CommandResult out = deleteRowCommand(*t.s, t.grid, asker);
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_EQ(storedTimes(*t.s), c.times);
        EXPECT_EQ(gridNumbers(t.grid).size(), c.times.size());
        // The grid is changed along with the test and numbered afresh: its last number has to
        // equal the number of rows left.
        EXPECT_EQ(gridNumbers(t.grid).last(), QString::number(c.times.size()));
        // The cursor keeps its row unless that row is gone. After deleting the last reading in row
        // 10, eight rows remain, the last in grid row 9, so the position is min(10, 9) = 9.
        EXPECT_EQ(out.gridPosition->Row, std::min(c.row, int(c.times.size()) + 1));
    }
}

TEST(DeleteRowRecord, ALastRowLevelStartGoesAloneAndALoneLevelEmptiesTheTest) {
    auto readings = recordtests::threeLevels();
    // A tenth row that starts a level without readings. It stands in grid row 11, and deleting it
    // still asks, but takes only itself, so nine rows remain.
    readings.push_back({"--:--", 300, {}});
    recordtests::RecordTest t(readings);
    t.grid.setCurrent(11, 1);
    ScriptedAsker yes;
    yes.expect(RecordLevelQuestion, Answer::Yes);
    deleteRowCommand(*t.s, t.grid, yes);
    EXPECT_EQ(t.s->test.ReadingCount, 9);

    recordtests::RecordTest lone({{"--:--", 100, {}}, {"08:00", 100, {1, 1, 1, 1}}});
    lone.grid.setCurrent(2, 1);
    ScriptedAsker again;
    again.expect(RecordLevelQuestion, Answer::Yes);
    EXPECT_TRUE(deleteRowCommand(*lone.s, lone.grid, again).changed());
    EXPECT_EQ(lone.s->test.ReadingCount, 0);
    EXPECT_EQ(lone.s->test.LsRowCount, 0);
    // With its only level gone the test must look empty: both counts are 0 and the end mark stands
    // in the first row.
    EXPECT_TRUE(lone.s->test.RecordTable[0].Time.is(ReadingEndMark));
}

TEST(DeleteRowLoadSettlement, RowsLevelsAndTheReTiming) {
    // A loading level read at 5, 15, 30, 45 and 60 minutes, then a higher level.
    const std::vector<std::pair<float, const char*>> rows = {{100, "0"},  {100, "5"},  {100, "15"},
                                                             {100, "30"}, {100, "45"}, {100, "60"},
                                                             {200, "0"},  {200, "5"}};
    struct Case {
        const char* name;
        int row;
        bool asks;
        QStringList minutes;
    };
    // Grid row 4 is the 15-minute reading. Once it is gone, the readings at 30, 45 and 60 move up
    // to 15, 30 and 45. Row 7 is the 60-minute reading with nothing after it in its level, so the
    // other times stay. Row 2 takes all six rows of the 100 level.
    const std::vector<Case> cases = {
        {"inside a level: the rest follows the schedule",
         4,
         false,
         {"0", "5", "15", "30", "45", "0", "5"}},
        {"a level's last row: no re-timing", 7, false, {"0", "5", "15", "30", "45", "0", "5"}},
        {"a level's first row takes the level", 2, true, {"0", "5"}},
        {"the last row", 9, false, {"0", "5", "15", "30", "45", "60", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LsOnlyTest ls(rows);
        ls.t.grid.setCurrent(c.row, 1);
        ScriptedAsker asker;
        if (c.asks) asker.expect(LsLevelQuestion, Answer::Yes);
        const CommandResult out = deleteRowCommand(*ls.t.s, ls.t.grid, asker);
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_EQ(out.table, 2);
        EXPECT_EQ(ls.minutes(), c.minutes);
        EXPECT_TRUE(ls.t.s->test.RecordTable[0].Time.is(ReadingEndMark)); // still no readings
        // Behind the end no row taken out is left, to be saved with the file.
        for (int r = int(c.minutes.size()); r <= int(rows.size()); ++r) {
            // The loop runs up to the old row count inclusive, because that row held the old end
            // mark. With seven of eight rows left it checks rows 7 and 8.
            const RecordRow& row = ls.t.s->test.RecordTable[r];
            EXPECT_TRUE(row.LsTime.is(LsEndMark)) << r;
            EXPECT_EQ(row.Values[Value::LsLoad], 0) << r;
            EXPECT_EQ(row.Values[Value::LsDisplacement], 0) << r;
        }
    }
}

// The history takes exactly one step for a command that changed the test and none otherwise;
// undoing it gives back the stored records byte for byte.
TEST(RowCommandsHistory, OneStepPerChangeAndUndoGivesTheBytesBack) {
    recordtests::RecordTest t(recordtests::threeLevels());
    UndoRing ring;
    ToolStates tools;
    // Makes the opened test the ring's first state. Without it the first change would have no
    // earlier state to go back to.
    ResetHistory(ring, *t.s, {}, tools);
    const QByteArray opened = packedRecords(*t.s);
    // Stores a step after the command has changed the session, and only when the result asks for
    // one. A result with Push must carry a grid position, since it is dereferenced here.
    const auto apply = [&](const CommandResult& out) {
        if (out.undo == UndoStep::Push) PushSnapshot(ring, *t.s, *out.gridPosition, tools);
    };

    t.grid.setCurrent(5, 1);
    ScriptedAsker no;
    no.expect(RecordLevelQuestion, Answer::No);
    apply(deleteRowCommand(*t.s, t.grid, no));
    EXPECT_EQ(ring.UndoNewest, ring.UndoOldest); // No: no step
    EXPECT_FALSE(t.s->DataModified);

    t.grid.setCurrent(3, 1);
    ScriptedUniform random({0.5, 0.5, 0.5, 0.5, 0.5});
    apply(insertRowCommand(*t.s, t.grid, random));
    const QByteArray inserted = packedRecords(*t.s);
    ScriptedAsker silent;
    apply(deleteRowCommand(*t.s, t.grid, silent));
    // The slots are used in a circle, so the newest index can be smaller than the oldest. Adding
    // SlotCount before the remainder keeps the difference from going negative: newest 1 and oldest
    // SlotCount - 1 still give 2.
    EXPECT_EQ((ring.UndoNewest - ring.UndoOldest + UndoRing::SlotCount) % UndoRing::SlotCount, 2);

    ASSERT_TRUE(Undo(ring, *t.s, tools));
    EXPECT_EQ(packedRecords(*t.s), inserted);
    ASSERT_TRUE(Undo(ring, *t.s, tools));
    EXPECT_EQ(packedRecords(*t.s), opened);
    // Two steps were stored and both are taken back, so the opened state is the oldest one and a
    // further undo has to report false.
    EXPECT_FALSE(Undo(ring, *t.s, tools));
}

TEST(RowCommandsFrame, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        int dataKind;
        int tableView;
        int row;
        QString message;
    };
    const std::vector<Case> cases = {
        {"a heading row", DataKindCode::Ordinary, 1, 1, {}},
        {"the summary table", DataKindCode::Ordinary, 3, 4, {}},
        {"the load-settlement table of a test with readings", DataKindCode::Ordinary, 2, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordtests::RecordTest t(recordtests::threeLevels());
        t.s->test.DataKind = c.dataKind;
        t.s->view.TableView = c.tableView;
        t.grid.setCurrent(c.row, 1);
        const RowTable before = t.s->test.RecordTable;
        ScriptedAsker silent;
        // Neither the asker nor the random source has anything scripted, as a refusal is expected
        // before a question or a random number is needed.
        ScriptedUniform random({});
        // The list is evaluated from left to right, so both commands run on the same session, the
        // deletion first. The checks after the loop therefore cover the two together.
        for (const CommandResult& out :
             {deleteRowCommand(*t.s, t.grid, silent), insertRowCommand(*t.s, t.grid, random)}) {
            EXPECT_FALSE(out.changed());
            EXPECT_EQ(out.undo, UndoStep::None);
            EXPECT_EQ(out.message.text, c.message);
        }
        // Two headings and the nine rows of the three levels.
        EXPECT_EQ(t.grid.rows(), 11);
        EXPECT_TRUE(t.s->test.RecordTable == before);
        EXPECT_FALSE(t.s->DataModified);
    }
}
