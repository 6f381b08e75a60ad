// Inserting a row or a whole level into the load-settlement view of a test without readings.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
class Asker;
class GridModel;

// "在本行之后插入一行" in the load-settlement view: a row after the current row with its load, a
// displacement of zero and a time from the reading schedule, the level re-timed. The rows below
// move down with the values the test holds for them; the change is one undo step. A table that
// has no room for another row refuses with a message and nothing changes.
CommandResult insertLoadSettlementRow(Session& s, GridModel& grid);

// "在本级之后插入一级" in the load-settlement view: after asking, a level after the current one
// with the next load of the loading (load + LoadStep) or unloading (load - 2 x LoadStep, not
// below 0) sequence, as many rows as the current level, schedule times and zero displacements.
// The rows below move down; the change is one undo step. No, or a table with no room for the
// level (checked before the question), changes nothing.
CommandResult insertLoadSettlementLevel(Session& s, GridModel& grid, Asker& asker);

} // namespace vrt
