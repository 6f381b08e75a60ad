// The export of one table as an .xlsx workbook, with the questions and messages around it.
#include "core/export/ExcelExport.h"

#include "core/family/Family.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/Asker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vrt {

namespace {

const QString Hint = QStringLiteral("提示！");

// The ending is added, never swapped: "a.xls" becomes "a.xls.xlsx", while "A.XLSX" stays as typed
// because case is ignored.
QString withExtension(QString path) {
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    return path;
}

} // namespace

ExcelExportChoices excelExportChoices(const SessionParts& s) {
    ExcelExportChoices c;
    const FamilyRecords& records = familyOf(s.test).records;
    c.raw = QStringLiteral("原始数据表");
    // No length is passed, so each caption of the family table must end with a zero character.
    c.summary = QString::fromUtf16(records.summaryCaption);
    c.record = QString::fromUtf16(records.recordCaption);
    c.loadSettlement = QString::fromUtf16(records.loadSettlementCaption);
    c.loadSettlementEnabled = records.loadSettlementTable;
    // Only the first entry is looked at: an end mark already there means the test holds no raw
    // readings.
    c.rawEnabled = !s.test.RecordTable[0].RawTime.is(ReadingEndMark);
    return c;
}

bool canWriteFile(const QString& path) {
    if (path.isEmpty()) return true;
    const QFileInfo info(path);
    // A folder also gives true here, so a caller must rule folders out itself, as exportExcelTable
    // does.
    if (!info.exists() || !info.isFile()) return true;
    QFile file(path);
    // ReadWrite keeps the contents, and ExistingOnly keeps the probe from creating a file that
    // vanished since the check above.
    const bool ok = file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
    file.close();
    return ok;
}

QString excelSaveTitle(ExcelTable table) {
    return excelSheetName(table) + QStringLiteral("导出为Excel工作簿");
}

QString excelSaveTitle(const SessionParts& s, ExcelTable table) {
    return excelSheetName(s, table) + QStringLiteral("导出为Excel工作簿");
}

// The first reason that applies is returned. The open test comes first because the later checks
// read its family and its records.
ExcelRefusal excelExportRefusal(const SessionParts& s, ExcelTable table) {
    if (!s.isOpen()) return ExcelRefusal::NoTest;
    if (!familyOf(s.test).records.excelExport) return ExcelRefusal::NoExportForFamily;
    if (table == ExcelTable::Raw && !excelExportChoices(s).rawEnabled)
        return ExcelRefusal::NoRawReadings;
    return ExcelRefusal::None;
}

ExcelExportEnd exportExcelTable(const SessionParts& s, Asker& asker, ExcelTable table,
                                int screenWidthPx) {
    if (excelExportRefusal(s, table) != ExcelRefusal::None) return ExcelExportEnd::NotAvailable;

    const QString chosen = asker.saveFileName(excelSaveTitle(s, table), ExcelWorkbookFilter,
                                              excelDefaultName(s, table), 1);
    if (chosen.isEmpty()) return ExcelExportEnd::Cancelled;
    // The name is completed before the checks below, so they look at the file that will be
    // written: typing "a" beside an existing "a.xlsx" still asks about replacing it.
    const QString path = withExtension(chosen);

    const QFileInfo target(path);
    if (target.isDir()) {
        asker.tell(Hint, QStringLiteral("该文件已被打开或无法写入！请关闭后继续操作！"),
                   Icon::Exclamation);
        return ExcelExportEnd::Locked;
    }
    if (target.exists()) {
        if (asker.ask(Hint, QStringLiteral("文件已存在！是否替换？"), Buttons::YesNo, Answer::Yes,
                      Icon::Information) != Answer::Yes)
            return ExcelExportEnd::NotReplaced;
        // This probe spares building the sheet for a locked file; a file that becomes locked later
        // shows up as a failure of the write.
        if (!canWriteFile(path)) {
            asker.tell(Hint, QStringLiteral("该文件已被打开或无法写入！请关闭后继续操作！"),
                       Icon::Exclamation);
            return ExcelExportEnd::Locked;
        }
    }

    const ExcelSheet sheet = buildExcelSheet(s, table, screenWidthPx);
    QStringList cutCells;
    // A returned value is the reason of the failure; an empty result means the workbook was
    // written.
    if (const auto failure = writeExcelWorkbook(path, sheet, &cutCells)) {
        asker.tell(Hint, QStringLiteral("Excel文件导出失败！\n%1").arg(*failure),
                   Icon::Exclamation);
        return ExcelExportEnd::Failed;
    }
    QString text = QStringLiteral("Excel文件导出结束：\n%1").arg(QDir::toNativeSeparators(path));
    // Cut cells do not make the export fail: the result is still Written, but the message lists
    // them and takes the exclamation icon.
    if (!cutCells.isEmpty()) text += QStringLiteral("\n\n") + cutCellsText(cutCells);
    asker.tell(QStringLiteral("提示"), text,
               cutCells.isEmpty() ? Icon::Information : Icon::Exclamation);
    return ExcelExportEnd::Written;
}

} // namespace vrt
