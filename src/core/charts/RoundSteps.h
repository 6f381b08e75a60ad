// Axis steps whose labels read as round numbers: the steps of the charts whose values are no
// round loads or displacements of the test (conversions, ratios, generated readings).
#pragma once

#include <QString>

namespace vrt {

// How close the round steps lie: 1, 2 and 5 times a power of ten, or more finely 1, 1.2, 1.5, 2,
// 2.5, 3, 4, 5, 6 and 8 times one, so that five steps never run far past the largest value.
enum class StepGrain { Coarse, Fine };

// The least round step of `grain` that is at least `value` (a finite value above 0); `value`
// itself for any other.
double roundStepAtLeast(double value, StepGrain grain = StepGrain::Coarse);
// The greatest round step of `grain` below `value` (a finite value above 0; `value` itself for
// any other): where a scale bar steps down to from a round step.
double roundStepBelow(double value, StepGrain grain = StepGrain::Coarse);

// The decimals that write every multiple of `step` as it is (0.002 takes 3, 0.25 two, 5 none),
// kept between `least` (the decimals an axis always shows) and `most`: the labels of an axis
// whose step the engineer's height divided read "0.00933333" or, rounded, named other values.
int stepDecimals(double step, int least, int most);
// A "##0.00" pattern of that many decimals ("##0" for none).
QString decimalsPattern(int decimals);

} // namespace vrt
