// The self-balanced record grid back into the test's records, for the cell edits, the
// correction and the row and level commands of the record table.
#pragma once

namespace vrt {

class GridModel;
struct Session;

// Copies the record grid, laid out as the test's table layout says, into the record rows: grid
// row g is record row g - 2. Of each row it takes the load, the oil pressure (where the layout
// shows it) and gauges 1# to 8# from the cells the engineer edited (or the edit worked out), as
// numbers; a cell holding "--" or no number, and every cell shown from the test, leave the
// stored value as it is, so the readings shown rounded keep their full precision. The time is
// taken from every row, as the text stands (it is shown as stored, so only a changed time is
// written). The averages, the raw readings, the status, the load-settlement fields and the
// header items are never touched. The reading count and the end mark follow the grid's rows;
// rows past the last the table can end (3300 readings) store nothing.
void storeSelfBalancedGrid(Session& s, const GridModel& grid);

} // namespace vrt
