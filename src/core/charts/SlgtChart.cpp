// The s-lgt command and the chart on the standard decades of minutes.
#include "core/charts/SlgtChart.h"

#include "core/charts/CreepCharts.h"
#include "core/charts/CurveViews.h"

#include "core/charts/SlgtCurves.h"
#include "core/charts/SlgtFrame.h"
#include "core/charts/UpliftCharts.h"

#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <optional>

namespace vrt {

namespace {

// Uplift piles and the variant standards (family key slgtStandardLater) draw the δ-lgt chart,
// as do uplift tests of any standard but those of the single-cycle anchor chart.
bool usesDeltaLgtChart(const Session& s) {
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    return facts.in(StandardFamily::SlgtStandardLater) ||
           (s.test.TestTypeCode == TestType::Uplift && !facts.in(StandardFamily::SlgtAnchorLater));
}

// What the command says for data whose s-lgt chart is not available yet.
std::optional<QString> otherFamily(const Session& s) {
    if (s.test.DataKind == DataKindCode::SelfBalanced)
        return QStringLiteral("此版本暂不能显示自平衡试验s-lgt曲线。");
    return std::nullopt;
}

void drawStandardChart(const Session& s, ChartCanvas& canvas) {
    const double settlementStep = slgtSettlementStep(s);
    const SlgtScale scale = SlgtScale::standard(s.derived.MaxElapsedMinutes, settlementStep);
    drawSlgtFrame(canvas);
    drawSlgtDecades(scale, canvas);
    drawSlgtSettlementAxis(s, settlementStep, canvas);
    canvas.publishMapping(scale.mapping(SlgtCurve));
    if (!s.isOpen()) return;
    setSlgtCurvePen(s, canvas);
    if (s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) == 0)
        drawSlgtLoadingCurves(s, scale, canvas);
    else
        drawSlgtUnloadingCurves(s, scale, canvas);
}

} // namespace

CommandResult drawSlgtCurve(const Session& s, const ChartContext& context, ChartCanvas& canvas) {
    if (std::optional<QString> message = otherFamily(s)) return CommandResult::note(*message);
    if (usesDeltaLgtChart(s)) {
        if (s.options.SettingsTable.number(Setting::SlgtAxisConcise) == 1)
            drawUpliftTickedLgtOnScreen(s, canvas);
        else
            drawUpliftLgtOnScreen(s, canvas);
        return CommandResult::viewShown();
    }
    if (inFamily(s.test.StandardCode, StandardFamily::SlgtCreepLater)) {
        inFamily(s.test.StandardCode, StandardFamily::CreepSlgtTimeUp)
            ? drawCreepSlgtTimeUp(s, canvas)
            : drawCreepSlgtTimeAcross(s, canvas);
        return CommandResult::viewShown();
    }
    // The single-cycle anchor standards (family key slgtAnchorLater).
    if (inFamily(s.test.StandardCode, StandardFamily::SlgtAnchorLater)) {
        drawAnchorSlgtChart(s, canvas);
        return CommandResult::viewShown();
    }
    if (inFamily(s.test.StandardCode, StandardFamily::SlgtCreepCoefficients)) {
        drawCreepSlgtOnScreen(s, canvas);
        return CommandResult::viewShown();
    }
    if (s.options.SettingsTable.number(Setting::SlgtAxisConcise) == 1)
        drawConciseSlgtChart(s, context, canvas);
    else
        drawStandardChart(s, canvas);
    return CommandResult::viewShown();
}

} // namespace vrt
