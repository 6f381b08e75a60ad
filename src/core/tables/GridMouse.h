// What a mouse press on the main grid decides: the column remembered for the displacement
// corrections, whole-row or free selection, the menu refresh, and which context menu opens
// with which of its row commands enabled. The window carries the decisions out.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>
#include <optional>
#include <utility>

namespace vrt {

struct SessionParts;
class ToolStates;

inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;

// The main window's state that mouse presses keep.
struct GridMouseState {
    int MouseColumn = 0;        // the grid column under the mouse at the last press
    bool RowSelectMode = false; // the record view selects whole rows after a row-number click
};

// The grid's selection, as first and last row and column.
struct GridSelection {
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
};

// Not a command's result: a press changes no test. It carries the grid's selection mode and
// popup menu, and the menus to set afresh in the command results' words.
struct MouseDownOutcome {
    bool wholeRows = false;        // the selection mode afterwards (false: free cells)
    bool selectionModeSet = false; // whether the mode was set at all
    Refreshes refresh;             // Refresh::Menus: the menus are set before any menu opens
    QString contextMenu; // the band to show as context menu: "mnuTable", "mnuEdit" or none
    std::optional<std::pair<int, int>> selectCell; // select this one cell before the menu opens
};

// A press of `button` over grid cell (row, col) of a grid of `rowCount` rows; a row or column
// outside the grid is -1. The grid takes the focus on every press. Sets the enabled state of
// "miTinsertOne" and "miTdeleteOne" of the band "mnuTable" when that menu opens.
MouseDownOutcome pressOnGrid(const SessionParts& s, GridMouseState& state, ToolStates& tools, int button,
                             int row, int col, int rowCount, GridSelection selection);

} // namespace vrt
