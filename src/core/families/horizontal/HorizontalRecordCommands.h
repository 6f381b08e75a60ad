// Two commands on the record table of a horizontal test: inserting a load level after the
// current one, and rebuilding the table from the readings as the instrument transferred them.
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

// "恢复数据记录表": asks "确定要用原始数据恢复数据记录表吗?" and on Yes puts the raw readings back
// into the readings, decides again which gauges are in use and pairs the readings into rows of
// the record table by the reader of the file (readings the instrument flagged left out by the
// settings, each keeping its place in the alternation), with the load step and the axes of
// the file. The header texts stay as the test holds them. One undo step. A test without raw
// readings is left alone without a question.
CommandResult restoreHorizontalRecords(Session& s, Asker& asker);

} // namespace vrt
