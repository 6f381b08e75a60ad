// The summary-and-curves page with its three reduced charts: the title, the heading, the charts
// and the level table on one page, in the preview (and PDF), in the Word export and in the RTF
// export alike.
#include "core/export/WordExport.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportComposition.h"

#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// The test with the summary-and-curves page alone: the three reduced charts, no table section.
std::unique_ptr<Session> threeChartSummaryTest(const char* fixture) {
    std::unique_ptr<Session> s = openFixture(fixture);
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 5, 6, 7, 8, 16, 11, 58, 68}) settings.setText(record, Field::B, u"0");
    for (int record : {2, 3, 4, 9}) settings.setText(record, Field::B, u"1");
    settings.setText(78, Field::A, u"1");
    settings.setText(Setting::SignatureLines, u"0000100"); // the curve pages' labels
    return s;
}

WordExportTools threeChartTools() {
    return ::testsupport::fakeWordTools();
}

// The text of an RTF document with its \uN characters read back.
QString threeChartRtfText(const QByteArray& rtf) {
    QString out;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\' && i + 1 < rtf.size() && rtf[i + 1] == 'u') {
            qsizetype j = i + 2;
            if (j < rtf.size() && rtf[j] == '-') ++j;
            const qsizetype digits = i + 2;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
            if (j > digits + (rtf[digits] == '-' ? 1 : 0)) {
                out += QChar(static_cast<char16_t>(rtf.mid(digits, j - digits).toInt()));
                i = j < rtf.size() && rtf[j] == '?' ? j : j - 1;
                continue;
            }
        }
        out += QLatin1Char(rtf[i]);
    }
    return out;
}

} // namespace

TEST(SummaryCurvesThreeCharts, OnePageInThePreview) {
    for (const char* fixture : {"slow-test.vrt", "long-test.vrt"}) {
        SCOPED_TRACE(fixture);
        std::unique_ptr<Session> s = threeChartSummaryTest(fixture);
        ASSERT_TRUE(s);
        ReportDocument doc;
        composeReport(doc, *s);
        ASSERT_EQ(doc.pageCount(), 1);
        int charts = 0;
        QString text;
        for (const ReportItem& item : doc.pages()[0].items) {
            charts += item.kind == ReportItem::Kind::Chart;
            text += item.text + u'\n';
        }
        EXPECT_EQ(charts, 3);
        for (const QString& part :
             {u"数据汇总表"_s, u"荷载与沉降关系表"_s, u"级 数"_s, u"试   验:"_s})
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
        // No chart stands over the level table.
        double chartsBottom = 0, tableTop = 1e9;
        for (const ReportItem& item : doc.pages()[0].items) {
            if (item.kind == ReportItem::Kind::Chart)
                chartsBottom = std::max(chartsBottom, item.box.bottom());
            if (item.text.contains(u"荷载与沉降关系表"_s)) tableTop = item.box.top();
        }
        EXPECT_LT(chartsBottom, tableTop);
    }
}

TEST(SummaryCurvesThreeCharts, WordAndRtfCarryTheLevelTableWithTheCharts) {
    std::unique_ptr<Session> s = threeChartSummaryTest("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    const QString docx = dir.filePath(u"summary.docx"_s);
    WordReportOutcome outcome;
    ASSERT_FALSE(writeWordReport(*s, docx, threeChartTools(), nullptr, &outcome));
    const QString xml =
        QString::fromUtf8(::testsupport::readDocxEntries(docx)[u"word/document.xml"_s]);
    for (const QString& part : {u"荷载与沉降关系表"_s, u"级 数"_s})
        EXPECT_TRUE(xml.contains(part)) << part.toStdString();
    EXPECT_EQ(xml.count(u"<w:drawing>"_s), 3);
    // The charts stand before the level table, in the frame over it.
    EXPECT_LT(xml.lastIndexOf(u"<w:drawing>"_s), xml.indexOf(u"荷载与沉降关系表"_s));

    const QString rtfPath = dir.filePath(u"summary.rtf"_s);
    ASSERT_FALSE(writeWordReport(*s, rtfPath, threeChartTools(), nullptr, &outcome));
    QFile rtf(rtfPath);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QString text = threeChartRtfText(rtf.readAll());
    for (const QString& part : {u"荷载与沉降关系表"_s, u"级 数"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
}
