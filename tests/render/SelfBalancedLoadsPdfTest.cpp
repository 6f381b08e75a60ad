// The loads of a self-balanced test's record table as the report writes them in PDF, read back
// with poppler: a 311-byte test's loads with a fraction print as whole numbers, halves to even.
// Set VRT_REPORT_PDF_DIR to keep the PDF for a look.
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"
#include "support/PdfText.h"

#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void selfBalancedLoadsPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The number standing alone in the text, not as the start of one with decimals.
bool standsAlone(const QString& text, const QString& number) {
    return text.contains(QRegularExpression(
        QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(number))));
}

} // namespace

TEST(SelfBalancedLoadsPdf, WholeLoadsOfA311ByteTestInEitherFormat) {
    selfBalancedLoadsPdfApp();
    std::unique_ptr<Session> s = openFixture("selfbalanced-half-loads.zph");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    settings.setText(0, Field::B, u"1"); // the record table alone
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    for (const char16_t* format : {u"0", u"1"}) {
        SCOPED_TRACE(QString::fromUtf16(format).toStdString());
        settings.setText(63, Field::A, format);
        ReportDocument doc;
        const ComposedReport report = composeReport(doc, *s);
        const QString pdf = QDir(dir).filePath(
            QStringLiteral("selfbalanced-loads-%1.pdf").arg(QString::fromUtf16(format)));
        ASSERT_EQ(writeReportPdf(doc, pdf), QString());
        const QString text = pdftext::pdfText(pdf);
        ASSERT_TRUE(text.contains(QStringLiteral("自平衡试验记录表")));
        EXPECT_TRUE(standsAlone(text, QStringLiteral("1250")));
        EXPECT_TRUE(standsAlone(text, QStringLiteral("1252")));
        EXPECT_FALSE(text.contains(QStringLiteral("1250.5")));
        EXPECT_FALSE(text.contains(QStringLiteral("1251.5")));
    }
}

// Every section a self-balanced report carries (the print settings keep its load-settlement
// table off): the record-table and raw-data pages print the level loads whole; the summary table
// keeps its one decimal and the s-lgt chart its labels' decimals, as their own rules say.
TEST(SelfBalancedLoadsPdf, EveryTablePageOfTheFullReportPrintsItsOwnLoads) {
    selfBalancedLoadsPdfApp();
    std::unique_ptr<Session> s = openFixture("selfbalanced-half-loads.zph");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 5, 8, 16}) settings.setText(record, Field::B, u"1");
    for (int record : {6, 7, 9, 11, 58}) settings.setText(record, Field::B, u"0");
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    const QString pdf = QDir(dir).filePath(QStringLiteral("selfbalanced-loads-full.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QStringList pages = pdftext::pdfPages(pdf);
    int tablePages = 0, summaryPages = 0;
    for (const QString& page : pages) {
        const QString flat = QString(page).remove(u' ');
        if (flat.contains(QStringLiteral("记录表")) ||
            flat.contains(QStringLiteral("原始数据表"))) {
            ++tablePages;
            SCOPED_TRACE(page.left(40).toStdString());
            EXPECT_TRUE(standsAlone(page, QStringLiteral("1250")));
            EXPECT_TRUE(standsAlone(page, QStringLiteral("1252")));
            EXPECT_FALSE(page.contains(QStringLiteral("1250.5")));
            EXPECT_FALSE(page.contains(QStringLiteral("1251.5")));
        } else if (flat.contains(QStringLiteral("汇总表"))) {
            ++summaryPages;
            EXPECT_TRUE(standsAlone(page, QStringLiteral("1250.5")));
            EXPECT_TRUE(standsAlone(page, QStringLiteral("1600.0")));
        }
    }
    EXPECT_EQ(tablePages, 2); // the record table and the raw data, a page each
    EXPECT_EQ(summaryPages, 1);
}
