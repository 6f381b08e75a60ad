// Section order, page breaks and chart files of the export document.
#include "core/report/ExportComposition.h"

#include "core/report/ReducedCurves.h"

#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/report/ReportPlan.h"
#include "core/report/SectionNumbers.h"
#include "core/report/SettingsCatalogue.h"

#include <utility>

namespace vrt {

namespace {

struct StepName {
    ExportStep step;
    const char* name;
};

constexpr StepName StepNames[] = {
    {ExportStep::HorzData, "HorzData"},
    {ExportStep::HorzDataOil, "HorzDataOil"},
    {ExportStep::ZphType61Data2, "ZphType61Data2"},
    {ExportStep::ZphType61DataTop2, "ZphType61DataTop2"},
    {ExportStep::ZphRecordData2, "ZphRecordData2"},
    {ExportStep::ZphRecordAltTop2, "ZphRecordAltTop2"},
    {ExportStep::ZphData2Rows, "ZphData2Rows"},
    {ExportStep::ZphDataTopRows, "ZphDataTopRows"},
    {ExportStep::RecordTableOil, "RecordTableOil"},
    {ExportStep::RecordTable, "RecordTable"},
    {ExportStep::RecordTable2, "RecordTable2"},
    {ExportStep::HorzRecord, "HorzRecord"},
    {ExportStep::LoadSettlementTable, "LoadSettlementTable"},
    {ExportStep::HorzSummary, "HorzSummary"},
    {ExportStep::ZphSummaryTable, "ZphSummaryTable"},
    {ExportStep::SummaryTable, "SummaryTable"},
    {ExportStep::RawDataTable, "RawDataTable"},
    {ExportStep::RawDataTable2, "RawDataTable2"},
    {ExportStep::AnchorPileTable, "AnchorPileTable"},
    {ExportStep::ZphConvertedTable, "ZphConvertedTable"},
    {ExportStep::DeviceInfo, "DeviceInfo"},
    {ExportStep::CurvePageHeader, "CurvePageHeader"},
    {ExportStep::CurvePageHeaderTable, "CurvePageHeaderTable"},
    {ExportStep::CurvePageHeaderExport, "CurvePageHeaderExport"},
    {ExportStep::CurvePageHeaderTableExport, "CurvePageHeaderTableExport"},
    {ExportStep::ChartPageHeader, "ChartPageHeader"},
    {ExportStep::SmallCurves, "SmallCurves"},
    {ExportStep::SmallCurvesHorz, "SmallCurvesHorz"},
    {ExportStep::SmallCurvesCyclic, "SmallCurvesCyclic"},
    {ExportStep::SmallCurvesWithLevels, "SmallCurvesWithLevels"},
    {ExportStep::HtY0, "HtY0"},
    {ExportStep::LoadCurveAlt, "LoadCurveAlt"},
    {ExportStep::QsCurve, "QsCurve"},
    {ExportStep::HdY0dH, "HdY0dH"},
    {ExportStep::DeltaLgUCurve, "DeltaLgUCurve"},
    {ExportStep::SlgQCurve, "SlgQCurve"},
    {ExportStep::SlgtCurve, "SlgtCurve"},
    {ExportStep::StCurve, "StCurve"},
    {ExportStep::DeltaLgtCurve, "DeltaLgtCurve"},
    {ExportStep::QsCurvePlain, "QsCurvePlain"},
    {ExportStep::DeltaSlgt, "DeltaSlgt"},
    {ExportStep::AlphaP, "AlphaP"},
    {ExportStep::HdYdHCurve, "HdYdHCurve"},
    {ExportStep::LgHLgYCurve, "LgHLgYCurve"},
};

// One composition: the printers, the settings tests and what was composed so far.
class ExportRun {
public:
    ExportRun(ReportDocument& doc, const SessionParts& s, const ReportPlan& plan,
              const ExportPrinters& printers)
        : doc_(doc), s_(s), settings_(s.options.SettingsTable), plan_(plan), printers_(printers) {}

    // A switch is on when it reads as 1; one that holds no number takes its default, as in the
    // report's plan.
    bool on(Setting setting) const { return settingOn(settings_, setting); }
    bool zero(Setting setting) const {
        return !settings_.isNumber(setting) || settings_.number(setting) == 0;
    }

    // A step without a printer leaves nothing behind, not even the page break before it: the
    // break waits for the first step that composes.
    bool run(const ExportRequest& request) {
        const ExportStepPrinter printer =
            printers_.printerFor ? printers_.printerFor(request.step) : ExportStepPrinter{};
        if (!printer) return false;
        if (pendingBreak_) doc_.newPage();
        pendingBreak_ = false;
        if (pendingNumbers_) numbers_.begin(*std::exchange(pendingNumbers_, std::nullopt));
        printer(doc_, canvas_, request);
        return true;
    }

    // The pages of the next step that composes belong to a section numbered as `pages` are.
    void numberNext(NumberedPages pages) {
        endNumbers();
        pendingNumbers_ = pages;
    }
    // The section numbered last ends: its pages are counted.
    void endNumbers();

    bool hasPrinter(ExportStep step) const {
        return printers_.printerFor && printers_.printerFor(step);
    }

    void tables();
    void reducedCurves();
    void curvePages();

    ExportedReport result;

private:
    void table(ReportSection section, ExportRequest request);
    void curvePage(const PlannedCurvePage& page, bool breakBefore);
    ExportTableSteps tableSteps() const;

    ReportDocument& doc_;
    const SessionParts s_;
    const SettingsRecords& settings_;
    const ReportPlan& plan_;
    const ExportPrinters& printers_;
    ChartCanvas canvas_;
    // A section without its printer leaves no table and no page break behind.
    bool tableComposed_ = false;
    bool pendingBreak_ = false;
    // Page numbers as the printed report gives them, section by section; the range of the
    // section whose first step has not composed yet.
    std::optional<NumberedPages> pendingNumbers_;
    SectionNumbers numbers_{doc_, settings_};
};

void ExportRun::endNumbers() {
    pendingNumbers_.reset();
    numbers_.end();
    result.numbering.firstPassLabels = numbers_.labels();
}

ExportTableSteps ExportRun::tableSteps() const {
    const StoredTest& test = s_.test;
    ExportTableSteps steps{
        .recordTable = {recordTableStep(test, zero(Setting::OilPressureFormat)), test.ReadingCount,
                        true},
        .loadSettlementTable = {ExportStep::LoadSettlementTable, test.LsRowCount, false},
        .summaryTable = {ExportStep::SummaryTable, std::max(0, s_.derived.LevelCount()), false},
        .anchorPileTable = {ExportStep::AnchorPileTable, test.ReadingCount},
    };
    if (const auto own = familyOf(test).report.exportTables) own(test, settings_, steps);
    return steps;
}

void ExportRun::table(ReportSection section, ExportRequest request) {
    if (!plan_.has(section)) return;
    pendingBreak_ = tableComposed_;
    numberNext(sectionNumbering(s_.test, section));
    if (run(request)) {
        tableComposed_ = true;
        ++result.tableCount;
    }
    pendingBreak_ = false;
}

void ExportRun::tables() {
    const ExportTableSteps steps = tableSteps();
    table(ReportSection::RecordTable, steps.recordTable);
    table(ReportSection::LoadSettlementTable, steps.loadSettlementTable);
    table(ReportSection::SummaryTable, steps.summaryTable);
    // The raw data table takes the oil-pressure column as the printed one does (PrintWholeTable).
    table(ReportSection::RawDataTable,
          {zero(Setting::OilPressureFormat) ? ExportStep::RawDataTable : ExportStep::RawDataTable2,
           s_.test.RawRowCount, false});
    table(ReportSection::AnchorPileTable, steps.anchorPileTable);
    table(ReportSection::EquipmentPage, {ExportStep::DeviceInfo});
}

void ExportRun::reducedCurves() {
    pendingBreak_ = tableComposed_;
    numberNext(NumberedPages::CurvePages);
    const int code = reportChartLayout(settings_);
    const ExportStep headingStep = plan_.levelTable ? ExportStep::CurvePageHeaderTableExport
                                                    : ExportStep::CurvePageHeaderExport;
    // The page the printed report composes: one judgement of the test and the settings.
    const ReducedPageKind kind = reducedPageKind(s_);
    ExportRequest charts{ExportStep::SmallCurves, 0, false, 0, true};
    if (kind == ReducedPageKind::SingleCycle)
        charts.step = ExportStep::SmallCurvesHorz;
    else if (kind == ReducedPageKind::Cyclic)
        charts.step = ExportStep::SmallCurvesCyclic;
    else if (kind == ReducedPageKind::SummaryAndCurves)
        charts.step = ExportStep::SmallCurvesWithLevels;
    // The heading's frames wait for the charts that fill them: a heading over empty frames
    // would be half a page, and it is left out as part of the charts' page.
    const bool framed = hasPrinter(charts.step);
    const auto framedHeading = [&](int layout) {
        if (framed) run({headingStep, 0, false, layout});
    };
    if (kind == ReducedPageKind::SingleCycle) {
        // The heading's frame holds as many charts as the page places, read as the page reads
        // the settings (a box without a number takes its default there).
        framedHeading(int(singleCycleCurvesLayout(s_).size()));
        run(charts);
        pendingBreak_ = false;
        return;
    }
    // The summary and its curves on one page: its heading places two charts, or three, in its
    // frame above the level table.
    const bool withLevels = kind == ReducedPageKind::SummaryAndCurves && code >= 2;
    if (withLevels)
        run({ExportStep::ChartPageHeader, 0, false, 2});
    else if (code == 1)
        framedHeading(1);
    else if (code == 2)
        framedHeading(3);
    else if (code >= 3)
        framedHeading(2);
    // No chart chosen: nothing to place, and no page for it.
    if (code != 0) run(charts);
    pendingBreak_ = false;
}

void ExportRun::curvePage(const PlannedCurvePage& page, bool breakBefore) {
    const ExportStep placer = page.placer;
    const ExportStep heading =
        plan_.levelTable ? ExportStep::CurvePageHeaderTable : ExportStep::CurvePageHeader;
    // A page whose chart has no printer is left out whole: a heading over an empty frame would
    // be half a page.
    if (!hasPrinter(placer)) return;
    pendingBreak_ = breakBefore;
    run({heading});
    canvas_.clear();
    const bool placed = run({placer});
    pendingBreak_ = false;
    // The chart went to the document's writer as it was drawn; one that drew nothing is named,
    // as the preview names it.
    if (!placed || canvas_.displayList().empty())
        result.notes << QStringLiteral("曲线：") + page.caption + QStringLiteral("未能绘制");
}

void ExportRun::curvePages() {
    const bool afterTables = tableComposed_;
    numberNext(NumberedPages::CurvePages);
    for (const PlannedCurvePage& page : plan_.curvePages)
        curvePage(page, page.pageBreak == CurvePageBreak::Always ||
                            (page.pageBreak == CurvePageBreak::AfterTables && afterTables));
}

} // namespace

bool printedRecordsCarryOil(const StoredTest& test, bool formatOne) {
    return !formatOne || test.RecordLayout == Layout::VrtOil;
}

ExportStep recordTableStep(const StoredTest& test, bool formatOne) {
    if (!formatOne) return ExportStep::RecordTable2;
    return printedRecordsCarryOil(test, formatOne) ? ExportStep::RecordTableOil
                                                   : ExportStep::RecordTable;
}

QString exportStepName(ExportStep step) {
    for (const StepName& n : StepNames)
        if (n.step == step) return QString::fromLatin1(n.name);
    return {};
}

QString exportChartFileName(ExportStep placer) {
    switch (placer) {
    case ExportStep::HtY0:
    case ExportStep::LoadCurveAlt:
    case ExportStep::QsCurve:
        return QStringLiteral("tempsq.wmf");
    case ExportStep::HdY0dH:
    case ExportStep::DeltaLgUCurve:
    case ExportStep::SlgQCurve:
        return QStringLiteral("tempslgQ.wmf");
    case ExportStep::SlgtCurve:
    case ExportStep::StCurve:
    case ExportStep::DeltaLgtCurve:
        return QStringLiteral("tempslgt.wmf");
    case ExportStep::QsCurvePlain:
        return QStringLiteral("tempsqZPH.wmf");
    case ExportStep::DeltaSlgt:
        return QStringLiteral("tempsslgt.wmf");
    case ExportStep::AlphaP:
        return QStringLiteral("tempap.wmf");
    case ExportStep::HdYdHCurve:
        return QStringLiteral("tempHY0H.wmf");
    case ExportStep::LgHLgYCurve:
        return QStringLiteral("templgHlgY.wmf");
    default:
        return {};
    }
}

ExportedReport composeExportDocument(ReportDocument& doc, const SessionParts& s,
                                     const ReportMargins& base, const ExportPrinters& printers) {
    const SettingsRecords& settings = s.options.SettingsTable;
    doc.startDoc();
    doc.setFontName(QStringLiteral("宋体"));
    // The header and footer stay on the document for the word processor's writer, which makes
    // them its own header and footer blocks ("%d" its page-number field), and so does the label.
    SetMargins(doc, settings, base.top, base.bottom, base.left, base.right);
    SetHeaderFooter(doc, settings);
    const ReportPlan plan = planReport(s);
    ExportRun run(doc, s, plan, printers);
    run.tables();
    if (plan.reducedCurves)
        run.reducedCurves();
    else
        run.curvePages();
    run.endNumbers();
    doc.endDoc();
    run.result.numbering.firstPassPages = writtenPages(doc, 1, doc.pageCount());
    return run.result;
}

} // namespace vrt
