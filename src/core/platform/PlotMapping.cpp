// Axis mappings of the charts.
#include "core/platform/PlotMapping.h"

#include "core/base/Logarithm.h"

#include <cmath>

namespace vrt {

bool AxisMapping::places(double value) const {
    if (!std::isfinite(value) || scale == 0) return false;
    // LogMin1 passes even at or below the shift, where its logarithm counts as 0.
    return kind != Kind::Log || value - shift > 0;
}

double AxisMapping::toUnits(double value) const {
    switch (kind) {
    case Kind::Linear:
    case Kind::Mirrored:
        return origin + scale * value;
    case Kind::Log:
        // At the shift this is infinite and below it NaN, so places() has to be asked first.
        return origin + scale * std::log10(value - shift);
    case Kind::LogMin1:
        return origin + scale * Log10Min1(value - shift);
    }
    return origin;
}

double AxisMapping::toValue(double units) const {
    if (scale == 0) return 0;
    const double along = (units - origin) / scale;
    switch (kind) {
    case Kind::Linear:
        return along;
    case Kind::Mirrored:
        // The side is lost: with origin 100 and scale 2, -5 lies at 90 and reads back as 5.
        return std::fabs(along);
    case Kind::Log:
    case Kind::LogMin1:
        break;
    }
    // At the origin along is 0, so LogMin1 reads shift + 1 for any smaller value placed there.
    return shift + std::pow(10.0, along);
}

} // namespace vrt
