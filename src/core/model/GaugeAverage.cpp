// The average of displacement gauges in ten-thousandths, leaving out what it cannot hold.
#include "core/model/GaugeAverage.h"

#include "core/base/VbNumber.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <cstdint>

namespace vrt {

namespace {

// The reading rounded to `decimals` in ten-thousandths, or nothing when the average cannot hold
// it.
std::optional<double> tenThousandthsOf(float reading, int decimals) {
    // The rounded single lies within two units of its last bit from its units: below 400 mm
    // times 10000 it gives back exactly their ten-thousandths, which are taken straight away.
    static constexpr std::int64_t PerUnit[] = {10000, 1000, 100, 10};
    if (std::int64_t units = 0; decimals >= 0 && roundedUnits(reading, decimals, units) &&
                                units * PerUnit[decimals] < 4'000'000) {
        const double scaled = double(units * PerUnit[decimals]);
        return reading < 0 ? -scaled : scaled;
    }
    if (!std::isfinite(reading)) return std::nullopt;
    // A rounded reading times 10000 lies next to a whole number: no halves to decide.
    const double scaled = roundHalfEven(double(roundToDecimals(reading, decimals)) * 10000);
    if (!(std::fabs(scaled) <= LargestAveragedReading * 10000)) return std::nullopt;
    return scaled;
}

} // namespace

bool averageHoldsReading(float reading, int standardCode) {
    return tenThousandthsOf(reading, displacementDecimals(standardCode)).has_value();
}

GaugeAverage::GaugeAverage(int standardCode) : decimals_(displacementDecimals(standardCode)) {}

bool GaugeAverage::add(float reading, int weight) {
    const std::optional<double> scaled = tenThousandthsOf(reading, decimals_);
    if (!scaled) return false;
    tenThousandths_ += *scaled * weight;
    weight_ += weight;
    return true;
}

std::optional<double> GaugeAverage::mean() const {
    if (weight_ == 0) return std::nullopt;
    return tenThousandths_ / weight_ / 10000;
}

std::optional<float> GaugeAverage::rounded() const {
    const std::optional<double> m = mean();
    if (!m) return std::nullopt;
    return roundToDecimals(static_cast<float>(*m), decimals_);
}

} // namespace vrt
