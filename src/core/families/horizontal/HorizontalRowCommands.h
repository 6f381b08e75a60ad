// The row and displacement commands of a horizontal test's record table: a row inserted or
// deleted, the displacements reversed or corrected, each in the test's own rows and each one
// undo step.
#pragma once

namespace vrt {

struct CommandResult;
struct DisplacementCorrection;
struct Session;
class GridModel;

// "在本行之后插入一行": a copy of the test's row under the grid's current row is put below it,
// at full precision. Only the record table takes it; a full table (3000 rows) refuses with a
// message and changes nothing. The new row becomes current.
CommandResult insertHorizontalRow(Session& s, const GridModel& grid);
// "删除当前行": the test's row under the grid's current row goes, without a question. Only the
// record table takes it, with a data row current.
CommandResult deleteHorizontalRow(Session& s, const GridModel& grid);
// "位移反向": every gauge reading of every row changes sign, the gauges out of use as well,
// whatever table is shown; afterwards the record table is shown. A second run gives the
// readings back exactly. A grid without data rows, or a test with no reading to turn, changes
// nothing.
CommandResult reverseHorizontalDisplacements(Session& s, const GridModel& grid);
// "位移修正" on the record table: the gauge column `mouseColumn` of the grid (a column left of
// the gauges is refused with "不可修改当前列数据！") corrected over the rows of the correction's
// scope around the grid's current row. Each numeric cell becomes its value plus, or times, the
// correction's value, rounded to the standard's precision and shown with two decimals; "--" and
// empty cells stay. The changed cells go into the test, the other readings keep their full
// precision. No scope, or no cell that changes, leaves the test as it was and says so.
CommandResult correctHorizontalDisplacements(Session& s, GridModel& grid, int mouseColumn,
                                             const DisplacementCorrection& correction);

} // namespace vrt
