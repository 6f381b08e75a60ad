// The s-lgt command and the chart on the standard decades of minutes.
#include "core/charts/SlgtChart.h"

#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/charts/SlgtCurves.h"
#include "core/charts/SlgtFrame.h"
#include "core/charts/VerticalReportFrame.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// Uplift piles and the variant standards (family key slgtStandardLater) draw the δ-lgt chart,
// as do uplift tests of any standard but those of the single-cycle anchor chart.
bool usesDeltaLgtChart(const SessionParts& s) {
    // The variant standards qualify whatever the test's family. An uplift test under a
    // single-cycle anchor standard fails the second condition, so slgtFamilyChart goes on to its
    // later checks.
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    return facts.in(StandardFamily::SlgtStandardLater) ||
           (familyOf(s.test).curves.upliftCharts && !facts.in(StandardFamily::SlgtAnchorLater));
}

} // namespace

// The order decides where a test fits several cases: the family's own chart comes first, then
// δ-lgt, creep, anchor and creep coefficients. An empty result leaves the test to the shared
// charts of drawSlgtCurve.
QStringView slgtFamilyChart(const SessionParts& s) {
    if (const char16_t* own = familyOf(s.test).curves.slgtChart) return own;
    // Of the charts named here only δ-lgt has a concise form, so the setting changes nothing for
    // the creep and anchor charts.
    const bool concise = s.options.SettingsTable.number(Setting::SlgtAxisConcise) == 1;
    if (usesDeltaLgtChart(s)) return concise ? u"delta-lgt-concise" : u"delta-lgt";
    if (inFamily(s.test.StandardCode, StandardFamily::SlgtCreepLater)) {
        const bool timeUp = inFamily(s.test.StandardCode, StandardFamily::CreepSlgtTimeUp);
        return timeUp ? u"creep-rb" : u"creep-rbst";
    }
    // The single-cycle anchor standards (family key slgtAnchorLater).
    if (inFamily(s.test.StandardCode, StandardFamily::SlgtAnchorLater)) return u"anchor-slgt";
    if (inFamily(s.test.StandardCode, StandardFamily::SlgtCreepCoefficients)) return u"creep-slgt";
    return {};
}

// Draws either the loading or the unloading curves, never both; any setting other than 0 selects
// unloading. The clip is taken from the scale's own frame, so the scale must already carry its
// final offsets.
void drawSlgtLevelCurves(const SessionParts& s, const SlgtScale& scale, ChartCanvas& canvas) {
    const FrameClip clip(canvas, scale.frame());
    if (s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) == 0)
        drawSlgtLoadingCurves(s, scale, canvas);
    else
        drawSlgtUnloadingCurves(s, scale, canvas);
}

void drawStandardSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const ValueAxis settlement = slgtSettlementAxis(s);
    // The time axis is fitted to the longest elapsed time of the test. This one scale serves the
    // decades, the published mapping and the curves, which keeps them in line.
    SlgtScale scale = SlgtScale::standard(s.derived.MaxElapsedMinutes, settlement);
    if (place == ChartPlace::Report) {
        using namespace reportframe;
        // Moved before anything is drawn, because the decades and the clip of the curves take
        // their place from the scale.
        scale.offsetX = OriginX;
        scale.offsetY = OriginY;
        scale.labelColumn = SlgtLabelColumn;
        setUpReportChart(canvas);
        drawReportTitleAndAxes(QStringLiteral("s-lgt 曲线"), QStringLiteral("lgt(min)"), canvas);
        drawSlgtDecades(scale, canvas);
        drawReportSettlementAxis(s, settlement, canvas);
    } else {
        drawSlgtFrame(canvas);
        drawSlgtDecades(scale, canvas);
        drawSlgtSettlementAxis(s, settlement, canvas);
        // Published for the screen only; the report branch leaves the canvas without a mapping.
        canvas.publishMapping(scale.mapping(SlgtCurve));
    }
    if (!s.isOpen()) return;
    // Set here because drawSlgtLevelCurves does no more than clip and choose the curves; another
    // caller has to choose its pen first.
    setSlgtCurvePen(s, canvas);
    drawSlgtLevelCurves(s, scale, canvas);
}

CommandResult drawSlgtCurve(const SessionParts& s, const ChartContext& context,
                            ChartCanvas& canvas) {
    // A family chart has already taken the concise setting into account in its name, so the
    // setting is read again below only for tests that use the shared charts.
    if (const QStringView chart = slgtFamilyChart(s); !chart.isEmpty())
        return showNamedCurve(s, chart, context, canvas);
    if (s.options.SettingsTable.number(Setting::SlgtAxisConcise) == 1)
        drawConciseSlgtChart(s, ChartPlace::Screen, canvas);
    else
        drawStandardSlgtChart(s, ChartPlace::Screen, canvas);
    return CommandResult::viewShown();
}

} // namespace vrt
