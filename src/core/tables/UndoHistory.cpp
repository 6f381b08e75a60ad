// The undo and redo history of an ordinary or self-balanced test.
#include "core/tables/UndoHistory.h"

#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace vrt {

namespace {

const QString kBar = QStringLiteral("barStandard");
const QString kUndo = QStringLiteral("miEUndo");
const QString kRedo = QStringLiteral("miERedo");

static_assert(std::is_nothrow_swappable_v<UndoSnapshot>, "a step takes its slot by a swap");

int nextSlot(int slot) {
    return (slot + 1) % UndoRing::SlotCount;
}
int previousSlot(int slot) {
    return (slot + UndoRing::SlotCount - 1) % UndoRing::SlotCount;
}

// The axes are the engineer's choice of how to look at the test, not a step of its editing:
// a restore keeps them as they are now.
template <class Test> auto axesOf(Test& test) {
    return std::tie(test.ManualAxes, test.AxisStepLoad, test.AxisStepSettlement, test.TimeAxisStep,
                    test.RatioScaleSP, test.LoadLevelsSP);
}

void storeSnapshot(UndoSnapshot& step, const SessionParts& s, const GridPosition& grid) {
    step.ViewText = s.view.TableView;
    step.TopRowText = grid.TopRow;
    step.RowText = grid.Row;
    step.ColText = grid.Col;
    step.Test = s.test;
    step.Derived = s.derived;
    step.Inputs.takeFrom(s);
}

// The restored test and its results replace the open ones only when every step has run, so that
// a failing copy or recompute never leaves rows of one step beside results of another.
GridPosition restoreSnapshot(UndoRing& ring, const UndoSnapshot& step, Session& s) {
    StoredTest& test = ring.Spare.Test;
    test = step.Test;
    // With the axes and every other input as they were, the results kept are those a recompute
    // of the restored test gives. Otherwise fixed axis steps stay and automatic ones are worked
    // out again for the restored levels.
    const bool resultsHold = axesOf(step.Test) == axesOf(s.test) && step.Inputs.sameAs(s);
    axesOf(test) = axesOf(s.test);
    if (resultsHold) {
        ring.Spare.Derived = step.Derived;
        std::swap(s.test, test);
        std::swap(s.derived, ring.Spare.Derived);
    } else {
        std::swap(s.test, test);
        DerivedResults before = std::move(s.derived);
        try {
            recompute(s);
        } catch (...) {
            std::swap(s.test, test);
            s.derived = std::move(before);
            throw;
        }
    }
    // The curve on show stays the one chosen now.
    s.view.TableView = step.ViewText;
    // The test shown may now differ from the file even if it was saved just before.
    s.DataModified = true;
    return {step.TopRowText, step.RowText, step.ColText};
}

} // namespace

void PushSnapshot(UndoRing& ring, const SessionParts& s, const GridPosition& grid,
                  ToolStates& tools) {
    // Built aside and swapped into its slot, the step is written whole or not at all; the slot's
    // storage is kept for the next one.
    storeSnapshot(ring.Spare, s, grid);
    const int slot = nextSlot(ring.UndoIndex);
    // Writing over the oldest step of a full ring loses it.
    if (ring.UndoIndex >= 0 && slot == ring.UndoOldest) {
        ring.UndoOldest = nextSlot(slot);
        ring.UndoWrapped = true;
    }
    std::swap(ring.Slots[static_cast<std::size_t>(slot)], ring.Spare);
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
