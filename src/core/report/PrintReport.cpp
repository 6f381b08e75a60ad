// The checks and the PDF fallback of printing.
#include "core/report/PrintReport.h"

#include <QDir>

namespace vrt {

QString printedToFileText(const QString& path) {
    return QStringLiteral("报告已输出到文件：%1").arg(QDir::toNativeSeparators(path));
}

CommandResult printReport(const ReportPages& report, Asker& asker, ReportPrinter& printer,
                          const QString& suggestedPdf) {
    if (report.pageCount() == 0)
        return CommandResult::told(QStringLiteral("提示"), NothingToPrintText, Icon::Stop);
    if (printer.available()) {
        QString file;
        if (printer.print(report, file) && !file.isEmpty())
            return CommandResult::note(printedToFileText(file));
        return {};
    }
    // No printer: the report still reaches paper by way of a PDF file, where the only other way
    // out would be a dead end.
    if (asker.ask(QStringLiteral("提示！"), NoPrinterText, Buttons::YesNo, Answer::Yes,
                  Icon::Information) != Answer::Yes)
        return {};
    const QString path =
        asker.saveFileName(QStringLiteral("输出PDF文件"), PdfFileFilter, suggestedPdf);
    if (path.isEmpty()) return {};
    const QString failure = printer.writePdf(report, path);
    if (!failure.isEmpty())
        return CommandResult::told(QStringLiteral("提示"), failure, Icon::Exclamation);
    return CommandResult::note(printedToFileText(path));
}

} // namespace vrt
