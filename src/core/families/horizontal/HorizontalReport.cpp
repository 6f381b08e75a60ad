// The horizontal family's report: its tables and curves of its own, the heading items its table
// keeps, its print settings and its Word export steps.
#include "core/families/horizontal/HorizontalFamily.h"
#include "core/families/horizontal/HorizontalReportTables.h"

#include "core/family/Family.h"
#include "core/model/StoredTest.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportPlan.h"

#include <optional>

namespace vrt {

namespace {

// The first text rows of the horizontal table hold the heading items.
QString horizontalHeadingItem(const StoredTest& test, ReportHeadingItem item) {
    std::size_t row = 0;
    switch (item) {
    case ReportHeadingItem::ProjectName:
        row = 0;
        break;
    case ReportHeadingItem::TestNumber:
        row = 1;
        break;
    case ReportHeadingItem::TestDate:
        row = 2;
        break;
    case ReportHeadingItem::Diameter:
        row = 3;
        break;
    case ReportHeadingItem::Length:
        row = 4;
        break;
    }
    if (row >= test.RecordTableSP.size()) return QString();
    return test.RecordTableSP[row].Text2.text().section(QChar(0), 0, 0).trimmed();
}

void horizontalPrintChoices(PrintInfoState& st) {
    const FamilyRecords& records = horizontalRecords();
    st.sections[0].caption = QString::fromUtf16(records.recordCaption);
    st.sections[5].enabled = false;
    st.sections[10].enabled = false;
    st.sections[6].caption = QString::fromUtf16(records.loadSettlementCaption);
    st.formatTwoEnabled = false;
    const FamilyReport& report = horizontalReport();
    st.sections[2].caption = QString::fromUtf16(report.qsCurvePage.caption);
    st.sections[4].caption = QString::fromUtf16(report.slgqCurvePage.caption);
    // Neither the s-lgt, s-t and reduced-page curves nor the vertical table and curve styles.
    for (int m : {3, 7, 8}) {
        st.setSection(m, false);
        st.sections[m].enabled = false;
    }
    for (int m : {6, 7, 0, 1}) {
        st.setStyle(m, false);
        st.styles[m].enabled = false;
    }
}

// Whatever its readings, a horizontal test has no anchor-pile table and no raw-data table.
void horizontalPrintTableBoxes(PrintInfoState& st) {
    for (int m : {5, 10}) {
        st.sections[m].enabled = false;
        st.setSection(m, false);
    }
}

void horizontalExportTables(const StoredTest& test, const SettingsRecords&,
                            ExportTableSteps& steps) {
    steps.recordTable.step =
        test.RecordLayout == Layout::VrtOil ? ExportStep::HorzDataOil : ExportStep::HorzData;
    steps.loadSettlementTable = {ExportStep::HorzRecord, test.ReadingCount, true};
    steps.summaryTable.step = ExportStep::HorzSummary;
    steps.summaryTable.titled = true;
}

// The data table stands in the record table's place, the record table in the load-settlement
// table's and the summary in the summary's.
std::optional<HorizontalReportTable> horizontalTableIn(ReportSection section) {
    switch (section) {
    case ReportSection::RecordTable:
        return HorizontalReportTable::Data;
    case ReportSection::LoadSettlementTable:
        return HorizontalReportTable::Record;
    case ReportSection::SummaryTable:
        return HorizontalReportTable::Summary;
    default:
        return std::nullopt;
    }
}

std::optional<HorizontalReportTable> horizontalTableOf(ExportStep step) {
    switch (step) {
    case ExportStep::HorzData:
    case ExportStep::HorzDataOil:
        return HorizontalReportTable::Data;
    case ExportStep::HorzRecord:
        return HorizontalReportTable::Record;
    case ExportStep::HorzSummary:
        return HorizontalReportTable::Summary;
    default:
        return std::nullopt;
    }
}

bool composeHorizontalTable(ReportDocument& doc, const SessionParts& s, ReportSection section,
                            bool newPageFirst, PageNumbering& numbering) {
    const auto table = horizontalTableIn(section);
    return table && composeHorizontalSection(doc, s, *table, newPageFirst, numbering);
}

// The whole table in one call, paged as the printed report pages it: the whole table in one
// left the Word document's first page without its signature labels and its second without its
// title.
bool printHorizontalExportTable(ReportDocument& doc, const SessionParts& s, ExportStep step) {
    const auto table = horizontalTableOf(step);
    if (!table) return false;
    printHorizontalTablePages(doc, s, *table);
    return true;
}

} // namespace

const FamilyReport& horizontalReport() {
    static const FamilyReport report{
        .printsRecordTable = false,
        .printsLoadSettlementTable = false,
        .printsSummaryTable = false,
        // Its report has its data, record and summary tables; the raw-data table is one of
        // vertical raw readings, which its files do not hold.
        .offersRawDataTable = false,
        // The anchor-pile table is one of vertical reading records; its rows would be the
        // horizontal records read as vertical ones.
        .offersAnchorPileTable = false,
        .curveLevelTable = false,
        .qsCurvePage = {u"H0-t-x0曲线", ExportStep::HtY0},
        .slgqCurvePage = {u"H0-△Y0/△H0 曲线", ExportStep::HdY0dH},
        // Its tests have no s-lgt curve: the print settings dialog clears and locks the box,
        // and a settings file with the box on prints no empty vertical chart for them.
        .slgtCurvePage = {.none = true},
        .cyclicReducedCurves = true,
        // A single-cycle standard over its records still gets its own H0-t-Y0 and H0-ΔY0/ΔH0
        // curves: the vertical single-cycle charts read the vertical records, which it lacks.
        .takesCurveVariants = false,
        .batchLeftOut = u"批处理导出只组成竖向试验的文件，不含水平试验文件（.vwy）",
        .headingItem = horizontalHeadingItem,
        .printChoices = horizontalPrintChoices,
        .printTableBoxes = horizontalPrintTableBoxes,
        .exportTables = horizontalExportTables,
        .composeOwnTable = composeHorizontalTable,
        .printOwnExportTable = printHorizontalExportTable,
    };
    return report;
}

} // namespace vrt
