// The report's elastic and plastic displacement charts: the points of the one-curve and the
// three-gauge charts, cycles closed only after a new peak, and the screen's computation drawn in
// the report's window.
#include "core/charts/QsChartFixtures.h"
#include "core/families/anchor/ElasticPlasticChart.h"
#include "core/reportcharts/ReportCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// The texts drawn at (x, y).
Texts epReportTextsAt(const ChartCanvas& canvas, double x, double y) {
    Texts out;
    for (const DrawCall& c : callsOf(canvas, Kind::Text))
        if (std::abs(c.a - x) < 1e-3 && std::abs(c.b - y) < 1e-3) out.push_back(c.text);
    return out;
}

using EpReportPoints = std::vector<std::pair<double, double>>;

// Multi-cycle levels back to 50 kN: cycle 0 peaks at 150 kN (2.0 mm, residual 0.8 mm), cycle 1
// at 200 kN (3.0 mm, residual 1.0 mm); 1 mm a displacement step.
std::unique_ptr<Session> epReportCycles() {
    auto s = levelsTest(
        {{50, 0.5}, {100, 1.2}, {150, 2.0}, {50, 0.8}, {100, 1.5}, {200, 3.0}, {50, 1.0}});
    s->test.StandardCode = 124;
    s->test.TestTypeCode = 3;
    s->test.AxisStepSettlement = 1;
    return s;
}

ChartCanvas epReportDrawn(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas)) << name;
    return canvas;
}

EpReportPoints epReportCircles(const ChartCanvas& canvas) {
    EpReportPoints out;
    for (const DrawCall& c : callsOf(canvas, Kind::Circle)) out.emplace_back(c.a, c.b);
    return out;
}

void epReportExpectPoints(const EpReportPoints& actual, const EpReportPoints& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-3) << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-3) << i;
    }
}

bool epReportHasLine(const ChartCanvas& canvas, double x1, double y1, double x2, double y2) {
    const auto lines = callsOf(canvas, Kind::Line);
    return std::any_of(lines.begin(), lines.end(), [&](const DrawCall& c) {
        return std::abs(c.a - x1) < 1e-3 && std::abs(c.b - y1) < 1e-3 &&
               std::abs(c.c - x2) < 1e-3 && std::abs(c.d - y2) < 1e-3;
    });
}

// The base point, then the plastic points of both cycles; the base point, then the elastic ones.
const EpReportPoints EpReportCyclePoints{{500, 250}, {580, 750}, {600, 1000},
                                         {500, 250}, {380, 750}, {300, 1000}};

TEST(ElasticPlasticReport, CyclePointsTicksAndLabelsInTheReportWindow) {
    const auto s = epReportCycles();
    const ChartCanvas canvas = epReportDrawn(*s, "elastic-plastic");
    ASSERT_FALSE(canvas.calls().empty());
    EXPECT_EQ(canvas.calls()[0], drawCall(Kind::Window, -150, 1300, 1200, -1300));
    epReportExpectPoints(epReportCircles(canvas), EpReportCyclePoints);
    // Each distinct load once: a tick right of the load axis, its label at the right edge.
    const double heights[] = {250, 500, 750, 1000};
    const char* labels[] = {"50", "100", "150", "200"};
    for (int i = 0; i < 4; ++i) {
        const auto ticks = callsOf(canvas, Kind::Line);
        EXPECT_EQ(
            std::count(ticks.begin(), ticks.end(), lineCall(500, heights[i], 515, heights[i])), 1)
            << labels[i];
        EXPECT_EQ(epReportTextsAt(canvas, 1035, heights[i] + 15).size(), 1u);
        EXPECT_EQ(epReportTextsAt(canvas, 1035, heights[i] + 15)[0], QString::fromUtf8(labels[i]));
    }
    // Displacement labels: 5, 3, 1, 1, 3, 5 steps; "0" in the middle.
    const Texts texts = textsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("5.00")), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("1.00")), 2);
}

TEST(ElasticPlasticReport, ACycleClosesOnlyAfterANewPeak) {
    // A second level at the base load right after the first closes no empty cycle: no point or
    // line drops to the displacement axis, and the second cycle keeps its own residual.
    auto s = levelsTest({{50, 0.5}, {150, 2.0}, {50, 0.8}, {50, 0.9}, {200, 3.0}, {50, 1.0}});
    s->test.StandardCode = 124;
    s->test.TestTypeCode = 3;
    s->test.AxisStepSettlement = 1;
    for (const char* name : {"elastic-plastic", "elastic-plastic-3"}) {
        s->view.GaugeCurveSet = 4;
        const ChartCanvas canvas = epReportDrawn(*s, name);
        epReportExpectPoints(epReportCircles(canvas), EpReportCyclePoints);
        EXPECT_TRUE(epReportHasLine(canvas, 580, 750, 600, 1000)) << name;
        EXPECT_TRUE(epReportHasLine(canvas, 380, 750, 300, 1000)) << name;
    }
}

TEST(ElasticPlasticReport, SingleCyclePointsStartOnTheLoadAxis) {
    auto s = levelsTest({{100, 1.0}, {200, 2.2}, {300, 3.6}, {200, 3.2}, {100, 2.6}, {0, 1.5}});
    s->test.StandardCode = 22;
    s->test.AxisStepSettlement = 1;
    const double y0 = 1000.0 / 3, y1 = 2000.0 / 3;
    epReportExpectPoints(epReportCircles(epReportDrawn(*s, "elastic-plastic")),
                         {{500, y0}, {560, y1}, {660, 1000}, {500, y0}, {340, y1}, {300, 1000}});
}

TEST(ElasticPlasticReport, TheScreenChartInTheReportWindow) {
    // One computation: the report's drawing is the screen's call for call but the window.
    auto s = epReportCycles();
    for (const bool threeGauges : {false, true}) {
        ChartCanvas screen;
        threeGauges ? drawElasticPlasticThreeGaugeChart(*s, ChartPlace::Screen, screen)
                    : drawElasticPlastic(*s, elasticPlasticStyle(ChartPlace::Screen), screen);
        std::vector<DrawCall> calls = screen.calls();
        ASSERT_EQ(calls[0].kind, Kind::Window);
        calls[0] = drawCall(Kind::Window, -150, 1300, 1200, -1300);
        const ChartCanvas report =
            epReportDrawn(*s, threeGauges ? "elastic-plastic-3" : "elastic-plastic");
        EXPECT_EQ(report.calls(), calls);
    }
}

TEST(ElasticPlasticReport, ThreeGaugeSetsByColourAndMark) {
    auto s = epReportCycles();
    s->view.ThreeGaugeMode = true;
    // The set shown draws its levels' pair with circles in its colour.
    s->view.GaugeCurveSet = 2;
    const ChartCanvas one = epReportDrawn(*s, "elastic-plastic-3");
    epReportExpectPoints(epReportCircles(one), EpReportCyclePoints);
    EXPECT_EQ(callsOf(one, Kind::PenColour).back().colour, (Colour{0, 0, 255}));
    EXPECT_EQ(callsOf(one, Kind::FillColour).back().colour, (Colour{0, 0, 255}));

    // All three gauges: circles for the first, triangles of one size (whatever the screen's
    // zoom) for the second and third, all from the same base point.
    s->view.GaugeCurveSet = 0;
    s->derived.GaugeCurvePoints1 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints2 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints3 = s->derived.LevelSummary;
    const ChartCanvas all = epReportDrawn(*s, "elastic-plastic-3");
    epReportExpectPoints(epReportCircles(all), EpReportCyclePoints);
    auto has = [&all](double x1, double y1, double x2, double y2) {
        return epReportHasLine(all, x1, y1, x2, y2);
    };
    // Upright (second gauge) and inverted (third gauge) triangles with stems at (580, 750).
    EXPECT_TRUE(has(575.5, 745.5, 584.5, 745.5));
    EXPECT_TRUE(has(575.5, 745.5, 580, 754.5));
    EXPECT_TRUE(has(580, 754.5, 584.5, 745.5));
    EXPECT_TRUE(has(580, 754.5, 580, 745.5));
    EXPECT_TRUE(has(575.5, 754.5, 584.5, 754.5));
    EXPECT_TRUE(has(575.5, 754.5, 580, 745.5));
    EXPECT_TRUE(has(580, 745.5, 584.5, 754.5));
    EXPECT_TRUE(has(580, 745.5, 580, 754.5));
    std::vector<Colour> colours;
    for (const DrawCall& c : callsOf(all, Kind::PenColour)) colours.push_back(c.colour);
    EXPECT_EQ(colours,
              (std::vector<Colour>{Black, Black, {128, 0, 128}, {0, 0, 255}, {0, 128, 128}}));
}

} // namespace
