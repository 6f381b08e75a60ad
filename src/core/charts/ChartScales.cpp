// Zoom factor and scale bars of the on-screen chart.
#include "core/charts/ChartScales.h"

#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/family/Family.h"
#include "core/family/FamilyScaleControls.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// At either end of the range the factor stays as it is, but the curve is still shown afresh;
// without an open test the factor is not touched.
CommandResult zoomed(const SessionParts& s, float& zoom, float to) {
    if (!s.isOpen()) return {};
    zoom = to;
    CommandResult out = CommandResult::viewShown();
    out.refresh = Refresh::Curve;
    return out;
}

// What every bar change that acts leaves: steps fixed by hand, the test modified, the curve
// drawn with the new steps. No undo step is taken for a scale.
CommandResult barChanged(Session& s, bool redraw) {
    // Runs even when nothing is redrawn, so a bar moved without any visible effect still fixes the
    // axes and marks the test modified.
    s.test.ManualAxes = true;
    s.DataModified = true;
    CommandResult out;
    out.change = Change::Test;
    if (redraw) out.refresh = Refresh::Curve;
    return out;
}

// The clamping is done on doubles, before the conversion, because a large step could lie outside
// the range of int. A position that is not finite goes to the low end.
int clampedPosition(double position, int low, int high) {
    const double whole = roundHalfEven(position);
    if (!std::isfinite(whole)) return low;
    return int(std::clamp(whole, double(low), double(high)));
}

// A step of 25 gives 1, 250 gives 10 and 2500 gives 100. Below 10 and from 10000 on the arrow step
// stays as it was.
int arrowStepFor(float step, int current) {
    if (step >= 10 && step < 100) return 1;
    if (step >= 100 && step < 1000) return 10;
    if (step >= 1000 && step < 10000) return 100;
    return current;
}

} // namespace

CommandResult chartZoomIn(const SessionParts& s, float& zoom) {
    // The limit is tested before the step is added: 5.75 still goes to 6, and 6 stays.
    return zoomed(s, zoom, zoom <= MaxChartZoom - ChartZoomStep ? zoom + ChartZoomStep : zoom);
}

// Quarters are exact in a float, so counting down from 1 reaches 0.25 exactly and stops there.
CommandResult chartZoomOut(const SessionParts& s, float& zoom) {
    return zoomed(s, zoom, zoom > MinChartZoom ? zoom - ChartZoomStep : zoom);
}

CommandResult chartZoomReset(const SessionParts& s, float& zoom) {
    return zoomed(s, zoom, 1.0f);
}

void placeBarsForNewTest(const SessionParts& s, ScaleBars& bars) {
    // The flags are cleared even when no test is open, so no placing is carried over to the next
    // one.
    bars.displacementPlaced = bars.loadPlaced = false;
    if (!s.isOpen()) return;
    if (const FamilyScaleControls* own = familyOf(s.test).curves.ownScales) own->placeBars(s, bars);
}

CommandResult displacementBarChanged(Session& s, ScaleBars& bars, int position) {
    if (!s.isOpen()) return {};
    // Asked before verticalCurves, so that a family with its own scales gets the move whether or
    // not it has vertical curves.
    if (const FamilyScaleControls* own = familyOf(s.test).curves.ownScales)
        return own->displacementBarMoved(
            s, bars, std::clamp(position, ScaleBars::DisplacementMin, ScaleBars::DisplacementMax));
    if (!familyOf(s.test).curves.verticalCurves) return {};
    bars.displacementPosition =
        std::clamp(position, ScaleBars::DisplacementMin, ScaleBars::DisplacementMax);
    if (s.test.AxisStepSettlement == 0) s.test.AxisStepSettlement = 0.2f;
    // On the first change the position asked for is discarded and the bar is put where the test's
    // step belongs. This inverts the formula below: a step of 2.5 gives position 24, and 24 / 10 +
    // 0.1 gives 2.5 again.
    if (!bars.displacementPlaced) {
        bars.displacementPosition =
            clampedPosition(10.0 * double(s.test.AxisStepSettlement) - 1,
                            ScaleBars::DisplacementMin, ScaleBars::DisplacementMax);
        bars.displacementPlaced = true;
    }
    s.test.AxisStepSettlement = float(bars.displacementPosition) / 10.0f + 0.1f;
    return barChanged(s, true);
}

CommandResult loadBarChanged(Session& s, ScaleBars& bars, int position) {
    if (!s.isOpen()) return {};
    const FamilyCurves& curves = familyOf(s.test).curves;
    if (curves.ownScales)
        return curves.ownScales->loadBarMoved(
            s, bars, std::clamp(position, ScaleBars::LoadMin, ScaleBars::LoadMax));
    if (!curves.verticalCurves) return {};
    // Stored before the checks below, so the bar keeps its new place even where the load step does
    // not follow it.
    bars.loadPosition = std::clamp(position, ScaleBars::LoadMin, ScaleBars::LoadMax);
    const bool everyCurve = curves.loadBarOnEveryCurve;
    // On another curve the move counts as a change of the test, but the load step stays and
    // nothing is redrawn. The next line differs: there the test is not even marked modified.
    if (!everyCurve && s.view.CurveView != QsCurve) return barChanged(s, false);
    if (!everyCurve && inFamily(s.test.StandardCode, StandardFamily::FixedLoadBar)) return {};
    if (!bars.loadPlaced) {
        // The automatic step replaces the position asked for only if it fits the bar, and its
        // fraction is cut off: 400.8 becomes 400. Otherwise the requested position stands, and the
        // bar counts as placed either way.
        const double automatic = curves.automaticLoadStep(double(s.derived.MaxLoad));
        if (automatic >= ScaleBars::LoadMin && automatic <= ScaleBars::LoadMax)
            bars.loadPosition = int(automatic);
        bars.loadPlaced = true;
    }
    s.test.AxisStepLoad = float(bars.loadPosition);
    bars.loadArrowStep = arrowStepFor(s.test.AxisStepLoad, bars.loadArrowStep);
    if (s.test.AxisStepLoad == 0) s.test.AxisStepLoad = 1;
    return barChanged(s, true);
}

} // namespace vrt
