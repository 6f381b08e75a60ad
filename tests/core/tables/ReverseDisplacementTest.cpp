// The displacement reversal of the record and load-settlement views: which values change sign,
// the levels that follow, and one undo step that gives the former records back.
#include "core/tables/ReverseDisplacement.h"
#include "RecordTestFixture.h"
#include "support/QtPrinters.h"
#include "support/RingRun.h"

#include "core/model/Recompute.h"
#include "core/tables/LoadSettlementTable.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Three levels with gauges 1# to 7# read; 1#, 2#, 4#, 5# and 6# in use, 3# and 7# not.
recordtests::RecordTest sixGaugeTest() {
    std::vector<recordtests::Reading> readings = recordtests::threeLevels();
    for (recordtests::Reading& r : readings)
        if (!r.gauges.empty()) r.gauges.insert(r.gauges.end(), {1.25f, -2.5f, 3.75f});
    recordtests::RecordTest t(readings);
    t.s->test.ChannelEnabled = {1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    t.recompute();
    t.show();
    return t;
}

void fillLsRows(Session& s) {
    const char* minutes[] = {"0", "5", "15", "0", "5"};
    const float displacement[] = {0.5f, 1.25f, 2.0f, 2.5f, 0.0f};
    for (int k = 0; k < 5; ++k) {
        RecordRow& row = s.test.RecordTable[k];
        row.LsTime.setAscii(minutes[k]);
        row.Values[Value::LsLoad] = k < 3 ? 100.0f : 200.0f;
        row.Values[Value::LsDisplacement] = displacement[k];
    }
    s.test.LsRowCount = 5;
    s.test.RecordTable[5].LsTime.setAscii(LsEndMark);
    s.test.RecordTable[5].Values[Value::LsDisplacement] = 9.0f; // past the end: stays
    recompute(s);
}

} // namespace

TEST(ReverseDisplacementRecord, EveryGaugeInUseChangesSignAndTheMeanFollows) {
    recordtests::RecordTest t = sixGaugeTest();
    const StoredTest before = t.s->test;
    const float lsBefore = t.s->test.RecordTable[1].Values[Value::LsDisplacement];
    t.grid.setTopRow(2);
    t.grid.setCurrent(4, 3);
    const CommandResult out = ReverseDisplacement(*t.s, t.grid);
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_EQ(out.table, 1);
    EXPECT_TRUE(t.s->DataModified);
    for (int r = 0; r < before.ReadingCount; ++r) {
        SCOPED_TRACE(r);
        const RecordRow& was = before.RecordTable[r];
        const RecordRow& now = t.s->test.RecordTable[r];
        for (int g = 0; g < 12; ++g) {
            const float v = was.Values[Value::Gauge1 + g];
            const bool inUse = before.ChannelEnabled[std::size_t(g)] == 1;
            EXPECT_EQ(now.Values[Value::Gauge1 + g], inUse && v != 0 ? -v : v) << "gauge " << g + 1;
        }
        EXPECT_EQ(now.Values[Value::Load], was.Values[Value::Load]);
        EXPECT_EQ(now.Raw, was.Raw);
        EXPECT_TRUE(now.Time == was.Time);
    }
    // The load-settlement rows are derived again from the readings as they now stand.
    EXPECT_FLOAT_EQ(t.s->test.RecordTable[1].Values[Value::LsDisplacement], -lsBefore);
    EXPECT_EQ(out.gridPosition, (GridPosition{2, 4, 3}));

    // A second run gives every value back exactly.
    ReverseDisplacement(*t.s, t.grid);
    EXPECT_TRUE(t.s->test.RecordTable == before.RecordTable);
}

TEST(ReverseDisplacementRecord, GridPositionAndRefusals) {
    recordtests::RecordTest t = sixGaugeTest();
    const int last = t.grid.rows() - 1;
    t.grid.setTopRow(3);
    t.grid.setCurrent(last - 1, 2); // one of the last two rows: the last row is shown
    EXPECT_EQ(ReverseDisplacement(*t.s, t.grid).gridPosition, (GridPosition{3, last, 2}));

    const StoredTest kept = t.s->test;
    t.s->DataModified = false;
    t.s->view.TableView = 3; // the summary view
    EXPECT_EQ(ReverseDisplacement(*t.s, t.grid), CommandResult{});
    t.s->view.TableView = 1;
    GridModel headings;
    headings.setRows(2);
    headings.setCols(8);
    EXPECT_EQ(ReverseDisplacement(*t.s, headings), CommandResult{});
    EXPECT_TRUE(t.s->test.RecordTable == kept.RecordTable);
    EXPECT_FALSE(t.s->DataModified);
}

TEST(ReverseDisplacementLoadSettlement, OnlyTheDisplacementsOfTheRowsChangeSign) {
    recordtests::RecordTest t({});
    t.s->view.TableView = 2;
    fillLsRows(*t.s);
    buildLoadSettlementTable(*t.s, {}, t.grid);
    const StoredTest before = t.s->test;
    t.grid.setCurrent(3, 3);
    const CommandResult out = ReverseDisplacement(*t.s, t.grid);
    ASSERT_TRUE(out.changed());
    EXPECT_EQ(out.table, 2);
    for (int r = 0; r < 6; ++r) {
        const float v = before.RecordTable[r].Values[Value::LsDisplacement];
        EXPECT_EQ(t.s->test.RecordTable[r].Values[Value::LsDisplacement], r < 5 && v != 0 ? -v : v)
            << r;
        EXPECT_EQ(t.s->test.RecordTable[r].Values[Value::LsLoad],
                  before.RecordTable[r].Values[Value::LsLoad]);
        EXPECT_TRUE(t.s->test.RecordTable[r].LsTime == before.RecordTable[r].LsTime);
    }
    EXPECT_TRUE(t.s->test.RecordTable[0].Time.is(ReadingEndMark));
}

TEST(ReverseDisplacementLoadSettlement, ATestWithReadingsIsReversedInItsRecordTable) {
    recordtests::RecordTest t = sixGaugeTest();
    t.s->view.TableView = 2;
    buildLoadSettlementTable(*t.s, {}, t.grid);
    t.grid.setCurrent(2, 3);
    const StoredTest before = t.s->test;
    const CommandResult out = ReverseDisplacement(*t.s, t.grid);
    EXPECT_FALSE(out.changed());
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_TRUE(t.s->test.RecordTable == before.RecordTable);
}

TEST(ReverseDisplacementHistory, OneUndoStepThatGivesTheRecordsBackByteIdentical) {
    recordtests::RecordTest t = sixGaugeTest();
    t.grid.setCurrent(5, 3);
    ringrun::RingSession history(*t.s);
    const QByteArray before = ringrun::packedRecords(*t.s);
    ScriptedAsker asker; // no question is asked
    EXPECT_TRUE(
        history.run([&](Session& s, Asker&) { return ReverseDisplacement(s, t.grid); }, asker)
            .changed());
    EXPECT_EQ(history.steps(), 1);
    EXPECT_NE(ringrun::packedRecords(*t.s), before);
    ASSERT_TRUE(Undo(history.ring, *t.s, history.tools));
    EXPECT_EQ(ringrun::packedRecords(*t.s), before);

    // A refusal leaves the history as it was.
    t.s->view.TableView = 3;
    history.run([&](Session& s, Asker&) { return ReverseDisplacement(s, t.grid); }, asker);
    EXPECT_EQ(history.steps(), 0);
}
