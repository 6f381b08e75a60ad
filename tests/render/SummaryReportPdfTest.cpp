// The summary section of a fixture's report written as PDF and read back with poppler: its
// title, column titles, first and last level rows and the maxima line. Set
// VRT_REPORT_PDF_DIR to keep the PDF and its pages for a look.
#include "render/ReportPainter.h"

#include "core/model/Header.h"
#include "core/report/ReportComposition.h"
#include "core/report/SummaryTablePrint.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Brings a summary table onto a page in two ways and reads it back as text: through composeReport
// with a fixture's other sections off, and by calling PrintSummaryTable on a session filled by
// hand. Both documents go through writeReportPdf and then pdftotext, whose output is reduced to
// single blanks so that a table row can be looked for as one string. The application is made once
// per process and left standing; its argument count and texts are static because QGuiApplication
// refers to them for as long as it lives.
void summaryPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// Gives an empty string when the program is missing, takes over a minute or reports an error, so
// the searches in its result fail instead of passing by accident.
QString summaryPoppler(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(SummaryReportPdf, SlowTestSummaryReadsBackWithItsFirstAndLastLevel) {
    summaryPdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    // These switches go off and record 1 goes on; the single page asserted below shows that no
    // other section added one.
    for (int record : {0, 6, 8, 5, 16, 9, 2, 3, 4, 7, 58, 76, 77})
        s->options.SettingsTable.setText(record, Field::B, u"0");
    s->options.SettingsTable.setText(1, Field::B, u"1");
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    ASSERT_EQ(doc.pageCount(), 1);

    QTemporaryDir temp;
    // With the variable set the PDF outlives the test; otherwise it goes with the temporary
    // folder.
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(QStringLiteral("summary.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QString text =
        summaryPoppler({QStringLiteral("-layout"), pdf, QStringLiteral("-")}).simplified();
    for (const QString& expected :
         {QStringLiteral("数据汇总表"), QStringLiteral("本级位移(mm)"),
          QStringLiteral("累计历时(min)"), QStringLiteral("1 400 0.73 0.73 30 30"),
          QStringLiteral("3 400 -0.21 1.20 60 120"), QStringLiteral("加载量: 800 kN")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    // The label's two characters are set apart on the page, and simplified() still leaves a blank
    // between them.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("试\\s+验:"))));
}

TEST(SummaryReportPdf, CycleLayoutReadsBackWithItsGroupsInsideThePage) {
    summaryPdfApp();
    Session s;
    s.test.StandardCode = 20;
    s.test.TestTypeCode = 3;
    s.test.MaxTestLoad = 500;
    setHeaderText(s.test.RecordTable, 13, Field::A, QStringLiteral("锚杆基本试验"));
    storeProjectName(s, QStringLiteral("滨海大道北段边坡支护工程锚杆检测项目"));
    setHeaderText(s.test.RecordTable, 8, Field::A, QStringLiteral("M-12"));
    double cumulative = 0, minutes = 0;
    // Three load cycles after the opening 50: up to 150, 250 and 350, each back to 50. Settlement
    // is load / 200 and is added while unloading too, so the sum only grows. The steps are
    // quarters, which binary holds exactly, and the total of 8.75 loses nothing in the cast to
    // float.
    for (double load : {50, 150, 50, 150, 250, 150, 50, 250, 350, 250, 50}) {
        LevelSummaryRow row;
        row.Load = load;
        row.LevelSettlement = load / 200;
        row.CumulativeSettlement = cumulative += row.LevelSettlement;
        row.Duration = 10;
        row.CumulativeDuration = minutes += 10;
        s.derived.LevelSummary.push_back(row);
    }
    s.derived.MaxLoad = 350;
    s.derived.MaxDisplacement = static_cast<float>(cumulative);
    ReportDocument doc;
    // composeReport is not used here, so the test opens and closes the document itself around the
    // table.
    doc.startDoc();
    PrintSummaryTable(doc, s, QString());
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 1);
    // The count asserted above makes front() valid. Every item has to lie within the page's left,
    // right and bottom edges.
    for (const ReportItem& item : doc.pages().front().items) {
        EXPECT_GE(item.box.left(), 0);
        EXPECT_LE(item.box.right(), doc.pageWidth());
        EXPECT_LE(item.box.bottom(), doc.pageHeight());
    }

    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(QStringLiteral("cycle-summary.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QString text =
        summaryPoppler({QStringLiteral("-layout"), pdf, QStringLiteral("-")}).simplified();
    // The row of the third cycle is the tenth one: load 250 is 50 percent of the maximum 500, 250
    // / 200 gives 1.25, the sum so far is 8.50, and ten rows of 10 minutes make 100.
    for (const QString& expected :
         {QStringLiteral("锚杆基本试验数据汇总表"), QStringLiteral("加荷增量Asfptk(%)"),
          QStringLiteral("初始荷载"), QStringLiteral("第三循环 50 250 1.25 8.50 10 100"),
          QStringLiteral("回弹量: 8.75 mm")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
}
