// What an accepted edit of the main grid does in an ordinary test: the edited cell and the cells
// of its row that follow from it, the copy into the test and the recompute of levels and axes.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
struct SessionParts;
class Asker;
class GridModel;

// True when the grid of the open test is edited here: the record and load-settlement views of
// ordinary tests. Self-balanced and horizontal tests are edited by their own families.
bool gridEditingBuilt(const SessionParts& s);
// True when the cells of the grid on show can be typed into: the tables above, and the record
// table of a family that edits it itself.
bool cellEditingBuilt(const SessionParts& s);

// After the grid took the text of cell (row, col), set with GridModel::setEditedText. When the
// test took the edit: it changed, the curve shown follows and one undo step is taken. When the
// grid could not be stored, the table is shown again from the test. The message says what the
// engineer should know, e.g. a value that could not be worked out. An edit of a level start that
// would change the levels (a time that makes it a reading, a load its readings do not carry)
// asks `asker` first; No stores nothing and shows the table again.
CommandResult afterCellEdit(Session& s, GridModel& grid, int row, int col, Asker& asker);

// The increment columns of the load-settlement view ("本次", "本级") from the displacements it
// shows, then the levels and axes of the test. Returns true when it recomputed, so the window
// redraws the curve shown; outside the load-settlement view it does nothing.
bool refreshLoadSettlementIncrements(Session& s, GridModel& grid);

} // namespace vrt
