// Storing edited rows of the record grid of an ordinary test back into its record table:
// the column map of the open test, the reading fields of a row, and the moves that cutting and
// inserting rows make in the table.
#pragma once

#include "tables/RecordTableColumns.h"

#include <QString>
#include <QStringList>

namespace vrt {

struct Session;
class RowTable;

namespace recordtable {

// The columns the record grid of the open test shows.
RecordColumns recordColumnsOf(const Session& s);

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

} // namespace recordtable
} // namespace vrt
