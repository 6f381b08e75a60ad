// The chart pointer: values and readout at the pointer, the point under it, read through the
// mapping the drawer published.
#include "core/charts/ChartPointer.h"
#include "core/charts/CurveViews.h"
#include "core/charts/QsChartFixtures.h"
#include "core/model/Helpers.h"
#include "core/standards/StandardFacts.h"
#include "support/ReadingsTest.h"

#include <gtest/gtest.h>

using namespace vrt;
using vrt::qstests::levelsTest;

namespace {

std::optional<PlotMapping> pointerMappingOf(Session& s, int curve) {
    ChartContext context;
    ChartCanvas canvas;
    showCurve(s, curve, context, canvas);
    return canvas.displayList().mapping();
}

struct ReadoutCase {
    int standard;
    bool loadInKn;
    double x, y;
    const char* caption;
};

TEST(ChartPointer, QsReadoutAtThePointer) {
    const ReadoutCase cases[] = {
        {5, true, 400, 800, "1000kN    5.00mm"},    // the worked example: steps 500 kN and 5 mm
        {5, true, 400, 520, "1000kN    12.00mm"},   // 12 mm with two decimals
        {58, true, 400, 520, "1000kN    12.000mm"}, // three on rock
        {5, false, 400, 800, "1000kPa    5.00mm"},  // plate tests read pressures
        {5, true, 20, 1000, "50kN    0.00mm"},      // the load axis is still in the box
        {5, true, 1001, 500, ""},                   // beyond the box: no readout
        {5, true, 500, -1, ""},
    };
    for (const ReadoutCase& c : cases) {
        auto s = levelsTest({{0, 0}, {5000, 50}}); // no point near the pointer
        s->test.StandardCode = c.standard;
        s->test.LoadInKn = c.loadInKn;
        s->test.ManualAxes = true; // the steps below, though a level lies far past them
        s->test.AxisStepLoad = 500;
        s->test.AxisStepSettlement = 5;
        const auto mapping = pointerMappingOf(*s, QsCurve);
        ASSERT_TRUE(mapping);
        HoverState hover;
        const PointerReadout out = chartPointerMove(*s, mapping, c.x, c.y, hover);
        EXPECT_EQ(out.caption, QString::fromUtf8(c.caption)) << c.x << ", " << c.y;
        EXPECT_FALSE(hover.PointHovered);
        EXPECT_EQ(out.shape, PointerShape::Arrow);
    }
}

TEST(ChartPointer, QsHitDistances) {
    // Steps 200 kN and 2 mm: level 1 at (500, 900), level 2 at (505, 895).
    auto s = levelsTest({{0, 0}, {500, 1}, {505, 1.05}, {1000, 4}});
    const auto mapping = pointerMappingOf(*s, QsCurve);
    ASSERT_TRUE(mapping);
    struct {
        double x, y;
        int level; // -1: none hovered
    } cases[] = {
        {507, 907, 1},   // 7 units away along both axes is still on the point
        {493, 893, 1},   // on both sides
        {510.5, 900, 2}, // only level 2 is near enough
        {502, 898, 1},   // both near: the lower index
        {507.5, 900, 2}, // just past level 1, within level 2
        {700, 600, -1},  // far from every point
    };
    for (const auto& c : cases) {
        HoverState hover;
        const PointerReadout out = chartPointerMove(*s, mapping, c.x, c.y, hover);
        EXPECT_EQ(hover.PointHovered, c.level >= 0) << c.x << ", " << c.y;
        if (c.level < 0) continue;
        EXPECT_EQ(hover.DragLevelSaved, c.level);
        EXPECT_EQ(out.shape, PointerShape::UpDown);
        // A hovered point reads its own values, not the pointer's.
        const LevelSummaryRow& level = s->derived.LevelSummary[std::size_t(c.level)];
        EXPECT_FLOAT_EQ(hover.HoverLoad, float(level.Load));
        EXPECT_FLOAT_EQ(hover.HoverSettlement, float(level.CumulativeSettlement));
    }
    HoverState hover;
    EXPECT_EQ(chartPointerMove(*s, mapping, 500, 900, hover).caption, u"500kN    1.00mm"_qs);
}

TEST(ChartPointer, HoverEndsOffEveryPoint) {
    auto s = levelsTest({{0, 0}, {500, 1}});
    const auto mapping = pointerMappingOf(*s, QsCurve);
    HoverState hover;
    chartPointerMove(*s, mapping, 500, 900, hover);
    ASSERT_TRUE(hover.PointHovered);
    // Off the plot box the last hover does not linger: a press there starts no drag.
    const PointerReadout out = chartPointerMove(*s, mapping, 500, 1100, hover);
    EXPECT_FALSE(hover.PointHovered);
    EXPECT_EQ(out.shape, PointerShape::Arrow);
    EXPECT_TRUE(out.caption.isEmpty());
    EXPECT_EQ(hover.HoverLoad, 0);
}

TEST(ChartPointer, OneLevelAndNoChartHoverNothing) {
    auto one = levelsTest({{500, 1}});
    HoverState hover;
    chartPointerMove(*one, pointerMappingOf(*one, QsCurve), 500, 900, hover);
    EXPECT_FALSE(hover.PointHovered);
    EXPECT_EQ(hover.HoverLoad, 500); // the pointer's values are kept for the marks

    // A chart this version does not draw publishes no mapping: no values, no points.
    auto anchor = levelsTest({{0, 0}, {500, 1}});
    anchor->test.TestTypeCode = TestType::AnchorMultiCycle;
    const auto none = pointerMappingOf(*anchor, QsCurve);
    EXPECT_FALSE(none);
    hover.PointHovered = true;
    EXPECT_TRUE(chartPointerMove(*anchor, none, 500, 900, hover).caption.isEmpty());
    EXPECT_FALSE(hover.PointHovered);
}

TEST(ChartPointer, SlgqFindsLevelsOnTheDecadeAxis) {
    auto s = levelsTest({{0, 0}, {100, 1}, {1000, 4}});
    const auto mapping = pointerMappingOf(*s, SlgqCurve);
    ASSERT_TRUE(mapping);
    // Load step 200: four decades of 250 units; 100 kN at x 500, 1 mm at y 900.
    HoverState hover;
    const PointerReadout out = chartPointerMove(*s, mapping, 503, 904, hover);
    EXPECT_TRUE(hover.PointHovered);
    EXPECT_EQ(hover.DragLevelSaved, 1);
    EXPECT_EQ(out.caption, u"100kN    1.00mm"_qs);
    // The pointer's load on the logarithmic axis, and no point.
    EXPECT_EQ(chartPointerMove(*s, mapping, 750, 500, hover).caption, u"1000kN    5.00mm"_qs);
    EXPECT_FALSE(hover.PointHovered);
}

TEST(ChartPointer, SlgtFindsReadings) {
    auto s = readingsTest(3);
    const auto mapping = pointerMappingOf(*s, SlgtCurve);
    ASSERT_TRUE(mapping);
    // Find a reading of level 1 where the drawer put it, and hover it from a few units away.
    const std::vector<ReadingPoint>& points = s->derived.ReadingPoints;
    std::size_t index = 0;
    while (index < points.size() && points[index].Level != 1) ++index;
    ASSERT_LT(index + 1, points.size());
    ++index; // its second reading
    const ReadingPoint& p = points[index];
    const double x = mapping->x.toUnits(p.ElapsedMinutes);
    const double y = mapping->y.toUnits(p.Displacement);
    HoverState hover;
    const PointerReadout out = chartPointerMove(*s, mapping, x + 3, y - 3, hover);
    ASSERT_TRUE(hover.PointHovered);
    EXPECT_EQ(hover.DragLevel, 1);
    EXPECT_EQ(hover.HoverPointIndex, int(index));
    EXPECT_EQ(hover.HoverMinutes, int(p.ElapsedMinutes));
    EXPECT_EQ(out.caption, QString::number(int(p.ElapsedMinutes)) + u"min    "_qs +
                               FormatSettlement(p.Displacement, 5) + u"mm"_qs);
    // Off the points the minutes at the pointer: 100 minutes two decades along.
    chartPointerMove(*s, mapping, 2 * mapping->x.scale, 10, hover);
    EXPECT_FALSE(hover.PointHovered);
    EXPECT_EQ(hover.HoverMinutes, 100);
}

} // namespace
