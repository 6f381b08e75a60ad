// The in-memory undo and redo history of an ordinary or self-balanced test: a ring of ten
// snapshots of the stored test, its results and what is shown, and the states of the undo and
// redo keys.
#pragma once

#include "core/model/DerivedResults.h"
#include "core/model/RecomputeInputs.h"
#include "core/model/StoredTest.h"
#include "core/tables/GridPosition.h"

#include <array>
#include <optional>

namespace vrt {

struct Session;
struct SessionParts;
class ToolStates;

// One step of the history: the stored test, the results the recompute left for it and what else
// they were computed from, the table shown and the grid position.
struct UndoSnapshot {
    int ViewText = 0; // TableView: 1 record, 2 load-settlement, 3 summary table
    int RowText = 0;
    int ColText = 0;
    int TopRowText = 0;
    StoredTest Test;
    DerivedResults Derived;
    RecomputeInputs Inputs;
};

// Ten slots used in turn. The usable history runs from UndoOldest forward to UndoNewest,
// counting slot 0 after slot 9; UndoIndex is the slot of the state shown now.
struct UndoRing {
    static constexpr int SlotCount = 10;
    std::array<UndoSnapshot, SlotCount> Slots;
    int UndoIndex = -1; // -1 only before the first ResetHistory
    int UndoNewest = 0;
    int UndoOldest = 0;
    // A step has been written over since the last reset: the keys then stay on at the ends of
    // the history and go off, restoring nothing, on the next press.
    bool UndoWrapped = false;
    // Where a step is built before it takes its slot, and a restored state before it takes the
    // session's place: a copy made whole or not at all, in storage kept from one to the next, so
    // that neither allocates a whole test each time.
    UndoSnapshot Spare;
};

// Takes the state of `s` and the grid position into the next slot, which becomes the newest:
// steps undone before are gone. Called once at the end of each completed edit, after its
// recompute: the results are kept as those of the test.
void PushSnapshot(UndoRing& ring, const SessionParts& s, const GridPosition& grid, ToolStates& tools);

// Forgets the history: the current state becomes the only step; both keys off.
void ResetHistory(UndoRing& ring, const SessionParts& s, const GridPosition& grid, ToolStates& tools);

// Step back or forward one slot and restore it into `s`: the stored test, its results and the
// table shown. The curve chosen now and the axis steps the engineer fixed stay; the test counts
// as modified. The results kept with the step are taken as they are when the axes and the other
// inputs of the recompute are those they were computed with; otherwise they are recomputed.
// Returns the grid position to show, or nothing when there is no step to take (then nothing
// changes). A restore that fails leaves `s`, the ring and the keys as they were.
std::optional<GridPosition> Undo(UndoRing& ring, Session& s, ToolStates& tools);
std::optional<GridPosition> Redo(UndoRing& ring, Session& s, ToolStates& tools);

} // namespace vrt
