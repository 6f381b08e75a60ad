// The plan of a report: the uplift and single-cycle curve variants follow the open test unless the
// engineer chose them in the print settings, and the preview, the export and the batch read the
// same plan.
#include "core/report/ReportPlan.h"

#include "core/model/RecordTable.h"
#include "core/report/BatchSummaryPage.h"
#include "core/report/CurvePages.h"
#include "core/report/ExportComposition.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

constexpr int UpliftPileCode = 13; // an uplift pile standard

// The sample test under `code`, its Q-s, s-lgQ and s-lgt pages chosen, a page per curve, and the
// uplift switch of the settings as a previous report left it.
std::unique_ptr<Session> plannedSession(int code, const char16_t* upliftSwitch, bool chosen) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    if (!s) return s;
    if (code) s->test.StandardCode = code;
    SettingsRecords& settings = s->options.SettingsTable;
    for (Setting page : {Setting::PrintQsCurve, Setting::PrintSlgqCurve, Setting::PrintSlgtCurve})
        settings.setText(page, u"1");
    for (Setting off : {Setting::PrintReducedCurves, Setting::PrintStCurveForSlgt,
                        Setting::PrintHorizontalSingleCycleCurves, Setting::SlgtAxisConcise})
        settings.setText(off, u"0");
    settings.setText(Setting::PrintUpliftCurves, upliftSwitch);
    s->options.PrintOverride[0] = chosen;
    return s;
}

QStringList plannedCharts(const Session& s) {
    QStringList charts;
    for (const CurvePagePlan& page : curvePagePlan(s)) charts << page.chart;
    return charts;
}

} // namespace

TEST(ReportPlan, CurveVariantsFollowTheOpenTestUnlessChosen) {
    const QStringList upliftCharts{"uplift-qs", "delta-lgu", "delta-lgt"};
    const QStringList compressionCharts{"qs", "slgq", "slgt"};
    struct Case {
        const char* what;
        int code; // 0: the sample's own compression standard
        const char16_t* upliftSwitch;
        bool chosen;
        QStringList charts;
    } cases[] = {
        {"an uplift test, the switch off from an earlier report", UpliftPileCode, u"0", false,
         upliftCharts},
        {"a compression test after an uplift report left the switch on", 0, u"1", false,
         compressionCharts},
        {"uplift curves chosen by the engineer for a compression test", 0, u"1", true,
         upliftCharts},
        {"uplift curves turned off by the engineer for an uplift test", UpliftPileCode, u"0", true,
         compressionCharts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Session> s = plannedSession(c.code, c.upliftSwitch, c.chosen);
        ASSERT_TRUE(s);
        EXPECT_EQ(plannedCharts(*s), c.charts);
    }
}

TEST(ReportPlan, TheCategoriesOfTheTestCallForTheCurveVariants) {
    struct Case {
        int code, category;
        double stored; // header item 36 A
        bool uplift, singleCycle;
    } cases[] = {
        {1, 1, 1, false, false},     {1, 5, 1, true, false},  {1, 1, 5, true, false},
        {1, 1, 5.5, false, false},   {1, 7, 1, false, true},  {1, 1, 7, false, true},
        {1, 1, 7.2, false, false},   {1, 4, 4, false, false}, {UpliftPileCode, 1, 1, true, false},
        {1, 1, 1e300, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.category << " " << c.stored);
        EXPECT_EQ(testCallsForUpliftCurves(c.code, c.category, c.stored), c.uplift);
        EXPECT_EQ(testCallsForSingleCycleCurves(c.code, c.category, c.stored), c.singleCycle);
    }
}

TEST(ReportPlan, PreviewExportAndBatchReadOnePlan) {
    std::unique_ptr<Session> s = plannedSession(UpliftPileCode, u"0", false);
    ASSERT_TRUE(s);
    const ReportPlan plan = planReport(*s);
    EXPECT_TRUE(plan.variants.uplift);
    EXPECT_FALSE(plan.reducedCurves);

    // The export places the charts of the plan's pages, in its order.
    ExportPrinters printers;
    printers.printerFor = [](ExportStep step) -> ExportStepPrinter {
        return [step](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
            doc.paragraph(exportStepName(step));
        };
    };
    ReportDocument doc;
    composeExportDocument(doc, *s, {}, printers);
    QStringList placed;
    for (const QString& call : doc.calls())
        for (const PlannedCurvePage& page : plan.curvePages)
            if (call == QStringLiteral("paragraph \"%1\"").arg(exportStepName(page.placer)))
                placed << exportStepName(page.placer);
    EXPECT_EQ(placed, (QStringList{"LoadCurveAlt", "DeltaLgUCurve", "DeltaLgtCurve"}));

    // The preview's pages are the plan's, and the batch draws the uplift charts for this test.
    QStringList previewCharts;
    for (const PlannedCurvePage& page : plan.curvePages)
        previewCharts << curvePageChart(s->options.SettingsTable, page.placer);
    EXPECT_EQ(plannedCharts(*s), previewCharts);
    EXPECT_TRUE(batchUpliftCharts(*s));
}

// A section the test's family does not have, or whose rows the file does not hold, is left out
// whatever the settings file says.
TEST(ReportPlan, SectionsTheTestDoesNotHaveAreLeftOut) {
    using S = ReportSection;
    const struct {
        const char* fixture;
        std::vector<ReportSection> sections;
    } cases[] = {
        {"slow-test.vrt",
         {S::RecordTable, S::LoadSettlementTable, S::SummaryTable, S::RawDataTable,
          S::AnchorPileTable, S::EquipmentPage}},
        {"horizontal-rows.vwy",
         {S::RecordTable, S::LoadSettlementTable, S::SummaryTable, S::EquipmentPage}},
        {"horizontal-old-pairs.vwy",
         {S::RecordTable, S::LoadSettlementTable, S::SummaryTable, S::EquipmentPage}},
        {"selfbalanced-311.zph",
         {S::RecordTable, S::SummaryTable, S::RawDataTable, S::AnchorPileTable, S::EquipmentPage}},
        // Its converted data come from its levels, not from readings.
        {"selfbalanced-no-readings.zph", {S::SummaryTable, S::AnchorPileTable, S::EquipmentPage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        for (S section : {S::RecordTable, S::LoadSettlementTable, S::SummaryTable, S::RawDataTable,
                          S::AnchorPileTable, S::EquipmentPage})
            s->options.SettingsTable.setText(sectionSwitch(section), u"1");
        EXPECT_EQ(planReport(*s).sections, c.sections);
    }
    // Without raw readings a vertical test has no raw-data table.
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    s->options.SettingsTable.setText(Setting::PrintRawDataTable, u"1");
    ASSERT_TRUE(planReport(*s).has(S::RawDataTable));
    s->test.RecordTable[0].RawTime.setAscii(ReadingEndMark);
    EXPECT_FALSE(planReport(*s).has(S::RawDataTable));
}

TEST(ReportPlan, SectionsInReportOrderAsSwitched) {
    std::unique_ptr<Session> s = plannedSession(0, u"0", false);
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (ReportSection section : {ReportSection::RecordTable, ReportSection::LoadSettlementTable,
                                  ReportSection::SummaryTable, ReportSection::RawDataTable,
                                  ReportSection::AnchorPileTable, ReportSection::EquipmentPage})
        settings.setText(sectionSwitch(section), u"0");
    settings.setText(Setting::PrintEquipmentTable, u"1");
    settings.setText(Setting::PrintRecordTable, u"1");
    // A switch that holds no number takes its default (the summary on, the raw data off)
    // rather than counting as on.
    settings.setText(Setting::PrintSummaryTable, u"x");
    settings.setText(Setting::PrintRawDataTable, u"x");
    EXPECT_EQ(planReport(*s).sections,
              (std::vector<ReportSection>{ReportSection::RecordTable, ReportSection::SummaryTable,
                                          ReportSection::EquipmentPage}));

    settings.setText(Setting::PrintReducedCurves, u"1");
    const ReportPlan reduced = planReport(*s);
    EXPECT_TRUE(reduced.reducedCurves);
    EXPECT_TRUE(reduced.curvePages.empty());
}
