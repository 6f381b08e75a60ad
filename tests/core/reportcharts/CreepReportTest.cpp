// The report's creep and fatigue charts: the pass axis of the cycle chart, the load where α
// reaches 2, the "α=" label's place and the scales of a creep table without positive values.
#include "core/charts/QsChartFixtures.h"
#include "core/families/anchor/CreepCharts.h"
#include "core/reportcharts/ReportCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// The texts drawn at (x, y).
Texts crReportTextsAt(const ChartCanvas& canvas, double x, double y) {
    Texts out;
    for (const DrawCall& c : callsOf(canvas, Kind::Text))
        if (std::abs(c.a - x) < 1e-3 && std::abs(c.b - y) < 1e-3) out.push_back(c.text);
    return out;
}

ChartCanvas crReportDrawn(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas)) << name;
    return canvas;
}

// A fatigue test whose first group runs `pairs` cycles between 100 and 300 kN (the loads 20,
// 150 and 200 kN make 300 kN the fifth distinct load).
std::unique_ptr<Session> crReportFatigue(int pairs) {
    auto s = levelsTest({{20, 0.1}, {150, 0.3}, {200, 0.4}});
    s->test.StandardCode = 133;
    s->test.AxisStepSettlement = 1;
    for (int k = 0; k < pairs; ++k) {
        s->derived.LevelSummary.push_back({100, 0, 1 + 0.01 * k, 0, 0, 0});
        s->derived.LevelSummary.push_back({300, 0, 2 + 0.01 * k, 0, 0, 0});
    }
    return s;
}

TEST(CreepReport, FatiguePassAxisSpansTwentyOrThirtyPasses) {
    struct Case {
        int pairs;
        std::vector<double> ticks;
        Texts labels;
    };
    const Case cases[] = {{20, {50, 300, 550, 800, 1050}, {"0", "5", "10", "15", "20"}},
                          {21, {50, 250, 450, 650, 850, 1050}, {"0", "6", "12", "18", "24", "30"}}};
    for (const Case& c : cases) {
        const auto s = crReportFatigue(c.pairs);
        const ChartCanvas canvas = crReportDrawn(*s, "fatigue");
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            const auto lines = callsOf(canvas, Kind::Line);
            EXPECT_NE(
                std::find(lines.begin(), lines.end(), lineCall(c.ticks[i], 10, c.ticks[i], 0)),
                lines.end())
                << c.pairs << " " << c.ticks[i];
            const auto label = crReportTextsAt(canvas, c.ticks[i], -20);
            ASSERT_EQ(label.size(), 1u) << c.pairs << " " << c.ticks[i];
            EXPECT_EQ(label[0], c.labels[i]);
        }
        // The lower-limit curve's last point stands at its pass: 50 units a pass of 20.
        if (c.pairs == 20) {
            const auto chained = callsOf(canvas, Kind::LineTo);
            ASSERT_FALSE(chained.empty());
            EXPECT_DOUBLE_EQ(chained[18].a, 1050);
        }
        // The fatigue standards' Δs-lgt chart is this chart.
        EXPECT_EQ(crReportDrawn(*s, "delta-s-lgt").calls(), canvas.calls());
    }
}

// An open anchor creep test whose creep levels end at (load, coefficient): two readings each.
std::unique_ptr<Session> crReportCreep(std::initializer_list<std::pair<float, double>> levels) {
    auto s = levelsTest({{100, 1}});
    s->test.StandardCode = 124;
    s->derived.MaxElapsedMinutes = 60;
    int level = 0;
    for (const auto& [load, alpha] : levels) {
        for (double t : {1.0, 60.0}) {
            CreepRow row;
            row.Level = level;
            row.Load = load;
            row.Minutes = t;
            row.T1 = 1;
            row.Alpha = t > 1 ? alpha : 0;
            s->derived.CreepTable.push_back(row);
        }
        s->derived.CreepAxisMax[0] = std::max(s->derived.CreepAxisMax[0], load);
        s->derived.CreepAxisMax[1] =
            std::max(s->derived.CreepAxisMax[1], static_cast<float>(alpha));
        ++level;
    }
    return s;
}

TEST(CreepReport, AlphaLoadGuidesStandAtTheLoadWhereAlphaReachesTwo) {
    const auto s = crReportCreep({{300, 1.5}, {400, 2.5}});
    const ChartCanvas canvas = crReportDrawn(*s, "alpha-p");
    // Step 0.5: α = 2 lies at y = 800; 350 kN at x = 875 of the 400 kN full scale.
    const auto lines = callsOf(canvas, Kind::Line);
    EXPECT_NE(std::find(lines.begin(), lines.end(), lineCall(0, 800, 875, 800)), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), lineCall(875, 0, 875, 800)), lines.end());
    ASSERT_EQ(crReportTextsAt(canvas, 875, -20).size(), 1u);
    EXPECT_EQ(crReportTextsAt(canvas, 875, -20)[0], QStringLiteral("350"));
    // The guide's "2.00" beside the axis's own label of 2.00.
    EXPECT_EQ(crReportTextsAt(canvas, -60, 815), (Texts{"2.00", "2.00"}));
    // Load ticks of the levels and of 0.
    const std::pair<double, const char*> loadTicks[] = {{750, "300"}, {1000, "400"}, {0, "0"}};
    for (const auto& [x, text] : loadTicks) {
        ASSERT_EQ(crReportTextsAt(canvas, x, -20).size(), 1u) << text;
        EXPECT_EQ(crReportTextsAt(canvas, x, -20)[0], QString::fromUtf8(text));
    }
}

TEST(CreepReport, NoPositiveValuesGiveStepsOfOneMillimetre) {
    // Coefficients and displacements all 0: the report's axes read 0.00 to 5.00 (the screen
    // leaves such an axis at 0.00), and α = 2 is reached nowhere, so no guide is drawn.
    const auto s = crReportCreep({{300, 0}, {400, 0}});
    const Texts expected{"0.00", "1.00", "2.00", "3.00", "4.00", "5.00"};
    for (const char* name : {"alpha-p", "creep-slgt", "delta-s-lgt"}) {
        const ChartCanvas canvas = crReportDrawn(*s, name);
        Texts labels;
        for (int i = 0; i <= 1000; i += 200) {
            const auto at = crReportTextsAt(canvas, -60, i + 15);
            ASSERT_FALSE(at.empty()) << name << " " << i;
            labels.push_back(at[0]);
        }
        EXPECT_EQ(labels, expected) << name;
        const auto red =
            std::find(canvas.calls().begin(), canvas.calls().end(), penColour(Colour{255, 0, 0}));
        EXPECT_EQ(red != canvas.calls().end(), std::string(name) != "alpha-p") << name;
    }
}

TEST(CreepReport, AlphaLabelSixtyUnitsRightOfTheLastReading) {
    auto s = crReportCreep({{300, 1.25}});
    s->derived.CreepTable[1].Displacement = 1;
    s->derived.CreepValue1 = 1;
    // Step 0.2 mm: 1 mm lies at y = 1000; 60 minutes at x = 1000 of the short axis.
    const ChartCanvas report = crReportDrawn(*s, "creep-slgt");
    ASSERT_EQ(crReportTextsAt(report, 1060, 1015).size(), 1u);
    EXPECT_EQ(crReportTextsAt(report, 1060, 1015)[0], QStringLiteral("α=1.25"));
    // The screen's chart is the same drawing with its label 50 units right.
    ChartCanvas screen;
    drawCreepSlgtChart(*s, ChartPlace::Screen, screen);
    std::vector<DrawCall> calls = screen.calls();
    for (DrawCall& c : calls)
        if (c.kind == Kind::Text && c.text.startsWith(u"α=")) c.a += 10;
    EXPECT_EQ(report.calls(), calls);
}

} // namespace
