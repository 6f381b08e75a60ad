// The anchor standards' level plans, cycle schemes and readings per level of each cycle, as the
// standards give them: lists of level values in tenths of the maximum test load.
#pragma once

#include <vector>

namespace vrt {

// A single-cycle plan: loading and unloading levels, comma-separated, and the timed readings of
// each level in the same order ("" for no unloading).
struct SingleCycleSchemeRow {
    int code;
    const char* loading;
    const char* loadingReadings;
    const char* unloading;
    const char* unloadingReadings;
};
const std::vector<SingleCycleSchemeRow>& singleCycleSchemeRows();

// A multi-cycle scheme: the cycles joined by "@", each a comma-separated rise and fall.
struct CycleSchemeRow {
    int code;
    const char* scheme;
};
const std::vector<CycleSchemeRow>& cycleSchemeRows();

// The timed readings per level of each cycle: the cycles' lists joined by ";", loading levels
// and unloading levels apart.
struct CycleCountRow {
    int code;
    const char* loading;
    const char* unloading;
};
const std::vector<CycleCountRow>& cycleCountRows();

} // namespace vrt
