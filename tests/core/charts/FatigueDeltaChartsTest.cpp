// The Δs-lgt chart of anchor creep tests (Δs from T1, load and Δs labels, guides) and the
// fatigue cycle chart its command shows for the fatigue standards (series, cycle span, labels).
#include "QsChartFixtures.h"
#include "core/families/anchor/CreepCharts.h"
#include "core/families/anchor/FatigueChart.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrt;
using namespace vrt::qstests;

namespace {

CreepRow deltaRow(int level, float load, double minutes, float displacement, float s1, double t1) {
    CreepRow row;
    row.Level = level;
    row.Load = load;
    row.Minutes = minutes;
    row.Displacement = displacement;
    row.S1 = s1;
    row.SinceT1 = double(displacement - s1);
    row.T1 = t1;
    return row;
}

bool deltaHasText(const ChartCanvas& canvas, const char* text, double x, double y) {
    for (const DrawCall& call : callsOf(canvas, Kind::Text))
        if (call.text == QString::fromUtf8(text) && std::abs(call.a - x) < 1e-6 &&
            std::abs(call.b - y) < 1e-4)
            return true;
    return false;
}

TEST(DeltaSlgtChart, DisplacementSinceT1WithLoadAndDeltaLabels) {
    auto s = levelsTest({{300, 1}});
    s->test.StandardCode = 124;
    // T1 at the level's start: lines to 1, 2, 5 and 10 minutes, the load label at the end of
    // the second line, 4 minutes past T1.
    s->derived.CreepTable = {deltaRow(0, 300, 0, 0.5f, 0.5f, 0), deltaRow(0, 300, 1, 0.5f, 0.5f, 0),
                             deltaRow(0, 300, 2, 1.0f, 0.5f, 0), deltaRow(0, 300, 5, 1.5f, 0.5f, 0),
                             deltaRow(0, 300, 10, 3.0f, 0.5f, 0)};
    s->derived.CreepValue2 = 2.5;
    s->derived.MaxElapsedMinutes = 45;
    ChartCanvas canvas;
    drawDeltaSlgtChart(*s, ChartPlace::Screen, canvas);
    const auto x = [](double t) { return 1000 * std::log10(t) / std::log10(60.0); };
    EXPECT_EQ(textsOf(canvas)[0], QStringLiteral("Δs-lgt 曲线"));
    for (auto [y, label] : {std::pair{15, "0.00"}, {215, "0.50"}, {1015, "2.50"}})
        EXPECT_TRUE(deltaHasText(canvas, label, -60, y)) << label;
    // d = 0.5: Δs 0.5 at y 200, 1.0 at 400, 2.5 at 1000.
    EXPECT_TRUE(deltaHasText(canvas, "300", x(4), 200 + 50));
    EXPECT_TRUE(deltaHasText(canvas, "Δs=2.50", x(10) + 50, 1015));
    EXPECT_FALSE(callsFrom(canvas, Kind::Line, x(15), 0).empty()); // the 15-minute guide
    bool segment = false;
    for (const DrawCall& call : callsOf(canvas, Kind::Line))
        segment = segment || (std::abs(call.a - x(2)) < 1e-9 && std::abs(call.c - x(5)) < 1e-9 &&
                              std::abs(call.b - 200) < 1e-4 && std::abs(call.d - 400) < 1e-4);
    EXPECT_TRUE(segment);

    // Nothing positive: no curve or label, the axis labels 0.00.
    s->derived.CreepValue2 = 0;
    canvas.clear();
    drawDeltaSlgtChart(*s, ChartPlace::Screen, canvas);
    EXPECT_FALSE(deltaHasText(canvas, "300", x(4), 250));
    EXPECT_TRUE(deltaHasText(canvas, "0.00", -60, 1015));
}

// Loads 10 (L0), 60 to 360 kN in 50s: L1 60, L4 210, L2 110, L5 260, ...
std::vector<LevelSummaryRow> fatigueLevels(std::initializer_list<std::pair<double, double>> rows) {
    std::vector<LevelSummaryRow> out;
    for (auto [load, settlement] : rows) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        out.push_back(row);
    }
    return out;
}

TEST(FatigueChart, SeriesFollowTheGroupsInTurn) {
    // Group 2 before group 1 counts nothing; group 1 after group 2 began counts nothing.
    const auto levels = fatigueLevels({{10, 0.1},
                                       {110, 0.2},
                                       {260, 0.3},
                                       {60, 0.4},
                                       {210, 0.5},
                                       {60, 0.6},
                                       {210, 0.7},
                                       {110, 0.8},
                                       {260, 0.9},
                                       {110, 1.0},
                                       {60, 1.1},
                                       {210, 1.2},
                                       {160, 1.3},
                                       {310, 1.4},
                                       {360, 1.5},
                                       {10, 1.6}});
    const auto series = fatigueSeries(levels);
    ASSERT_EQ(series[0].size(), 2u); // 60 -> 210 twice
    EXPECT_FLOAT_EQ(series[0][1].Displacement, 0.6f);
    ASSERT_EQ(series[4].size(), 1u); // 210 -> 60 once, before group 2 began
    EXPECT_EQ(series[1].size(), 1u); // 110 -> 260 after group 2 opened
    EXPECT_EQ(series[5].size(), 1u); // 260 -> 110
    EXPECT_EQ(series[2].size(), 1u); // 160 -> 310
    EXPECT_EQ(fatigueCycleSpan(series), 20);

    // A test stopped before its last groups lacks their limits: they stay empty.
    const auto short_ = fatigueSeries(fatigueLevels({{10, 0}, {60, 1}, {210, 2}, {60, 3}}));
    for (const auto& points : short_) EXPECT_TRUE(points.empty());
}

TEST(FatigueChart, CycleAxisLabelsAndLimitLoads) {
    auto s = levelsTest({});
    s->test.StandardCode = 133;
    s->test.AxisStepSettlement = 1;
    std::vector<std::pair<double, double>> rows{{10, 0}};
    for (int k = 0; k < 21; ++k) {
        rows.push_back({60, 0.1 * k});
        rows.push_back({210, 0.1 * k + 0.05});
    }
    for (double load : {110.0, 160.0, 260.0, 310.0, 360.0}) rows.push_back({load, 3});
    for (auto [load, settlement] : rows) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        s->derived.LevelSummary.push_back(row);
    }
    ChartCanvas canvas;
    drawDeltaSlgtChart(*s, ChartPlace::Screen,
                       canvas); // the fatigue standards show the cycle chart
    EXPECT_EQ(textsOf(canvas)[0], QStringLiteral("循环荷载遍数-位移曲线"));
    for (auto [x, label] : {std::pair{50, "0"}, {250, "6"}, {1050, "30"}})
        EXPECT_TRUE(deltaHasText(canvas, label, x, -20)) << label;
    // 21 lower points: the last at cycle 21 labelled with twice its load; the upper limit with
    // its own load.
    EXPECT_TRUE(deltaHasText(canvas, "120(kN) 下限循环", 50 + 21 * 1000.0 / 30 + 30, 400 - 12));
    EXPECT_TRUE(deltaHasText(canvas, "210(kN) 上限循环", 50 + 20 * 1000.0 / 30 + 30, 390 - 12));
    EXPECT_FALSE(deltaHasText(canvas, "60(kN) 下限循环", 50 + 21 * 1000.0 / 30 + 30, 400 - 12));
    // The labels read kN whatever unit the test's loads are in.
    s->test.LoadInKn = false;
    canvas.clear();
    drawFatigueChart(*s, canvas);
    EXPECT_TRUE(deltaHasText(canvas, "120(kN) 下限循环", 50 + 21 * 1000.0 / 30 + 30, 388));
    EXPECT_TRUE(deltaHasText(canvas, "210(kN) 上限循环", 50 + 20 * 1000.0 / 30 + 30, 378));

    // Longer series widen the axis rather than running off it.
    std::array<std::vector<FatiguePoint>, 8> long_;
    long_[3].resize(42);
    EXPECT_EQ(fatigueCycleSpan(long_), 45);
    long_[3].resize(30);
    EXPECT_EQ(fatigueCycleSpan(long_), 30);
}

} // namespace
