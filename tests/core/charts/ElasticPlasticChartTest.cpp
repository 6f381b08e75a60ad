// The elastic and plastic displacement chart of anchor tests: captions by standard, the curves
// of the multi-cycle and single-cycle splits, and the three-gauge curves with their markers.
#include "core/families/anchor/ElasticPlasticChart.h"
#include "QsChartFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vrt;
using namespace vrt::qstests;

namespace {

bool elasticHasRun(const ChartCanvas& canvas, const std::vector<DrawCall>& run) {
    const auto& calls = canvas.calls();
    return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
}

// Two cycles back to 100 kN, displacement step 1 mm (100 units a millimetre).
std::unique_ptr<Session> elasticCycles() {
    auto s = levelsTest({{100, 1}, {200, 3}, {100, 1.5}, {300, 5}, {100, 2}});
    s->test.StandardCode = 124;
    s->test.AxisStepSettlement = 1;
    return s;
}

TEST(ElasticPlasticChart, CaptionsByStandard) {
    struct Case {
        int standard;
        const char *elastic, *plastic, *load;
    };
    const Case cases[] = {{124, "Se(mm)", "Sp(mm)", "P(kN)"},
                          {185, "δe(mm)", "δp(mm)", "N(kN)"},
                          {27, "Se(mm)", "Sp(mm)", "Q(kN)"},
                          {24, "Se(mm)", "Sp(mm)", "P(kN)"}};
    for (const Case& c : cases) {
        auto s = elasticCycles();
        s->test.StandardCode = c.standard;
        ChartCanvas canvas;
        drawElasticPlastic(*s, elasticPlasticStyle(ChartPlace::Screen), canvas);
        const Texts texts = textsOf(canvas);
        ASSERT_GE(texts.size(), 5u);
        EXPECT_EQ(texts[0], QStringLiteral("锚杆荷载-弹性位移、荷载-塑性位移曲线"));
        EXPECT_EQ(texts[1], QString::fromUtf8(c.elastic)) << c.standard;
        EXPECT_EQ(texts[2], QString::fromUtf8(c.plastic)) << c.standard;
        EXPECT_EQ(texts[3], QString::fromUtf8(c.load)) << c.standard;
    }
}

TEST(ElasticPlasticChart, MultiCycleCurvesFromTheBasePoint) {
    auto s = elasticCycles();
    ChartCanvas canvas;
    drawElasticPlastic(*s, elasticPlasticStyle(ChartPlace::Screen), canvas);
    const double base = 100.0 * 1000 / 300, first = 200.0 * 1000 / 300;
    // Plastic: residuals 1.5 and 2 mm right of the axis; elastic: 3 - 1.5 and 5 - 2 mm left.
    EXPECT_TRUE(elasticHasRun(canvas, {circle(500, base), lineCall(500, base, 650, first),
                                       circle(650, first), lineCall(650, first, 700, 1000),
                                       circle(700, 1000)}));
    EXPECT_TRUE(elasticHasRun(canvas, {circle(500, base), lineCall(500, base, 350, first),
                                       circle(350, first), lineCall(350, first, 200, 1000),
                                       circle(200, 1000)}));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 6u);
    // Load ticks on the central axis, labels at the right margin.
    EXPECT_TRUE(elasticHasRun(canvas, {lineCall(500, base, 515, base)}));
    ASSERT_FALSE(callsFrom(canvas, Kind::Text, 1035, 1015).empty());
    EXPECT_EQ(callsFrom(canvas, Kind::Text, 1035, 1015)[0].text, QStringLiteral("300"));
}

TEST(ElasticPlasticChart, SingleCycleCurvesStartOnTheAxis) {
    auto s = levelsTest({{100, 1}, {200, 2}, {300, 4}, {200, 3.5}, {100, 2.5}, {0, 1}});
    s->test.StandardCode = 22;
    s->test.AxisStepSettlement = 1;
    ChartCanvas canvas;
    drawElasticPlastic(*s, elasticPlasticStyle(ChartPlace::Screen), canvas);
    const double y0 = 100.0 * 1000 / 300, y1 = 200.0 * 1000 / 300;
    // Slot 1: plastic 0, elastic 2 mm; the last slot: plastic 1.5, elastic 2.5 mm.
    EXPECT_TRUE(elasticHasRun(canvas, {circle(500, y0), lineCall(500, y0, 500, y1), circle(500, y1),
                                       lineCall(500, y1, 650, 1000)}));
    EXPECT_TRUE(elasticHasRun(canvas, {circle(500, y0), lineCall(500, y0, 300, y1), circle(300, y1),
                                       lineCall(300, y1, 250, 1000)}));
}

// A nail loaded once and unloaded to 0 kN: both curves start at the origin, where the unloading
// ended, and reach the maximum with the residual after unloading as its plastic part; the levels
// the unloading passed by have no point. Never a residual read from the empty row after the last
// level (which made the plastic part of the maximum minus the first level's displacement).
TEST(ElasticPlasticChart, SingleCycleFromTheResidualAfterUnloading) {
    auto s = levelsTest({{50, 0.25}, {100, 1}, {150, 2}, {0, 0.5}});
    s->test.StandardCode = 22;
    s->test.AxisStepSettlement = 1;
    ChartCanvas canvas;
    drawElasticPlastic(*s, elasticPlasticStyle(ChartPlace::Screen), canvas);
    EXPECT_TRUE(elasticHasRun(canvas, {circle(500, 0), lineCall(500, 0, 550, 1000),
                                       circle(550, 1000)}));
    EXPECT_TRUE(elasticHasRun(canvas, {circle(500, 0), lineCall(500, 0, 350, 1000),
                                       circle(350, 1000)}));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 4u);

    // Not unloaded yet: no part is measured, and only the frame is drawn.
    auto loading = levelsTest({{50, 0.5}, {100, 1.2}, {150, 2.0}});
    loading->test.StandardCode = 22;
    ChartCanvas frame;
    drawElasticPlastic(*loading, elasticPlasticStyle(ChartPlace::Screen), frame);
    EXPECT_TRUE(callsOf(frame, Kind::Circle).empty());
}

TEST(ElasticPlasticChart, ThreeGaugePairsByColourAndMarker) {
    auto s = elasticCycles();
    s->view.ThreeGaugeMode = true;
    s->derived.GaugeCurvePoints1 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints2 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints3 = s->derived.LevelSummary;
    s->options.SettingsTable.setText(85, Field::A, u"1");
    ChartCanvas canvas;
    drawElasticPlasticThreeGaugeChart(*s, ChartPlace::Screen, canvas);
    std::vector<Colour> colours;
    std::vector<double> widths;
    for (const DrawCall& c : canvas.calls()) {
        if (c.kind == Kind::PenColour) colours.push_back(c.colour);
        if (c.kind == Kind::PenWidth) widths.push_back(c.a);
    }
    EXPECT_EQ(colours,
              (std::vector<Colour>{Black, Black, {128, 0, 128}, {0, 0, 255}, {0, 128, 128}}));
    // Curve width 1 by the option; triangles 4 wide, then 2 for the rest.
    EXPECT_EQ(widths, (std::vector<double>{2, 1, 4, 2, 4, 2, 2}));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 6u); // the first gauge only
    // Upward triangle alone at the base point, with its centre line at a cycle's point.
    const double h = 7.0 / 2 + 1, base = 100.0 * 1000 / 300;
    const double first = 200.0 * 1000 / 300;
    EXPECT_TRUE(elasticHasRun(canvas, {lineCall(500 - h, base - h, 500 + h, base - h),
                                       lineCall(500 - h, base - h, 500, base + h),
                                       lineCall(500, base + h, 500 + h, base - h),
                                       lineCall(650 - h, first - h, 650 + h, first - h)}));
    EXPECT_TRUE(elasticHasRun(canvas, {lineCall(700 - h, 1000 + h, 700 + h, 1000 + h),
                                       lineCall(700 - h, 1000 + h, 700, 1000 - h),
                                       lineCall(700, 1000 - h, 700 + h, 1000 + h),
                                       lineCall(700, 1000 - h, 700, 1000 + h)}));

    // One gauge set shown: a single pair with circles in its colour.
    s->view.GaugeCurveSet = 2;
    ChartCanvas single;
    drawElasticPlasticThreeGaugeChart(*s, ChartPlace::Screen, single);
    EXPECT_EQ(callsOf(single, Kind::Circle).size(), 6u);
    EXPECT_EQ(callsOf(single, Kind::PenColour).back().colour, (Colour{0, 0, 255}));
}

} // namespace
