// The split of an anchor test's displacements into elastic and plastic parts, per loading level
// (tests loaded once) or per load cycle (tests loaded in cycles back to a base load): a pure
// function of the level summary, read by the elastic and plastic displacement charts and by the
// printed anchor summary alike.
#pragma once

#include "core/model/LevelSummary.h"

#include <optional>
#include <vector>

namespace vrt {

// Slots 0 to 60 are kept; the counters go on counting past them.
inline constexpr int CycleSlotCount = 61;

struct CycleSlot {
    float peakLoad = 0;         // load of the loading level, or highest load of the cycle
    float peakDisplacement = 0; // cumulative settlement there
    float residual = 0;         // cumulative settlement back at the same load, or the base load
    // Single cycle: the unloading passed the level's load, so `residual` was measured.
    bool unloadedThrough = false;
};

// Where a single-cycle split measures its parts from: the load the unloading returned to and the
// settlements there, when unloading and when loading.
struct SplitDatum {
    float load = 0;
    float residual = 0;       // the residual after unloading, at that load
    float loadingSettlement = 0; // the settlement when loading reached that load (0 below the first level)
};

struct CycleSplit {
    enum class Kind { None, SingleCycle, MultiCycle };
    Kind kind = Kind::None;
    std::vector<CycleSlot> cycles = std::vector<CycleSlot>(CycleSlotCount);
    // Single cycle: the number of loading levels; multi-cycle: the number of closed cycles (slot
    // `count` holds the peak of a last cycle never unloaded, or zeros).
    int count = 0;
    float maxLoad = 0;  // the largest level load: every height is load * 1000 / maxLoad
    float baseLoad = 0; // multi-cycle: the base load the cycles return to (CycleBaseLoad)
    // Multi-cycle: the load the curves start from; 0 when a level of load 0 makes the cycles
    // start from nothing.
    float startLoad = 0;
    // Single cycle: the residual after unloading the parts are measured from; none while the test
    // was not unloaded (no part is measured then).
    std::optional<SplitDatum> datum;
};

// The distinct positive loads of the levels, ascending.
std::vector<float> distinctLevelLoads(const std::vector<LevelSummaryRow>& levels);

// The base load of the cycles: the smallest load when it recurs at least three times or more
// often than the second smallest, else the second smallest (0 when there is none).
float cycleBaseLoad(const std::vector<LevelSummaryRow>& levels);

// Each loading level a slot; its residual is the settlement when unloading passes its load. The
// datum: back at the first level's load when the unloading passes it, else the last level of the
// test, where the unloading ended (never the empty row after it).
CycleSplit splitSingleCycle(const std::vector<LevelSummaryRow>& levels);

// Each cycle a slot, closed by the first return to the base load after its peak (levels at the
// base load that follow add nothing). `twoBaseLevels`: a cycle closes at its second base-load
// level.
CycleSplit splitMultiCycle(const std::vector<LevelSummaryRow>& levels, bool twoBaseLevels);

// The split of one gauge's levels of a three-gauge test, with the base load of the test: no
// cycles from load 0, the first base-load level after a peak closes a cycle.
CycleSplit splitGaugeCycles(const std::vector<LevelSummaryRow>& levels, float baseLoad);

// The split the test's standard and test type ask for (Kind::None when neither).
CycleSplit splitCycles(const std::vector<LevelSummaryRow>& levels, int standardCode,
                       int testTypeCode);

// Elastic and plastic displacement of slot c of a single-cycle split: with the datum's shift
// E = residual - loading settlement, elastic = U - E and plastic = settlement - elastic, U being
// the settlement when unloading passed the slot's load (the slot's own at the maximum). None where
// the test was not unloaded or the unloading passed the slot's load by.
struct ElasticPlastic {
    float elastic = 0, plastic = 0;
};
std::optional<ElasticPlastic> singleCycleParts(const CycleSplit& split, int c);

} // namespace vrt
