// Axis steps of the load, settlement and time axes.
#include "core/model/AxisSteps.h"

#include "core/base/VbNumber.h"
#include "core/model/TestDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vrt {

namespace {

// Lower bound of each band of the largest cumulative settlement, with its base step.
constexpr std::array<std::pair<float, float>, 20> kBands{{
    {300, 60}, {240, 50},  {180, 40}, {150, 30}, {120, 25}, {90, 20},  {60, 15},
    {54, 10},  {48, 9},    {42, 8},   {36, 7},   {30, 6},   {24, 5},   {18, 4},
    {15, 3},   {12, 2.5f}, {9, 2},    {6, 1.5f}, {3, 1},    {0, 0.5f},
}};

// The step of each band, from the smallest up: its base step times 1.2, as single.
constexpr std::array<float, kBands.size()> bandSteps() {
    std::array<float, kBands.size()> steps{};
    for (std::size_t i = 0; i < kBands.size(); ++i)
        steps[i] = static_cast<float>(kBands[kBands.size() - 1 - i].second * 1.2);
    return steps;
}
constexpr std::array<float, kBands.size()> kBandSteps = bandSteps();

} // namespace

double settlementStepBase(float largest) {
    if (largest >= 360.0f) return largest / 1.2 / 5;
    for (const auto& [lower, step] : kBands)
        if (largest >= lower) return step;
    return kBands.back().second;
}

std::span<const float> automaticSettlementSteps() {
    return kBandSteps;
}

bool isDrawnStep(double step) {
    const double size = std::fabs(step);
    return size >= SmallestDrawnStep && size <= LargestDrawnStep;
}

bool isDrawnValue(double value) {
    return std::fabs(value) <= LargestDrawnStep; // false for no number
}

float drawnStep(float step, float fallback) {
    return isDrawnStep(step) || !std::isfinite(step) ? step : fallback;
}

int stepCount(double steps) {
    if (std::isnan(steps)) return 0;
    return static_cast<int>(std::clamp(steps, -double(MaxStepCount), double(MaxStepCount)));
}

void chooseAxisSteps(TestDocument& s) {
    // A time step that does not fit leaves all three steps as they were.
    const auto timeStep = toInt16(s.derived.MaxElapsedMinutes / 5.0);
    if (!timeStep) return;
    s.test.TimeAxisStep = *timeStep;
    if (s.test.ManualAxes) return;

    s.test.AxisStepLoad = s.derived.MaxLoad / 5;
    float largest = 1.0f;
    for (const LevelSummaryRow& row : s.derived.LevelSummary)
        if (row.CumulativeSettlement > largest)
            largest = static_cast<float>(row.CumulativeSettlement);
    s.test.AxisStepSettlement = static_cast<float>(settlementStepBase(largest) * 1.2);
    if (s.test.AxisStepLoad == 0) s.test.AxisStepLoad = 1;
}

} // namespace vrt
