// Storing edited rows of the record grid of an ordinary test back into its record table:
// the column map of the open test, the reading fields of a row, and the moves that cutting and
// inserting rows make in the table.
#pragma once

#include "core/tables/RecordTableColumns.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vrt {

struct Session;
struct SessionParts;
class RowTable;
class GridModel;

// The record view in the grid back into the test: grid row r is table row r - 2, so commands
// that insert or remove grid rows move the table's rows with them. Only cells the engineer
// edited are read as numbers; every other cell shows a value of the test, perhaps rounded,
// and leaves it as it is. Times are taken from edited cells as they stand. The reading count
// and the end mark follow the grid's rows; a grid longer than the table is refused whole.
// Returns why nothing was stored, or nothing when the copy was made.
std::optional<QString> storeRecordGrid(Session& s, const GridModel& grid);

// The load-settlement view in the grid back into the load-settlement rows: load, elapsed
// minutes and displacement of every row, the row count and the end mark. Every edited cell is
// checked first; a cell that is no number, or more rows than the table holds, stores nothing
// and says why.
std::optional<QString> storeLoadSettlementGrid(Session& s, const GridModel& grid);

namespace recordtable {

// The columns the record grid of the open test shows.
RecordColumns recordColumnsOf(const SessionParts& s);

// What a load the record grid shows is multiplied by to give the stored load: the plate area
// where the test's instrument forces are shown as pressures, else 1.
double shownLoadScale(const SessionParts& s);

// Writes the texts of a grid row's data columns (field 0 is column 1) into table row `row`.
// Only the fields the grid edits change: load, oil pressure, time, gauges and jack stroke; a
// field holding "--" or no number leaves the stored value as it was. The average is derived
// and never stored.
void storeRowTexts(Session& s, const RecordColumns& cols, int row, const QStringList& fields);

// Removes `count` readings at `first`: the readings below move up and the rows they leave are
// marked as past the end. The reading count becomes `readings` - `count`.
void removeReadings(Session& s, int first, int count, int readings);

// Opens `count` blank readings at `first`: the readings from there on move down. The caller has
// made sure they fit. The reading count becomes `readings` + `count`.
void openReadings(Session& s, int first, int count, int readings);

// The same for the load-settlement rows of a test without readings (minutes, load and
// displacement), of which the table holds `rows`: rows below `first` move up or down whole, so
// they keep the values the test holds rather than the grid's rounded texts, and the rows they
// leave at the end are empty. The caller stores the grid afterwards, which sets the count and
// the end mark.
void removeLsRows(Session& s, int first, int count, int rows);
void openLsRows(Session& s, int first, int count, int rows);

} // namespace recordtable
} // namespace vrt
