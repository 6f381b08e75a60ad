// The scales of a horizontal test's charts: the load levels across, the Y0 step of the H0-t-Y0
// chart and the full height of the ΔY0/ΔH-H chart, chosen from the readings; and each level's
// ratio of its gains of displacement and load, which that chart plots.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vrt {

namespace {

// A value divided by 9 (ten steps then reach about 10/9 of it), kept to the pattern's digits.
float ninthAs(float value, QStringView pattern) {
    return formatNumber(double(value) / 9, pattern).toFloat();
}

} // namespace

double roundTypedStep(double step) {
    // A step the engineer typed is a single: one a hair above a round step is that step.
    if (!std::isfinite(step) || step <= 0) return step;
    return roundStepAtLeast(step * (1 - 1e-6), StepGrain::Fine);
}

bool HorizontalScales::drawable() const {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    return levels >= 1 && levels <= 1000 && positive(loadStep) && positive(y0Step) &&
           positive(ratioFullScale);
}

bool HorizontalScales::ratioDrawable() const {
    return drawable() && isDrawnValue(double(ratioFullScale) / double(loadStep));
}

std::vector<double> levelGainRatios(const std::vector<double>& loads,
                                    const std::vector<double>& gains) {
    const std::size_t count = std::min(loads.size(), gains.size());
    // Each level's gain of load over the level before (the first level's from none). Over the
    // load step, a first level of two steps stood at twice its ratio, and a level of half a step
    // (one inserted) or of two steps at half or twice it.
    std::vector<double> loadGains, rising;
    for (std::size_t k = 0; k < count; ++k) {
        loadGains.push_back(std::abs(loads[k] - (k > 0 ? loads[k - 1] : 0.0)));
        if (const double g = loads[k] - (k > 0 ? loads[k - 1] : 0.0); std::isfinite(g) && g > 0)
            rising.push_back(g);
    }
    // A quarter of the levels' typical gain, of those that gain any.
    double leastGain = 0;
    if (!rising.empty()) {
        const auto middle = rising.begin() + std::ptrdiff_t(rising.size() / 2);
        std::nth_element(rising.begin(), middle, rising.end());
        leastGain = *middle / 4;
    }
    std::vector<double> ratios;
    for (std::size_t k = 0; k < count; ++k) {
        const double ratio = gains[k] / loadGains[k];
        ratios.push_back(std::isfinite(loadGains[k]) && loadGains[k] > 0 &&
                                 loadGains[k] >= leastGain && std::isfinite(ratio)
                             ? ratio
                             : std::numeric_limits<double>::quiet_NaN());
    }
    return ratios;
}

std::vector<HorizontalLevelGain> horizontalLevelGains(const SessionParts& s) {
    std::vector<HorizontalLevelGain> gains;
    const StoredTest& test = s.test;
    const int rows = std::clamp(test.RowCountSP, 0, int(test.AvgRecordTableSP.size()));
    if (!s.isOpen()) return gains;
    bool first = true;
    double before = 0;
    std::vector<double> loads, increments;
    for (const int r : s.derived.LevelLastRowsSP) {
        if (r < 0 || r >= rows) continue;
        const RecordRowSP& row = test.AvgRecordTableSP[std::size_t(r)];
        const double y0 = row.Gauges[1];
        gains.push_back({r, first ? y0 : y0 - before});
        loads.push_back(row.Load);
        increments.push_back(gains.back().gain);
        before = y0;
        first = false;
    }
    const std::vector<double> ratios = levelGainRatios(loads, increments);
    for (std::size_t k = 0; k < gains.size(); ++k) gains[k].ratio = ratios[k];
    return gains;
}

HorizontalScales horizontalScales(const SessionParts& s) {
    const StoredTest& test = s.test;
    HorizontalScales scales;
    scales.levels = std::max(1, s.derived.LoadStepsSP);
    scales.loadStep = levelLoadStep(test);
    float step = 0.1f;
    float ratio = 0.2f;
    const int rows = std::clamp(test.RowCountSP, 0, 3000);
    for (int r = 0; r < rows; ++r) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        if (row.isEmpty()) break;
        const RecordRowSP& avg = test.AvgRecordTableSP[std::size_t(r)];
        // The raw lower gauges in whole millimetres, the averages in hundredths; a reading no axis
        // holds is passed over.
        const auto reading = [](const RecordRowSP& from, int g) {
            const float v = from.Gauges[std::size_t(g)];
            return isDrawnValue(v) ? v : 0.0f;
        };
        for (const int g : {2, 3})
            if (test.ChannelEnabled[std::size_t(g)] == 1 && reading(row, g) > 10 * step)
                step = ninthAs(reading(row, g), u"#0");
        for (const int g : {1, 3})
            if (reading(avg, g) > 10 * step) step = ninthAs(reading(avg, g), u"#0.00");
        // A ninth of the largest reading, taken up to a round step: the labels read 1.5, 3, 4.5
        // where they read 1.41, 2.82, 4.23.
        step = float(roundStepAtLeast(std::max(step, 1.0f), StepGrain::Fine));
    }
    // The ΔY0/ΔH-H chart labels its height in five steps of mm/kN: a step of 1, 2 or 5 times a
    // power of ten, the least that keeps the largest ratio drawn where the points end (950 of
    // the 1000 units, under the top tick, room for a mark's guide lines and label), so that
    // every label names its tick's value and the largest ratio fills most of the height.
    // Scaled to the largest Y0, a test of many levels drew every point in the lowest tenth;
    // scaled to the largest ratio itself, the labels stood at odd steps shown rounded. A
    // hundredth of a millimetre a load step at least, the readings' precision; a test whose Y0
    // never grows keeps a height of about 0.2 mm a load step.
    double largestRatio = 0;
    for (const HorizontalLevelGain& g : horizontalLevelGains(s))
        if (isDrawnValue(g.ratio)) largestRatio = std::max(largestRatio, g.ratio);
    const double overStep = largestRatio * double(scales.loadStep); // mm a load step
    const double perKn = overStep > 0 ? std::max(overStep, 0.01) / 0.95 / 5 : 0.2 / 5;
    if (const double least = perKn / double(scales.loadStep); std::isfinite(least) && least > 0)
        ratio = float(roundStepAtLeast(least) * 5 * double(scales.loadStep));
    // Scales the engineer fixed hold, taken up to the least round step that holds the height
    // typed, as the scales chosen from the readings are (a height of 1.4 mm drew labels of
    // 0.00933333 mm/kN); a ΔY0 height never fixed follows the readings.
    // A step past what a chart draws stays as it is: the charts draw it as they draw a damaged
    // step.
    const float typedY0 = drawnStep(test.AxisStepSettlement, step);
    scales.y0Step = !(test.ManualAxes && test.AxisStepSettlement > 0) ? step
                    : isDrawnStep(typedY0) ? float(roundTypedStep(typedY0))
                                           : typedY0;
    scales.ratioFullScale = ratio;
    if (test.ManualAxes && test.RatioScaleSP > 0) {
        const double typedStep = double(test.RatioScaleSP) / 5 / double(scales.loadStep);
        const auto rounded = float(roundTypedStep(typedStep) * 5 * double(scales.loadStep));
        scales.ratioFullScale =
            isDrawnValue(typedStep) && std::isfinite(rounded) ? rounded : test.RatioScaleSP;
    }
    return scales;
}

} // namespace vrt
