// Logarithms of the time and load axes and of the creep ratios: the one place the charts and the
// computations take a base-10 logarithm from.
#pragma once

#include <optional>

namespace vrt {

// Base-10 logarithm of x, where x below 1 counts as 1: times under a minute sit at the origin
// of a logarithmic time axis, and their logarithm is 0. The argument is taken by value.
double Log10Min1(double x);

// Base-10 logarithm of x without a lower limit; nothing for 0, a negative value or no number,
// which have no logarithm (the caller leaves out what needed it).
std::optional<double> Log10(double x);

} // namespace vrt
