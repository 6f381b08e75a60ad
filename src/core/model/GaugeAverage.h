// The average of displacement gauges as every table, curve, mark and report of the program takes
// it, with the one rule for readings the average cannot hold.
#pragma once

#include "core/base/VbNumber.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vrt {

// The largest reading, in mm either side of 0, whose ten-thousandths a 32-bit sum holds: the
// averages have always been summed so, and a reading beyond it has no place in them.
inline constexpr double LargestAveragedReading = 214748.3647;

// True when the average can hold the reading: a finite number that, rounded to the standard's
// precision, lies within ±LargestAveragedReading.
bool averageHoldsReading(float reading, int standardCode);

// True when the value is a finite number past any reading a gauge gives (beyond
// ±LargestAveragedReading at the standard's precision, as a damaged or crafted file may hold):
// it is shown "--", named by the open and left out of every mean, as a reading that is no number.
bool isPastAnyReading(float value, int standardCode);
// The same with the standard's decimals looked up before.
bool isPastAnyReadingAt(float value, int decimals);

// Each reading is rounded to the standard's precision and summed in ten-thousandths of a
// millimetre with its weight (the gauge's in-use flag). A reading the average cannot hold (no
// finite number, or beyond LargestAveragedReading) is left out of the sum and of the count
// alike: it never counts as 0, nor pulls the mean of the other gauges down.
class GaugeAverage {
public:
    explicit GaugeAverage(int standardCode);
    // With the standard's precision looked up before, for the readings of a whole table.
    static GaugeAverage withDecimals(int decimals) {
        GaugeAverage average;
        average.decimals_ = decimals;
        return average;
    }

    // Takes the reading with its weight; false when it is left out.
    bool add(float reading, int weight = 1) {
        return add(RoundedReading(reading, decimals_), weight);
    }
    // The same with the reading's rounding worked out before (for its cell text as well).
    bool add(const RoundedReading& reading, int weight = 1) {
        const bool ownDecimals = reading.decimals == decimals_;
        if (ownDecimals && summedFromUnits(reading)) { // nearly every reading: looked at once
            const double scaled = double(reading.units * PerUnit[decimals_]);
            tenThousandths_ += (reading.value < 0 ? -scaled : scaled) * weight;
            weight_ += weight;
            units_ += reading.value < 0 ? -reading.units : reading.units;
            inUnits_ = inUnits_ && weight == 1;
            return true;
        }
        const std::optional<double> scaled =
            ownDecimals ? tenThousandthsOf(reading) : tenThousandthsOf(reading.value, decimals_);
        if (!scaled) return false;
        tenThousandths_ += *scaled * weight;
        weight_ += weight;
        inUnits_ = false;
        return true;
    }

    // The mean in mm as summed; nothing when no reading was taken or the weights add up to 0.
    std::optional<double> mean() const {
        if (weight_ == 0) return std::nullopt;
        return tenThousandths_ / weight_ / 10000;
    }
    // The mean rounded to the standard's precision.
    std::optional<float> rounded() const {
        if (float quick = 0; inUnits_ && weight_ <= 1000 &&
                             roundedFromUnits(units_, std::uint32_t(weight_), decimals_, quick))
            return quick;
        const std::optional<double> m = mean();
        if (!m) return std::nullopt;
        return roundToDecimals(static_cast<float>(*m), decimals_);
    }

    // How a mean of readings taken whole came out: `Taken` into `out`, `NoReading` when no
    // reading was taken, `Other` when they need the general sum (a reading past the quick way's
    // bounds, or a mean near a half).
    enum class QuickMean { Taken, NoReading, Other };
    // The rounded mean of the readings whose flag is not 0, as an average that adds each with
    // weight 1 rounds it, for the readings whose units come the quick way: the walk takes four
    // a record, and most take no sum of ten-thousandths.
    template <std::size_t N>
    static QuickMean quickRoundedMean(const float* readings, const std::array<int, N>& taken,
                                      int decimals, float& out) {
        std::int64_t units = 0;
        std::uint32_t count = 0;
        for (std::size_t i = 0; i < N; ++i) {
            if (taken[i] == 0) continue;
            const RoundedReading reading(readings[i], decimals);
            if (reading.decimals != decimals || !summedFromUnits(reading)) return QuickMean::Other;
            units += reading.value < 0 ? -reading.units : reading.units;
            ++count;
        }
        if (count == 0) return QuickMean::NoReading;
        return roundedFromUnits(units, count, decimals, out) ? QuickMean::Taken : QuickMean::Other;
    }

    // The reading rounded to `decimals` in ten-thousandths, or nothing when the average cannot
    // hold it. Here with the rest of the class: the walk takes four a reading.
    static std::optional<double> tenThousandthsOf(float reading, int decimals) {
        return tenThousandthsOf(RoundedReading(reading, decimals));
    }
    static std::optional<double> tenThousandthsOf(const RoundedReading& reading) {
        if (summedFromUnits(reading)) {
            const double scaled = double(reading.units * PerUnit[reading.decimals]);
            return reading.value < 0 ? -scaled : scaled;
        }
        const int decimals = reading.decimals;
        if (!std::isfinite(reading.value)) return std::nullopt;
        // A rounded reading times 10000 lies next to a whole number: no halves to decide.
        const double scaled =
            roundHalfEven(double(roundToDecimals(reading.value, decimals)) * 10000);
        if (!(std::fabs(scaled) <= LargestAveragedReading * 10000)) return std::nullopt;
        return scaled;
    }

private:
    static constexpr std::int64_t PerUnit[] = {10000, 1000, 100, 10};
    // Readings of weight 1 taken by their units (below 400 mm, so within 4e5 units): the mean in
    // units lies within 0.024 of their sum over the count, and where that quotient is a tenth or
    // more from a half, rounding the mean rounds it, without the mean's divisions. In 32 bits
    // (the quicker division) up to a thousand readings. False where the mean must be rounded.
    static bool roundedFromUnits(std::int64_t units, std::uint32_t count, int decimals,
                                 float& out) {
        if (units == 0 || count == 0 || count > 1000) return false;
        const auto magnitude = static_cast<std::uint32_t>(units < 0 ? -units : units);
        const std::uint32_t whole = magnitude / count, twiceRest = 2 * (magnitude % count);
        const std::uint32_t fromHalf = twiceRest > count ? twiceRest - count : count - twiceRest;
        if (5 * fromHalf < count) return false;
        const auto rounded = double(whole + (twiceRest > count ? 1 : 0));
        out = static_cast<float>((units < 0 ? -rounded : rounded) / detail::UnitScale[decimals]);
        return true;
    }
    // The rounded single lies within two units of its last bit from its units: below 400 mm
    // times 10000 it gives back exactly their ten-thousandths, which are taken straight away.
    static bool summedFromUnits(const RoundedReading& reading) {
        return reading.decimals >= 0 && reading.quick &&
               reading.units * PerUnit[reading.decimals] < 4'000'000;
    }

    GaugeAverage() = default;
    int decimals_ = 2; // the standard's precision, looked up once: an average is taken per reading
    double tenThousandths_ = 0; // exact: each term is a whole number below 2^31 times a weight
    double weight_ = 0;
    std::int64_t units_ = 0; // the readings' units with their signs, while inUnits_
    bool inUnits_ = true;    // every reading taken of weight 1 and summed from its units
};

} // namespace vrt
