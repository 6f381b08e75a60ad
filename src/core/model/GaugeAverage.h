// The average of displacement gauges as every table, curve, mark and report of the program takes
// it, with the one rule for readings the average cannot hold.
#pragma once

#include <optional>

namespace vrt {

// The largest reading, in mm either side of 0, whose ten-thousandths a 32-bit sum holds: the
// averages have always been summed so, and a reading beyond it has no place in them.
inline constexpr double LargestAveragedReading = 214748.3647;

// True when the average can hold the reading: a finite number that, rounded to the standard's
// precision, lies within ±LargestAveragedReading.
bool averageHoldsReading(float reading, int standardCode);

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
    bool add(float reading, int weight = 1);

    // The mean in mm as summed; nothing when no reading was taken or the weights add up to 0.
    std::optional<double> mean() const;
    // The mean rounded to the standard's precision.
    std::optional<float> rounded() const;

private:
    GaugeAverage() = default;
    int decimals_ = 2; // the standard's precision, looked up once: an average is taken per reading
    double tenThousandths_ = 0; // exact: each term is a whole number below 2^31 times a weight
    double weight_ = 0;
};

} // namespace vrt
