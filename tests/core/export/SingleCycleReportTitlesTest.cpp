// The charts of a horizontal single-cycle test read in vertical records carry the titles and axes
// of the pages the report plan chose for it (H-Y0, Y0-lgt), in the preview, the Word export and
// the batch alike, whatever the print settings' single-cycle box was left at.
#include "core/export/BatchComposition.h"
#include "core/export/WordExport.h"
#include "core/files/SaveFile.h"
#include "core/model/RecordTable.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPlan.h"

#include "support/OpenedFixture.h"
#include "support/SingleCycleFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every text a chart draws, in order.
QStringList singleCycleChartTexts(const DisplayList& chart) {
    QStringList texts;
    for (const DrawCall& call : chart.calls())
        if (call.kind == DrawCall::Kind::Text) texts << call.text;
    return texts;
}

using vrt::testsupport::singleCycleFile;

// That test with the shipped settings, the chosen curves on: the single-cycle box (58 B) stays
// off, as the shipped settings have it.
std::unique_ptr<Session> singleCycleTest(bool reduced) {
    // The folder is removed when this function returns, so the session handed back is used after
    // its folder is gone.
    QTemporaryDir dir;
    const QString path = singleCycleFile(dir);
    if (path.isEmpty()) return {};
    Session previous;
    validateSettings(previous.options.SettingsTable);
    std::unique_ptr<Session> s = openRecordFile(path, previous, OpenEntry::ByName).session;
    // A failed open and a file read under a code other than 93 both give null, so the callers'
    // ASSERT_TRUE stops the test before titles are compared against the wrong kind of test.
    if (!s || s->test.StandardCode != 93) return {};
    SettingsRecords& settings = s->options.SettingsTable;
    // With record 4 off here and only 2 and 3 turned on below, two curves remain, which is the
    // count expectSingleCycleTitles asks for.
    for (int record : {0, 1, 5, 6, 8, 16, 4, 7, 58, 11}) settings.setText(record, Field::B, u"0");
    for (int record : {2, 3}) settings.setText(record, Field::B, u"1");
    settings.setText(9, Field::B, reduced ? u"1" : u"0");
    return s;
}

// The order matters: the load chart comes first and the time chart second. The size is asserted
// before either is indexed; a failed assert leaves only this function, and the calling test goes
// on.
void expectSingleCycleTitles(const std::vector<QStringList>& charts, bool reduced) {
    ASSERT_EQ(charts.size(), 2u);
    const QStringList& load = charts[0];
    const QStringList& time = charts[1];
    // contains compares whole texts, not parts of them: a chart that drew "H-Y0" in one call would
    // fail here, as "H-Y" has to be a text of its own.
    EXPECT_TRUE(load.contains(u"H-Y"_s)) << load.join(u'|').toStdString();
    EXPECT_TRUE(load.contains(u"H(kN)"_s)) << load.join(u'|').toStdString();
    EXPECT_TRUE(time.contains(u" -lgt 曲线"_s)) << time.join(u'|').toStdString();
    // Whole texts are compared here too, so the Q-s title is listed with one blank and with two.
    for (const QStringList& texts : charts)
        for (const QString& vertical : {u"U-δ 曲线"_s, u"U(kN)"_s, u"δ(mm)"_s, u"δ-lgt 曲线"_s,
                                        u"Q-s  曲线"_s, u"Q-s 曲线"_s, u"s(mm)"_s})
            EXPECT_FALSE(texts.contains(vertical))
                << (reduced ? "reduced: " : "pages: ") << vertical.toStdString();
}

std::vector<QStringList> chartsOf(const ReportDocument& doc) {
    std::vector<QStringList> charts;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Kind::Chart && item.chart)
                charts.push_back(singleCycleChartTexts(*item.chart));
    return charts;
}

} // namespace

TEST(SingleCycleReportTitles, PreviewAndWordExportFollowThePlan) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced curves" : "pages per curve");
        std::unique_ptr<Session> s = singleCycleTest(reduced);
        ASSERT_TRUE(s);
        // The single-cycle box is off in these settings, so the plan has to reach this variant
        // without it.
        ASSERT_TRUE(planReport(*s).variants.singleCycle);
        ReportDocument doc;
        composeReport(doc, *s);
        expectSingleCycleTitles(chartsOf(doc), reduced);

        std::vector<QStringList> exported;
        WordExportTools tools;
        // The encoder sees each chart the export turns into a picture, so its texts are noted
        // there and need not be read out of the document. The length 14 is 8 signature bytes, 5
        // for " fake" and the literal's closing null.
        tools.encoder = [&exported](const DisplayList& chart) {
            exported.push_back(singleCycleChartTexts(chart));
            return EncodedPicture{QByteArray("\x89PNG\r\n\x1a\n fake", 14), u"png"_s};
        };
        QTemporaryDir dir;
        WordReportOutcome outcome;
        ASSERT_FALSE(writeWordReport(*s, dir.filePath(u"single.docx"_s), tools, nullptr, &outcome));
        expectSingleCycleTitles(exported, reduced);
    }
}

TEST(SingleCycleReportTitles, BatchPicturesFollowThePlan) {
    QTemporaryDir dir;
    // The batch is given this path, so the folder has to last through both passes; the session
    // from singleCycleTest comes from a file of its own.
    const QString file = singleCycleFile(dir);
    ASSERT_FALSE(file.isEmpty());
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced curves" : "pages per curve");
        std::unique_ptr<Session> caller = singleCycleTest(reduced);
        ASSERT_TRUE(caller);
        ReportDocument doc;
        const ExportedBatch batch = composeBatchDocument(doc, *caller, {file});
        ASSERT_EQ(batch.files.size(), 1u);
        std::vector<QStringList> charts;
        // The texts come from the pictures listed for the file, not from the composed document.
        for (const BatchPicture& picture : batch.files[0].charts)
            charts.push_back(singleCycleChartTexts(picture.chart));
        expectSingleCycleTitles(charts, reduced);
    }
}
