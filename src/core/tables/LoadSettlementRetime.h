// Re-timing of one level of the load-settlement view after a row was inserted into it or removed
// from it: the elapsed minutes of the level's rows follow the reading schedule again.
#pragma once

#include "core/tables/Retime.h"

namespace vrt {

class GridModel;

// The level holding grid row `savedGridRow` (its first row reads "0" in the minutes column 2):
// every row below its first row gets the running sum of the schedule's intervals, as a whole
// number, up to the next level's first row or the end of the grid. Only column 2 of that level
// changes; the schedule, the standard and the maximum load come from `sheet` (its time column is
// not used). Returns false, changing nothing, when no level starts at or above the row.
bool FixAfterInsertRow(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

// The same re-timing after a row inside a level was removed; `savedGridRow` is the row that took
// its place.
bool FixAfterDeleteRow(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

} // namespace vrt
