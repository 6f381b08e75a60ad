// The anchor standards' level plans read from their tables: the single-cycle plan of a code, the
// cycles of a multi-cycle scheme split at their peaks, and the readings of each cycle's levels.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vrt {

// One level: its value in tenths of the maximum test load, and its timed readings after the
// level-start row.
struct AnchorLevel {
    float value = 0;
    int readings = 0;
};

struct AnchorCycle {
    std::vector<AnchorLevel> loading; // up to and with the peak
    std::vector<AnchorLevel> unloading;
};

// The single-cycle plan of a code (one cycle); none for a code without one.
std::optional<AnchorCycle> singleCyclePlan(int code);

// The cycles of a code's multi-cycle scheme, each split after its peak and given the readings
// of its levels (0 where the code's count table names none); empty for a code without a scheme.
std::vector<AnchorCycle> multiCyclePlan(int code);

// The place of a cycle's peak: the end of the strictly rising run of values at its head (the
// first value when the second does not rise, or when the first is not above 0).
int cyclePeakIndex(const std::vector<float>& values);

// The readings of the levels of cycle `cycle` (from 1) of a code: loading and unloading lists,
// empty for a code or cycle the count table does not name.
struct CycleReadings {
    std::vector<int> loading, unloading;
};
CycleReadings cycleReadingCounts(int code, int cycle);

// How a single-cycle plan enters each unloading level, by code.
enum class AnchorUnloadStep {
    None,        // the running displacement enters the level as it stands
    ResetToEnds, // the first level starts near the final displacement, the last at the peak
    Retreat,     // a step toward the final displacement
    Residual,    // the readings start again at the final displacement plus 0.9 mm
};
AnchorUnloadStep anchorUnloadStep(int code);

// Code-specific details of the anchor records.
struct AnchorRecordDetails {
    bool fineLoadingReadings = false;  // loading readings rise in finer terms
    bool narrowLowerLoads = false;     // drawn loads reach only S/20 below the level load
    bool zeroFirstLevel = false;       // the four rows of the first level read 0 at every gauge
    int peakSecond = 0, peakThird = 0; // minutes before the peak's 2nd and 3rd readings; 0: usual
};
AnchorRecordDetails anchorRecordDetails(int code);

} // namespace vrt
