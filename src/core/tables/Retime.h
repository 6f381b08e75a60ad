// Re-timing of the readings in the record grid after the first reading time of a level is edited
// or a reading is inserted: the level by its reading schedule, then the later readings or levels.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace vrt {

class GridModel;
struct SessionParts;

// What the re-timing reads besides the grid.
struct RetimeSheet {
    int timeCol = 2; // 3 when RecordLayout is 3 (and in a few layouts of a family's own), else 2
    int RecordLayout = 2;
    int StandardCode = 0;
    double MaxLoad = 0;
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};
    // -1 while an insert that gave a level its first reading "00:00" is being re-timed; every
    // other re-timing, a time edit's included, runs with 0.
    int InsertedRowIndex = 0;
};

// The sheet of the open test's record grid (time column by its records, layout and standard), with
// InsertedRowIndex 0: the flag belongs to the re-timing an insert starts (retimeAfterInsert), and
// a time edit never takes the inserted reading's time in place of the one typed.
RetimeSheet retimeSheetOf(const SessionParts& s);

// What a re-timing did.
struct RetimeOutcome {
    // No level starts at or above the row: nothing was re-timed, and the engineer is told.
    bool levelFound = true;
    // RetimeByStandard: the first reading of the last later level re-timed, else the row given.
    int savedGridRow = 0;
    // RetimeShift: the minutes the level's last reading moved, 0 to 1439 (a move to an earlier
    // clock time counts as that move plus 1440). 0 after an insert.
    int shift = 0;
};

// The message for a re-timing that found no level start.
QString noLevelStartMessage();

// Re-times the readings of the level holding grid row `savedGridRow` by the reading schedule,
// from the level's first reading. Later levels keep their times.
RetimeOutcome RetimeLevel(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

// As RetimeLevel, then moves every later reading by as many minutes as the level's last reading
// moved (forwards on the 24-hour clock). After an insert of a level's first reading
// (InsertedRowIndex -1) the level starts from the nearest earlier reading and nothing else moves.
RetimeOutcome RetimeFollowing(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

// As RetimeFollowing for the level, then re-times every later level by the schedule
// (retimeLaterLevel), each from its own first reading moved by the shift of the level's last
// reading. `savedGridRow` is the edited row: the first reading of its level, or a row just made a
// level start by typing "--:--".
RetimeOutcome RetimeByStandard(GridModel& grid, int savedGridRow, const RetimeSheet& sheet);

// Re-times the later level whose first reading is `firstReadingRow` by the schedule, from that
// reading's time plus `retimeShift` minutes.
void retimeLaterLevel(GridModel& grid, int firstReadingRow, int retimeShift,
                      const RetimeSheet& sheet);

// The re-timing a reading inserted below `savedGridRow` starts (RetimeFollowing):
// `insertedFirstReading` says that the insert gave a level that had no reading its first one,
// timed "00:00"; that reading then takes the time of the nearest earlier reading and nothing
// else moves.
RetimeOutcome retimeAfterInsert(GridModel& grid, int savedGridRow, RetimeSheet sheet,
                                bool insertedFirstReading);

// The time column of the grid, row by row, to tell afterwards what a re-timing moved.
QStringList timeColumnOf(const GridModel& grid, int timeCol);

// The status-bar note on the readings a re-timing after an insert moved, so that the engineer sees
// the change before saving: "本级及以后的 N 条记录时间已后移 30 分钟", the minutes as they moved
// ("5 至 30" where they differ; "前移" for readings put earlier; both counted apart where some
// moved each way). `before` is the time column before the re-timing, row for row with the grid;
// the reading at `newRow` was just made and is not counted. Empty when nothing moved.
QString movedTimesNote(const QStringList& before, const GridModel& grid, int timeCol, int newRow);

} // namespace vrt
