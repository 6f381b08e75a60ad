// The batch export's document of three files written as PDF and read back: each file's
// sections in the list's order, the empty file left out, the results table last. Set
// VRT_REPORT_PDF_DIR to keep the PDF for a look.
#include "core/export/BatchComposition.h"
#include "core/files/SaveFile.h"
#include "render/ReportPainter.h"
#include "support/PdfText.h"

#include "support/OpenedFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

void batchPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

} // namespace

TEST(BatchReportPdf, ThreeFilesInOrderWithTheResultsTableLast) {
    batchPdfApp();
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString a = dir.filePath(u"ZH-1.vrt"_s), empty = dir.filePath(u"ZH-2.vrt"_s),
                  b = dir.filePath(u"ZH-3.vrt"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), a));
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
    ASSERT_TRUE(caller);
    caller->test.StandardCode = 22;
    ASSERT_FALSE(saveTestAs(*caller, b).has_value());
    SettingsRecords& settings = caller->options.SettingsTable;
    for (int record : {6, 1, 2, 3, 4, 9}) settings.setText(record, Field::B, u"1");
    for (int record : {0, 75, 5, 8, 16, 7, 11, 58, 68}) settings.setText(record, Field::B, u"0");
    settings.setText(73, Field::A, u"1");
    settings.setText(78, Field::A, u"0");

    ReportDocument doc;
    const ExportedBatch batch = composeBatchDocument(doc, *caller, {a, empty, b});
    ASSERT_EQ(batch.files.size(), 2u);
    EXPECT_EQ(batch.skipped.size(), 1);
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + u"/batch.pdf"_s;
    ASSERT_TRUE(writeReportPdf(doc, pdf).isEmpty());
    const QStringList pages = pdftext::pdfPages(pdf);
    ASSERT_EQ(pages.size(), doc.pageCount());
    // Per file: load-settlement table, summary, the page of reduced curves; then the results.
    const QStringList titles = {u"荷载沉降表"_s,    u"数据汇总表"_s, u"曲线图"_s,
                                u"荷载沉降表"_s,    u"数据汇总表"_s, u"曲线图"_s,
                                u"试验结果汇总表"_s};
    int at = 0;
    for (const QString& title : titles) {
        int page = -1;
        for (int p = at; p < pages.size() && page < 0; ++p)
            if (QString(pages[p]).remove(u' ').contains(title)) page = p;
        ASSERT_GE(page, at) << title.toStdString();
        at = page + 1;
    }
    EXPECT_EQ(at, pages.size());
}
