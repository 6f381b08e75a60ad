// The reduced-curve page and the summary-and-curves page of a real data file's report, written as
// PDF and read back: the page's texts and the charts' own titles are there, on one page.
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"
#include "support/PdfText.h"

#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void reducedPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The fixture's report with the reduced curves switched on, after the record, load-settlement
// and summary tables when `tables`.
QString reducedPdfOf(const char* file, bool together, bool tables, const QString& name,
                     int* pages) {
    std::unique_ptr<Session> s = openFixture(file);
    if (!s) return {};
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 5, 6, 8, 10, 16, 11, 58, 7, 68})
        settings.setText(record, Field::B, u"0");
    for (int record : {2, 3, 4, 9}) settings.setText(record, Field::B, u"1");
    if (together) settings.setText(4, Field::B, u"0");
    if (tables)
        for (int record : {0, 1, 6}) settings.setText(record, Field::B, u"1");
    settings.setText(78, Field::A, together ? u"1" : u"0");
    settings.setText(50, Field::C, u"1111111");
    ReportDocument doc;
    composeReport(doc, *s);
    *pages = doc.pageCount();
    static QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(name);
    EXPECT_EQ(writeReportPdf(doc, pdf), QString());
    return pdftext::pdfText(pdf, {false, true});
}

} // namespace

TEST(ReducedCurvesPdf, SummaryAndCurvesPageOfAPileTest) {
    reducedPdfApp();
    int pages = 0;
    const QString text =
        reducedPdfOf("slow-test.vrt", true, true, u"summary-curves.pdf"_qs, &pages);
    ASSERT_FALSE(text.isEmpty());
    // The tables' pages, then the summary-and-curves page on a page of its own, the last.
    EXPECT_GT(pages, 2);
    const QStringList pageTexts = text.split(QChar(0x0C), Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    EXPECT_TRUE(pageTexts.back().contains(u"数据汇总表"_qs));
    EXPECT_FALSE(pageTexts[pages - 2].contains(u"s-lgt"_qs));
    for (const QString& e : {u"数据汇总表"_qs, u"工程名称:"_qs, u"试桩编号:"_qs, u"检测日期:"_qs,
                             u"桩径: 800 mm"_qs, u"试"_qs, u"校"_qs, u"Q-s"_qs, u"s-lgt"_qs})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

TEST(ReducedCurvesPdf, ReducedCurvePageOfAPileTest) {
    reducedPdfApp();
    int pages = 0;
    const QString text =
        reducedPdfOf("slow-test.vrt", false, false, u"reduced-curves.pdf"_qs, &pages);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(pages, 1);
    for (const QString& e : {u"Q-s"_qs, u"s-lgQ"_qs, u"s-lgt"_qs})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}
