// What the report of a horizontal test leaves out, in the preview and in the Word export alike:
// the anchor-pile table, which its family does not have (the print settings lock the box), and
// the level table over the curve pages, whose box the print settings lock as well; and the
// table pages of the Word document, each titled and signed as the printed ones are.
#include "core/export/WordExport.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ExportComposition.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPlan.h"

#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every text of the preview's pages, in order.
QString horizontalPreviewText(const ReportDocument& doc) {
    QString text;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items) text += item.text + u'\n';
    return text;
}

// The text of the Word export's main part.
QString horizontalWordText(const SessionParts& s) {
    return ::testsupport::wordDocumentXml(s);
}

// A horizontal test with every section on, the anchor-pile box and the level table of the curve
// pages too, as a settings file written for a vertical test holds them.
std::unique_ptr<Session> horizontalWithEverySection(const char* fixture) {
    std::unique_ptr<Session> s = openFixture(fixture);
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 4, 5, 6, 8, 16, 68}) settings.setText(record, Field::B, u"1");
    for (int record : {9, 69}) settings.setText(record, Field::B, u"0");
    return s;
}

} // namespace

TEST(HorizontalReportSections, NoAnchorPileTableInAnyOutput) {
    for (const char* fixture : {"horizontal-pairs.vwy", "horizontal-rows.vwy"}) {
        SCOPED_TRACE(fixture);
        std::unique_ptr<Session> s = horizontalWithEverySection(fixture);
        ASSERT_TRUE(s);
        EXPECT_FALSE(planReport(*s).has(ReportSection::AnchorPileTable));
        ReportDocument doc;
        const ComposedReport report = composeReport(doc, *s);
        const QString preview = horizontalPreviewText(doc);
        EXPECT_TRUE(preview.contains(u"单桩水平静载试验"_s));
        EXPECT_FALSE(preview.contains(u"锚桩"_s));
        const QString word = horizontalWordText(*s);
        ASSERT_FALSE(word.isEmpty());
        EXPECT_FALSE(word.contains(u"锚桩"_s));
        EXPECT_FALSE(word.contains(u"位移12"_s));
    }
}

TEST(HorizontalReportSections, CurvePagesWithoutTheLevelTable) {
    std::unique_ptr<Session> s = horizontalWithEverySection("horizontal-pairs.vwy");
    ASSERT_TRUE(s);
    ReportDocument doc;
    composeReport(doc, *s);
    const QString preview = horizontalPreviewText(doc);
    ASSERT_TRUE(preview.contains(u"曲线"_s));
    EXPECT_FALSE(preview.contains(u"累计位移(mm)"_s));
    EXPECT_FALSE(horizontalWordText(*s).contains(u"累计位移(mm)"_s));
}

TEST(HorizontalReportSections, EveryTablePageOfTheWordDocumentHasItsTitleAndSignatures) {
    // The data table of 57 readings (two pages of 29), the record and the summary tables: each
    // page the Word document's composition gives them starts with its title and ends with its
    // signature labels, as the printed pages do. The whole table in one left its first page
    // without labels and its second without a title, in the composition and in LibreOffice.
    std::unique_ptr<Session> s = horizontalWithEverySection("horizontal-nine-levels.vwy");
    ASSERT_TRUE(s);
    s->options.SettingsTable.setText(Setting::SignatureLines, u"1111111");
    for (int record : {2, 4, 16}) s->options.SettingsTable.setText(record, Field::B, u"0");
    ReportDocument printed;
    composeReport(printed, *s);
    ReportDocument exported;
    composeExportDocument(exported, *s, {}, wordExportPrinters(*s));
    const QString titles[] = {u"单桩水平静载试验数据表"_s, u"单桩水平静载试验记录表"_s,
                              u"荷载-水平位移数据汇总表"_s};
    for (const ReportDocument* doc : {&printed, &exported}) {
        SCOPED_TRACE(doc == &printed ? "printed" : "exported");
        int tablePages = 0;
        for (int p = 0; p < doc->pageCount(); ++p) {
            const std::vector<ReportItem>& items = doc->pages()[std::size_t(p)].items;
            if (std::none_of(items.begin(), items.end(),
                             [](const ReportItem& i) { return i.kind == ReportItem::Kind::Frame; }))
                continue;
            ++tablePages;
            const auto has = [&](const QString& text) {
                return std::any_of(items.begin(), items.end(),
                                   [&](const ReportItem& i) { return i.text.trimmed() == text; });
            };
            EXPECT_TRUE(std::any_of(std::begin(titles), std::end(titles), has)) << "page " << p + 1;
            EXPECT_TRUE(has(u"试   验:"_s)) << "page " << p + 1;
        }
        EXPECT_GE(tablePages, 4);
    }
}
