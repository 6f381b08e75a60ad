// The printed data record table and raw-data table: one page (or the whole table) on the report
// document, the preview's paged sections and the export's whole-table steps. Printing reads the
// session and the settings and changes neither.
#pragma once

#include "core/report/ExportComposition.h"
#include "core/report/RecordRows.h"

namespace vrt {

enum class RecordTitle { Record, RawData };

// The table pages: heading block, rows [firstRow, firstRow + rowCount) of `rows` under the two
// heading rows, signature block and the closing box that ends the page. Format one numbers
// each line; format two merges the level load over the lines of its level.
void PrintRecordTable(ReportDocument& doc, const SessionParts& s, int firstRow, int rowCount,
                      const PrintRows& rows, RecordTitle title, bool composingExport = false);
void PrintRecordTableOil(ReportDocument& doc, const SessionParts& s, int firstRow, int rowCount,
                         const PrintRows& rows, RecordTitle title, bool composingExport = false);
void printRecordTableFormatTwo(ReportDocument& doc, const SessionParts& s, int firstRow,
                               int rowCount, const PrintRows& rows, RecordTitle title,
                               bool composingExport = false);

// A whole table in one call, continued over as many pages as it needs, in the format its export
// step names: the data record table of an ordinary test in format one without the oil-pressure
// column (RecordTable), with it (RecordTableOil) or in format two (RecordTable2), the raw-data
// table in format one, with that column when the test's records carry one, as the printed table
// has it (RawDataTable), or two (RawDataTable2). Any other
// step prints nothing.
void PrintWholeTable(ReportDocument& doc, const SessionParts& s, ExportStep step,
                     bool composingExport = true);

// The preview's section of settings record `record`: 0 the data record table of an ordinary
// test, 8 the raw-data table, paged by recordPageSize and numbered as table pages. False, and
// nothing printed, for any other section or test.
bool composeRecordSection(ReportDocument& doc, const SessionParts& s, int record,
                          PageNumbering& numbering);

// The export's printer of the record and raw-data table steps, and of the table steps a family
// prints in its own way (FamilyReport::printOwnExportTable); none for any other step.
ExportStepPrinter recordExportPrinter(const SessionParts& s, ExportStep step);

} // namespace vrt
