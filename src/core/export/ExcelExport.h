// The Excel export of the open test: the choices the export dialog offers, and the export of
// one table from the save dialog to the closing message. The test is only read.
#pragma once

#include "core/export/ExcelSheets.h"

#include <QString>

namespace vrt {

struct SessionParts;
class Asker;

// The four options of the dialog (summary, record, load-settlement, raw table), their captions
// and which of them may be chosen.
struct ExcelExportChoices {
    QString summary, record, loadSettlement, raw;
    bool loadSettlementEnabled = true;
    bool rawEnabled = false; // only a test that holds raw readings has a raw table
};
ExcelExportChoices excelExportChoices(const SessionParts& s);

// The save dialog's filter, and its title, which names the table the workbook takes
// ("汇总表导出为Excel工作簿").
inline const QString ExcelWorkbookFilter =
    QStringLiteral("Excel工作簿(*.xlsx)|*.xlsx|All files(*.*)|*.*");
QString excelSaveTitle(ExcelTable table);
QString excelSaveTitle(const SessionParts& s, ExcelTable table);

// Whether the export writes `table` of the open test, as the export command decides it for the
// window and the inspection tool alike: not without a test, not for a family without an Excel
// export (the family table says so), not the raw table of a test without raw readings.
enum class ExcelRefusal { None, NoTest, NoExportForFamily, NoRawReadings };
ExcelRefusal excelExportRefusal(const SessionParts& s, ExcelTable table);

// How one export ended; every way but Written and Cancelled was told to the engineer.
enum class ExcelExportEnd { Written, Cancelled, NotReplaced, Locked, Failed, NotAvailable };

// Asks for the workbook's name (".xlsx" is added when the name lacks it), asks before replacing
// a file and refuses one that cannot be written, builds the table and writes it safely; tells
// "Excel文件导出结束" with the file's name only when the workbook was written, and the reason when it was not.
ExcelExportEnd exportExcelTable(const SessionParts& s, Asker& asker, ExcelTable table,
                                int screenWidthPx);

// Whether the file at `path` may be replaced: true for an empty path and for a path with no
// file; for an existing file, whether it opens for reading and writing.
bool canWriteFile(const QString& path);

} // namespace vrt
