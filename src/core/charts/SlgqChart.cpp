// The s-lgQ command and the chart on the decade load axis.
#include "core/charts/SlgqChart.h"

#include "core/charts/CurveViews.h"
#include "core/charts/ElasticPlasticChart.h"
#include "core/charts/SlgqFrame.h"
#include "core/charts/UpliftCharts.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <optional>

namespace vrt {

namespace {

bool isUpliftTest(const Session& s) {
    return isUpliftPileStandard(s.test.StandardCode) || s.test.TestTypeCode == TestType::Uplift;
}

bool isAnchorTest(const Session& s) {
    return inFamily(s.test.StandardCode, StandardFamily::SlgqAnchorChart) ||
           s.test.TestTypeCode == TestType::AnchorMultiCycle ||
           s.test.TestTypeCode == TestType::AnchorSingleCycle;
}

bool isThreeGaugeAnchorTest(const Session& s) {
    return isThreeGaugeStandard(s.test.StandardCode) && s.view.ThreeGaugeMode;
}

// The decade load axis: its number of decades and where a load lies on it.
struct DecadeAxis {
    int decades = 4;
    double width() const { return 1000.0 / decades; }
    // Nothing for a load that has no logarithm.
    std::optional<double> x(double load) const {
        if (!(load > 0)) return std::nullopt;
        return 1000 * std::log(load) / std::log(std::pow(10.0, decades));
    }
};

DecadeAxis decadeAxis(float loadStep) {
    if (loadStep >= 2000) return {5};
    if (loadStep >= 200) return {4};
    return {3};
}

void drawDecadeLoadAxis(const DecadeAxis& axis, ChartCanvas& canvas) {
    const double w = axis.width();
    for (int i = 2; i <= 9; ++i)
        for (int k = 0; k < axis.decades; ++k) {
            const double x = k * w + w * std::log10(i);
            canvas.line(x, 1000, x, 990);
        }
    canvas.text(0, 1042, QStringLiteral("1"));
    QString label = QStringLiteral("1");
    for (int k = 1; k <= axis.decades; ++k) {
        label += u'0';
        canvas.line(k * w, 1000, k * w, 985);
        canvas.text(k * w, 1042, label);
    }
}

// One polyline from the origin through the levels up to the first level of the maximum load.
void drawDecadeCurve(const Session& s, const DecadeAxis& axis, float settlementStep,
                     ChartCanvas& canvas) {
    bool started = false;
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        const std::optional<double> x = axis.x(level.Load);
        const std::optional<double> y = slgqSettlementY(level.CumulativeSettlement, settlementStep);
        if (x && y) {
            if (!started) {
                canvas.line(0, 1000, *x, *y);
                started = true;
            }
            canvas.lineTo(*x, *y);
            canvas.circle(*x, *y, 7);
        } else if (!started) {
            // A first level without a point still leaves the curve starting at the origin.
            canvas.moveTo(0, 1000);
            started = true;
        }
        if (level.Load == s.derived.MaxLoad) return;
    }
}

} // namespace

CommandResult DrawChartlgQ_Click(const Session& s, const ChartContext& context,
                                 ChartCanvas& canvas) {
    auto notYet = [&canvas](const char16_t* curve) {
        canvas.clear();
        return CommandResult::note(
            QStringLiteral("此版本暂不能显示%1。").arg(QString::fromUtf16(curve)));
    };
    if (s.test.DataKind == DataKindCode::SelfBalanced) return notYet(u"自平衡曲线");
    if (isUpliftTest(s)) {
        DrawChartlgQ1(s, canvas);
        return CommandResult::viewShown();
    }
    if (isAnchorTest(s)) {
        // Anchor tests show their elastic and plastic displacements in place of the s-lgQ curve.
        if (isThreeGaugeAnchorTest(s))
            DrawChartlgQmgts_Click124fs(s, canvas);
        else
            DrawChartlgQmgts_Click124(s, canvas);
        return CommandResult::viewShown();
    }
    if (s.options.SettingsTable.number(84, Field::A, 0) == 1) {
        DrawChartlgQ_Clickmax(s, context, canvas);
        return CommandResult::viewShown();
    }

    const SlgqSteps steps = slgqAxisSteps(s);
    const DecadeAxis axis = decadeAxis(steps.load);
    drawSlgqFrame(s, canvas);
    drawDecadeLoadAxis(axis, canvas);
    canvas.publishMapping({SlgqCurve,
                           AxisMapping::logarithmic(AxisMapping::Kind::Log, 0, axis.width()),
                           AxisMapping::linear(1000, -200.0 / double(steps.settlement))});
    drawSlgqSettlementAxis(s, steps.settlement, canvas);
    if (s.view.CurrentFilePath.isEmpty()) return CommandResult::viewShown();
    canvas.setPenWidth(slgqCurvePenWidth(s));
    if (s.test.LsRowCount <= 0) return CommandResult::viewShown();
    drawDecadeCurve(s, axis, steps.settlement, canvas);
    return CommandResult::viewShown();
}

} // namespace vrt
