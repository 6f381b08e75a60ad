// The equipment information page of a real data file's report, written as PDF and read back as
// text: title, the heading and equipment tables and the signature labels on their own page; and
// the chart-page heading with its level table, and the batch results summary.
#include "core/model/BatchResultRow.h"
#include "core/report/BatchResultsPage.h"
#include "core/report/ChartPageHeading.h"
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"
#include "support/PdfText.h"

#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// QGuiApplication keeps references to argc and argv for its whole life, so all three are static.
// An instance that already exists is reused, because Qt allows one application object per process.
void equipmentPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The returned path may lie inside temp, whose destructor deletes the folder, so the caller keeps
// temp alive until the PDF has been read back.
QString equipmentPdfDir(const QTemporaryDir& temp) {
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TEST(EquipmentPagePdf, EquipmentPageReadsBackFromThePdf) {
    equipmentPdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    // Record 7 is not in the list and keeps the file's value. With these off and 16 on, the
    // composed report comes to the one page asserted below.
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 9}) settings.setText(record, Field::B, u"0");
    settings.setText(16, Field::B, u"1");
    settings.setText(50, Field::C, u"1111111");
    // A copy taken before composing, to show that composing the report leaves the test's own rows
    // unchanged.
    const RowTable before = s->test.RecordTable;
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(s->test.RecordTable, before);

    QTemporaryDir temp;
    const QString pdf = QDir(equipmentPdfDir(temp)).filePath(QStringLiteral("equipment.pdf"));
    // An empty string means the PDF was written; otherwise the assertion prints the text returned.
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QString text = pdftext::pdfText(pdf, {true, true});
    ASSERT_FALSE(text.isEmpty());
    // The title starts with a text from the file's own records, so the expectation follows the
    // fixture.
    const QString name = headerText(s->test.RecordTable, 13, Field::A);
    const QString expected[] = {
        name + QStringLiteral("设备信息表"), QStringLiteral("工程名称:"),
        QStringLiteral("检测日期:"),         QStringLiteral("仪器信息"),
        QStringLiteral("位移信息"),          QStringLiteral("千斤顶信息"),
        QStringLiteral("传感器信息"),        QStringLiteral("千斤顶并联台数:"),
        QStringLiteral("传感器类型:"),       QStringLiteral("试   验:"),
        QStringLiteral("校   核:")};
    for (const QString& e : expected) {
        QString pattern = QRegularExpression::escape(e);
        // The width of a gap in the extracted text is not fixed. Escaping turns each blank into a
        // backslash and a blank, so the three blanks in "试   验:" become one \s+ that matches any
        // run of white space.
        pattern.replace(QStringLiteral("\\ \\ \\ "), QStringLiteral("\\s+"));
        pattern.replace(QStringLiteral("   "), QStringLiteral("\\s+"));
        EXPECT_TRUE(text.contains(QRegularExpression(pattern))) << e.toStdString() << "\n"
                                                                << text.toStdString();
    }
}

TEST(EquipmentPagePdf, ChartPageHeadingAndBatchSummaryReadBackFromThePdf) {
    equipmentPdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    // Without a level, the level table looked for below would have no rows to show.
    ASSERT_GT(s->derived.LevelCount(), 0);
    BatchResultRow row;
    row.layout = BatchResultRow::Layout::SinglePile;
    row.TestNumber = QStringLiteral("S-12");
    row.MaxLoad = 3200;
    // Four decimals go in and "12.35" is expected back, so the check covers rounding to two
    // places; the ratio 62.5 must come back as "62.5%".
    row.MaxDisplacement = 12.3456;
    row.ReboundRatio = 62.5;
    // Two filled rows and a default one, so the summary is also drawn with a row that has no
    // results.
    s->batch.BatchResults = {row, row, BatchResultRow{}};
    s->batch.BatchMode = 2;
    s->options.SettingsTable.setText(74, Field::A, u"1");
    ReportDocument doc;
    // The pages are drawn directly rather than through composeReport, so the test starts, breaks
    // and ends the document itself; the one break gives the two pages asserted.
    doc.startDoc();
    PrintChartPageHeader(doc, *s);
    doc.newPage();
    PrintResultSummary(doc, *s);
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 2);

    QTemporaryDir temp;
    // The name differs from the other test's PDF, so both survive in a shared kept folder.
    const QString pdf = QDir(equipmentPdfDir(temp)).filePath(QStringLiteral("chart-heading.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QString text = pdftext::pdfText(pdf, {true, true});
    const QString name = headerText(s->test.RecordTable, 13, Field::A);
    const QString expected[] = {
        name + QStringLiteral("曲线图"),  name + QStringLiteral("荷载与沉降关系表"),
        QStringLiteral("累计历时(min)"),  QStringLiteral("最大加载量:"),
        QStringLiteral("试验结果汇总表"), QStringLiteral("备注"),
        QStringLiteral("12.35"),          QStringLiteral("62.5%")};
    // These texts have no gaps of varying width, so a plain substring search is enough.
    for (const QString& e : expected)
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}
