// A whole slow maintained load test of a pile, from its readings to its level summary and axes.
#include "core/base/ClockText.h"
#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// Standard code 5 (slow maintained load): readings 0, 5, 15, 30, 45, 60, 90, 120 minutes after a
// loading level's load is reached, 0, 15, 30, 60 after an unloading level's, and every 30
// minutes after that. The pile takes ten loading levels of 400 kN up to 4000 kN, each held two
// hours (stable: 0.01 mm between readings), then is unloaded in four levels of one hour and a
// last level to zero held three hours. Each level's last reading has gauges f - 0.03, f - 0.01,
// f + 0.01, f + 0.03 around its settlement f; the readings before it creep towards f by 0.01 mm
// per reading, all four gauges alike. A level's first reading comes 5 minutes after the last
// reading of the level before.
struct LevelPlan {
    float load;
    float settlement; // mm, the mean of the four gauges at the level's last reading
    std::vector<int> minutes;
};

const std::vector<int> kLoading{0, 5, 15, 30, 45, 60, 90, 120};
const std::vector<int> kUnloading{0, 15, 30, 60};
const std::vector<int> kLast{0, 15, 30, 60, 90, 120, 150, 180};

const std::vector<LevelPlan> kPlan{
    {400, 0.52f, kLoading},     {800, 1.18f, kLoading},     {1200, 1.95f, kLoading},
    {1600, 2.86f, kLoading},    {2000, 3.90f, kLoading},    {2400, 5.12f, kLoading},
    {2800, 6.55f, kLoading},    {3200, 8.27f, kLoading},    {3600, 10.41f, kLoading},
    {4000, 13.08f, kLoading},   {3200, 12.86f, kUnloading}, {2400, 12.31f, kUnloading},
    {1600, 11.45f, kUnloading}, {800, 10.22f, kUnloading},  {0, 8.37f, kLast},
};

std::unique_ptr<Session> slowMaintainedLoadTest() {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/S12.vrt");
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    RowTable& t = s->test.RecordTable;
    int row = 0;
    int clock = 8 * 60;
    for (const LevelPlan& level : kPlan) {
        t[row].Time.setAscii("--:--");
        t[row++].Values[Value::Load] = level.load;
        const int start = clock;
        const int n = static_cast<int>(level.minutes.size());
        for (int j = 0; j < n; ++j) {
            RecordRow& r = t[row++];
            r.Time.setText(MinutesToTime(start + level.minutes[j]));
            r.Values[Value::Load] = level.load;
            const bool last = j == n - 1;
            // Loading levels creep down towards f, unloading levels rebound up towards it.
            const double toGo = 0.01 * (n - 1 - j) * (level.minutes == kLoading ? -1 : 1);
            const double f = level.settlement + toGo;
            const double spread[4] = {-0.03, -0.01, 0.01, 0.03};
            for (int g = 0; g < 4; ++g)
                r.Values[Value::Gauge1 + g] = static_cast<float>(f + (last ? spread[g] : 0));
            clock = start + level.minutes[j];
        }
        clock += 5;
    }
    s->test.ReadingCount = row;
    return s;
}

TEST(MaintainedLoadTest, GivesTheLevelSummaryWorkedOutByHand) {
    auto s = slowMaintainedLoadTest();
    walkLevels(*s);
    CalcLevelSummary(*s);
    chooseAxisSteps(*s);

    EXPECT_EQ(s->test.ReadingCount, 119); // 10 x (1 + 8) + 4 x (1 + 4) + (1 + 8)
    EXPECT_EQ(s->test.LsRowCount, 104);   // one row per reading: 10 x 8 + 4 x 4 + 8
    EXPECT_EQ(s->derived.ReadingPointCount(),
              88); // 10 x 7 + 4 x 3 + 7 readings after a level's first
    ASSERT_EQ(s->derived.LevelCount(), 14);

    // load, settlement of the level (difference of cumulative settlements), cumulative
    // settlement (the last reading's mean), minutes held, cumulative minutes
    const double expected[15][5] = {
        {400, 0.52, 0.52, 120, 120},    {800, 0.66, 1.18, 120, 240},
        {1200, 0.77, 1.95, 120, 360},   {1600, 0.91, 2.86, 120, 480},
        {2000, 1.04, 3.90, 120, 600},   {2400, 1.22, 5.12, 120, 720},
        {2800, 1.43, 6.55, 120, 840},   {3200, 1.72, 8.27, 120, 960},
        {3600, 2.14, 10.41, 120, 1080}, {4000, 2.67, 13.08, 120, 1200},
        {3200, -0.22, 12.86, 60, 1260}, {2400, -0.55, 12.31, 60, 1320},
        {1600, -0.86, 11.45, 60, 1380}, {800, -1.23, 10.22, 60, 1440},
        {0, -1.85, 8.37, 180, 1620},
    };
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        const LevelSummaryRow& L = s->derived.LevelSummary[k];
        EXPECT_EQ(L.Load, expected[k][0]);
        EXPECT_NEAR(L.LevelSettlement, expected[k][1], 1e-5);
        EXPECT_NEAR(L.CumulativeSettlement, expected[k][2], 1e-5);
        EXPECT_EQ(L.Duration, expected[k][3]);
        EXPECT_EQ(L.CumulativeDuration, expected[k][4]);
        EXPECT_EQ(L.LoadChangeMinutes, k == 0 ? 0 : 5);
    }
    EXPECT_EQ(s->derived.MaxLoad, 4000);
    EXPECT_EQ(s->derived.MaxLoadLevel, 9);
    EXPECT_EQ(s->derived.LoadingLevelCount, 9);
    EXPECT_FLOAT_EQ(s->derived.MaxDisplacement, 13.08f);
    EXPECT_FLOAT_EQ(s->derived.ResidualDisplacement, 8.37f);
    EXPECT_EQ(s->derived.MaxElapsedMinutes, 180);

    // 4000 / 5; 13.08 mm lies in the band 12 to 15, five steps of 3 mm; 180 / 5.
    EXPECT_EQ(s->test.AxisStepLoad, 800);
    EXPECT_FLOAT_EQ(s->test.AxisStepSettlement, 3.0f);
    EXPECT_EQ(s->test.TimeAxisStep, 36);
}

} // namespace
