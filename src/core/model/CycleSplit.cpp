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
    const std::vector<LevelSummaryRow> rows = withClosingRow(levels);
    float lmax = 0;
    int n = 0;
    for (const LevelSummaryRow& row : rows) {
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
            if (split.cycles[std::size_t(c)].peakLoad == load) {
                split.cycles[std::size_t(c)].residual = settlementOf(row);
                break;
            }
        }
    }
    // The first level's residual is never negative: without one it reads the empty row's 0.
    const LevelSummaryRow& closing = rows.back();
    if (loadOf(closing) > 50 || !(split.cycles[0].residual > 0))
        split.cycles[0].residual = settlementOf(closing);
    split.count = n;
    split.maxLoad = lmax;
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

ElasticPlastic singleCycleParts(const CycleSplit& split, int c) {
    const CycleSlot& first = split.cycles[0];
    const float shift = first.residual - first.peakDisplacement;
    const CycleSlot& slot = split.cycles[std::size_t(c)];
    // The last of three or more levels keeps the whole shift as its plastic part.
    if (c == split.count - 1 && c >= 2) return {slot.peakDisplacement - shift, shift};
    const float elastic = slot.residual - shift;
    return {elastic, slot.peakDisplacement - elastic};
}

} // namespace vrt
