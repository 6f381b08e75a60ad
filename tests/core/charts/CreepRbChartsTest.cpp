// The creep s-lgt charts in both orientations: the thinning of the reading-time labels, the
// shifted time axis and where the levels and their labels go.
#include "QsChartFixtures.h"
#include "core/charts/SlgtCurves.h"
#include "core/families/anchor/CreepCharts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// The labels written for a tick list as the recompute keeps it (last reading first).
std::vector<int> creepRbLabelled(std::vector<int> entries) {
    std::vector<int> times{0};
    times.insert(times.end(), entries.rbegin(), entries.rend());
    const std::vector<bool> shown = readingTimeTickLabels(times, 2);
    std::vector<int> out;
    for (std::size_t k = 0; k < times.size(); ++k)
        if (shown[k]) out.push_back(times[k]);
    return out;
}

TEST(CreepRbCharts, TimeLabelThinning) {
    EXPECT_EQ(creepRbLabelled({120, 90, 60, 45, 30, 15, 5}),
              (std::vector<int>{5, 15, 30, 45, 60, 90, 120}));
    EXPECT_EQ(creepRbLabelled({15, 10, 6, 5, 4, 3, 2, 1}), (std::vector<int>{2, 3, 4, 5, 6, 10}));
    EXPECT_EQ(creepRbLabelled({150, 120, 90, 60, 45, 30, 15, 10, 5}),
              (std::vector<int>{5, 10, 15, 30, 60, 120, 150}));
    EXPECT_EQ(creepRbLabelled({180, 150, 120, 90, 60, 45, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1}),
              (std::vector<int>{2, 3, 4, 6, 15, 180}));
}

// Two loading levels and an unloading one; first reading after 5 minutes, longest level 50
// minutes: the axis ends at 100 minutes, lg 95 wide.
Session creepRbTest(int code) {
    Session s;
    validateSettings(s.options.SettingsTable);
    s.CurrentFilePath = QStringLiteral("/data/C1.vrt");
    s.test.StandardCode = code;
    s.test.RecordLayout = 2;
    s.test.AxisStepSettlement = 1;
    s.test.LoadReadIntervals = {5, 10, 15, 15, 15, 15, 30};
    s.derived.LoadHasDecimals = true;
    s.derived.ReadingPoints = {{100, 0.5f, 5, 0, 0.5f},  {100, 0.8f, 50, 0, 0.8f},
                               {200, 1.2f, 6, 1, 1.2f},  {200, 1.5f, 15, 1, 1.5f},
                               {200, 1.6f, 50, 1, 1.6f}, {100, 1.4f, 15, 2, 1.4f}};
    s.derived.MaxLoad = 200;
    s.derived.MaxLoadLevel = 1;
    s.derived.MaxElapsedMinutes = 50;
    s.derived.TimeTicks = {50, 15, 6};
    return s;
}

TEST(CreepRbCharts, TimeAcrossPlacesLevelsOnTheShiftedAxis) {
    Session s = creepRbTest(227);
    ChartCanvas canvas;
    drawCreepSlgtTimeAcross(s, canvas);
    const double span = std::log10(95.0);
    const double p50 = 1000 * std::log10(45.0) / span, p15 = 1000 * std::log10(10.0) / span;
    const Texts texts = textsOf(canvas);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], QStringLiteral("s-lgt 曲线"));
    EXPECT_EQ(texts[1], QStringLiteral("t(min)"));
    // The first and the second reading of the second level (6 minutes) share the origin.
    std::vector<DrawCall> second;
    const auto& calls = canvas.calls();
    for (std::size_t i = 0; i < calls.size() && second.empty(); ++i)
        if (calls[i].kind == Kind::MoveTo && calls[i].a == 50 && std::abs(calls[i].b - 240) < 1e-4)
            second.assign(calls.begin() + std::ptrdiff_t(i), calls.end());
    ASSERT_GE(second.size(), 5u);
    EXPECT_NEAR(second[2].a, 50 + p15, 1e-6);
    EXPECT_NEAR(second[2].b, 300, 1e-4);
    // Labels 120 along time and 20 up from each level's last reading; the unloading level is
    // not drawn.
    bool first = false, last = false;
    for (const DrawCall& call : callsOf(canvas, Kind::Text)) {
        first = first || (call.text == QStringLiteral("  (1) 100.00(kN)") &&
                          std::abs(call.a - (170 + p50)) < 1e-6 && std::abs(call.b - 180) < 1e-4);
        last = last || (call.text == QStringLiteral("  (2) 200.00(kN)") &&
                        std::abs(call.a - (170 + p50)) < 1e-6 && std::abs(call.b - 340) < 1e-4);
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(last);
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 5u);
    EXPECT_FALSE(callsFrom(canvas, Kind::Text, 1050, -20).empty()); // twice the longest level
    EXPECT_EQ(callsFrom(canvas, Kind::Text, 1050, -20)[0].text, QStringLiteral("100"));
}

TEST(CreepRbCharts, TimeUpSwapsTheAxes) {
    Session s = creepRbTest(289);
    s.options.SettingsTable.setText(80, Field::A, u"1");
    ChartCanvas canvas;
    drawCreepSlgtTimeUp(s, canvas);
    const double p50 = 1000 * std::log10(45.0) / std::log10(95.0);
    EXPECT_EQ(textsOf(canvas)[1], QStringLiteral("S(mm)"));
    EXPECT_FALSE(callsFrom(canvas, Kind::Text, -15, 1015).empty());
    bool label = false;
    for (const DrawCall& call : callsOf(canvas, Kind::Text))
        label = label || (call.text == QStringLiteral("  (2) 200.00(kN), 1.60(mm)") &&
                          std::abs(call.a - 360) < 1e-4 && std::abs(call.b - (p50 + 120)) < 1e-6);
    EXPECT_TRUE(label);

    // An axis of a minute or less: frame only, no time position at all.
    s.derived.MaxElapsedMinutes = 3;
    canvas.clear();
    drawCreepSlgtTimeUp(s, canvas);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_TRUE(callsFrom(canvas, Kind::Text, -15, 1015).empty());
}

} // namespace
