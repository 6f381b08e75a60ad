// Round axis steps.
#include "core/charts/RoundSteps.h"

#include <cmath>
#include <initializer_list>

namespace vrt {

double roundStepAtLeast(double value, StepGrain grain) {
    if (!std::isfinite(value) || value <= 0) return value;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    const std::initializer_list<double> coarse{1.0, 2.0, 5.0};
    const std::initializer_list<double> fine{1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0};
    // A value a hair above a round step (what a division leaves) takes that step.
    for (const double m : grain == StepGrain::Fine ? fine : coarse)
        if (value <= m * power * (1 + 1e-9)) return m * power;
    return 10 * power;
}

} // namespace vrt
