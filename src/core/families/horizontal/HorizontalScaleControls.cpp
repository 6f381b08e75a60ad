// The engineer's hand on the horizontal charts' scales: the two scale bars on the chart and the
// axis boxes of the curve options. Any of them fixes the scales (the axes are then the
// engineer's, kept in the file as the load-axis and Y0 steps); ticking "系统自动调整" gives them
// back to the readings.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/app/CommandResult.h"
#include "core/base/BoxText.h"
#include "core/base/VbNumber.h"
#include "core/charts/ChartScales.h"
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/family/FamilyScaleControls.h"
#include "core/model/Session.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr float AxisSteps = 10;           // steps on each axis of the horizontal charts
constexpr int OpenedBarPosition = 50;     // the first bar's place when a test opens
constexpr float Y0StepChange = 0.1f;      // mm a move of the first bar changes the Y0 step
constexpr float RatioChange = 0.05f;      // mm a move changes the ΔY0 height
constexpr float FixedRatioFullScale = 20; // the ΔY0 height once the box is cleared
constexpr int LeastAxisLoadSteps = 10;    // the recompute draws the load axis no shorter

// The scales drawn now become the engineer's own, so that fixing one leaves the others as they
// stand.
void fixScalesOnShow(Session& s) {
    if (s.test.ManualAxes) return;
    const HorizontalScales scales = horizontalScales(s);
    s.test.AxisStepLoad = s.derived.LoadAxisTopSP / AxisSteps;
    s.test.AxisStepSettlement = scales.y0Step;
    s.test.RatioScaleSP = 0;
    s.test.LoadLevelsSP = 0;
    s.test.ManualAxes = true;
}

// A change of the engineer's: the charts drawn with the new scales, the test modified (the
// steps are saved with it). No undo step, as for the vertical charts' bars.
CommandResult scalesChanged(Session& s) {
    recomputeHorizontal(s);
    s.DataModified = true;
    CommandResult out;
    out.change = Change::Test;
    out.refresh = Refresh::Curve;
    return out;
}

QString loadBox(const SessionParts& s) {
    return singleText(s.derived.LoadAxisTopSP);
}

QString displacementBox(const SessionParts& s) {
    // A height the engineer fixed reads back as stored; the chart draws it at the round step
    // that holds it.
    const float fixed = s.test.AxisStepSettlement;
    const bool typed = s.test.ManualAxes && fixed > 0 && isDrawnStep(fixed);
    return boxText((typed ? fixed : horizontalScales(s).y0Step) * AxisSteps, u"##0.00");
}

void setAutomatic(Session& s, bool automatic) {
    if (automatic) {
        s.test.ManualAxes = false;
        s.test.RatioScaleSP = 0;
        s.test.LoadLevelsSP = 0;
    } else {
        fixScalesOnShow(s);
        s.test.RatioScaleSP = FixedRatioFullScale;
    }
    recomputeHorizontal(s);
}

void setLoadStep(Session& s, float step) {
    s.test.AxisStepLoad = step;
    s.test.LoadLevelsSP = 0; // the levels follow the top of the axis typed
    recomputeHorizontal(s);
}

// A load axis shorter than ten load steps would be drawn as ten steps all the same.
QString loadBoxRefusal(const SessionParts& s, double maximum) {
    const double least = LeastAxisLoadSteps * double(levelLoadStep(s.test));
    // A top that is the least one but for the single's last digit is that top.
    if (!(maximum < least * (1 - 1e-6))) return {};
    return QStringLiteral("X轴荷载最大值不能小于 %1 级荷载（%2 kN）")
        .arg(LeastAxisLoadSteps)
        .arg(singleText(float(least)));
}

void setDisplacementStep(Session& s, float step) {
    s.test.AxisStepSettlement = step;
}

void placeBars(const SessionParts& s, ScaleBars& bars) {
    bars.displacementPosition = OpenedBarPosition;
    bars.loadPosition = std::clamp(s.derived.LoadStepsSP, ScaleBars::LoadMin, ScaleBars::LoadMax);
    bars.displacementPlaced = bars.loadPlaced = true;
}

// The first bar steps the scale of the chart on show: up when it moved right of where it stood,
// down otherwise, never below the smallest step.
CommandResult displacementBarMoved(Session& s, ScaleBars& bars, int position) {
    const bool up = position > bars.displacementPosition;
    bars.displacementPosition = position;
    bars.displacementPlaced = true;
    const int view = s.view.CurveView;
    if (view != 1 && view != 2) return {};
    const HorizontalScales scales = horizontalScales(s);
    fixScalesOnShow(s);
    // The scales are drawn at round steps: a move takes the next one up or down, at least as
    // far as a move always went (a change of less came back to the step it left).
    const auto next = [up](double step, double change) {
        const double moved = up ? step + change : step - change;
        return up ? std::max(moved, roundStepAtLeast(step * (1 + 1e-6), StepGrain::Fine))
                  : std::min(moved, roundStepBelow(step, StepGrain::Fine));
    };
    if (view == 1) {
        s.test.AxisStepSettlement =
            std::max(Y0StepChange, float(next(scales.y0Step, Y0StepChange)));
    } else {
        const double perStep = 5 * double(scales.loadStep);
        s.test.RatioScaleSP = std::max(
            RatioChange,
            float(next(double(scales.ratioFullScale) / perStep, RatioChange / perStep) * perStep));
    }
    return scalesChanged(s);
}

// The second bar sets the load levels across both charts; the load axis (saved as its step)
// reaches that many load steps.
CommandResult loadBarMoved(Session& s, ScaleBars& bars, int position) {
    bars.loadPosition = position;
    bars.loadPlaced = true;
    const HorizontalScales scales = horizontalScales(s);
    fixScalesOnShow(s);
    s.test.LoadLevelsSP = position;
    s.test.AxisStepLoad = float(position) * scales.loadStep / AxisSteps;
    return scalesChanged(s);
}

} // namespace

const FamilyScaleControls& horizontalScaleControls() {
    static const FamilyScaleControls controls{
        .boxFactor = AxisSteps,
        .loadBox = loadBox,
        .displacementBox = displacementBox,
        .setAutomatic = setAutomatic,
        .setLoadStep = setLoadStep,
        .setDisplacementStep = setDisplacementStep,
        .loadBoxRefusal = loadBoxRefusal,
        .placeBars = placeBars,
        .displacementBarMoved = displacementBarMoved,
        .loadBarMoved = loadBarMoved,
    };
    return controls;
}

} // namespace vrt
