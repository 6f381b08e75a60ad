// Deleting the data of the load level that holds the record grid's current row: the rows of the
// level go, and in time-edit modes 2 and 3 the later readings move back by the time it took.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
class Asker;
class GridModel;

// The grid rows a level delete removed: `count` rows from `first` (none when the engineer
// answered No or no level was found).
struct RemovedLevelRows {
    bool levelFound = true;
    int first = 0;
    int count = 0;
};

// Finds the level around `savedGridRow` in time column `timeCol`, asks "确定要删除本级数据吗?" in
// the level-delete form and on Yes removes the level's rows from the grid. When a level follows,
// the later readings move back (modes 2 and 3 of `timeEditMode`) by the minutes from the removed
// level's first reading to the next level's, modulo one day, so that the next level starts at the
// removed level's time. The heading rows are never read as a level or removed: with no level
// start at or above the row nothing is asked or removed.
RemovedLevelRows DeleteLevel(GridModel& grid, int savedGridRow, int timeCol, int timeEditMode,
                             Asker& asker);

// "删除本级": the level delete of the record view of an ordinary test, the current row's level
// removed from the grid and the test together. The level-start row of the first level asks its
// own question and moves no time. A removal is copied into the test, recomputed, marked
// modified and one undo step; No, or no level above the row, changes nothing.
CommandResult deleteLevelCommand(Session& s, GridModel& grid, Asker& asker);

} // namespace vrt
