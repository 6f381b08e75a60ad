// The four tables of a vertical test as they go into an Excel workbook: the grid of each, built
// by the same builders as the tables on screen, and the sheet made from it (one title row for
// every table, the sheet's name, the time column, the framed columns).
#pragma once

#include "core/export/XlsxWorkbook.h"

#include <QString>

namespace vrt {

struct SessionParts;
class GridModel;

// The table numbers of the export, as the export dialog offers them.
enum class ExcelTable { Record = 1, LoadSettlement = 2, Summary = 3, Raw = 4 };

// The table's grid under its two heading rows: the summary's six columns, the load-settlement
// table with its increments, the record table without the jack stroke, the raw data table. The
// test is only read.
void buildExcelGrid(const SessionParts& s, ExcelTable table, int screenWidthPx, GridModel& grid);

// The sheet of the table: the grid's first heading row with the gauge, displacement and
// duration titles written over it (the raw table: its one-row titles, gauges as the record's), the
// grid's data rows, the sheet name of the table, the clock time column of the record and raw
// tables, and every column of the grid framed.
ExcelSheet excelSheetOf(const SessionParts& s, ExcelTable table, const GridModel& grid);

// Both steps together; a family with sheets of its own (FamilyRecords::ownExcelSheet) makes them.
ExcelSheet buildExcelSheet(const SessionParts& s, ExcelTable table, int screenWidthPx);

// The sheet name ("数据记录表", "荷载沉降表", "汇总表", "原始数据表") and the name suggested for
// the workbook: the data file's name without its extension, "_" and the table's name.
QString excelSheetName(ExcelTable table);
QString excelDefaultName(const QString& dataFilePath, ExcelTable table);
// The same for the open test: a family with sheets of its own names them by its tables' captions
// ("数据表", "记录表", "汇总表"), the raw table as ordinary records do.
QString excelSheetName(const SessionParts& s, ExcelTable table);
QString excelDefaultName(const SessionParts& s, ExcelTable table);

} // namespace vrt
