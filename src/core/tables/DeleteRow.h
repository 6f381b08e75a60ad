// "删除当前行": the current row of the record view, or of the load-settlement view of a test
// without readings, removed; removing the first row of a level removes the level, after a
// question.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
class GridModel;
class Asker;

// Record view: a reading goes without a question; a level's first row asks
// "删除本行将要删除本级数据，确认要删除吗？" and on Yes takes its level's readings with it (a last
// row that starts a level goes alone). Load-settlement view: a level's first row asks
// "删除本行就要本级，确定要删除本级数据？" and on Yes removes the level; a row inside a level goes
// and the rest of the level is re-timed by the schedule. A removal is stored into the test as
// one undo step; No changes nothing. A family with a row delete of its own takes it here.
CommandResult deleteRowCommand(Session& s, GridModel& grid, Asker& asker);

// The row delete's question before a level start goes with its level's readings,
// "删除本行将要删除本级数据，确认要删除吗？" (Yes and No, No the default); true on Yes. The
// whole-row cut asks it too where it takes a level start whose readings it would leave.
bool confirmLevelRemoval(Asker& asker);

} // namespace vrt
