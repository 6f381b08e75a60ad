// The ΔY0/ΔH-H chart of tests that come back: the second mark's guide line aims at the last
// point under load when the test ends at 0 kN, and points of a falling Y0 stay on the chart
// down to its window's foot.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/charts/NamedCurves.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrt;

namespace horizontal_ratio_guide_tests {

namespace {

using Kind = DrawCall::Kind;

bool guideNear(double a, double b) {
    return std::abs(a - b) < 0.01;
}

// The solid lines drawn in red: the marks' guide lines.
std::vector<QLineF> redSolidLines(const ChartCanvas& canvas) {
    std::vector<QLineF> lines;
    bool red = false, solid = true;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == Kind::PenColour) red = call.colour == Colour{255, 0, 0};
        if (call.kind == Kind::PenStyle) solid = call.style == PenStyle::Solid;
        if (call.kind == Kind::Line && red && solid)
            lines.emplace_back(call.a, call.b, call.c, call.d);
    }
    return lines;
}

bool hasGuide(const std::vector<QLineF>& lines, const QLineF& expected) {
    for (const QLineF& l : lines)
        if (guideNear(l.x1(), expected.x1()) && guideNear(l.y1(), expected.y1()) &&
            guideNear(l.x2(), expected.x2()) && guideNear(l.y2(), expected.y2()))
            return true;
    return false;
}

// The guide line through two points, carried past each by 100/3 across and 25 slopes up.
QLineF expectedGuide(const HorizontalRatioPoint& from, const HorizontalRatioPoint& to) {
    const double slope = (to.y - from.y) / (to.x - from.x);
    return QLineF(from.x - 100.0 / 3, from.y - 25 * slope, to.x + 100.0 / 3, to.y + 25 * slope);
}

} // namespace

TEST(HorizontalRatioGuide, TheLastGuideAimsAtTheLastPointUnderLoad) {
    // Levels of 40, 80, 120 and 160 kN, then 0 kN; marks on the 80 and 120 kN points.
    std::unique_ptr<Session> s = openFixture("horizontal-unloaded.vwy");
    ASSERT_TRUE(s);
    const std::vector<HorizontalRatioPoint> points =
        horizontalRatioPoints(*s, horizontalScales(*s));
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[4].x, 0);
    ChartCanvas canvas;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", canvas));
    const std::vector<QLineF> guides = redSolidLines(canvas);
    // From the origin, through both marks, and from the second mark on to 160 kN.
    ASSERT_EQ(guides.size(), 3u);
    EXPECT_TRUE(hasGuide(guides, expectedGuide(points[1], points[2])));
    EXPECT_TRUE(hasGuide(guides, expectedGuide(points[2], points[3])));

    // With the second mark on the last point under load there is no third guide line, rather
    // than one from it back towards the 0 kN point.
    s->test.RecordTableSP[21].Number = 3;
    ChartCanvas onLast;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", onLast));
    EXPECT_EQ(redSolidLines(onLast).size(), 2u);
}

TEST(HorizontalRatioGuide, FallingPointsStayDownToTheWindowsFoot) {
    // Eight levels of a maintained-load test; Y0 falls back at 100 and 160 kN.
    std::unique_ptr<Session> s = openFixture("horizontal-maintained.vwy");
    ASSERT_TRUE(s);
    // A ΔY0 height fixed at the largest Y0, 5.72 mm, where the falls lie above the foot.
    s->test.ManualAxes = true;
    s->test.RatioScaleSP = 5.72f;
    const std::vector<HorizontalRatioPoint> points =
        horizontalRatioPoints(*s, horizontalScales(*s));
    ASSERT_EQ(points.size(), 8u);
    ASSERT_LT(points[4].y, 0);
    ASSERT_LT(points[7].y, 0);
    ChartCanvas canvas;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", canvas));
    std::vector<DrawCall> circles;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Circle) circles.push_back(call);
    ASSERT_EQ(circles.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(guideNear(circles[i].a, points[i].x)) << i;
        EXPECT_TRUE(guideNear(circles[i].b, points[i].y)) << i;
    }
    // The lines to and from a fallen point reach it whole.
    const auto joined = [&](const HorizontalRatioPoint& a, const HorizontalRatioPoint& b) {
        for (const DrawCall& call : canvas.calls())
            if (call.kind == Kind::Line && guideNear(call.a, a.x) && guideNear(call.b, a.y) &&
                guideNear(call.c, b.x) && guideNear(call.d, b.y))
                return true;
        return false;
    };
    EXPECT_TRUE(joined(points[3], points[4]));
    EXPECT_TRUE(joined(points[4], points[5]));
    EXPECT_TRUE(joined(points[6], points[7]));
    EXPECT_EQ(canvas.clippedCount(), 0);

    // A fall past the window's foot is still cut there.
    s->test.RecordTableSP[39].Gauges[2] = s->test.RecordTableSP[39].Gauges[3] = -4;
    recomputeHorizontal(*s);
    const std::vector<HorizontalRatioPoint> deeper =
        horizontalRatioPoints(*s, horizontalScales(*s));
    ASSERT_LT(deeper[7].y, -100);
    ChartCanvas cut;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", cut));
    int drawn = 0;
    for (const DrawCall& call : cut.calls()) {
        if (call.kind == Kind::Circle) ++drawn;
        if (call.kind == Kind::Line) {
            EXPECT_GE(std::min(call.b, call.d), -100 - 0.01);
        }
    }
    EXPECT_EQ(drawn, 7);
}

} // namespace horizontal_ratio_guide_tests
