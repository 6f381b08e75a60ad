// Re-timing of the readings in the record grid after the first reading time of a level is edited
// or a reading is inserted: the level by its reading schedule, then the later readings or levels.
#pragma once

#include <array>

namespace vrt {

class GridModel;
struct Session;

// What the re-timing reads besides the grid.
struct RetimeSheet {
    int timeCol = 2; // 3 when RecordLayout is 3 (and in the self-balanced own layout), else 2
    int RecordLayout = 2;
    int StandardCode = 0;
    double MaxLoad = 0;
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};
    // -1 while an insert that gave a level its first reading "00:00" is being re-timed; every
    // other re-timing, a time edit's included, runs with 0.
    int InsertedRowIndex = 0;
};

// The sheet of the open test's record grid (time column by data kind, layout and standard), with
// InsertedRowIndex 0; an insert command sets that field for its own call only.
RetimeSheet retimeSheetOf(const Session& s);

// Re-times the readings of the level holding grid row `savedGridRow` by the reading schedule,
// from the level's first reading. Later levels keep their times.
void RetimeLevel(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

// As RetimeLevel, then moves every later reading by as many minutes as the level's last reading
// moved (forwards on the 24-hour clock). After an insert of a level's first reading
// (InsertedRowIndex -1) the level starts from the nearest earlier reading and nothing else moves.
void RetimeFollowing(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

// As RetimeFollowing for the level, then re-times every later level by the schedule, each from
// its first reading moved by the shift of the level's last reading. Returns the row the grid's
// current row should be left at: the first reading of the last level re-timed (`savedGridRow`
// when no later level was re-timed).
int RetimeByStandard(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

} // namespace vrt
