// The s-lgQ command and the chart on the decade load axis.
#include "core/charts/SlgqChart.h"

#include "core/base/Logarithm.h"
#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/charts/SlgqFrame.h"
#include "core/charts/VerticalReportFrame.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <optional>

namespace vrt {

namespace {

// The uplift family's tests and the uplift pile standards.
bool isUpliftTest(const SessionParts& s) {
    return isUpliftPileStandard(s.test.StandardCode) || familyOf(s.test).curves.upliftCharts;
}

// The anchor family's tests and the standards of the anchor chart.
bool isAnchorTest(const SessionParts& s) {
    return inFamily(s.test.StandardCode, StandardFamily::SlgqAnchorChart) ||
           familyOf(s.test).curves.anchorCharts;
}

} // namespace

// The first match wins: a chart named by the test's family goes before both checks, and uplift
// goes before anchor, so a test that passes both checks gets "delta-lgu". An empty result tells
// drawSlgqCurve to go on to the shared charts.
QStringView slgqFamilyChart(const SessionParts& s) {
    if (const char16_t* own = familyOf(s.test).curves.slgqChart) return own;
    if (isUpliftTest(s)) return u"delta-lgu";
    // Anchor tests show their elastic and plastic displacements in place of the s-lgQ curve.
    if (isAnchorTest(s)) return u"elastic-plastic";
    return {};
}

// Each decade multiplies the end of the axis by ten from 1: three decades end at 1000, four at
// 10000, five at 100000. The default load step of 200 from SlgqSteps therefore gives four.
SlgqDecadeAxis slgqDecadeAxis(float loadStep) {
    SlgqDecadeAxis axis;
    axis.decades = loadStep >= 2000 ? 5 : loadStep >= 200 ? 4 : 3;
    return axis;
}

// The negated comparison turns away zero, negative loads and NaN alike. The whole axis is 1000
// units wide however many decades it holds: with four, a load of 100 lies at 1000 * 2 / 4 = 500
// from offsetX. A load between 0 and 1 gets a place left of the origin, and one past the last
// decade a place beyond 1000; cutting these off is left to the caller.
std::optional<double> SlgqDecadeAxis::x(double load) const {
    if (!(load > 0)) return std::nullopt;
    return offsetX + 1000 * std::log(load) / std::log(std::pow(10.0, decades));
}

void drawSlgqDecadeLoadAxis(const SlgqDecadeAxis& axis, ChartCanvas& canvas) {
    const double w = axis.width();
    const double ox = axis.offsetX, top = axis.offsetY + 1000;
    for (int i = 2; i <= 9; ++i)
        for (int k = 0; k < axis.decades; ++k) {
            // Agrees with SlgqDecadeAxis::x, so ticks and points line up: with four decades w is
            // 250, and the tick for 20 (i = 2, k = 1) lies at 250 + 250 * 0.301, about 325.
            const double x = ox + (k * w + w * Log10Min1(i));
            canvas.line(x, top, x, top - 10);
        }
    canvas.text(ox, top + 42, QStringLiteral("1"));
    QString label = QStringLiteral("1");
    for (int k = 1; k <= axis.decades; ++k) {
        // One more zero per decade gives the power of ten as text, so the label needs no number
        // formatting.
        label += u'0';
        canvas.line(ox + k * w, top, ox + k * w, top - 15);
        canvas.text(ox + k * w, top + 42, label);
    }
}

// Levels are joined in their stored order. Once the curve has started, a level without a point is
// passed over and the next one that has a point is joined to the last point drawn.
void drawSlgqDecadeCurve(const SessionParts& s, const SlgqDecadeAxis& axis,
                         const ValueAxis& settlement, ChartCanvas& canvas) {
    const double ox = axis.offsetX;
    // The origin: the smallest load of the axis, settlement 0.
    const double oy = axis.offsetY + slgqSettlementY(0, settlement).value_or(1000);
    // Needed because SlgqDecadeAxis::x does not limit its result: loads below 1 or past the last
    // decade would otherwise run out over the labels.
    const FrameClip clip(canvas, QRectF(ox, axis.offsetY, 1000, 1000));
    bool started = false;
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        const std::optional<double> x = axis.x(level.Load);
        // The result is measured from a plot box at 0, so the report's lift has to be added, as it
        // is for the origin above. With a settlement step that cannot scale, no level has a y and
        // no marker is drawn.
        std::optional<double> y = slgqSettlementY(level.CumulativeSettlement, settlement);
        if (y) *y += axis.offsetY;
        if (x && y) {
            if (!started) {
                canvas.line(ox, oy, *x, *y);
                started = true;
            }
            canvas.lineTo(*x, *y);
            canvas.circle(*x, *y, 7);
        } else if (!started) {
            // A first level without a point still leaves the curve starting at the origin.
            canvas.moveTo(ox, oy);
            started = true;
        }
        // Stands outside the point check, so the first level of the maximum load ends the curve
        // even when it has no point. Levels after it are not drawn; if no level equals the maximum
        // exactly, the loop runs through them all.
        if (level.Load == s.derived.MaxLoad) return;
    }
}

CommandResult drawSlgqCurve(const SessionParts& s, const ChartContext& context,
                            ChartCanvas& canvas) {
    // Asked before the concise setting, so that setting has no effect here on a test whose family
    // has its own chart.
    if (const QStringView chart = slgqFamilyChart(s); !chart.isEmpty())
        return showNamedCurve(s, chart, context, canvas);
    if (s.options.SettingsTable.number(Setting::SlgqAxisConcise, 0) == 1) {
        drawConciseSlgqChart(s, ChartPlace::Screen, canvas);
        return CommandResult::viewShown();
    }

    drawSlgqDecadeChart(s, ChartPlace::Screen, canvas);
    return CommandResult::viewShown();
}

void drawSlgqDecadeChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const SlgqSteps steps = slgqAxisSteps(s);
    const ValueAxis settlement = slgqSettlementAxis(s);
    SlgqDecadeAxis axis = slgqDecadeAxis(steps.load);
    if (place == ChartPlace::Report) {
        using namespace reportframe;
        // The offsets must be set before the load axis and the curve are drawn, since both read
        // them from the axis; set later, the ticks and the points would part.
        axis.offsetX = OriginX;
        axis.offsetY = OriginY;
        setUpReportChart(canvas);
        drawReportTitleAndAxes(
            s.test.LoadInKn ? QStringLiteral("s-lgQ 曲线") : QStringLiteral("s-lgp 曲线"),
            s.test.LoadInKn ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"), canvas);
        drawSlgqDecadeLoadAxis(axis, canvas);
        drawReportSettlementAxis(s, settlement, canvas);
    } else {
        drawSlgqFrame(s, canvas);
        drawSlgqDecadeLoadAxis(axis, canvas);
        // The mapping describes the same scales as the curve: one decade takes axis.width() units,
        // and a settlement step takes 200 units downwards from the place of settlement 0. A step
        // of 2 mm gives -100 units per mm.
        canvas.publishMapping({SlgqCurve,
                               AxisMapping::logarithmic(AxisMapping::Kind::Log, 0, axis.width()),
                               AxisMapping::linear(slgqSettlementY(0, settlement).value_or(1000),
                                                   -200.0 / double(settlement.step))});
        drawSlgqSettlementAxis(s, settlement, canvas);
    }
    // Without an open test the chart ends as an empty frame with its axes.
    if (!s.isOpen()) return;
    canvas.setPenWidth(slgqCurvePenWidth(s));
    if (s.test.LsRowCount <= 0) return;
    drawSlgqDecadeCurve(s, axis, settlement, canvas);
}

} // namespace vrt
