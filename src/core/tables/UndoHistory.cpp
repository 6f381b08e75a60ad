// The undo and redo history of an ordinary or self-balanced test.
#include "UndoHistory.h"

#include "base/VbNumber.h"
#include "model/AxisSteps.h"
#include "model/Header.h"
#include "model/LevelSummary.h"
#include "model/LevelWalk.h"
#include "model/Schedule.h"
#include "model/Session.h"
#include "platform/ToolStates.h"

namespace vrt {

namespace {

const QString kBar = QStringLiteral("barStandard");
const QString kUndo = QStringLiteral("miEUndo");
const QString kRedo = QStringLiteral("miERedo");

int nextSlot(int slot) {
    return (slot + 1) % UndoRing::SlotCount;
}
int previousSlot(int slot) {
    return (slot + UndoRing::SlotCount - 1) % UndoRing::SlotCount;
}

void storeSnapshot(UndoSnapshot& slot, const Session& s, const GridPosition& grid) {
    slot.ViewText = s.TableView;
    slot.CurveView = s.CurveView;
    slot.TopRowText = grid.TopRow;
    slot.RowText = grid.Row;
    slot.ColText = grid.Col;
    slot.AxisStepLoad = s.AxisStepLoad;
    slot.AxisStepSettlement = s.AxisStepSettlement;
    slot.TimeAxisStep = s.TimeAxisStep;
    slot.ManualAxes = s.ManualAxes;
    slot.TableCopy = s.RecordTable;
    slot.FirstCount = s.ReadingCount;
    slot.SecondCount = s.LsRowCount;
}

// Builds the restored state on a copy and swaps it in only when every step has run, so that a
// failing recompute never leaves rows of one step beside results of another.
GridPosition restoreSnapshot(const UndoSnapshot& slot, Session& s) {
    Session next = s;
    next.RecordTable = slot.TableCopy;
    next.ReadingCount = slot.FirstCount;
    next.LsRowCount = slot.SecondCount;
    next.TableView = slot.ViewText;
    next.CurveView = slot.CurveView;
    next.AxisStepLoad = slot.AxisStepLoad;
    next.AxisStepSettlement = slot.AxisStepSettlement;
    next.TimeAxisStep = slot.TimeAxisStep;
    next.ManualAxes = slot.ManualAxes;

    // The header may come back from before an edit of the standard or of the gauges in use:
    // the values read from it must follow it, or the recompute would mix two tests.
    const std::optional<double> code = headerNumber(next.RecordTable, 69, Field::C);
    next.StandardCode = code ? toInt32(*code).value_or(0) : 0;
    if (next.StandardCode != s.StandardCode) timeset(next);
    loadChannelFlags(next);

    if (!next.RecordTable[0].Time.is(ReadingEndMark)) soutoqs(next);
    CalcLevelSummary(next);
    genXY(next);
    // The test shown may now differ from the file even if it was saved just before.
    next.DataModified = true;

    s = std::move(next);
    return {slot.TopRowText, slot.RowText, slot.ColText};
}

} // namespace

void PushSnapshot(UndoRing& ring, const Session& s, const GridPosition& grid, ToolStates& tools) {
    const int slot = nextSlot(ring.UndoIndex);
    // Writing over the oldest step of a full ring loses it.
    if (ring.UndoIndex >= 0 && slot == ring.UndoOldest) ring.UndoOldest = nextSlot(slot);
    storeSnapshot(ring.Slots[static_cast<std::size_t>(slot)], s, grid);
    ring.UndoIndex = ring.UndoNewest = slot;
    tools.setEnabled(kBar, kUndo, true);
    tools.setEnabled(kBar, kRedo, false);
}

void ResetHistory(UndoRing& ring, const Session& s, const GridPosition& grid, ToolStates& tools) {
    ring.UndoIndex = -1;
    ring.UndoNewest = 0;
    ring.UndoOldest = 0;
    PushSnapshot(ring, s, grid, tools);
    tools.setEnabled(kBar, kUndo, false);
    tools.setEnabled(kBar, kRedo, false);
}

std::optional<GridPosition> Undo(UndoRing& ring, Session& s, ToolStates& tools) {
    if (ring.UndoIndex < 0 || ring.UndoIndex == ring.UndoOldest) {
        tools.setEnabled(kBar, kUndo, false);
        return std::nullopt;
    }
    const int slot = previousSlot(ring.UndoIndex);
    const GridPosition grid = restoreSnapshot(ring.Slots[static_cast<std::size_t>(slot)], s);
    ring.UndoIndex = slot;
    tools.setEnabled(kBar, kUndo, slot != ring.UndoOldest);
    tools.setEnabled(kBar, kRedo, true);
    return grid;
}

std::optional<GridPosition> Redo(UndoRing& ring, Session& s, ToolStates& tools) {
    if (ring.UndoIndex < 0 || ring.UndoIndex == ring.UndoNewest) {
        tools.setEnabled(kBar, kRedo, false);
        return std::nullopt;
    }
    const int slot = nextSlot(ring.UndoIndex);
    const GridPosition grid = restoreSnapshot(ring.Slots[static_cast<std::size_t>(slot)], s);
    ring.UndoIndex = slot;
    tools.setEnabled(kBar, kRedo, slot != ring.UndoNewest);
    tools.setEnabled(kBar, kUndo, true);
    return grid;
}

} // namespace vrt
