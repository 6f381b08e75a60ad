// What a report of the open test carries, decided once from the test and the print settings:
// the curve variants, the table sections in their order, and the curve part (the page of reduced
// curves, or one page per curve with the chart it carries). The preview, print and PDF
// composition, the Word and RTF export and the batch export all read it, so that they cannot
// choose differently.
#pragma once

#include "core/family/ExportSteps.h"
#include "core/model/SettingItems.h"

#include <QString>
#include <vector>

namespace vrt {

struct SessionParts;
struct StoredTest;
class SettingsRecords;

// The uplift curve variants (U-δ, δ-lgU, δ-lgt) and the horizontal single-cycle set.
struct ReportCurveVariants {
    bool uplift = false;
    bool singleCycle = false;
};

// Whether a test calls for them, by its standard code, its test category and the category its
// header stores (36 A; 1 when it holds no number).
bool testCallsForUpliftCurves(int standardCode, int testTypeCode, double storedCategory);
bool testCallsForSingleCycleCurves(int standardCode, int testTypeCode, double storedCategory);

// The variants of the open test: those the test calls for, unless the engineer chose them in the
// print settings (`Options::PrintOverride`); the settings records then hold the choice.
ReportCurveVariants reportCurveVariants(const SessionParts& s);
// The variants as the settings records hold them (11 B, 58 B): what the print settings dialog
// shows and its sample page draws.
ReportCurveVariants curveVariantsAsSet(const SettingsRecords& settings);

enum class ReportSection {
    RecordTable,
    LoadSettlementTable,
    SummaryTable,
    RawDataTable,
    AnchorPileTable, // the converted data of a self-balanced test
    EquipmentPage,
};

// When a page per curve begins a page of its own in the export document.
enum class CurvePageBreak {
    AfterTables, // when a table section came before
    Always,
};

struct PlannedCurvePage {
    QString caption;   // as the print settings name the curve
    ExportStep placer; // the step that places the page's chart
    CurvePageBreak pageBreak = CurvePageBreak::AfterTables;
};

struct ReportPlan {
    ReportCurveVariants variants;
    std::vector<ReportSection> sections; // those chosen, in the report's order
    bool reducedCurves = false;          // the page of reduced curves instead of a page per curve
    bool levelTable = false; // the curve pages open with the level table (68 B), where they can
    std::vector<PlannedCurvePage> curvePages; // the pages per curve asked for, in order

    bool has(ReportSection section) const;
};

// The settings switch of each section.
Setting sectionSwitch(ReportSection section);

// The section as the report names it when it leaves it out ("荷载沉降表", "设备信息表"), in the
// captions of the test's family.
QString sectionCaption(const StoredTest& test, ReportSection section);

// Whether the open test's report has the section: its family has it, and the test has the
// readings (raw readings for the raw-data table) its rows come from. The print settings lock the
// box of a section that is not offered, and the plan leaves it out of every output.
bool sectionOffered(const SessionParts& s, ReportSection section);

ReportPlan planReport(const SessionParts& s);

// The report chart a page per curve carries, by its name in the report chart registry; empty for
// a step that places no page per curve.
QString curvePageChart(const SettingsRecords& settings, ExportStep placer);

} // namespace vrt
