// The average of displacement gauges in ten-thousandths, leaving out what it cannot hold.
#include "core/model/GaugeAverage.h"

#include "core/base/VbNumber.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <cstdint>

namespace vrt {

bool averageHoldsReading(float reading, int standardCode) {
    return GaugeAverage::tenThousandthsOf(reading, displacementDecimals(standardCode)).has_value();
}

bool isPastAnyReadingAt(float value, int decimals) {
    // Nearly every value lies well inside: decided without rounding it.
    if (std::fabs(value) < 200000.0f || !std::isfinite(value)) return false;
    return !GaugeAverage::tenThousandthsOf(value, decimals).has_value();
}

bool isPastAnyReading(float value, int standardCode) {
    return isPastAnyReadingAt(value, displacementDecimals(standardCode));
}

GaugeAverage::GaugeAverage(int standardCode) : decimals_(displacementDecimals(standardCode)) {}

} // namespace vrt
