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

GaugeAverage::GaugeAverage(int standardCode) : decimals_(displacementDecimals(standardCode)) {}

} // namespace vrt
