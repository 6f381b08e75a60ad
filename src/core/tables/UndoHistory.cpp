// The undo and redo history of an ordinary or self-balanced test.
#include "core/tables/UndoHistory.h"

#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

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

void storeSnapshot(UndoSnapshot& slot, const SessionParts& s, const GridPosition& grid) {
    slot.ViewText = s.view.TableView;
    slot.TopRowText = grid.TopRow;
    slot.RowText = grid.Row;
    slot.ColText = grid.Col;
    slot.Test = s.test;
}

// The restored test and its results replace the open ones only when every step has run, so that
// a failing recompute never leaves rows of one step beside results of another.
GridPosition restoreSnapshot(UndoRing& ring, const UndoSnapshot& slot, Session& s) {
    ring.Spare = slot.Test;
    // The axes are the engineer's choice of how to look at the test, not a step of its editing:
    // fixed steps stay, automatic ones are worked out again for the restored levels.
    ring.Spare.ManualAxes = s.test.ManualAxes;
    ring.Spare.AxisStepLoad = s.test.AxisStepLoad;
    ring.Spare.AxisStepSettlement = s.test.AxisStepSettlement;
    ring.Spare.TimeAxisStep = s.test.TimeAxisStep;
    ring.Spare.RatioScaleSP = s.test.RatioScaleSP;
    ring.Spare.LoadLevelsSP = s.test.LoadLevelsSP;
    std::swap(s.test, ring.Spare);
    DerivedResults before = std::move(s.derived);
    try {
        recompute(s);
    } catch (...) {
        std::swap(s.test, ring.Spare);
        s.derived = std::move(before);
        throw;
    }
    // The curve on show stays the one chosen now.
    s.view.TableView = slot.ViewText;
    // The test shown may now differ from the file even if it was saved just before.
    s.DataModified = true;
    return {slot.TopRowText, slot.RowText, slot.ColText};
}

} // namespace

void PushSnapshot(UndoRing& ring, const SessionParts& s, const GridPosition& grid,
                  ToolStates& tools) {
    const int slot = nextSlot(ring.UndoIndex);
    // Writing over the oldest step of a full ring loses it.
    if (ring.UndoIndex >= 0 && slot == ring.UndoOldest) {
        ring.UndoOldest = nextSlot(slot);
        ring.UndoWrapped = true;
    }
    storeSnapshot(ring.Slots[static_cast<std::size_t>(slot)], s, grid);
    ring.UndoIndex = ring.UndoNewest = slot;
    tools.setEnabled(kBar, kUndo, true);
    tools.setEnabled(kBar, kRedo, false);
}

void ResetHistory(UndoRing& ring, const SessionParts& s, const GridPosition& grid,
                  ToolStates& tools) {
    ring.UndoIndex = -1;
    ring.UndoNewest = 0;
    ring.UndoOldest = 0;
    ring.UndoWrapped = false;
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
    const GridPosition grid = restoreSnapshot(ring, ring.Slots[static_cast<std::size_t>(slot)], s);
    ring.UndoIndex = slot;
    tools.setEnabled(kBar, kUndo, ring.UndoWrapped || slot != ring.UndoOldest);
    tools.setEnabled(kBar, kRedo, true);
    return grid;
}

std::optional<GridPosition> Redo(UndoRing& ring, Session& s, ToolStates& tools) {
    if (ring.UndoIndex < 0 || ring.UndoIndex == ring.UndoNewest) {
        tools.setEnabled(kBar, kRedo, false);
        return std::nullopt;
    }
    const int slot = nextSlot(ring.UndoIndex);
    const GridPosition grid = restoreSnapshot(ring, ring.Slots[static_cast<std::size_t>(slot)], s);
    ring.UndoIndex = slot;
    tools.setEnabled(kBar, kRedo, ring.UndoWrapped || slot != ring.UndoNewest);
    tools.setEnabled(kBar, kUndo, true);
    return grid;
}

} // namespace vrt
