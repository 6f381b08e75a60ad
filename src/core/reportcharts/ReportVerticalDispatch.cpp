// Which report chart draws the Q-s, s-lgQ and s-lgt place of a vertical test: the chart its family
// or its standard asks for (self-balanced, uplift, anchor, creep) or the vertical chart itself,
// in the report's place.
#include "core/reportcharts/ReportVerticalCharts.h"

#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

bool threeGaugeCurves(const SessionParts& s) {
    return isThreeGaugeStandard(s.test.StandardCode) && s.view.ThreeGaugeMode;
}

bool conciseTimeAxis(const SessionParts& s) {
    return s.options.SettingsTable.number(Setting::SlgtAxisConcise) == 1;
}

} // namespace

QString reportQsHandOver(const SessionParts& s) {
    const int code = s.test.StandardCode;
    const FamilyCurves& curves = familyOf(s.test).curves;
    if (curves.reportQsChart) return QString::fromUtf16(curves.reportQsChart);
    if (curves.upliftCharts || inFamily(code, StandardFamily::QsUpliftChart))
        return QStringLiteral("uplift-qs");
    if (curves.anchorCharts || inFamily(code, StandardFamily::QsAnchorChart))
        return threeGaugeCurves(s) ? QStringLiteral("anchor-ps-3") : QStringLiteral("anchor-ps");
    if (s.options.SettingsTable.number(Setting::QsAxisByLevels) == 1)
        return QStringLiteral("qs-levels");
    return {};
}

QString reportSlgqHandOver(const SessionParts& s) {
    const FamilyCurves& curves = familyOf(s.test).curves;
    if (curves.reportSlgqChart) return QString::fromUtf16(curves.reportSlgqChart);
    // The concise load axis comes before the anchor charts in the report.
    if (s.options.SettingsTable.number(Setting::SlgqAxisConcise) == 1)
        return QStringLiteral("uplift-slgq");
    if (curves.anchorCharts || inFamily(s.test.StandardCode, StandardFamily::SlgqAnchorChart))
        return threeGaugeCurves(s) ? QStringLiteral("elastic-plastic-3")
                                   : QStringLiteral("elastic-plastic");
    return {};
}

QString reportSlgtHandOver(const SessionParts& s) {
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    const FamilyCurves& curves = familyOf(s.test).curves;
    if (curves.reportSlgtChart) return QString::fromUtf16(curves.reportSlgtChart);
    // The single-cycle anchor standards but the creep ones draw the graded s-lgt chart.
    if (facts.in(StandardFamily::SlgtAnchorLater) && !facts.in(StandardFamily::SlgtCreepLater))
        return QStringLiteral("slgt-graded");
    if (facts.in(StandardFamily::SlgtStandardLater) || curves.upliftCharts)
        return conciseTimeAxis(s) ? QStringLiteral("delta-lgt-ticks") : QStringLiteral("delta-lgt");
    if (facts.in(StandardFamily::CreepSlgtTimeUp)) return QStringLiteral("creep-rb");
    if (facts.in(StandardFamily::SlgtCreepLater)) return QStringLiteral("creep-rbst");
    if (facts.in(StandardFamily::SlgtCreepCoefficients)) return QStringLiteral("creep-slgt");
    if (conciseTimeAxis(s)) return QStringLiteral("slgt-concise");
    return {};
}

namespace {

// Draws the report chart `name` when it is not empty (a name no drawer knows leaves the surface
// empty) and says whether it was the chart's turn to draw.
bool handedOver(const SessionParts& s, const QString& name, ChartCanvas& canvas) {
    if (name.isEmpty()) return false;
    // Never the surface of the chart drawn before: a name no drawer knows shows nothing.
    if (!drawReportChart(s, name, canvas)) canvas.clear();
    return true;
}

} // namespace

void drawReportQsChart(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas) {
    const QString other = reportQsHandOver(s);
    // The variant of this chart keeps the compared curves.
    if (other == u"qs-levels")
        drawQsChart(s, context, qschart::QsLayout::ByLevels, ChartPlace::Report, canvas);
    else if (!handedOver(s, other, canvas))
        drawQsChart(s, context, qschart::QsLayout::FiveSteps, ChartPlace::Report, canvas);
}

void drawReportSlgqChart(const SessionParts& s, ChartCanvas& canvas) {
    if (!handedOver(s, reportSlgqHandOver(s), canvas))
        drawSlgqDecadeChart(s, ChartPlace::Report, canvas);
}

void drawReportSlgtChart(const SessionParts& s, ChartCanvas& canvas) {
    if (!handedOver(s, reportSlgtHandOver(s), canvas))
        drawStandardSlgtChart(s, ChartPlace::Report, canvas);
}

} // namespace vrt
