// The axis steps of a self-balanced test's charts, from its downward and upward level summaries.
#include "core/families/selfbalanced/SelfBalancedRecompute.h"

#include "core/base/VbNumber.h"
#include "core/model/AxisSteps.h"
#include "core/model/DerivedResults.h"
#include "core/model/StoredTest.h"

#include <cmath>

namespace vrt {

namespace {

// The largest cumulative displacement either way, at least 1 mm.
float largestDisplacement(const std::vector<LevelSummaryRow>& levels, float largest) {
    for (const LevelSummaryRow& level : levels) {
        const float size = std::fabs(static_cast<float>(level.CumulativeSettlement));
        if (size > largest) largest = size;
    }
    return largest;
}

} // namespace

void chooseSelfBalancedAxisSteps(StoredTest& test, const DerivedResults& d) {
    if (test.ManualAxes) return;
    // A whole number of kN (kPa) a step: the load labels of the charts carry no fraction.
    const double loadStep = roundHalfEven(double(d.MaxLoad) / 5);
    test.AxisStepLoad = std::isfinite(loadStep) && loadStep != 0 ? float(loadStep) : 1.0f;
    // The scale is the one of the two series every chart draws; the pile-top series, drawn
    // only on request, does not widen it.
    const float largest =
        largestDisplacement(d.UpwardLevelSummary, largestDisplacement(d.LevelSummary, 1.0f));
    const float base = static_cast<float>(settlementStepBase(largest));
    test.AxisStepSettlement = static_cast<float>(base * 1.2);
    if (const auto timeStep = toInt16(d.MaxElapsedMinutes / 5.0)) test.TimeAxisStep = *timeStep;
}

} // namespace vrt
