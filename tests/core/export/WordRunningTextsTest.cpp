// The running header and footer of the Word document and the chart pages' body between them:
// every line of a header or footer is a line of its size high, and a chart page's heading,
// frame and signature labels fit the body the word processor's page leaves under the header and
// over the footer, full-length running texts and the widest side margins included.
#include "core/export/WordRunningTexts.h"
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/platform/ReportDocument.h"
#include "core/report/PrintInfoState.h"

#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/LimitTexts.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The height of a header or footer part: its paragraphs' exact line heights; -1 when one of
// them has a height of the word processor's choosing.
double runningPartHeight(const QByteArray& xml) {
    QXmlStreamReader r(xml);
    double height = 0;
    bool exact = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.qualifiedName() == u"w:p") exact = false;
        if (r.isStartElement() && r.qualifiedName() == u"w:spacing" &&
            r.attributes().value(QLatin1String("w:lineRule")) == u"exact") {
            exact = true;
            height += r.attributes().value(QLatin1String("w:line")).toDouble();
        }
        if (r.isEndElement() && r.qualifiedName() == u"w:p" && !exact) return -1;
    }
    return height;
}

struct ChartSection {
    double content = 0; // the body-level paragraphs' lines and the tables' rows, twips
    double top = 0, bottom = 0;
};

// The sections of the document with 1 cm top margins (the chart pages): how high their content
// is, paragraphs by their exact lines and tables by their rows.
std::vector<ChartSection> chartSections(const QByteArray& xml) {
    std::vector<ChartSection> sections;
    QXmlStreamReader r(xml);
    ChartSection current;
    int depth = 0, tableDepth = 0;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        const auto attr = [&](const char* a) {
            return r.attributes().value(QLatin1String(a)).toDouble();
        };
        if (r.isStartElement()) {
            ++depth;
            if (name == u"w:tbl") ++tableDepth;
            if (name == u"w:trHeight" && tableDepth == 1) current.content += attr("w:val");
            // Body-level paragraphs stand at depth 3 (document, body, p), their spacing at 5.
            if (name == u"w:spacing" && tableDepth == 0 && depth == 5 &&
                r.attributes().value(QLatin1String("w:lineRule")) == u"exact")
                current.content += attr("w:line");
            if (name == u"w:pageBreakBefore") current.content = 0;
            if (name == u"w:pgMar") {
                current.top = attr("w:top");
                current.bottom = attr("w:bottom");
                if (current.top == 567) sections.push_back(current);
                current = {};
            }
        } else if (r.isEndElement()) {
            --depth;
            if (name == u"w:tbl") --tableDepth;
        }
    }
    return sections;
}

} // namespace

TEST(WordRunningTexts, ChartPagesFitBetweenTheHeaderAndFooterTheDocumentWrites) {
    QTemporaryDir dir;
    const char* fixtures[] = {"../../../samples/slow-maintained-load.vrt", "anchor-cycles.vrt"};
    for (const char* fixture : fixtures)
        for (const QString& footer :
             {limittexts::FullText, limittexts::FullThreeParts, QStringLiteral("页脚")})
            for (const int side : {43, 44}) {
                SCOPED_TRACE(testing::Message()
                             << fixture << ' ' << footer.toStdString() << ' ' << side);
                std::unique_ptr<Session> s = openFixture(fixture);
                ASSERT_TRUE(s);
                SettingsRecords& settings = s->options.SettingsTable;
                limittexts::setCurvePagesAtTheLimits(settings, side, footer);
                // The report's document, then the batch's of the one file.
                for (const bool batch : {false, true}) {
                    SCOPED_TRACE(batch ? "batch" : "report");
                    const QString path = dir.filePath(QStringLiteral("running.docx"));
                    const QString file =
                        QStringLiteral(VRT_FIXTURES "/files/") + QString::fromUtf8(fixture);
                    ASSERT_FALSE(batch ? writeBatchDocument(*s, {file}, path,
                                                            ::testsupport::fakeWordTools(), nullptr,
                                                            nullptr)
                                       : writeWordReport(*s, path, ::testsupport::fakeWordTools(),
                                                         nullptr, nullptr));
                    std::map<QString, QByteArray> parts = ::testsupport::readDocxEntries(path);
                    // The chart pages are numbered: the parts with the page number.
                    const double header = runningPartHeight(parts["word/header2.xml"]);
                    const double footerHeight = runningPartHeight(parts["word/footer2.xml"]);
                    EXPECT_GT(header, 0);
                    EXPECT_GT(footerHeight, 0);
                    const std::vector<ChartSection> sections =
                        chartSections(parts["word/document.xml"]);
                    EXPECT_GE(sections.size(), 3u);
                    for (const ChartSection& c : sections)
                        EXPECT_LE(c.content, ReportDocument::PageHeight - c.top - c.bottom -
                                                 header - footerHeight);
                }
            }
}
