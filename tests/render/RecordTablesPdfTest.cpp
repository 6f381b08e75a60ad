// The data record and raw-data tables of a real data file in the report as the preview composes
// it, written as PDF and read back with poppler: titles, headings and the first and last
// readings of each table. Set VRT_REPORT_PDF_DIR to keep the PDF for a look.
#include "core/report/RecordRows.h"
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

void recordTablesPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// pdftotext squeezes the blanks inside a heading, and a heading broken over lines of its cell
// reads back line by line: each of its words stands in the text.
bool headingReadsBack(const QString& text, const QString& heading) {
    for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!text.contains(word)) return false;
    return true;
}

// The texts of a table's first and last reading lines: time and average.
QStringList firstAndLastReadings(const PrintRows& rows, int timeColumn, int averageColumn) {
    int first = 0;
    while (first < rows.rowCount() && rows.cell(timeColumn, first) == QStringLiteral("--:--"))
        ++first;
    int last = rows.rowCount() - 1;
    while (last > first && rows.cell(timeColumn, last) == QStringLiteral("--:--")) --last;
    return {rows.cell(timeColumn, first), rows.cell(averageColumn, first),
            rows.cell(timeColumn, last), rows.cell(averageColumn, last)};
}

} // namespace

TEST(RecordTablesPdf, BothTablesOfTheSlowTestReadBackWithTheirReadings) {
    recordTablesPdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 58, 76, 77})
        s->options.SettingsTable.setText(record, Field::B, u"0");
    s->options.SettingsTable.setText(0, Field::B, u"1");
    s->options.SettingsTable.setText(8, Field::B, u"1");
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    for (const char16_t* format : {u"0", u"1"}) {
        s->options.SettingsTable.setText(63, Field::A, format);
        ReportDocument doc;
        const ComposedReport report = composeReport(doc, *s);
        const QString pdf = QDir(dir).filePath(
            QStringLiteral("record-tables-%1.pdf").arg(QString::fromUtf16(format)));
        ASSERT_EQ(writeReportPdf(doc, pdf), QString());
        const QString text = pdftext::pdfText(pdf);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("数据记录表")));
        EXPECT_TRUE(text.contains(QStringLiteral("原始数据表")));
        const bool one = format == std::u16string_view(u"0");
        const QStringList headings =
            one ? QStringList{"序 号",  "荷 载 (kN)",       "读 数 时 间", "位  移 (mm)", "位移 1",
                              "位移 4", "平 均 位 移 (mm)", "本 次",       "累 计",       "本 级",
                              "备 注"}
                : QStringList{"理论 荷载 (kN)",  "荷载 (kN)",        "油压 (MPa)",      "记录 时间",
                              "实际 间隔 (min)", "实 测 读 数 (mm)", "平均 位 移 (mm)", "备注"};
        for (const QString& heading : headings)
            EXPECT_TRUE(headingReadsBack(text, heading)) << heading.toStdString();
        const PrintRows record = one ? GetRecordRows(*s) : recordRowsFormatTwo(*s);
        const PrintRows raw = one ? GetRawDataRows(*s) : rawDataRowsFormatTwo(*s);
        ASSERT_GT(record.rowCount(), 1);
        ASSERT_GT(raw.rowCount(), 1);
        for (const QString& reading : firstAndLastReadings(record, one ? 1 : 3, one ? 7 : 9) +
                                          firstAndLastReadings(raw, one ? 1 : 3, one ? 7 : 9))
            EXPECT_TRUE(text.contains(reading)) << reading.toStdString();
    }
}
