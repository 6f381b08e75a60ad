// Deleting the level of the current row from the load-settlement view of a test without
// readings.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
class Asker;
class GridModel;

// "删除本级" in the load-settlement view: after "将要删除本级数据，确认要删除？" the rows from the
// level's first row (minutes "0", at or above the current row; the first data row when none
// reads "0") to the row before the next level go. The rows below move up with the values the
// test holds for them, keeping their minutes; the change is one undo step. No changes nothing.
CommandResult deleteLoadSettlementLevel(Session& s, GridModel& grid, Asker& asker);

} // namespace vrt
