// The s-lgt command and the chart on the standard decades of minutes.
#include "core/charts/SlgtChart.h"

#include "core/charts/CurveViews.h"
#include "core/charts/CreepCharts.h"

#include "core/charts/SlgtCurves.h"
#include "core/charts/SlgtFrame.h"

#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <optional>

namespace vrt {

namespace {

// The families whose s-lgt chart is drawn apart from this one, in the order they are tested,
// and what the command says while that chart is not available yet.
std::optional<QString> otherFamily(const Session& s) {
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    if (s.test.DataKind == DataKindCode::SelfBalanced)
        return QStringLiteral("此版本暂不能显示自平衡试验s-lgt曲线。");
    if (facts.in(StandardFamily::SlgtStandardLater))
        return QStringLiteral("此版本暂不能显示该规范的s-lgt曲线。");
    if (s.test.TestTypeCode == TestType::Uplift)
        return QStringLiteral("此版本暂不能显示抗拔曲线。");
    if (facts.in(StandardFamily::SlgtCreepLater))
        return QStringLiteral("此版本暂不能显示锚杆蠕变曲线。");
    if (facts.in(StandardFamily::SlgtAnchorLater))
        return QStringLiteral("此版本暂不能显示锚杆曲线。");
    return std::nullopt;
}

void drawStandardChart(const Session& s, ChartCanvas& canvas) {
    const double settlementStep = slgtSettlementStep(s);
    const SlgtScale scale = SlgtScale::standard(s.derived.MaxElapsedMinutes, settlementStep);
    drawSlgtFrame(canvas);
    drawSlgtDecades(scale, canvas);
    drawSlgtSettlementAxis(s, settlementStep, canvas);
    canvas.publishMapping(scale.mapping(SlgtCurve));
    if (s.view.CurrentFilePath.isEmpty()) return;
    setSlgtCurvePen(s, canvas);
    if (s.options.SettingsTable.number(60, Field::C) == 0)
        drawSlgtLoadingCurves(s, scale, canvas);
    else
        drawSlgtUnloadingCurves(s, scale, canvas);
}

} // namespace

CommandResult DrawChartlgt_Click(const Session& s, const ChartContext& context,
                                 ChartCanvas& canvas) {
    if (std::optional<QString> message = otherFamily(s)) return CommandResult::note(*message);
    if (inFamily(s.test.StandardCode, StandardFamily::SlgtCreepCoefficients)) {
        DrawChartslgt124(s, canvas);
        return CommandResult::viewShown();
    }
    if (s.options.SettingsTable.number(72, Field::A) == 1)
        DrawChartlgt_Clickmax(s, context, canvas);
    else
        drawStandardChart(s, canvas);
    return CommandResult::viewShown();
}

} // namespace vrt
