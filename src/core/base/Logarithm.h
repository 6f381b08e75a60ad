// Logarithms of the time axes and creep ratios.
#pragma once

namespace vrt {

// Base-10 logarithm of x, where x below 1 counts as 1: times under a minute sit at the origin
// of a logarithmic time axis, and their logarithm is 0. The argument is taken by value.
double Log10Min1(double x);

} // namespace vrt
