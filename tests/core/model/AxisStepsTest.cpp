// Axis steps of the charts.
#include "core/model/AxisSteps.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// The largest value sits in the middle row, and the last row's -5 would win by magnitude over 0.4,
// so only a signed maximum over the rows passes.
std::unique_ptr<Session> withLargestSettlement(float settlement) {
    auto s = std::make_unique<Session>();
    s->derived.LevelSummary.assign(3, LevelSummaryRow{});
    s->derived.LevelSummary[1].CumulativeSettlement = settlement;
    s->derived.LevelSummary[2].CumulativeSettlement = -5;
    s->derived.MaxLoad = 1000;
    return s;
}

// Five steps span the axis: 2.99 gets 0.6 (up to 3), while 3 itself moves on to 1.2 (up to 6). At
// 360 and 500 the step is exactly a fifth of the settlement.
TEST(AxisSteps, FiveSettlementStepsReachTheUpperBoundOfTheBand) {
    const std::pair<float, float> cases[] = {
        {0.4f, 0.6f}, {-3, 0.6f}, {2.99f, 0.6f}, {3, 1.2f},     {5.99f, 1.2f},   {6, 1.8f},
        {12, 3},      {14.9f, 3}, {15, 3.6f},    {47.9f, 9.6f}, {53.99f, 10.8f}, {54, 12},
        {89, 18},     {150, 36},  {299, 60},     {359.9f, 72},  {360, 72},       {500, 100},
    };
    for (auto [settlement, step] : cases) {
        auto s = withLargestSettlement(settlement);
        chooseAxisSteps(*s);
        EXPECT_FLOAT_EQ(s->test.AxisStepSettlement, step) << settlement;
        EXPECT_EQ(s->test.AxisStepLoad, 200);
    }
}

TEST(AxisSteps, TimeStepAlwaysFollowsFixedStepsStay) {
    auto s = withLargestSettlement(20);
    // A fifth of the minutes, rounded to nearest: 62 / 5 = 12.4 gives 12, 63 / 5 = 12.6 gives 13.
    const std::pair<int, int> times[] = {{62, 12}, {63, 13}, {0, 0}, {2880, 576}};
    for (auto [minutes, step] : times) {
        s->derived.MaxElapsedMinutes = minutes;
        chooseAxisSteps(*s);
        EXPECT_EQ(s->test.TimeAxisStep, step) << minutes;
    }
    // 77 differs from the 200 computed for a load of 1000, so an overwrite would show.
    s->test.ManualAxes = true;
    s->test.AxisStepLoad = 77;
    s->test.AxisStepSettlement = 5;
    s->derived.MaxElapsedMinutes = 100;
    chooseAxisSteps(*s);
    EXPECT_EQ(s->test.TimeAxisStep, 20);
    EXPECT_EQ(s->test.AxisStepLoad, 77);
    EXPECT_EQ(s->test.AxisStepSettlement, 5);

    // 200000 / 5 = 40000 exceeds 32767; the 20 expected below is left from the previous call.
    s->derived.MaxElapsedMinutes = 200000; // a fifth beyond 16 bits leaves every step alone
    chooseAxisSteps(*s);
    EXPECT_EQ(s->test.TimeAxisStep, 20);
}

TEST(AxisSteps, AZeroLoadStepBecomesOne) {
    auto s = withLargestSettlement(2);
    s->derived.MaxLoad = 0;
    chooseAxisSteps(*s);
    EXPECT_EQ(s->test.AxisStepLoad, 1);
}

} // namespace
