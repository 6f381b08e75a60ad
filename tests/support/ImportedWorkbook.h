// A sheet the Excel export builds, written as a workbook as the export writes it and read back by
// the Excel import: why it was refused or what it said, or the imported test.
#pragma once

#include "core/export/ExcelExport.h"
#include "core/export/ExcelSheets.h"
#include "core/files/ExcelImport.h"
#include "core/files/WorkbookReader.h"
#include "core/model/Session.h"

#include <QTemporaryDir>

#include <memory>
#include <variant>

namespace vrt::testsupport {

inline std::variant<std::unique_ptr<Session>, QString> imported(const ExcelSheet& sheet) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    if (auto failed = writeExcelWorkbook(path, sheet)) return QStringLiteral("written: ") + *failed;
    const auto book = readWorkbook(path);
    if (const QString* failed = std::get_if<QString>(&book))
        return QStringLiteral("read: ") + *failed;
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    QString notice;
    if (auto refused = importWorkbook(*s, std::get<Workbook>(book), path, &notice)) return *refused;
    // The program's own workbook is sound: its means are those of its readings.
    if (!notice.isEmpty()) return QStringLiteral("notice: ") + notice;
    return s;
}

} // namespace vrt::testsupport
