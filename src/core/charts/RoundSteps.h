// Axis steps whose labels read as round numbers: the steps of the charts whose values are no
// round loads or displacements of the test (conversions, ratios, generated readings).
#pragma once

namespace vrt {

// How close the round steps lie: 1, 2 and 5 times a power of ten, or more finely 1, 1.2, 1.5, 2,
// 2.5, 3, 4, 5, 6 and 8 times one, so that five steps never run far past the largest value.
enum class StepGrain { Coarse, Fine };

// The least round step of `grain` that is at least `value` (a finite value above 0); `value`
// itself for any other.
double roundStepAtLeast(double value, StepGrain grain = StepGrain::Coarse);

} // namespace vrt
