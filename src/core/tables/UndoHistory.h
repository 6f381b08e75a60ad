// The in-memory undo and redo history of an ordinary or self-balanced test: a ring of ten
// snapshots of the stored test and what is shown, and the states of the undo and redo keys.
#pragma once

#include "core/model/StoredTest.h"
#include "core/tables/GridPosition.h"

#include <array>
#include <optional>

namespace vrt {

struct Session;
struct SessionParts;
class ToolStates;

// One step of the history: the stored test, the table shown and the grid position. The derived
// results are not kept; a restore recomputes them from the test.
struct UndoSnapshot {
    int ViewText = 0; // TableView: 1 record, 2 load-settlement, 3 summary table
    int RowText = 0;
    int ColText = 0;
    int TopRowText = 0;
    StoredTest Test;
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
    // Where a restore builds the test it brings back; kept between restores so that a restore
    // reuses its storage instead of allocating a whole test each time.
    StoredTest Spare;
};

// Takes the state of `s` and the grid position into the next slot, which becomes the newest:
// steps undone before are gone. Called once at the end of each completed edit.
void PushSnapshot(UndoRing& ring, const SessionParts& s, const GridPosition& grid, ToolStates& tools);

// Forgets the history: the current state becomes the only step; both keys off.
void ResetHistory(UndoRing& ring, const SessionParts& s, const GridPosition& grid, ToolStates& tools);

// Step back or forward one slot and restore it into `s`: the stored test and the table shown,
// with the results recomputed from it. The curve chosen now and the axis steps the engineer
// fixed stay; the test counts as modified.
// Returns the grid position to show, or nothing when there is no step to take (then nothing
// changes). A restore that fails leaves `s`, the ring and the keys as they were.
std::optional<GridPosition> Undo(UndoRing& ring, Session& s, ToolStates& tools);
std::optional<GridPosition> Redo(UndoRing& ring, Session& s, ToolStates& tools);

} // namespace vrt
