// The elastic and plastic split of anchor tests.
#include "core/model/CycleSplit.h"

#include "core/standards/StandardFacts.h"

#include <algorithm>

namespace vrt {

namespace {

// The level summary as the split reads it: the levels and, after them, an empty level (load and
// settlement 0) that closes a cycle still open when the cycles start from load 0.
std::vector<LevelSummaryRow> withClosingRow(const std::vector<LevelSummaryRow>& levels) {
    std::vector<LevelSummaryRow> rows = levels;
    rows.push_back(LevelSummaryRow{});
    return rows;
}

float loadOf(const LevelSummaryRow& row) {
    return static_cast<float>(row.Load);
}
float settlementOf(const LevelSummaryRow& row) {
    return static_cast<float>(row.CumulativeSettlement);
}

CycleSlot* slotAt(CycleSplit& split, int index) {
    return index >= 0 && index < CycleSlotCount ? &split.cycles[std::size_t(index)] : nullptr;
}

int countLoad(const std::vector<LevelSummaryRow>& levels, float load) {
    if (!(load > 0)) return 0;
    return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                          [load](const auto& row) { return loadOf(row) == load; }));
}

// The pass of a multi-cycle split over `rows` with base load `base`.
void passCycles(CycleSplit& split, const std::vector<LevelSummaryRow>& rows, float base,
                bool zeroBased, bool twoBaseLevels) {
    float lmax = 0;
    int o = 0, t = 0;
    bool peakPending = true;
    for (const LevelSummaryRow& row : rows) {
        const float load = loadOf(row);
        if (load >= lmax) {
            if (CycleSlot* slot = slotAt(split, o)) {
                slot->peakLoad = load;
                slot->peakDisplacement = settlementOf(row);
            }
            lmax = load;
            peakPending = true;
        } else if (peakPending && load == base) {
            // Only a return to the base load after a new peak closes a cycle: a further level at
            // the base load would close an empty cycle, drawn as a line down to the axis.
            if (CycleSlot* slot = slotAt(split, o)) slot->residual = settlementOf(row);
            if (zeroBased || !twoBaseLevels || ++t == 2) {
                ++o;
                t = 0;
                peakPending = false;
            }
        }
    }
    split.kind = CycleSplit::Kind::MultiCycle;
    split.count = o;
    split.maxLoad = lmax;
    split.startLoad = base;
}

} // namespace

std::vector<float> distinctLevelLoads(const std::vector<LevelSummaryRow>& levels) {
    std::vector<float> loads;
    for (const LevelSummaryRow& row : levels) {
        const float load = loadOf(row);
        if (load > 0 && std::find(loads.begin(), loads.end(), load) == loads.end())
            loads.push_back(load);
    }
    std::sort(loads.begin(), loads.end());
    return loads;
}

float cycleBaseLoad(const std::vector<LevelSummaryRow>& levels) {
    const std::vector<float> loads = distinctLevelLoads(levels);
    const float a0 = loads.empty() ? 0 : loads[0];
    const float a1 = loads.size() < 2 ? 0 : loads[1];
    const int j = countLoad(levels, a0);
    const int k = countLoad(levels, a1);
    return j >= 3 || j > k ? a0 : a1;
}

CycleSplit splitSingleCycle(const std::vector<LevelSummaryRow>& levels) {
    CycleSplit split;
    split.kind = CycleSplit::Kind::SingleCycle;
    float lmax = 0;
    int n = 0;
    for (const LevelSummaryRow& row : levels) {
        const float load = loadOf(row);
        if (load > lmax) {
            if (CycleSlot* slot = slotAt(split, n)) {
                slot->peakLoad = load;
                slot->peakDisplacement = settlementOf(row);
            }
            lmax = load;
            ++n;
            continue;
        }
        // The unloading level of the same load; a later one overwrites an earlier one.
        for (int c = 0; c < std::min(n, CycleSlotCount); ++c) {
            CycleSlot& slot = split.cycles[std::size_t(c)];
            if (slot.peakLoad == load) {
                slot.residual = settlementOf(row);
                slot.unloadedThrough = true;
                break;
            }
        }
    }
    split.count = n;
    split.maxLoad = lmax;
    // The residual after unloading: back at the first level's load when the unloading passed it;
    // else where the unloading ended, the last level, with the settlement loading reached there
    // (none measured below the first level: the gauges' zero at no load).
    const CycleSlot& first = split.cycles[0];
    if (n > 1 && first.unloadedThrough) {
        split.datum = SplitDatum{first.peakLoad, first.residual, first.peakDisplacement};
    } else if (n > 0 && !levels.empty() && loadOf(levels.back()) < lmax) {
        const float end = loadOf(levels.back());
        const auto loading =
            std::find_if(split.cycles.begin(), split.cycles.begin() + std::min(n, CycleSlotCount),
                         [end](const CycleSlot& slot) { return slot.peakLoad == end; });
        if (loading != split.cycles.begin() + std::min(n, CycleSlotCount))
            split.datum = SplitDatum{end, settlementOf(levels.back()), loading->peakDisplacement};
        else if (end < first.peakLoad)
            split.datum = SplitDatum{std::max(end, 0.0f), settlementOf(levels.back()), 0};
    }
    return split;
}

CycleSplit splitMultiCycle(const std::vector<LevelSummaryRow>& levels, bool twoBaseLevels) {
    CycleSplit split;
    const std::vector<LevelSummaryRow> rows = withClosingRow(levels);
    split.baseLoad = cycleBaseLoad(levels);
    // A level of load 0 makes every cycle start from nothing.
    const bool zeroBased =
        std::any_of(levels.begin(), levels.end(), [](const auto& row) { return loadOf(row) == 0; });
    passCycles(split, rows, zeroBased ? 0.0f : split.baseLoad, zeroBased, twoBaseLevels);
    return split;
}

CycleSplit splitGaugeCycles(const std::vector<LevelSummaryRow>& levels, float baseLoad) {
    CycleSplit split;
    split.baseLoad = baseLoad;
    passCycles(split, levels, baseLoad, false, false);
    return split;
}

CycleSplit splitCycles(const std::vector<LevelSummaryRow>& levels, int standardCode,
                       int testTypeCode) {
    const StandardFacts& facts = factsOf(standardCode);
    if (facts.in(StandardFamily::SingleCycleSplit) || isSingleCycleAnchorCategory(testTypeCode))
        return splitSingleCycle(levels);
    if (facts.in(StandardFamily::MultiCycleSplit) || isMultiCycleAnchorCategory(testTypeCode))
        return splitMultiCycle(levels, facts.in(StandardFamily::TwoBaseLevelCycles));
    return {};
}

std::optional<ElasticPlastic> singleCycleParts(const CycleSplit& split, int c) {
    if (!split.datum || c < 0 || c >= std::min(split.count, CycleSlotCount)) return std::nullopt;
    const CycleSlot& slot = split.cycles[std::size_t(c)];
    const float shift = split.datum->residual - split.datum->loadingSettlement;
    // The maximum load is held, not unloaded to: its own settlement; a level below the load the
    // unloading ended at, or one the unloading passed by, has no elastic part measured.
    const bool maximum = c == split.count - 1;
    if (slot.peakLoad < split.datum->load || (!maximum && !slot.unloadedThrough))
        return std::nullopt;
    const float elastic = (maximum ? slot.peakDisplacement : slot.residual) - shift;
    return ElasticPlastic{elastic, slot.peakDisplacement - elastic};
}

} // namespace vrt
