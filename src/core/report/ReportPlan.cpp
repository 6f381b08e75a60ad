// The one decision of what a report carries.
#include "core/report/ReportPlan.h"

#include "core/family/Family.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/report/CurvePages.h"
#include "core/report/SettingsCatalogue.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// A stored category answers only as a whole category number: 5.5 is no uplift category.
bool storedCategoryIs(double storedCategory, bool (*question)(int)) {
    // The bound is tested before the cast, so the cast is reached only by numbers an int can hold;
    // NaN and infinities fail it and answer false. With 7.0 the question is asked of 7, while 7.2
    // differs from its truncated 7 and is refused.
    return std::abs(storedCategory) <= 1e9 && storedCategory == std::trunc(storedCategory) &&
           question(static_cast<int>(storedCategory));
}

} // namespace

// Any one source is enough: the stored category, the standard's place in the print list, or the
// test type code, which goes through the same question as the stored category.
bool testCallsForUpliftCurves(int standardCode, int testTypeCode, double storedCategory) {
    return storedCategoryIs(storedCategory, isUpliftCategory) ||
           inPrintList(standardCode, PrintList::Uplift) || isUpliftCategory(testTypeCode);
}

// Answered apart from the uplift question, so nothing here makes the two variants exclude each
// other; the curve pages below settle which one wins where both are on.
bool testCallsForSingleCycleCurves(int standardCode, int testTypeCode, double storedCategory) {
    return storedCategoryIs(storedCategory, isHorizontalSingleCycleCategory) ||
           inPrintList(standardCode, PrintList::HorizontalSingleCycle) ||
           isHorizontalSingleCycleCategory(testTypeCode);
}

ReportCurveVariants reportCurveVariants(const SessionParts& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const double stored = headerNumber(s.test.RecordTable, HeaderItem::TestCategory).value_or(1);
    const int code = s.test.StandardCode, type = s.test.TestTypeCode;
    // The settings' values are the starting point, and each is overwritten below unless its own
    // override flag is set. With PrintOverride {true, false}, uplift stays as the settings hold it
    // and singleCycle is worked out from the test.
    ReportCurveVariants v = curveVariantsAsSet(settings);
    // A family without curve variants gets both false, whatever the settings or the override flags
    // hold.
    if (!familyOf(s.test).report.takesCurveVariants) return {};
    if (!s.options.PrintOverride[0]) v.uplift = testCallsForUpliftCurves(code, type, stored);
    if (!s.options.PrintOverride[1])
        v.singleCycle = testCallsForSingleCycleCurves(code, type, stored);
    return v;
}

// The values are placed by position, so their order must stay that of the struct's members; both
// are bool, and a swap would compile and silently exchange the variants.
ReportCurveVariants curveVariantsAsSet(const SettingsRecords& settings) {
    return {settingOn(settings, Setting::PrintUpliftCurves),
            settingOn(settings, Setting::PrintHorizontalSingleCycleCurves)};
}

// The equipment page leaves the switch for the last return. A section added to the enum without a
// case here would end there too and be governed by the equipment switch.
Setting sectionSwitch(ReportSection section) {
    switch (section) {
    case ReportSection::RecordTable:
        return Setting::PrintRecordTable;
    case ReportSection::LoadSettlementTable:
        return Setting::PrintLoadSettlementTable;
    case ReportSection::SummaryTable:
        return Setting::PrintSummaryTable;
    case ReportSection::RawDataTable:
        return Setting::PrintRawDataTable;
    case ReportSection::AnchorPileTable:
        return Setting::PrintAnchorPileTable;
    case ReportSection::EquipmentPage:
        break;
    }
    return Setting::PrintEquipmentTable;
}

// Three captions come from the test's family and the others are fixed. As in sectionSwitch,
// whatever has no case of its own ends at the equipment caption.
QString sectionCaption(const StoredTest& test, ReportSection section) {
    const Family& family = familyOf(test);
    switch (section) {
    case ReportSection::RecordTable:
        return QString::fromUtf16(family.records.recordCaption);
    case ReportSection::LoadSettlementTable:
        return QString::fromUtf16(family.records.loadSettlementCaption);
    case ReportSection::SummaryTable:
        return QStringLiteral("汇总表");
    case ReportSection::RawDataTable:
        return QStringLiteral("原始数据表");
    case ReportSection::AnchorPileTable:
        return QString::fromUtf16(family.report.anchorPileCaption);
    case ReportSection::EquipmentPage:
        break;
    }
    return QStringLiteral("设备信息表");
}

bool ReportPlan::has(ReportSection section) const {
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

namespace {

// Pages are printed in the order they are pushed. The variants are taken from `v`, not read again
// from the settings, so that what the test calls for counts here even where the settings hold
// something else.
std::vector<PlannedCurvePage> curvePages(const SessionParts& s, const ReportCurveVariants& v) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const auto on = [&](Setting setting) { return settingOn(settings, setting); };
    const FamilyReport& report = familyOf(s.test).report;
    const bool uplift = v.uplift, singleCycle = v.singleCycle;
    const auto page = [](const char16_t* caption, ExportStep placer,
                         CurvePageBreak pageBreak = CurvePageBreak::AfterTables) {
        return PlannedCurvePage{QString::fromUtf16(caption), placer, pageBreak};
    };
    // The family's own page in a place, else the page of the curve variants.
    const auto ownOr = [&](const OwnCurvePage& own, PlannedCurvePage shared) {
        // A null caption marks a family without a page of its own. An own page replaces both
        // caption and chart, so the variants then have no say in it.
        return own.caption ? page(own.caption, own.chart) : shared;
    };
    std::vector<PlannedCurvePage> pages;
    // Either variant changes only the step that places the chart; the caption stays the same.
    if (on(Setting::PrintQsCurve))
        pages.push_back(ownOr(report.qsCurvePage, uplift || singleCycle
                                                      ? page(u"Q-s 曲线", ExportStep::LoadCurveAlt)
                                                      : page(u"Q-s 曲线", ExportStep::QsCurve)));
    // A single-cycle test has no such page, even if its family defines its own. Uplift alone keeps
    // the page and changes the chart.
    if (on(Setting::PrintSlgqCurve) && !singleCycle)
        pages.push_back(
            ownOr(report.slgqCurvePage, uplift ? page(u"s-lgQ 曲线", ExportStep::DeltaLgUCurve)
                                               : page(u"s-lgQ 曲线", ExportStep::SlgQCurve)));
    if (on(Setting::PrintSlgtCurve) && !report.slgtCurvePage.none) {
        // The s-t chart wins over uplift but gives way to single-cycle: with the switch on, uplift
        // alone gives StCurve, and uplift with singleCycle gives DeltaLgtCurve.
        const bool st = on(Setting::PrintStCurveForSlgt) && !singleCycle;
        pages.push_back(
            ownOr(report.slgtCurvePage, st ? page(u"s-t 曲线", ExportStep::StCurve)
                                        : uplift || singleCycle
                                            ? page(u"s-lgt 曲线", ExportStep::DeltaLgtCurve)
                                            : page(u"s-lgt 曲线", ExportStep::SlgtCurve)));
    }
    // Its page breaks as the others do: without the break its signature line ran onto a page of
    // its own in the Word document.
    if (on(Setting::PrintStCurveForSlgt) && report.convertedCurve)
        pages.push_back(page(report.convertedCurve, ExportStep::QsCurvePlain));
    const int code = s.test.StandardCode;
    // These pages and the one after them follow from the standard code, with no print switch to
    // leave them out; the three-gauge mode of the view withholds this pair.
    if (isThreeGaugeStandard(code) && !s.view.ThreeGaugeMode) {
        pages.push_back(page(u"Δs-lgt 曲线", ExportStep::DeltaSlgt));
        pages.push_back(page(u"α-P 曲线", ExportStep::AlphaP));
    }
    if (inFamily(code, StandardFamily::DeltaSlgtCurve))
        pages.push_back(page(u"Δs-lgt 曲线", ExportStep::DeltaSlgt));
    // Both single-cycle extras need the variant as well as their own switch, and they begin a new
    // page even when no table section came before.
    if (singleCycle && on(Setting::PrintSingleCycleGradientCurve))
        pages.push_back(page(u"H-△Y0/△H 曲线", ExportStep::HdYdHCurve, CurvePageBreak::Always));
    if (singleCycle && on(Setting::PrintSingleCycleLogCurve))
        pages.push_back(page(u"lgH-lgY 曲线", ExportStep::LgHLgYCurve, CurvePageBreak::Always));
    return pages;
}

} // namespace

// Decided in two stages: what the family offers, then what the readings allow. The load-settlement
// table returns in the first stage, so its answer never depends on readings.
bool sectionOffered(const SessionParts& s, ReportSection section) {
    const FamilyReport& report = familyOf(s.test).report;
    switch (section) {
    case ReportSection::LoadSettlementTable:
        return report.offersLoadSettlementTable;
    case ReportSection::RawDataTable:
        if (!report.offersRawDataTable) return false;
        break;
    case ReportSection::AnchorPileTable:
        if (!report.offersAnchorPileTable) return false;
        break;
    default:
        break;
    }
    // The tables of the readings need readings, the raw-data table raw ones; a family that sets
    // its table boxes by its own rule has its tables whatever its vertical readings hold.
    if (!s.isOpen() || report.printTableBoxes) return true;
    // The first row stands for the whole table: an end mark in its time cell means there are no
    // readings. Without an open test the return above has already answered, and this row is not
    // touched.
    const RecordRow& first = s.test.RecordTable[0];
    const bool raw = first.RawTime.text() != QLatin1String(ReadingEndMark);
    // Raw readings count as readings too. If RawTime holds the end mark and Time does not, the
    // record table is offered and the raw-data table is not; the other way round, both pass.
    const bool readings = raw || first.Time.text() != QLatin1String(ReadingEndMark);
    switch (section) {
    case ReportSection::RecordTable:
        return readings;
    case ReportSection::AnchorPileTable: // a family's own table there is not one of readings
        return readings || !report.printsAnchorPileTable;
    case ReportSection::RawDataTable:
        return raw;
    default:
        return true;
    }
}

// The variants are settled before the curve pages, which are built from them.
ReportPlan planReport(const SessionParts& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    ReportPlan plan;
    plan.variants = reportCurveVariants(s);
    const FamilyReport& report = familyOf(s.test).report;
    // The order of this list is the order of the sections in the report, since each one is
    // appended as it passes.
    for (ReportSection section : {ReportSection::RecordTable, ReportSection::LoadSettlementTable,
                                  ReportSection::SummaryTable, ReportSection::RawDataTable,
                                  ReportSection::AnchorPileTable, ReportSection::EquipmentPage}) {
        // A switch left on for a section the test cannot fill has no effect: both conditions must
        // hold.
        if (settingOn(settings, sectionSwitch(section)) && sectionOffered(s, section))
            plan.sections.push_back(section);
    }
    plan.reducedCurves = settingOn(settings, Setting::PrintReducedCurves);
    plan.levelTable = report.curveLevelTable && !plainCurveHeading(settings);
    // With reduced curves chosen the list stays empty, so the two forms of the curve part never
    // appear together in one plan.
    if (!plan.reducedCurves) plan.curvePages = curvePages(s, plan.variants);
    return plan;
}

QString curvePageChart(const SettingsRecords& settings, ExportStep placer) {
    switch (placer) {
    case ExportStep::QsCurve:
        return QStringLiteral("qs");
    case ExportStep::LoadCurveAlt:
        return QStringLiteral("uplift-qs");
    case ExportStep::QsCurvePlain:
        return QStringLiteral("qs-converted");
    case ExportStep::SlgQCurve:
        return QStringLiteral("slgq");
    case ExportStep::DeltaLgUCurve:
        return QStringLiteral("delta-lgu");
    case ExportStep::SlgtCurve:
        return QStringLiteral("slgt");
    case ExportStep::StCurve:
        return QStringLiteral("s-t");
    // The one chart that depends on the settings; the others follow from the step alone.
    case ExportStep::DeltaLgtCurve:
        return settingNumber(settings, Setting::SlgtAxisConcise) == 1
                   ? QStringLiteral("delta-lgt-ticks")
                   : QStringLiteral("delta-lgt");
    case ExportStep::DeltaSlgt:
        return QStringLiteral("delta-s-lgt");
    case ExportStep::AlphaP:
        return QStringLiteral("alpha-p");
    // curvePages does not name this step or the next itself, but a family's own page brings its
    // step with it.
    case ExportStep::HtY0:
        return QStringLiteral("h0-t-y0");
    case ExportStep::HdY0dH:
        return QStringLiteral("h0-dy0-dh");
    case ExportStep::HdYdHCurve:
        return QStringLiteral("h-dy0-dh");
    case ExportStep::LgHLgYCurve:
        return QStringLiteral("lgh-lgy");
    default:
        return {};
    }
}

} // namespace vrt
