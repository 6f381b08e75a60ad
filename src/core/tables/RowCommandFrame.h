// The frame the row and level commands of the record and load-settlement views share: their
// guards, the way by data kind and table shown, and the one end that stores the edited grid.
#pragma once

#include "core/app/CommandResult.h"
#include "core/model/StoredTest.h"

#include <optional>

namespace vrt {

struct Session;
struct SessionParts;
class GridModel;
class UniformSource;

enum class RowView { Record, LoadSettlement };

// Where a row command goes on after its guards, or the result that ends it.
struct RowCommandStart {
    // Set: the command ends here with this result; nothing has changed.
    std::optional<CommandResult> end;
    RowView view = RowView::Record;
    // The grid's first visible row, current row and column when the command started.
    GridPosition saved;
    int timeCol = 2; // of the record view: 3 with the oil-pressure column
};

// The guards and the way of a row or level command of ordinary records. The grid needs a data
// row, and the current row must be one. Records of a family's own (horizontal, self-balanced)
// take these commands through the family's hooks and end here quietly. The summary table has
// no such command, and the load-settlement table takes one only while the test has no readings
// (it is worked out from them otherwise): both end quietly, as the disabled tools say.
RowCommandStart startRowCommand(const SessionParts& s, const GridModel& grid);

// The one end of every row and level command that changed the grid: the grid is copied into the
// test (the readings from the record view, the load-settlement rows from that view), everything
// derived is worked out again, the test is marked modified and the command is one undo step,
// with the grid at `position`. `before` is the test as it stood before the command moved any of
// its rows: a copy the test cannot take puts it back, changes nothing and says why.
CommandResult finishRowCommand(Session& s, const GridModel& grid, RowView view, StoredTest before,
                               GridPosition position);

// Column 0 of every data row from `from` down reads the row's number (grid row r shows r - 1).
void renumberRows(GridModel& grid, int from);

// The readings a table holds at most: its last row keeps the end mark.
int readingCapacity();

} // namespace vrt
