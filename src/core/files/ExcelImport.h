// Importing readings typed into an Excel workbook: the command that makes the first sheet of an
// .xls or .xlsx file a new, untitled test.
#pragma once

#include "core/app/CommandResult.h"
#include "core/files/WorkbookReader.h"

#include <QString>
#include <functional>
#include <optional>

namespace vrt {

struct Session;
class Asker;

// The file choice of the import; the filter is one entry "name|patterns".
inline const QString ExcelImportTitle = QStringLiteral("请选择EXCEL文件");
inline const QString ExcelImportFilter =
    QStringLiteral("MICROSOFT OFFICE EXCEL 文件(.xls)|*.xls;*.xlsx");

// The sheet of readings into `s` as a new test, when it fits: the sheet's first row holds the
// titles, which say where the load (kN, or kPa for a plate test), the oil pressure, the time
// and gauges 1# to 12# stand (`importColumnsOf`), and each row after it holds one reading. A
// gauge is in use when its column shows a reading; "--" is no reading (the first row of a
// level, no oil pressure) and is refused where a reading must be. The test starts from a
// cleared table with the default header items of an imported test; it is untitled, its
// document path is the workbook's with the extension of its layout (".vmk", or ".vrt" with oil
// pressure), and it is modified. A formula whose result the workbook does not hold is refused as
// such, wherever a reading is read. Returns why nothing was imported; `s` is then unchanged.
// `notice`, when given, gets what the engineer is to be told of an import that was made: the
// workbook's means that differ from those of its readings (importedMeansNotice), or nothing.
std::optional<QString> importWorkbook(Session& s, const Workbook& book, const QString& path,
                                      QString* notice = nullptr);

// The import command: a modified test is saved first when the user wants it ("文件没有保存！
// 保存否？": Cancel stops, Yes goes on only when `saveFirst` saved it, No goes on), then the
// workbook is chosen and imported. An imported workbook is a new test: its caption, header
// panel, record table and curve are shown and its undo history starts afresh, and the notice of
// the import, if any, is told. A workbook that cannot be read or does not fit changes nothing,
// and the message says why.
CommandResult importExcel(Session& s, Asker& asker, const std::function<bool()>& saveFirst);

} // namespace vrt
