// The elastic and plastic split of anchor tests: base loads, cycles, residuals and the
// single-cycle parts, from level summaries of a few levels.
#include "core/model/CycleSplit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace vrt;

namespace {

// Levels of (load, cumulative settlement).
std::vector<LevelSummaryRow> cycleLevels(std::initializer_list<std::pair<double, double>> rows) {
    std::vector<LevelSummaryRow> levels;
    for (const auto& [load, settlement] : rows) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        levels.push_back(row);
    }
    return levels;
}

// Levels of these loads, the settlement of level i being i + 1 mm.
std::vector<LevelSummaryRow> cycleLoads(std::initializer_list<double> loads) {
    std::vector<LevelSummaryRow> levels;
    for (double load : loads) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = double(levels.size() + 1);
        levels.push_back(row);
    }
    return levels;
}

TEST(CycleSplit, BaseLoadIsTheSmallestLoadWhenItRecurs) {
    EXPECT_EQ(cycleBaseLoad(cycleLoads({50, 100, 50, 100, 150, 50, 100, 150, 200, 50})), 50);
    EXPECT_EQ(cycleBaseLoad(cycleLoads({30, 50, 100, 50, 150, 50, 200, 50})), 50);
    EXPECT_EQ(cycleBaseLoad(cycleLoads({0, 100, 0, 100, 200, 0})), 100);
    EXPECT_EQ(cycleBaseLoad(cycleLoads({100, 200, 100})), 100);
    EXPECT_EQ(cycleBaseLoad(cycleLoads({100})), 100);
    EXPECT_EQ(cycleBaseLoad({}), 0);
}

TEST(CycleSplit, GaugeCyclesCloseAtEachBaseLoadLevel) {
    const auto levels = cycleLoads({50, 100, 50, 100, 150, 50, 100, 150, 200, 50});
    const CycleSplit split = splitGaugeCycles(levels, cycleBaseLoad(levels));
    EXPECT_EQ(split.count, 3);
    EXPECT_EQ(split.maxLoad, 200);
    // Peaks at the 2nd, 5th and 9th level, residuals at the 3rd, 6th and 10th; the 100 after
    // the peak of 150 is passed over.
    const float expected[][3] = {{100, 2, 3}, {150, 5, 6}, {200, 9, 10}, {0, 0, 0}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(split.cycles[c].peakLoad, expected[c][0]) << c;
        EXPECT_EQ(split.cycles[c].peakDisplacement, expected[c][1]) << c;
        EXPECT_EQ(split.cycles[c].residual, expected[c][2]) << c;
    }
    // Levels of load 0 play no part: the second 100 is a peak, no cycle closes.
    const auto zeros = cycleLoads({0, 100, 0, 100, 200, 0});
    const CycleSplit open = splitGaugeCycles(zeros, cycleBaseLoad(zeros));
    EXPECT_EQ(open.count, 0);
    EXPECT_EQ(open.cycles[0].peakLoad, 200);
    EXPECT_EQ(open.cycles[0].residual, 0);
}

TEST(CycleSplit, MultiCycleSplitByTheStandard) {
    // A level of load 0 makes the cycles start from 0; the base load stays as counted, and
    // the cycle still open at the end closes with residual 0.
    const CycleSplit zeroBased =
        splitCycles(cycleLevels({{100, 1}, {200, 3}, {0, 1}, {300, 6}, {400, 8}}), 124, 3);
    ASSERT_EQ(zeroBased.kind, CycleSplit::Kind::MultiCycle);
    EXPECT_EQ(zeroBased.baseLoad, 200);
    EXPECT_EQ(zeroBased.startLoad, 0);
    EXPECT_EQ(zeroBased.count, 2);
    EXPECT_EQ(zeroBased.cycles[0].peakLoad, 200);
    EXPECT_EQ(zeroBased.cycles[0].residual, 1);
    EXPECT_EQ(zeroBased.cycles[1].peakLoad, 400);
    EXPECT_EQ(zeroBased.cycles[1].residual, 0);

    // Standards 243 and 244 close a cycle at its second base-load level.
    const auto levels = cycleLoads({100, 200, 100, 100, 300, 100, 100});
    const CycleSplit twice = splitCycles(levels, 243, 3);
    EXPECT_EQ(twice.count, 2);
    EXPECT_EQ(twice.cycles[0].residual, 4);
    EXPECT_EQ(twice.cycles[1].residual, 7);
    // Other standards close a cycle at the first base-load level after its peak; the second
    // one in a row closes no empty cycle.
    const CycleSplit once = splitCycles(levels, 124, 3);
    EXPECT_EQ(once.count, 2);
    EXPECT_EQ(once.cycles[0].residual, 3);
    EXPECT_EQ(once.cycles[1].peakLoad, 300);
    EXPECT_EQ(once.cycles[1].residual, 6);
    EXPECT_EQ(once.cycles[2].peakLoad, 0);
    const auto gaugeLevels = cycleLoads({50, 100, 50, 50, 150, 50});
    const CycleSplit gauge = splitGaugeCycles(gaugeLevels, 50);
    EXPECT_EQ(gauge.count, 2);
    EXPECT_EQ(gauge.cycles[1].peakLoad, 150);
    EXPECT_EQ(gauge.cycles[1].residual, 6);

    // Neither list nor an anchor test type: no split.
    EXPECT_EQ(splitCycles(levels, 5, 1).kind, CycleSplit::Kind::None);
    // More cycles than cycles: the counter goes on, cycles past 60 are not kept.
    std::vector<LevelSummaryRow> many;
    for (int c = 0; c < 70; ++c) {
        many.push_back({100, 0, double(c), 0, 0, 0});
        many.push_back({200.0 + c, 0, double(c) + 0.5, 0, 0, 0});
    }
    many.push_back({100, 0, 99, 0, 0, 0});
    const CycleSplit long_ = splitCycles(many, 124, 3);
    EXPECT_EQ(long_.count, 70);
    EXPECT_EQ(long_.cycles.size(), std::size_t(CycleSlotCount));
    EXPECT_EQ(long_.cycles[60].peakLoad, 260);
}

TEST(CycleSplit, SingleCycleResidualsAndParts) {
    const auto levels = cycleLevels({{100, 1}, {200, 2}, {300, 4}, {200, 3.5}, {100, 2.5}, {0, 1}});
    const CycleSplit split = splitCycles(levels, 5, 6);
    ASSERT_EQ(split.kind, CycleSplit::Kind::SingleCycle);
    EXPECT_EQ(split.count, 3);
    EXPECT_EQ(split.cycles[1].residual, 3.5f);
    EXPECT_EQ(split.cycles[2].residual, 0); // the peak never recurs
    // Back at the first level's load: shift E = 2.5 - 1 = 1.5; slot 1: e = 3.5 - 1.5, p = 2 - e;
    // the maximum: e = 4 - E, p = E.
    ASSERT_TRUE(split.datum);
    EXPECT_EQ(split.datum->load, 100);
    const auto one = singleCycleParts(split, 1);
    ASSERT_TRUE(one);
    EXPECT_FLOAT_EQ(one->elastic, 2);
    EXPECT_FLOAT_EQ(one->plastic, 0);
    const auto last = singleCycleParts(split, 2);
    ASSERT_TRUE(last);
    EXPECT_FLOAT_EQ(last->elastic, 2.5);
    EXPECT_FLOAT_EQ(last->plastic, 1.5);
}

// The residual after unloading is where the unloading ended, never the empty row after the last
// level: a nail unloaded from its maximum to 0 kN keeps that residual as the plastic part of its
// maximum; a loading level the unloading passed by has no part measured, and a test not yet
// unloaded none at all.
TEST(CycleSplit, SingleCycleResidualAfterUnloading) {
    struct Case {
        const char* name;
        std::vector<LevelSummaryRow> levels;
        std::optional<float> datumLoad;
        std::vector<std::optional<std::pair<float, float>>> parts; // (elastic, plastic) per slot
    };
    const Case cases[] = {
        {"unloaded to 0 kN",
         cycleLevels({{50, 0.5}, {100, 1.2}, {150, 2.0}, {0, 0.6}}),
         0.0f,
         {std::nullopt, std::nullopt, std::pair{1.4f, 0.6f}}},
        {"unloaded to 0 kN through 100",
         cycleLevels({{50, 0.5}, {100, 1.2}, {150, 2.0}, {100, 1.7}, {0, 0.6}}),
         0.0f,
         {std::nullopt, std::pair{1.1f, 0.1f}, std::pair{1.4f, 0.6f}}},
        {"unloaded to the first load, passing 100 by",
         cycleLevels({{50, 0.5}, {100, 1.2}, {150, 2.0}, {50, 1.0}}),
         50.0f,
         {std::pair{0.5f, 0.0f}, std::nullopt, std::pair{1.5f, 0.5f}}},
        {"unloaded to a loading level's load",
         cycleLevels({{50, 0.5}, {100, 1.2}, {150, 2.0}, {100, 1.5}}),
         100.0f,
         {std::nullopt, std::pair{1.2f, 0.0f}, std::pair{2.0f - 0.3f, 0.3f}}},
        {"not unloaded",
         cycleLevels({{100, 1}, {200, 3}, {200, 2.5}}),
         std::nullopt,
         {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CycleSplit split = splitCycles(c.levels, 22, 6);
        ASSERT_EQ(split.datum.has_value(), c.datumLoad.has_value());
        if (c.datumLoad) {
            EXPECT_EQ(split.datum->load, *c.datumLoad);
        }
        ASSERT_EQ(split.count, int(c.parts.size()));
        for (int slot = 0; slot < split.count; ++slot) {
            const auto parts = singleCycleParts(split, slot);
            ASSERT_EQ(parts.has_value(), c.parts[std::size_t(slot)].has_value()) << slot;
            if (!parts) continue;
            EXPECT_NEAR(parts->elastic, c.parts[std::size_t(slot)]->first, 1e-6) << slot;
            EXPECT_NEAR(parts->plastic, c.parts[std::size_t(slot)]->second, 1e-6) << slot;
        }
    }
}

} // namespace
