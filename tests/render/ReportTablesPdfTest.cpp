// The load-settlement and anchor-pile tables of a real data file's report, written as PDF and
// read back as text: each table's title, headings and first and last readings.
#include "core/report/AnchorPileReport.h"
#include "core/report/LoadSettlementReport.h"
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

void tablesPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// pdftotext may put several blanks where the page has one.
QRegularExpression spaced(const QString& text) {
    QString pattern;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        pattern += (pattern.isEmpty() ? QString() : QStringLiteral("\\s*")) +
                   QRegularExpression::escape(word);
    return QRegularExpression(pattern);
}

} // namespace

TEST(ReportTablesPdf, LoadSettlementAndAnchorPileTablesReadBackFromThePdf) {
    tablesPdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 8, 9, 16}) settings.setText(record, Field::B, u"0");
    settings.setText(5, Field::B, u"1");
    settings.setText(6, Field::B, u"1");
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    ASSERT_EQ(doc.pageCount(), 2);

    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(QStringLiteral("tables.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QString text = pdftext::pdfText(pdf);
    ASSERT_FALSE(text.isEmpty());

    const LoadSettlementReportRows ls = GetLoadSettlementRows(*s);
    ASSERT_FALSE(ls.empty());
    const AnchorPileRows anchor = GetAnchorPileRows(*s);
    ASSERT_FALSE(anchor.empty());
    const QString expected[] = {
        QStringLiteral("荷载沉降表"),
        QStringLiteral("荷 载 (kN)"),
        QStringLiteral("本次位移 (mm)"),
        QStringLiteral("本级位移 (mm)"),
        // The first and the last load-settlement rows: minutes, displacement and increments.
        ls.front().minutes + u' ' + ls.front().displacement + u' ' + ls.front().sinceRow,
        ls.back().minutes + u' ' + ls.back().displacement + u' ' + ls.back().sinceRow + u' ' +
            ls.back().sinceLevel,
        QStringLiteral("锚 桩 上 拔 数 据 记 录 表"),
        QStringLiteral("上 拔 量 (mm)"),
        QStringLiteral("位移5"),
        QStringLiteral("位移12"),
        // The first and the last reading: number, load and time.
        QStringLiteral("1 ") + anchor.front()[0] + u' ' + anchor.front()[1],
        QString::number(anchor.size()) + u' ' + anchor.back()[0] + u' ' + anchor.back()[1] + u' ' +
            anchor.back()[2],
    };
    for (const QString& e : expected)
        EXPECT_TRUE(text.contains(spaced(e))) << e.toStdString() << "\n" << text.toStdString();
}
