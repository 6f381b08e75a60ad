// The range of a linear value axis and its labels.
#include "core/charts/ValueAxis.h"

#include "core/base/VbNumber.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

constexpr int AxisSteps = 5;

// Whole steps of `step` that reach `value` (0 or above); a value a hair past a step, from the
// single-precision arithmetic of the steps, counts as on it.
int stepsReaching(double value, double step) {
    return value > 0 ? stepCount(std::ceil(value / step - 1e-6)) : 0;
}

// The axis of `step` when its five steps hold the span.
bool holds(float step, const ValueSpan& span, ValueAxis& axis) {
    const int below = stepsReaching(-span.smallest, step);
    if (below + stepsReaching(span.largest, step) > AxisSteps) return false;
    axis = {step, below};
    return true;
}

} // namespace

void ValueSpan::include(double value) {
    if (!isDrawnValue(value)) return;
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
}

void ValueSpan::include(const std::vector<LevelSummaryRow>& levels) {
    for (const LevelSummaryRow& level : levels)
        include(static_cast<float>(level.CumulativeSettlement));
}

ValueAxis holdingAxis(float step, bool fixedByHand, const ValueSpan& span) {
    ValueAxis axis{step, 0};
    if (fixedByHand || !(step > 0) || holds(step, span, axis)) return axis;
    for (const float candidate : automaticSettlementSteps())
        if (candidate > step && holds(candidate, span, axis)) return axis;
    // Past the automatic steps' last band, a third of the span: at most three steps and a part
    // on each side of zero.
    const auto wide = static_cast<float>((span.largest - span.smallest) / 3);
    if (!holds(wide, span, axis)) axis = {wide, stepsReaching(-span.smallest, wide)};
    return axis;
}

float loadStepHolding(const SessionParts& s, double largestLoad) {
    const float step = drawnStep(s.test.AxisStepLoad, 200.0f);
    if (s.test.ManualAxes || !(step > 0) || !std::isfinite(largestLoad)) return step;
    const auto fifth = static_cast<float>(largestLoad / AxisSteps);
    return fifth > step && isDrawnStep(fifth) ? fifth : step;
}

ValueAxis settlementAxisHolding(const SessionParts& s, const ValueSpan& span) {
    const float step = drawnStep(s.test.AxisStepSettlement, 1.0f);
    return holdingAxis(step, s.test.ManualAxes, span);
}

QString displacementAxisLabel(double value) {
    const float rounded = roundToDecimals(static_cast<float>(value), 2);
    // No "-0.00" for a value that rounds to zero from below.
    return formatNumber(rounded == 0 ? 0.0f : rounded, u"##0.00");
}

} // namespace vrt
