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

double roundStepBelow(double value, StepGrain grain) {
    if (!std::isfinite(value) || value <= 0) return value;
    // A value a hair above a round step (a single standing for it) is that step.
    value *= 1 - 1e-6;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    const std::initializer_list<double> coarse{5.0, 2.0, 1.0};
    const std::initializer_list<double> fine{8.0, 6.0, 5.0, 4.0, 3.0, 2.5, 2.0, 1.5, 1.2, 1.0};
    for (const double lower : {power, power / 10})
        for (const double m : grain == StepGrain::Fine ? fine : coarse)
            if (m * lower < value) return m * lower;
    return value / 10;
}

int stepDecimals(double step, int least, int most) {
    if (!std::isfinite(step) || step <= 0) return least;
    for (int d = least; d < most; ++d) {
        // Steps are singles: a hair off the decimal they stand for still names it.
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled) return d;
    }
    return most;
}

QString decimalsPattern(int decimals) {
    return decimals > 0 ? QStringLiteral("##0.") + QString(decimals, u'0') : QStringLiteral("##0");
}

} // namespace vrt
