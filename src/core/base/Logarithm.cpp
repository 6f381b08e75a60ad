// Logarithms of the time axes and creep ratios.
#include "core/base/Logarithm.h"

#include <cmath>

namespace vrt {

double Log10Min1(double x) {
    return x < 1 ? 0.0 : std::log10(x);
}

} // namespace vrt
