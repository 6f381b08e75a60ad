// The self-balanced family's report: its record table and summary table, the converted data and
// curve in the places of the anchor-pile table and the s-t curve, its print settings and its Word
// export steps.
#include "core/families/selfbalanced/SelfBalancedFamily.h"
#include "core/families/selfbalanced/SelfBalancedRecordPages.h"
#include "core/families/selfbalanced/SelfBalancedReportTables.h"
#include "core/families/selfbalanced/SelfBalancedSummaryPrint.h"

#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/model/StoredTest.h"
#include "core/report/ExportComposition.h"
#include "core/report/PageSetup.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPlan.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

void selfBalancedPrintChoices(PrintInfoState& st) {
    const FamilyReport& report = selfBalancedReport();
    st.setSection(6, false);
    st.sections[6].enabled = false;
    st.sections[5].caption = QString::fromUtf16(report.anchorPileCaption);
    st.sections[7].caption = QString::fromUtf16(report.convertedCurve);
    st.setSection(8, false);
    st.sections[8].enabled = false;
    for (int m : {0, 1, 5, 6, 7}) {
        st.setStyle(m, false);
        st.styles[m].enabled = false;
    }
}

// The record table in the code's own layout or in the format chosen, with or without the
// pile-top columns; a test recorded with oil pressures prints them (format two) whatever the
// format chosen, as every printed record table does.
void selfBalancedExportTables(const StoredTest& test, const SettingsRecords& settings,
                              ExportTableSteps& steps) {
    // A switch that holds no number counts as off.
    const auto on = [&](Setting setting) {
        return settings.isNumber(setting) && settings.number(setting) != 0;
    };
    const bool pileTop = on(Setting::SelfBalancedTableVariant);
    if (inFamily(test.StandardCode, StandardFamily::SelfBalancedOwnLayout))
        steps.recordTable.step =
            pileTop ? ExportStep::ZphType61DataTop2 : ExportStep::ZphType61Data2;
    else if (!printedRecordsCarryOil(test, !on(Setting::OilPressureFormat)))
        steps.recordTable.step =
            pileTop ? ExportStep::ZphRecordAltTop2 : ExportStep::ZphRecordData2;
    else
        steps.recordTable.step = pileTop ? ExportStep::ZphDataTopRows : ExportStep::ZphData2Rows;
    steps.summaryTable.step = ExportStep::ZphSummaryTable;
    steps.anchorPileTable.step = ExportStep::ZphConvertedTable;
}

// The form of the record table the export chooses.
std::optional<SelfBalancedRecordForm> selfBalancedPreviewRecordForm(const SessionParts& s) {
    ExportTableSteps steps;
    selfBalancedExportTables(s.test, s.options.SettingsTable, steps);
    return selfBalancedRecordFormOf(steps.recordTable.step);
}

// The preview's tables in the places the export gives them, chosen as the export chooses; the
// summary numbered as the summaries are, the converted data in one call for the whole table, its
// page numbered as the family numbers that section.
bool composeSelfBalancedTable(ReportDocument& doc, const SessionParts& s, ReportSection section,
                              bool newPageFirst, PageNumbering& numbering) {
    if (section == ReportSection::RecordTable)
        if (const auto form = selfBalancedPreviewRecordForm(s))
            return composeSelfBalancedRecordSection(doc, s, *form, newPageFirst, numbering);
    const SettingsRecords& settings = s.options.SettingsTable;
    if (section == ReportSection::SummaryTable && s.isOpen()) {
        if (newPageFirst) doc.newPage();
        composeSummarySection(
            doc, settings, [&](ReportDocument& d) { printSelfBalancedSummaryTable(d, s); },
            pageNumbered(settings, NumberedPages::SummaryPages), numbering);
        return true;
    }
    if (section != ReportSection::AnchorPileTable || !s.isOpen()) return false;
    if (newPageFirst) doc.newPage();
    // Its page starts itself, and takes its number once drawn, as every table page does.
    composePagedSection(
        doc, settings, 1, 1,
        [&](ReportDocument& d, int, int) { printSelfBalancedConvertedData(d, s); },
        pageNumbered(settings, sectionNumbering(s.test, ReportSection::AnchorPileTable)),
        numbering);
    return true;
}

bool printSelfBalancedExportTable(ReportDocument& doc, const SessionParts& s, ExportStep step) {
    if (step == ExportStep::ZphConvertedTable) {
        printSelfBalancedConvertedData(doc, s);
        return true;
    }
    if (step == ExportStep::ZphSummaryTable) {
        printSelfBalancedSummaryTable(doc, s);
        return true;
    }
    return printSelfBalancedRecordExport(doc, s, step);
}

} // namespace

const FamilyReport& selfBalancedReport() {
    static const FamilyReport report{
        .printsRecordTable = false,
        .printsSummaryTable = false,
        // Its report has no load-settlement table: the print settings lock that box.
        .offersLoadSettlementTable = false,
        .anchorPileCaption = u"转换数据",
        .printsAnchorPileTable = false,
        .anchorPileNumberedAsSummary = true,
        .slgtCurvePage = {u"s-lgt 曲线", ExportStep::SlgtCurve},
        .convertedCurve = u"转换曲线",
        .batchLeftOut = u"批处理导出只组成竖向试验的文件，不含自平衡试验文件（.zph）",
        .printChoices = selfBalancedPrintChoices,
        .exportTables = selfBalancedExportTables,
        .rawDataLoad = selfBalancedPrintedLoad,
        .rawDataMeans = selfBalancedRawMeans,
        .rawDataGauges = selfBalancedRawGauges,
        .composeOwnTable = composeSelfBalancedTable,
        .printOwnExportTable = printSelfBalancedExportTable,
    };
    return report;
}

} // namespace vrt
