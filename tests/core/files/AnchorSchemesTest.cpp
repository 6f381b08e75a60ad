// The anchor level plans and cycle schemes as the generators read them: single-cycle plans,
// cycles split at their peak by place, and the readings of each cycle's levels.
#include "core/files/AnchorSchemes.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

std::vector<float> valuesOfLevels(const std::vector<AnchorLevel>& levels) {
    std::vector<float> v;
    for (const AnchorLevel& l : levels) v.push_back(l.value);
    return v;
}
std::vector<int> readingsOfLevels(const std::vector<AnchorLevel>& levels) {
    std::vector<int> v;
    for (const AnchorLevel& l : levels) v.push_back(l.readings);
    return v;
}

} // namespace

TEST(AnchorSchemes, SingleCyclePlansByCode) {
    const auto p239 = singleCyclePlan(239);
    ASSERT_TRUE(p239);
    EXPECT_EQ(valuesOfLevels(p239->loading), (std::vector<float>{1, 4, 7, 10}));
    EXPECT_EQ(readingsOfLevels(p239->loading), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(valuesOfLevels(p239->unloading), (std::vector<float>{7, 4, 1}));

    // Code 291 starts at zero load and reads three times there; 7.75 is not a whole value.
    const auto p291 = singleCyclePlan(291);
    ASSERT_TRUE(p291);
    ASSERT_EQ(p291->loading.size(), 21u);
    EXPECT_EQ(p291->loading[0].value, 0.0f);
    EXPECT_EQ(p291->loading[0].readings, 3);
    EXPECT_EQ(p291->loading[11].value, 7.75f);
    EXPECT_EQ(readingsOfLevels(p291->unloading), (std::vector<int>{2, 2, 2, 2, 7}));

    // 240's readings differ level by level; 290 never unloads.
    EXPECT_EQ(readingsOfLevels(singleCyclePlan(240)->loading),
              (std::vector<int>{7, 10, 12, 15, 19, 23}));
    EXPECT_TRUE(singleCyclePlan(290)->unloading.empty());
    // A code without a plan has none, rather than an empty one.
    EXPECT_FALSE(singleCyclePlan(38));
    EXPECT_FALSE(singleCyclePlan(20));
}

TEST(AnchorSchemes, ReadingsPerLevelOfEachCycle) {
    struct Case {
        int code, cycle;
        std::vector<int> loading, unloading;
    };
    const Case cases[] = {
        {95, 1, {2, 2, 3}, {2, 2}},
        {95, 6, {2, 2, 2, 2, 2, 2, 3}, {2, 2, 2, 2}},
        {206, 4, {2, 2, 2, 49}, {6, 6, 2, 2}},
        {206, 5, {2, 2, 2, 2, 25}, {6, 6, 2, 2, 2}},
        {110, 3, {8}, {2}},
        {27, 1, {3, 3, 3, 4}, {3, 3, 3}},
        {244, 1, {3}, {2, 2, 2}},
        {284, 1, {3}, {2, 2}},
        {207, 5, {}, {}}, // the code has four cycles
        {20, 0, {}, {}},
        {270, 1, {}, {}}, // a scheme without a count table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " cycle " << c.cycle);
        const CycleReadings r = cycleReadingCounts(c.code, c.cycle);
        EXPECT_EQ(r.loading, c.loading);
        EXPECT_EQ(r.unloading, c.unloading);
    }
}

TEST(AnchorSchemes, CyclesSplitAfterTheirPeakByPlace) {
    struct Case {
        std::vector<float> values;
        int peak;
    };
    const Case cases[] = {
        {{1, 3, 5, 3, 1}, 2}, {{5, 7.5f, 5, 1}, 1}, {{1, 1, 3, 1}, 0},
        {{0, 2, 0}, 0},       {{6.5f, 1}, 0},       {{1, 3, 5}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(cyclePeakIndex(c.values), c.peak);

    // Code 244's first cycle "1,1,3,1": the single loading level 1, then 1, 3, 1.
    const auto c244 = multiCyclePlan(244);
    ASSERT_EQ(c244.size(), 6u);
    EXPECT_EQ(valuesOfLevels(c244[0].loading), (std::vector<float>{1}));
    EXPECT_EQ(valuesOfLevels(c244[0].unloading), (std::vector<float>{1, 3, 1}));
    EXPECT_EQ(readingsOfLevels(c244[0].unloading), (std::vector<int>{2, 2, 2}));
    // Code 20's last cycle rises to 10 and falls back to 1.
    const auto c20 = multiCyclePlan(20);
    ASSERT_EQ(c20.size(), 7u);
    EXPECT_EQ(valuesOfLevels(c20[6].loading), (std::vector<float>{3, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(valuesOfLevels(c20[6].unloading), (std::vector<float>{9, 8, 7, 6, 5, 3, 1}));
    EXPECT_EQ(readingsOfLevels(c20[6].loading), (std::vector<int>{2, 2, 2, 2, 2, 2, 16}));
}

TEST(AnchorSchemes, LongCyclesKeepEveryLevel) {
    // The fourth cycle of codes 272 and 273 falls through 59 levels: all are kept.
    for (int code : {272, 273}) {
        const auto cycles = multiCyclePlan(code);
        ASSERT_EQ(cycles.size(), code == 272 ? 4u : 5u);
        EXPECT_EQ(valuesOfLevels(cycles[3].loading), (std::vector<float>{5, 7.5f, 10, 12.5f}));
        ASSERT_EQ(cycles[3].unloading.size(), 59u);
        EXPECT_EQ(cycles[3].unloading[0].value, 6.25f);
        EXPECT_EQ(cycles[3].unloading[58].value, 1.0f);
        EXPECT_EQ(cycles[3].unloading[57].readings, 0);
    }
    EXPECT_TRUE(multiCyclePlan(38).empty());
}
