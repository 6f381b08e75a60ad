// The chart pointer: values and readout at the pointer, the point under it, read through the
// mapping the drawer published.
#include "core/charts/ChartPointer.h"
#include "core/charts/CurveViews.h"
#include "core/charts/QsChartFixtures.h"
#include "core/model/Helpers.h"
#include "core/model/Recompute.h"
#include "core/model/TimeCurves.h"
#include "core/standards/StandardFacts.h"
#include "support/AnchorCreepSessions.h"
#include "support/ReadingsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

    // A chart that publishes no mapping (the α-P chart of creep tests) has no values, no points.
    auto creep = levelsTest({{0, 0}, {500, 1}});
    creep->test.StandardCode = 124;
    creep->test.TestTypeCode = TestType::AnchorMultiCycle;
    const auto none = pointerMappingOf(*creep, AlphaLoadCurve);
    EXPECT_FALSE(none);
    hover.PointHovered = true;
    EXPECT_TRUE(chartPointerMove(*creep, none, 500, 900, hover).caption.isEmpty());
    EXPECT_FALSE(hover.PointHovered);
}

// An anchor test of the given levels with axis steps of 500 kN and 5 mm fixed by hand.
std::unique_ptr<Session> anchorLevels(std::initializer_list<std::pair<double, double>> levels) {
    auto s = levelsTest(levels);
    s->test.StandardCode = 20;
    s->test.TestTypeCode = TestType::AnchorMultiCycle;
    s->test.ManualAxes = true;
    s->test.AxisStepLoad = 500;
    s->test.AxisStepSettlement = 5;
    return s;
}

TEST(ChartPointer, AnchorLoadDisplacementReadsLoadUpAndDisplacementAcross) {
    // Load up from y = 0, displacement across from the load axis at x = 50.
    auto s = anchorLevels({{0, 0}, {500, 1}, {1000, 4}});
    const auto mapping = pointerMappingOf(*s, QsCurve);
    ASSERT_TRUE(mapping);
    const struct {
        double x, y;
        const char* caption;
    } cases[] = {
        {450, 400, "1000kN    10.00mm"}, // 400 units up, 400 across
        {1050, 0, "0kN    25.00mm"},     // the far corner is still in the box
        {50, 1000, "2500kN    0.00mm"},
        {49, 400, ""}, // left of the load axis
        {1051, 400, ""},
        {450, 1001, ""},
    };
    for (const auto& c : cases) {
        HoverState hover;
        const PointerReadout out = chartPointerMove(*s, mapping, c.x, c.y, hover);
        EXPECT_EQ(out.caption, QString::fromUtf8(c.caption)) << c.x << ", " << c.y;
        EXPECT_FALSE(hover.PointHovered);
        EXPECT_EQ(out.shape, PointerShape::Arrow);
    }
    // Level 1 lies at (90, 200): hovered within 7 units, read as its own values, the pointer
    // showing the left-right arrow the drag moves along.
    HoverState hover;
    PointerReadout out = chartPointerMove(*s, mapping, 97, 193, hover);
    EXPECT_TRUE(hover.PointHovered);
    EXPECT_EQ(hover.DragLevelSaved, 1);
    EXPECT_EQ(out.shape, PointerShape::LeftRight);
    EXPECT_EQ(out.caption, u"500kN    1.00mm"_qs);
    EXPECT_FLOAT_EQ(hover.HoverLoad, 500);
    EXPECT_FLOAT_EQ(hover.HoverSettlement, 1);
    out = chartPointerMove(*s, mapping, 90, 208, hover);
    EXPECT_FALSE(hover.PointHovered);
    EXPECT_EQ(out.caption, u"520kN    1.00mm"_qs);
}

TEST(ChartPointer, ElasticPlasticChartReadsValuesButTakesNoPoint) {
    // Cycles from 50 kN; the largest load, 300 kN, stands at the top of the load axis.
    auto s = anchorLevels({{50, 0}, {100, 1}, {50, 0.3}, {300, 4}, {50, 1}});
    s->test.AxisStepSettlement = 2;
    ChartContext context;
    ChartCanvas canvas;
    showCurve(*s, SlgqCurve, context, canvas);
    const auto mapping = canvas.displayList().mapping();
    ASSERT_TRUE(mapping);
    for (const auto& [x, caption] : {std::pair{300.0, "150kN    4.00mm"}, // elastic side
                                     {700.0, "150kN    4.00mm"},          // plastic side
                                     {500.0, "150kN    0.00mm"},
                                     {1001.0, ""}}) {
        HoverState hover;
        EXPECT_EQ(chartPointerMove(*s, mapping, x, 500, hover).caption, QString::fromUtf8(caption))
            << x;
    }
    // Over a point drawn the values are the pointer's and nothing is hovered to drag.
    const std::vector<DrawCall> points = qstests::callsOf(canvas, DrawCall::Kind::Circle);
    ASSERT_FALSE(points.empty());
    HoverState hover;
    const PointerReadout out =
        chartPointerMove(*s, mapping, points.back().a, points.back().b, hover);
    EXPECT_FALSE(hover.PointHovered);
    EXPECT_EQ(out.shape, PointerShape::Arrow);
    EXPECT_FALSE(out.caption.isEmpty());
}

// A test with readings under a creep standard, as after an open.
std::unique_ptr<Session> creepReadings(int code) {
    auto s = readingsTest(3);
    s->test.StandardCode = code;
    s->test.TestTypeCode = TestType::AnchorMultiCycle;
    recompute(*s);
    return s;
}

TEST(ChartPointer, CreepSlgtWithTimeUpReadsDisplacementAcross) {
    auto s = creepReadings(289);
    // The curve options' unloading s-lgt does not change what this chart draws.
    s->options.SettingsTable.setText(Setting::SlgtDrawsUnloading, u"1");
    const auto mapping = pointerMappingOf(*s, SlgtCurve);
    ASSERT_TRUE(mapping);
    EXPECT_TRUE(mapping->displacementAcross);
    const std::vector<ReadingPoint>& points = s->derived.ReadingPoints;
    std::size_t index = 0;
    while (index < points.size() && points[index].Level != 1) ++index;
    ASSERT_LT(index + 1, points.size());
    ++index; // the second reading of level 1
    const ReadingPoint& p = points[index];
    const QPointF at = mapping->place(p.ElapsedMinutes, p.Displacement);
    HoverState hover;
    const PointerReadout out = chartPointerMove(*s, mapping, at.x() - 3, at.y() + 3, hover);
    ASSERT_TRUE(hover.PointHovered);
    EXPECT_EQ(hover.DragLevel, 1);
    EXPECT_EQ(hover.HoverPointIndex, int(index));
    EXPECT_EQ(out.shape, PointerShape::LeftRight);
    EXPECT_EQ(out.caption, QString::number(int(p.ElapsedMinutes)) + u"min    "_qs +
                               FormatSettlement(p.Displacement, 289) + u"mm"_qs);
    // Off the points: the minutes up the chart and the displacement across it, 20 units along.
    const double across = mapping->displacementAxis().toValue(at.x() + 20);
    EXPECT_NEAR(across - p.Displacement, 20 / mapping->x.scale, 1e-6);
    EXPECT_EQ(chartPointerMove(*s, mapping, at.x() + 20, at.y(), hover).caption,
              QString::number(int(p.ElapsedMinutes)) + u"min    "_qs +
                  FormatSettlement(float(across), 289) + u"mm"_qs);
    EXPECT_FALSE(hover.PointHovered);
}

TEST(ChartPointer, CreepSlgtWithCoefficientsTakesTheReadingsItDraws) {
    // Three creep levels read from 1 to 60 minutes; the first one from T1 = 10 minutes, so its
    // readings at 1 and 2 minutes are not drawn.
    Session s = testsessions::anchorCreepTest();
    for (CreepRow& row : s.derived.CreepTable)
        if (row.Level == 0) row.T1 = 10;
    ChartContext context;
    ChartCanvas canvas;
    showCurve(s, SlgtCurve, context, canvas);
    const auto mapping = canvas.displayList().mapping();
    ASSERT_TRUE(mapping);
    EXPECT_FALSE(mapping->displacementAcross);

    // The points the pointer takes are the ends of the curves' lines (dots are lines of no
    // length), the creep table's rows past T1 and the one before the first of them.
    const std::vector<DrawCall>& calls = canvas.calls();
    std::size_t curves = calls.size();
    while (curves > 0 && calls[curves - 1].kind != DrawCall::Kind::PenStyle) --curves;
    std::vector<QPointF> ends;
    for (std::size_t i = curves; i < calls.size(); ++i)
        if (calls[i].kind == DrawCall::Kind::Line)
            ends.insert(ends.end(), {{calls[i].a, calls[i].b}, {calls[i].c, calls[i].d}});
    const std::vector<CreepRow>& rows = s.derived.CreepTable;
    ASSERT_FALSE(rows.empty());
    int shown = 0, hidden = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CreepRow& row = rows[r];
        const QPointF at = mapping->place(roundHalfEven(row.Minutes), row.Displacement);
        const bool drawn = std::any_of(ends.begin(), ends.end(), [&](QPointF e) {
            return std::abs(e.x() - at.x()) < 1e-6 && std::abs(e.y() - at.y()) < 1e-6;
        });
        EXPECT_EQ(creepRowDrawn(rows, r), drawn) << r;
        HoverState hover;
        // A little off the point, towards the middle of the plot (points lie on its edges).
        const double dx = at.x() < 500 ? 2 : -2, dy = at.y() < 500 ? 2 : -2;
        const PointerReadout out = chartPointerMove(s, mapping, at.x() + dx, at.y() + dy, hover);
        EXPECT_EQ(hover.PointHovered, drawn) << r;
        if (!drawn) {
            ++hidden;
            continue;
        }
        ++shown;
        EXPECT_EQ(hover.DragLevel, row.SummaryLevel);
        EXPECT_EQ(hover.HoverMinutes, int(roundHalfEven(row.Minutes)));
        EXPECT_EQ(out.shape, PointerShape::UpDown);
        EXPECT_EQ(out.caption, QString::number(hover.HoverMinutes) + u"min    "_qs +
                                   FormatSettlement(row.Displacement, 124) + u"mm"_qs);
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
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
