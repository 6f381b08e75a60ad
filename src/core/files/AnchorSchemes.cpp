// Turning the anchor level plans into levels, and the standard facts into the per-code choices
// of the anchor records.
#include "core/files/AnchorSchemes.h"

#include "core/files/AnchorSchemeTables.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// Levels of `values` with the readings of `counts` in the same order; a level without a count
// takes 0 (its level-start row alone).
std::vector<AnchorLevel> levelsOf(const std::vector<float>& values,
                                  const std::vector<int>& counts) {
    std::vector<AnchorLevel> levels;
    for (std::size_t i = 0; i < values.size(); ++i)
        levels.push_back({values[i], i < counts.size() ? counts[i] : 0});
    return levels;
}

} // namespace

std::optional<AnchorCycle> singleCyclePlan(int code) {
    const AnchorPlanRow* row = anchorPlanRow(code);
    if (!row || !row->single) return std::nullopt;
    AnchorCycle plan;
    plan.loading = levelsOf(row->single->loading, row->single->loadingReadings);
    plan.unloading = levelsOf(row->single->unloading, row->single->unloadingReadings);
    return plan;
}

int cyclePeakIndex(const std::vector<float>& values) {
    int peak = 0;
    float best = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!(values[i] > best)) break;
        best = values[i];
        peak = int(i);
    }
    return peak;
}

CycleReadings cycleReadingCounts(int code, int cycle) {
    CycleReadings counts;
    const AnchorPlanRow* row = anchorPlanRow(code);
    if (!row || cycle < 1 || cycle > int(row->cycleLoadingReadings.size())) return counts;
    counts.loading = row->cycleLoadingReadings[std::size_t(cycle - 1)];
    counts.unloading = row->cycleUnloadingReadings[std::size_t(cycle - 1)];
    return counts;
}

std::vector<AnchorCycle> multiCyclePlan(int code) {
    std::vector<AnchorCycle> cycles;
    const AnchorPlanRow* row = anchorPlanRow(code);
    if (!row) return cycles;
    for (std::size_t c = 0; c < row->cycles.size(); ++c) {
        const std::vector<float>& values = row->cycles[c];
        // The peak is found by its place in the list, never by searching for its value.
        const auto split = values.begin() + cyclePeakIndex(values) + 1;
        const CycleReadings counts = cycleReadingCounts(code, int(c) + 1);
        AnchorCycle cycle;
        cycle.loading = levelsOf({values.begin(), split}, counts.loading);
        cycle.unloading = levelsOf({split, values.end()}, counts.unloading);
        cycles.push_back(std::move(cycle));
    }
    return cycles;
}

AnchorUnloadStep anchorUnloadStep(int code) {
    if (inFamily(code, StandardFamily::AnchorResetToEnds)) return AnchorUnloadStep::ResetToEnds;
    if (inFamily(code, StandardFamily::AnchorRetreat)) return AnchorUnloadStep::Retreat;
    if (inFamily(code, StandardFamily::AnchorResidual)) return AnchorUnloadStep::Residual;
    return AnchorUnloadStep::None;
}

AnchorRecordDetails anchorRecordDetails(int code) {
    const StandardFacts& facts = factsOf(code);
    AnchorRecordDetails d;
    d.fineLoadingReadings = facts.in(StandardFamily::FineLoadingReadings);
    d.narrowLowerLoads = facts.in(StandardFamily::NarrowLowerLoads);
    d.zeroFirstLevel = facts.in(StandardFamily::ZeroFirstLevel);
    if (facts.peakReadingMinutes) {
        d.peakSecond = facts.peakReadingMinutes->second;
        d.peakThird = facts.peakReadingMinutes->third;
    }
    return d;
}

} // namespace vrt
