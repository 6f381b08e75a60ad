// The Word documents of the pages at the margin limits as LibreOffice lays them out: the
// summary-and-curves page (78 A) and the batch's summary with its charts (75 B) keep their
// signature labels and charts on their pages, under their headings; with running texts of their
// full length every composed page, DOCX and RTF, is laid out on one page. Set VRT_WORD_PDF_DIR to
// keep the PDFs for a look.
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/report/PrintInfoState.h"
#include "render/WordPictures.h"

#include "support/LimitTexts.h"
#include "support/OfficeDocumentTest.h"
#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

class LimitPagesOffice : public officetests::OfficeDocumentTest {};

} // namespace

TEST_F(LimitPagesOffice, TheSummaryAndCurvesPageKeepsItsLabelsAtTheMarginLimits) {
    struct Case {
        const char* name;
        const char* fixture;
        std::array<int, 4> increases; // top, bottom, left, right
    };
    const Case cases[] = {
        {"sample-top",
         "../../../samples/slow-maintained-load.vrt",
         {MaxTopBottomIncrease, 0, 0, 0}},
        {"sample-top-right",
         "../../../samples/slow-maintained-load.vrt",
         {MaxTopBottomIncrease, 0, 0, MaxLeftRightIncrease}},
        {"anchor-bottom", "anchor-cycles.vrt", {0, MaxTopBottomIncrease, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        // The summary table and the reduced curves on one page, nothing else.
        for (int record : {0, 1, 5, 6, 7, 8, 16, 58, 68}) settings.setText(record, Field::B, u"0");
        for (int record : {2, 3, 4, 9}) settings.setText(record, Field::B, u"1");
        settings.setText(Setting::SummaryWithReducedCurves, u"1");
        settings.setText(Setting::SignatureLines, u"1111111");
        for (int i = 0; i < 4; ++i)
            settings.setText(41 + i, Field::B, QString::number(c.increases[std::size_t(i)]));
        const QString docx = QDir(folder).filePath(QString::fromLatin1(c.name) + u".docx"_s);
        ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, nullptr));
        const QStringList pages = officePages(docx);
        ASSERT_FALSE(pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            QString rest = pages[i];
            const bool labels = rest.contains(QRegularExpression(u"试\\s*验:"_s));
            rest.remove(QRegularExpression(u"试\\s*验:|校\\s*核:|第\\s*\\d*\\s*[页⻚]"_s));
            EXPECT_FALSE(labels && rest.trimmed().isEmpty())
                << "page " << i + 1 << " of " << pages.size();
        }
        // The page's labels are on it: on the last page, with its charts' texts.
        EXPECT_TRUE(pages.back().contains(QRegularExpression(u"试\\s*验:"_s)));
        EXPECT_TRUE(pages.back().contains(u"汇总表"_s) || pages.back().contains(u"曲线图"_s));
    }
}

TEST_F(LimitPagesOffice, TheBatchSummaryWithCurvesKeepsItsPageAtTheMarginLimits) {
    const char* fixtures[] = {"anchor-cycles.vrt", "slow-test.vrt", "plate-rebound.vrt",
                              "../../../samples/slow-maintained-load.vrt"};
    for (const int side : {43, 44})
        for (const char* fixture : fixtures) {
            const QString name = QFileInfo(QString::fromUtf8(fixture)).completeBaseName() +
                                 (side == 43 ? u"-left"_s : u"-right"_s);
            SCOPED_TRACE(name.toStdString());
            std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
            ASSERT_TRUE(caller);
            SettingsRecords& settings = caller->options.SettingsTable;
            // The summary table with its charts (75 B) and the curve pages, no other table.
            for (int record : {1, 2, 4, 3}) settings.setText(record, Field::B, u"1");
            for (int record : {0, 6, 9, 5, 8, 16, 7, 11, 58, 68})
                settings.setText(record, Field::B, u"0");
            settings.setText(73, Field::A, u"1");
            settings.setText(Setting::BatchSummaryWithCurves, u"1");
            settings.setText(Setting::BatchResultsSummary, u"0");
            settings.setText(side, Field::B, QString::number(MaxLeftRightIncrease));
            const QString docx = QDir(folder).filePath(name + u".docx"_s);
            BatchExportOutcome outcome;
            const QString path =
                QStringLiteral(VRT_FIXTURES "/files/") + QString::fromUtf8(fixture);
            ASSERT_FALSE(writeBatchDocument(*caller, {path}, docx, tools, nullptr, &outcome));
            const QStringList pages = officePages(docx);
            ASSERT_FALSE(pages.isEmpty());
            // The labels and the charts (their captions name the curves) stand on the page of
            // the summary's title.
            int labelled = 0;
            for (int i = 0; i < pages.size(); ++i) {
                const bool labels = pages[i].contains(QRegularExpression(u"试\\s*验:"_s));
                const bool charts = pages[i].contains(u"曲线"_s);
                const bool title = pages[i].contains(u"数据汇总表"_s);
                labelled += labels ? 1 : 0;
                EXPECT_TRUE(title || (!labels && !charts))
                    << "page " << i + 1 << " of " << pages.size();
            }
            EXPECT_EQ(labelled, 1);
        }
}

TEST_F(LimitPagesOffice, EveryPageKeepsItsContentAndEveryChartItsHeadingWithFullRunningTexts) {
    const char* fixtures[] = {"../../../samples/slow-maintained-load.vrt", "anchor-cycles.vrt"};
    for (const int side : {43, 44})
        for (const QString& footer : {limittexts::FullText, limittexts::FullThreeParts})
            for (const char* fixture : fixtures)
                for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
                    const QString name = QFileInfo(QString::fromUtf8(fixture)).completeBaseName() +
                                         (side == 43 ? u"-left"_s : u"-right"_s) +
                                         (footer.contains(u'|') ? u"-three"_s : u"-full"_s);
                    SCOPED_TRACE(name.toStdString());
                    std::unique_ptr<Session> s = openFixture(fixture);
                    ASSERT_TRUE(s);
                    SettingsRecords& settings = s->options.SettingsTable;
                    limittexts::setCurvePagesAtTheLimits(settings, side, footer);
                    const QString docx = QDir(folder).filePath(name + u'.' + kind);
                    WordReportOutcome outcome;
                    ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, &outcome));
                    const QStringList pages = officePages(docx);
                    ASSERT_FALSE(pages.isEmpty());
                    // Every page is composed within the body the word processor leaves under its
                    // header and over its footer: none of the rows it laid out spill onto a page of
                    // their own before the break that ends it.
                    EXPECT_EQ(pages.size(), outcome.pages);
                    // A curve page's heading is titled "…曲线图", and its chart names its curve
                    // ("Q-s 曲线"): both stand on one page with the signature labels.
                    int headings = 0;
                    for (int i = 0; i < pages.size(); ++i) {
                        const QStringList lines = pages[i].split(u'\n');
                        const auto count = [&](const QString& word) {
                            return static_cast<int>(
                                std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
                                    return line.contains(word);
                                }));
                        };
                        const bool heading = count(u"曲线图"_s) > 0;
                        headings += heading ? 1 : 0;
                        if (count(u"曲线"_s) == 0) continue;
                        EXPECT_TRUE(heading) << "a chart under no heading, page " << i + 1;
                        EXPECT_GE(count(u"曲线"_s), 2)
                            << "a heading without its chart, page " << i + 1;
                        EXPECT_TRUE(pages[i].contains(QRegularExpression(u"试\\s*验:"_s)))
                            << "page " << i + 1;
                    }
                    EXPECT_GE(headings, 3);
                }
    // The batch of a test twice lays each out on the pages of the test's own document.
    std::unique_ptr<Session> caller = openFixture("anchor-cycles.vrt");
    ASSERT_TRUE(caller);
    limittexts::setCurvePagesAtTheLimits(caller->options.SettingsTable, 44,
                                         limittexts::FullThreeParts);
    WordReportOutcome single;
    ASSERT_FALSE(writeWordReport(*caller, QDir(folder).filePath(u"single-right-three.docx"_s),
                                 tools, nullptr, &single));
    const QString docx = QDir(folder).filePath(u"batch-right-three.docx"_s);
    const QString path = QStringLiteral(VRT_FIXTURES "/files/anchor-cycles.vrt");
    ASSERT_FALSE(writeBatchDocument(*caller, {path, path}, docx, tools, nullptr, nullptr));
    EXPECT_EQ(officePages(docx).size(), 2 * single.pages);
}
