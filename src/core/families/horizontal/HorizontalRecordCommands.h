// Commands on the record table of a horizontal test: inserting a load level after the current
// one.
#pragma once

namespace vrt {

class Asker;
class GridModel;
struct CommandResult;
struct Session;

// "在本级之后插入一级" while the record table is shown: asks "要在本级之后插入一级吗？" and on Yes
// puts a copy of the level around the grid's current row after it, its load raised by half a
// load step (never below 0), every time 36 minutes later and, with the oil-pressure column, the
// oil pressure worked out from the new load; the rows of a following level move on by 36
// minutes. One undo step. A table without room for the copy is refused before the question.
CommandResult insertHorizontalLevel(Session& s, GridModel& grid, Asker& asker);

} // namespace vrt
