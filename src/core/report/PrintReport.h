// Printing the report: what happens before and instead of a printer. A report without pages is
// not printed; without any printer the report is offered as a PDF file.
#pragma once

#include "core/app/CommandResult.h"
#include "core/platform/Asker.h"
#include "core/report/ReportPages.h"

namespace vrt {

// The printers of the system and the PDF writer, as printing needs them.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // True when the system knows at least one printer.
    virtual bool available() = 0;
    // Asks for the printer and the pages and prints them, each as the composition lets it go;
    // false when the user cancelled. When the user chose to print into a file, `file` receives
    // its path.
    virtual bool print(const ReportPages& report, QString& file) = 0;
    // Writes the report as PDF, each page as the composition lets it go; the error text, empty
    // when written.
    virtual QString writePdf(const ReportPages& report, const QString& path) = 0;
};

inline const QString NothingToPrintText = QStringLiteral("没有需要打印的文件！");
inline const QString NoPrinterText = QStringLiteral("没有可用打印机！是否将报告输出为PDF文件？");
inline const QString PdfFileFilter = QStringLiteral("PDF文件(*.pdf)|*.pdf");
// The status-bar note of a report printed into a file.
QString printedToFileText(const QString& path);

// Prints a composed report. Nothing of the test changes; the result carries the message, and
// a report that went into a file says where in the status bar.
CommandResult printReport(const ReportPages& report, Asker& asker, ReportPrinter& printer,
                          const QString& suggestedPdf);

} // namespace vrt
