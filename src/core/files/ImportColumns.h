// Which column of a workbook of readings holds what, told by the titles of its first row: the
// program's own record and raw-data sheets put columns of their own (intervals, averages,
// remarks, load channels, gauges 5# to 12#) among the readings, and a sheet typed by hand may
// leave some out, so no column is taken by its place.
#pragma once

#include "core/files/WorkbookReader.h"

#include <QString>
#include <array>
#include <variant>

namespace vrt {

// The sheet columns of the readings; -1 where the sheet has none.
struct ImportColumns {
    int load = -1;
    int oil = -1;
    int time = -1;
    std::array<int, 12> gauges{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // 1# to 12#
    bool loadInKpa = false; // titled "荷载(kPa)"
    // The first column titled as the mean ("平均(mm)"): not read, only held against the means the
    // import computes.
    int mean = -1;
};

// The columns by their titles: "荷载(kN)" or "荷载(kPa)" (or "荷载"), "油压", "时间", a gauge as
// "位移 1(mm)" or "1#" (1 to 12). The numbers, averages, intervals, remarks and load channels
// the program writes beside them are passed over, as is an untitled column holding nothing.
// A title of anything else, a reading's column titled twice, or a sheet without a load, a time
// or any gauge is refused, with the cell named ("第1行C列的“沉降”不是数据记录表的列标题"). A
// sheet with the titles of another of the program's tables, which hold no readings the record
// table takes (a horizontal test's sheets, the load-settlement table, the summary), is refused as
// that table ("…的“观测时间”是水平试验工作表的列标题：水平试验的工作表不能导入…").
std::variant<ImportColumns, QString> importColumnsOf(const Workbook& book);

// "第3行B列": a cell as the workbook's own program names it (row and column from 0).
QString workbookCellName(int row, int col);

} // namespace vrt
