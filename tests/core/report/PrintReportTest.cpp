// Printing's checks and its PDF way out, and the preview's zoom limits.
#include "core/report/PrintReport.h"
#include "core/report/PreviewZoom.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Stands in for the real printer: each output call is logged in done with its page count, and the
// answers come from the fields a test sets beforehand.
class FakeReportPrinter : public ReportPrinter {
public:
    // Off by default, so a test that leaves it alone takes the PDF way.
    bool printers = false;
    // Empty means the PDF was written; any other text is the reason it was not.
    QString pdfFailure;
    QStringList done;
    bool available() override { return printers; }
    QString printedFile; // the file the print dialog was told to print into
    bool print(const ReportPages& doc, QString& file) override {
        done << QStringLiteral("print %1").arg(doc.pageCount());
        file = printedFile;
        return true;
    }
    QString writePdf(const ReportPages& doc, const QString& path) override {
        done << QStringLiteral("pdf %1 %2").arg(doc.pageCount()).arg(path);
        return pdfFailure;
    }
};

// One paragraph after startDoc makes exactly one page, which is the 1 in the logged "pdf 1" and
// "print 1".
ComposedReport onePageReport(ReportDocument& doc) {
    doc.startDoc();
    doc.paragraph(QStringLiteral("报告"));
    return {};
}

} // namespace

TEST(PrintReport, AReportWithoutPagesIsNotPrinted) {
    const ReportPages empty([](ReportDocument& doc) {
        doc.startDoc();
        return ComposedReport{};
    });
    ScriptedAsker asker;
    FakeReportPrinter printer;
    // With a printer present, the refusal can come only from the report having no pages.
    printer.printers = true;
    const CommandResult result = printReport(empty, asker, printer, QString());
    EXPECT_EQ(result.message.text, NothingToPrintText);
    EXPECT_TRUE(printer.done.isEmpty());
}

TEST(PrintReport, WithoutAPrinterTheReportIsOfferedAsPdf) {
    const ReportPages doc(onePageReport);
    {
        ScriptedAsker asker;
        asker.expect(NoPrinterText, Answer::Yes)
            .expectFile(QStringLiteral("输出PDF文件"), QStringLiteral("/tmp/r.pdf"));
        FakeReportPrinter printer;
        // The status bar says where the report went.
        EXPECT_EQ(printReport(doc, asker, printer, QStringLiteral("r.pdf")),
                  CommandResult::note(QStringLiteral("报告已输出到文件：/tmp/r.pdf")));
        // Comparing the whole list also proves that nothing was sent to print.
        EXPECT_EQ(printer.done, QStringList{QStringLiteral("pdf 1 /tmp/r.pdf")});
        // Confirms that both scripted questions, the offer and the file name, were really asked.
        EXPECT_TRUE(asker.done());
    }
    {
        ScriptedAsker asker;
        // No file question is scripted, since a refused offer ends the matter.
        asker.expect(NoPrinterText, Answer::No);
        FakeReportPrinter printer;
        printReport(doc, asker, printer, QString());
        EXPECT_TRUE(printer.done.isEmpty());
    }
    {
        ScriptedAsker asker;
        asker.expect(NoPrinterText, Answer::Yes)
            .expectFile(QStringLiteral("输出PDF文件"), QStringLiteral("/x/r.pdf"));
        FakeReportPrinter printer;
        printer.pdfFailure = QStringLiteral("无法写入文件 /x/r.pdf");
        // The writer's own reason reaches the user unchanged, in place of the note about the file.
        EXPECT_EQ(printReport(doc, asker, printer, QString()).message.text, printer.pdfFailure);
    }
    {
        ScriptedAsker asker; // a printer: no question at all
        FakeReportPrinter printer;
        printer.printers = true;
        // Printing on paper leaves printedFile empty, and the result then carries no message.
        EXPECT_EQ(printReport(doc, asker, printer, QString()), CommandResult{});
        EXPECT_EQ(printer.done, QStringList{QStringLiteral("print 1")});
        // Printed into a file from the print dialog: the status bar says where.
        printer.printedFile = QStringLiteral("/tmp/printed.pdf");
        EXPECT_EQ(printReport(doc, asker, printer, QString()),
                  CommandResult::note(QStringLiteral("报告已输出到文件：/tmp/printed.pdf")));
    }
}

TEST(PreviewZoom, StepsStayWithinTwentyFiveAndOneHundredFifty) {
    // The sum is capped: 140 + 20 = 160 becomes 150, and at 150 a further step changes nothing.
    EXPECT_EQ(previewZoomIn(140, 20), 150);
    EXPECT_EQ(previewZoomIn(150, 20), 150);
    EXPECT_EQ(previewZoomIn(100, 10), 110);
    // The lower end works alike: 30 - 10 = 20 is raised to 25, while 100 - 10 = 90 is inside the
    // limits and stands.
    EXPECT_EQ(previewZoomOut(30, 10), 25);
    EXPECT_EQ(previewZoomOut(25, 10), 25);
    EXPECT_EQ(previewZoomOut(100, 10), 90);
}
