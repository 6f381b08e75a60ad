// The undo and redo history: which states undo and redo reach in a fresh, a full and a cut
// ring, the key states, and a restore that brings back the stored test with its derived values
// while the curve on show and fixed axis steps stay.
#include "core/tables/UndoHistory.h"

#include "core/model/Header.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using namespace vrt;

namespace {

const QString kBar = QStringLiteral("barStandard");

// An open ordinary test of three levels, each a level start and two readings, with its
// derived results; the first reading's gauge 1# tells the states of the history apart.
struct History {
    History() : s(std::make_unique<Session>()) {
        s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
        validateSettings(s->options.SettingsTable);
        RowTable& t = s->test.RecordTable;
        setHeaderText(t, 69, Field::C, u"5");
        for (int row = 31; row <= 34; ++row) setHeaderText(t, row, Field::A, u"1");
        for (int row = 21; row <= 28; ++row) setHeaderText(t, row, Field::B, u"0");
        s->test.StandardCode = 5;
        loadChannelFlags(*s);
        int n = 0;
        for (int level = 0; level < 3; ++level) {
            const float load = 100.0f * float(level + 1);
            add(n++, "--:--", load, 0);
            add(n, level ? "09:00" : "08:00", load, 0.5f * float(n));
            ++n;
            add(n, level ? "09:30" : "08:30", load, 0.5f * float(n));
            ++n;
        }
        s->test.ReadingCount = s->test.RawRowCount = n;
        s->test.RecordTable[1].Values[Value::Gauge1] = 0; // the mark of the state at the reset
        s->view.TableView = 1;
        s->view.CurveView = 1;
        recompute();
        ResetHistory(ring, *s, {}, tools);
    }
    void add(int r, const char* time, float load, float gauge) {
        RecordRow& row = s->test.RecordTable[r];
        row.Time.setAscii(time);
        row.RawTime.setAscii(time);
        row.Values[Value::Load] = row.Raw[0] = load;
        for (int i = 0; i < 4; ++i) row.Values[Value::Gauge1 + i] = gauge + 0.01f * float(i);
    }
    void recompute() { vrt::recompute(*s); }
    // An edit as the record grid makes it: one reading changed, the results rebuilt, a push.
    void edit(float mark, GridPosition grid = {}) {
        s->test.RecordTable[1].Values[Value::Gauge1] = mark;
        recompute();
        PushSnapshot(ring, *s, grid, tools);
    }
    float mark() const { return s->test.RecordTable[1].Values[Value::Gauge1]; }
    bool undoOn() const { return tools.enabled(kBar, QStringLiteral("miEUndo")); }
    bool redoOn() const { return tools.enabled(kBar, QStringLiteral("miERedo")); }
    // Presses the key until it does nothing; the marks of the states reached, in turn.
    std::vector<float> undoAll() {
        std::vector<float> out;
        while (Undo(ring, *s, tools)) out.push_back(mark());
        return out;
    }
    std::vector<float> redoAll() {
        std::vector<float> out;
        while (Redo(ring, *s, tools)) out.push_back(mark());
        return out;
    }

    std::unique_ptr<Session> s;
    UndoRing ring;
    ToolStates tools;
};

std::vector<float> countdown(int from, int to) {
    std::vector<float> out;
    for (int k = from; k >= to; --k) out.push_back(float(k));
    return out;
}

TEST(UndoHistory, FreshHistoryHasNothingToUndoOrRedo) {
    History h;
    EXPECT_FALSE(h.undoOn());
    EXPECT_FALSE(h.redoOn());
    const RowTable before = h.s->test.RecordTable;
    EXPECT_FALSE(Undo(h.ring, *h.s, h.tools));
    EXPECT_FALSE(Redo(h.ring, *h.s, h.tools));
    EXPECT_EQ(h.s->test.RecordTable, before);
    EXPECT_FALSE(h.s->DataModified);
}

// Mark 0 is the state at the reset, mark k the state after edit k. The ring keeps the last ten
// states. Until a step has been written over, each key turns off on the step that reaches the
// end of the history; after that it stays on there and turns off, restoring nothing, on the
// next press.
TEST(UndoHistory, UndoAndRedoReachTheStatesTheRingKeeps) {
    struct Case {
        int edits;
        int oldestKept;
        int newestSlot;
        bool keyStaysOnAtTheEnd;
    };
    for (const Case c : {Case{1, 0, 1, false}, Case{9, 0, 9, false}, Case{10, 1, 0, true},
                         Case{19, 10, 9, true}}) {
        SCOPED_TRACE(c.edits);
        History h;
        for (int k = 1; k <= c.edits; ++k) h.edit(float(k));
        EXPECT_EQ(h.ring.UndoNewest, c.newestSlot);
        EXPECT_TRUE(h.undoOn());
        EXPECT_FALSE(h.redoOn());

        for (int k = c.edits - 1; k >= c.oldestKept; --k) {
            ASSERT_TRUE(Undo(h.ring, *h.s, h.tools)) << k;
            EXPECT_EQ(h.mark(), float(k));
            EXPECT_TRUE(h.redoOn());
        }
        EXPECT_EQ(h.undoOn(), c.keyStaysOnAtTheEnd);
        EXPECT_FALSE(Undo(h.ring, *h.s, h.tools));
        EXPECT_FALSE(h.undoOn());
        EXPECT_EQ(h.mark(), float(c.oldestKept)); // the last press changed nothing

        for (int k = c.oldestKept + 1; k <= c.edits; ++k) {
            ASSERT_TRUE(Redo(h.ring, *h.s, h.tools)) << k;
            EXPECT_EQ(h.mark(), float(k));
            EXPECT_TRUE(h.undoOn());
        }
        EXPECT_EQ(h.redoOn(), c.keyStaysOnAtTheEnd);
        EXPECT_FALSE(Redo(h.ring, *h.s, h.tools));
        EXPECT_FALSE(h.redoOn());
        EXPECT_EQ(h.mark(), float(c.edits));
    }
}

TEST(UndoHistory, AnEditAfterUndoCutsOffTheUndoneSteps) {
    History h;
    h.edit(1);
    h.edit(2);
    ASSERT_TRUE(Undo(h.ring, *h.s, h.tools));
    EXPECT_TRUE(h.redoOn());
    h.edit(3);
    EXPECT_EQ(h.ring.UndoNewest, 2);
    EXPECT_FALSE(h.redoOn());
    EXPECT_FALSE(Redo(h.ring, *h.s, h.tools));
    EXPECT_EQ(h.mark(), 3.0f);
    EXPECT_EQ(h.undoAll(), (std::vector<float>{1, 0}));
}

// In a full ring the slots past the new step hold undone states; undo must stop at the oldest
// state kept and never come back to one of them.
TEST(UndoHistory, UndoInAFullRingNeverReachesACutOffStep) {
    History h;
    for (int k = 1; k <= 15; ++k) h.edit(float(k));
    ASSERT_TRUE(Undo(h.ring, *h.s, h.tools));
    ASSERT_TRUE(Undo(h.ring, *h.s, h.tools));
    h.edit(100);
    EXPECT_EQ(h.undoAll(), countdown(13, 6));
    EXPECT_EQ(h.redoAll(), (std::vector<float>{7, 8, 9, 10, 11, 12, 13, 100}));
}

// Undo brings back the test, its results and the table shown. The curve on show, the axis steps
// the engineer fixed and the modified mark stay those of now: automatic steps follow the
// restored levels, and a test undone after a save differs from its file.
TEST(UndoHistory, UndoBringsBackTheTestAndItsTableButNotTheCurveOrFixedAxes) {
    for (const bool fixedAxes : {false, true}) {
        SCOPED_TRACE(fixedAxes ? "fixed axes" : "automatic axes");
        History h;
        h.edit(0.75f, {3, 5, 2});
        const RowTable table = h.s->test.RecordTable;
        const std::vector<LevelSummaryRow> levels = h.s->derived.LevelSummary;
        const int readings = h.s->test.ReadingCount, lsRows = h.s->test.LsRowCount;
        const float settlementStep = h.s->test.AxisStepSettlement;

        h.s->view.TableView = 3;
        h.s->view.CurveView = 2;
        for (int g = 0; g < 4; ++g) h.s->test.RecordTable[8].Values[Value::Gauge1 + g] = 40;
        h.recompute();
        ASSERT_NE(h.s->test.AxisStepSettlement, settlementStep);
        PushSnapshot(h.ring, *h.s, {10, 12, 4}, h.tools);
        if (fixedAxes) {
            h.s->test.ManualAxes = true;
            h.s->test.AxisStepLoad = 80;
            h.s->test.AxisStepSettlement = 3;
        }
        h.s->DataModified = false; // as a save leaves it

        const std::optional<GridPosition> grid = Undo(h.ring, *h.s, h.tools);
        ASSERT_TRUE(grid);
        EXPECT_EQ(*grid, (GridPosition{3, 5, 2}));
        EXPECT_EQ(h.s->test.RecordTable, table);
        EXPECT_EQ(h.s->test.ReadingCount, readings);
        EXPECT_EQ(h.s->test.LsRowCount, lsRows);
        ASSERT_EQ(h.s->derived.LevelSummary.size(), levels.size());
        for (std::size_t k = 0; k < levels.size(); ++k)
            EXPECT_EQ(h.s->derived.LevelSummary[k].CumulativeSettlement,
                      levels[k].CumulativeSettlement);
        EXPECT_EQ(h.s->view.TableView, 1);
        EXPECT_EQ(h.s->view.CurveView, 2);
        EXPECT_TRUE(h.s->DataModified);
        EXPECT_EQ(h.s->test.ManualAxes, fixedAxes);
        EXPECT_EQ(h.s->test.AxisStepSettlement, fixedAxes ? 3.0f : settlementStep);
        if (fixedAxes) {
            EXPECT_EQ(h.s->test.AxisStepLoad, 80.0f);
        }

        h.s->view.CurveView = 3;
        const std::optional<GridPosition> again = Redo(h.ring, *h.s, h.tools);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, (GridPosition{10, 12, 4}));
        EXPECT_EQ(h.s->view.TableView, 3);
        EXPECT_EQ(h.s->view.CurveView, 3);
        EXPECT_EQ(h.s->test.RecordTable[8].Values[Value::Gauge1], 40.0f);
        EXPECT_EQ(h.s->test.ManualAxes, fixedAxes);
        if (fixedAxes) {
            EXPECT_EQ(h.s->test.AxisStepSettlement, 3.0f);
        }
    }
}

// The standard and the gauges in use are read from the restored header, so the recomputed
// results are those of the restored test.
TEST(UndoHistory, RestoreBringsBackTheStandardAndEveryValueOfTheTest) {
    History h;
    const std::vector<LevelSummaryRow> levels = h.s->derived.LevelSummary;
    RowTable& t = h.s->test.RecordTable;
    setHeaderText(t, 69, Field::C, u"6");
    setHeaderText(t, 34, Field::A, u"0");
    h.s->test.StandardCode = 6;
    loadChannelFlags(*h.s);
    ASSERT_EQ(h.s->test.ChannelEnabled[3], 0);
    // What a change of the standard sets beside the header: the test type, the unit, the plate
    // area and the reading schedule go back with it, not only the rows.
    const std::array<int, 7> intervals = h.s->test.LoadReadIntervals;
    h.s->test.TestTypeCode = 0;
    h.s->test.LoadInKn = false;
    h.s->test.PlateArea = 0.5f;
    h.s->test.LoadReadIntervals[0] = intervals[0] + 10;
    h.recompute();
    PushSnapshot(h.ring, *h.s, {}, h.tools);

    ASSERT_TRUE(Undo(h.ring, *h.s, h.tools));
    EXPECT_EQ(h.s->test.StandardCode, 5);
    EXPECT_EQ(h.s->test.ChannelEnabled[3], 1);
    EXPECT_EQ(h.s->test.TestTypeCode, 1);
    EXPECT_TRUE(h.s->test.LoadInKn);
    EXPECT_EQ(h.s->test.PlateArea, 1.0f);
    EXPECT_EQ(h.s->test.LoadReadIntervals, intervals);
    ASSERT_EQ(h.s->derived.LevelSummary.size(), levels.size());
    EXPECT_EQ(h.s->derived.LevelSummary[1].CumulativeSettlement, levels[1].CumulativeSettlement);

    ASSERT_TRUE(Redo(h.ring, *h.s, h.tools));
    EXPECT_EQ(h.s->test.StandardCode, 6);
    EXPECT_EQ(h.s->test.ChannelEnabled[3], 0);
}

// With no readings the load-settlement rows are the test itself: they come back as stored and
// the level summary is built from them.
TEST(UndoHistory, StateWithoutReadingsKeepsItsLoadSettlementRows) {
    Session s;
    s.CurrentFilePath = QStringLiteral("/data/S2.vrt");
    validateSettings(s.options.SettingsTable);
    s.test.StandardCode = 5;
    setHeaderText(s.test.RecordTable, 69, Field::C, u"5");
    loadChannelFlags(s); // as an open leaves the header
    const float loads[] = {100, 100, 200, 200};
    const char* minutes[] = {"0", "30", "0", "30"};
    for (int k = 0; k < 4; ++k) {
        RecordRow& r = s.test.RecordTable[k];
        r.LsTime.setAscii(minutes[k]);
        r.Values[Value::LsLoad] = loads[k];
        r.Values[Value::LsDisplacement] = 1.0f + float(k);
    }
    s.test.LsRowCount = 4;
    CalcLevelSummary(s);
    UndoRing ring;
    ToolStates tools;
    ResetHistory(ring, s, {}, tools);
    const RowTable table = s.test.RecordTable;
    const std::vector<LevelSummaryRow> levels = s.derived.LevelSummary;
    ASSERT_GE(s.derived.LevelCount(), 1);

    s.test.RecordTable[1].Values[Value::LsDisplacement] = 8;
    CalcLevelSummary(s);
    const std::size_t last = levels.size() - 2; // the row after the last level stays empty
    ASSERT_NE(s.derived.LevelSummary[last].CumulativeSettlement, levels[last].CumulativeSettlement);
    PushSnapshot(ring, s, {}, tools);
    ASSERT_TRUE(Undo(ring, s, tools));
    EXPECT_EQ(s.test.RecordTable, table);
    EXPECT_EQ(s.test.LsRowCount, 4);
    ASSERT_EQ(s.derived.LevelSummary.size(), levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k)
        EXPECT_EQ(s.derived.LevelSummary[k].CumulativeSettlement, levels[k].CumulativeSettlement);
}

} // namespace
