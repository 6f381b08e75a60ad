// The rows of a self-balanced test's record table as its row and level commands see them: the
// reading under the grid's current row, the load level around a reading, and the moves that
// open or close rows in the test itself, whole readings with their raw readings and status.
#pragma once

#include "core/app/CommandResult.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/model/RecordTable.h"

#include <optional>

namespace vrt {

class GridModel;
struct Session;
struct SessionParts;
struct StoredTest;

namespace selfbalancedrows {

constexpr int HeadingRows = 2; // grid row r shows the reading in row r - 2
constexpr int RecordView = 1;
// The readings a table holds at most: its last row keeps the end mark.
constexpr int ReadingCapacity = RowTable::RowCount - 1;

// The reading starts a load level ("--:--" for its time).
bool startsLevel(const StoredTest& test, int row);
// The reading's time is a clock time: a level start, an empty time or one without a colon has
// none, and moving it would invent a reading's time.
bool holdsClockTime(const StoredTest& test, int row);
// The clock time of a reading moved on by `minutes` (either way) on the 24-hour clock.
void moveTime(StoredTest& test, int row, int minutes);

// The reading under the grid's current row while the record table of the test is shown (one
// grid row per reading); none on a heading row, past the readings or with another table.
std::optional<int> currentReading(const SessionParts& s, const GridModel& grid);

// The load level holding reading `row`: from its level start at or above the row (the first
// reading when none lies above) up to the next level start below the row, or to the end.
struct LevelRows {
    int first = 0;
    int end = 0; // one past the level's last row
};
LevelRows levelAround(const StoredTest& test, int row);

// Opens `count` rows at `at`: the rows from there on move down whole (reading, raw reading and
// status), the header items and the load-settlement rows staying in their rows; the opened rows
// keep what they held until the caller fills them. Both end marks and counts follow. The
// caller has made sure the readings fit.
void openRows(StoredTest& test, int at, int count);
// Fills row `to` with the reading, raw reading and status of row `from`.
void copyReading(StoredTest& test, int from, int to);
// Removes `count` rows at `first`: the rows below move up whole, the end marks and counts with
// them; the rows left at the bottom are past the end.
void removeRows(StoredTest& test, int first, int count);

// The shared end of a command that changed the test's rows: everything derived worked out
// again, the test modified, one undo step, the record table shown with the grid at `at` (its
// rows kept within the readings).
CommandResult rowsChanged(Session& s, GridPosition at);

} // namespace selfbalancedrows
} // namespace vrt
