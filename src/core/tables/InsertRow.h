// "在本行之后插入一行": a reading inserted after the current row of the record view, filled with
// a plausible load, time and gauge readings made up from the rows around it.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
class GridModel;
class UniformSource;

// Inserts a reading after the grid's current row and stores it into the test as one undo step.
// The new row's load follows the level (the level's load after a level start; near the next
// level's step at the end of a level; between the neighbours' loads inside one), its time
// repeats the last interval (past midnight too), and each gauge that is on moves on from the
// current reading towards the next by a random part of the spread, up in a loading level and
// down in an unloading one; rock standards keep three decimals. Each number drawn comes from
// `random`, in the order load, gauges 1# to 4#. With the oil-pressure column the pressure
// follows the new load by the jack calibration. Unless the settings keep actual times, the
// level is then re-timed by the standard's schedule. A full table refuses with a message and
// changes nothing. The load-settlement view of a test without readings goes to
// insertLoadSettlementRow. A family with a row insert of its own takes it here.
CommandResult insertRowCommand(Session& s, GridModel& grid, UniformSource& random);

} // namespace vrt
