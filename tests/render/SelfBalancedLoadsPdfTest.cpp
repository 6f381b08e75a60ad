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
        EXPECT_TRUE(report.omitted.isEmpty()) << report.omitted.join(u' ').toStdString();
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
