// The anchor standards' level plans, cycle schemes and readings per level of each cycle, read
// once from resources/anchor-plans.tsv: lists of level values in tenths of the maximum test load.
#pragma once

#include <QStringView>
#include <map>
#include <optional>
#include <vector>

namespace vrt {

// A single-cycle plan: loading and unloading levels, and the timed readings of each level in
// the same order (no unloading levels: none unloaded).
struct SingleCycleSchemeRow {
    std::vector<float> loading;
    std::vector<int> loadingReadings;
    std::vector<float> unloading;
    std::vector<int> unloadingReadings;
};

// What the plans give a code: a single-cycle plan, or the cycles of a multi-cycle scheme (each
// a rise and fall) with the readings of each cycle's loading and unloading levels (no lists:
// none named).
struct AnchorPlanRow {
    std::optional<SingleCycleSchemeRow> single;
    std::vector<std::vector<float>> cycles;
    std::vector<std::vector<int>> cycleLoadingReadings;
    std::vector<std::vector<int>> cycleUnloadingReadings;
};

using AnchorPlanTable = std::map<int, AnchorPlanRow>;

// Reads the tab-separated plans (a header line, then one line per code). Throws
// std::runtime_error naming the first bad line.
AnchorPlanTable parseAnchorPlans(QStringView tsv);

// The plans compiled into the library, parsed on first use; nothing for a code without any.
const AnchorPlanRow* anchorPlanRow(int code);

} // namespace vrt
