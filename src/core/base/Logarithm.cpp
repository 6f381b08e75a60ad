// Logarithms of the time and load axes and of the creep ratios.
#include "core/base/Logarithm.h"

#include <cmath>

namespace vrt {

double Log10Min1(double x) {
    return x < 1 ? 0.0 : std::log10(x);
}

std::optional<double> Log10(double x) {
    if (!(x > 0) || !std::isfinite(x)) return std::nullopt;
    return std::log10(x);
}

} // namespace vrt
