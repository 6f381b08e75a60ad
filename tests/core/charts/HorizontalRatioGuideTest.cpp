// The ΔY0/ΔH-H chart of tests that come back: the second mark's guide line aims at the last
// point of the loading run, points of a falling Y0 stay on the chart down to the foot of its
// frame, and a point past the frame is left out with every line and mark that would point at it.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/charts/NamedCurves.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReducedCurves.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The chart as the screen, the report's full page and its reduced page draw it.
std::vector<ChartCanvas> everyPage(const Session& s) {
    std::vector<ChartCanvas> canvases(3);
    EXPECT_TRUE(drawNamedCurve(s, u"h0-dy0-dh", canvases[0]));
    EXPECT_TRUE(drawReportChart(s, QStringLiteral("h0-dy0-dh"), canvases[1]));
    EXPECT_TRUE(drawReportChartFor(s, QStringLiteral("h0-dy0-dh"),
                                   {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38},
                                   canvases[2]));
    return canvases;
}

// The circles and the curve's lines: the black lines from the one before the first circle up
// to the marks' red.
struct DrawnCurve {
    std::vector<QPointF> circles;
    std::vector<QLineF> lines;
};
DrawnCurve drawnCurve(const ChartCanvas& canvas) {
    const std::vector<DrawCall>& calls = canvas.calls();
    std::size_t from = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == Kind::Circle) {
            from = i > 0 && calls[i - 1].kind == Kind::Line ? i - 1 : i;
            break;
        }
    DrawnCurve curve;
    for (std::size_t i = from; i < calls.size(); ++i) {
        const DrawCall& call = calls[i];
        if (call.kind == Kind::PenColour && call.colour != Colour{0, 0, 0}) break;
        if (call.kind == Kind::Circle) curve.circles.emplace_back(call.a, call.b);
        if (call.kind == Kind::Line) curve.lines.emplace_back(call.a, call.b, call.c, call.d);
    }
    return curve;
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

TEST(HorizontalRatioGuide, FallingPointsStayDownToTheFramesFoot) {
    // Eight levels of a maintained-load test; Y0 falls back at 100 and 160 kN.
    std::unique_ptr<Session> s = openFixture("horizontal-maintained.vwy");
    ASSERT_TRUE(s);
    // A ΔY0 height fixed at 10 mm, where the falls lie below the load axis, above the frame's
    // foot (the foot of the report's window).
    s->test.ManualAxes = true;
    s->test.RatioScaleSP = 10;
    const std::vector<HorizontalRatioPoint> points =
        horizontalRatioPoints(*s, horizontalScales(*s));
    ASSERT_EQ(points.size(), 8u);
    ASSERT_LT(points[4].y, 50);
    ASSERT_LT(points[7].y, 50);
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

    // A fall past the frame's foot is left out, and the lines towards it.
    s->test.RecordTableSP[39].Gauges[2] = s->test.RecordTableSP[39].Gauges[3] = -4;
    recomputeHorizontal(*s);
    const std::vector<HorizontalRatioPoint> deeper =
        horizontalRatioPoints(*s, horizontalScales(*s));
    ASSERT_LT(deeper[7].y, 0);
    ChartCanvas cut;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", cut));
    int drawn = 0;
    for (const DrawCall& call : cut.calls()) {
        if (call.kind == Kind::Circle) ++drawn;
        if (call.kind == Kind::Line) {
            EXPECT_GE(std::min(call.b, call.d), -0.01);
        }
    }
    EXPECT_EQ(drawn, 7);
    EXPECT_EQ(cut.clippedCount(), 0);
}

// A level whose Y0 falls far (an unloading level) has its point below the frame: it is left
// out, and with it the curve's line towards it and the last guide line aimed at it; the curve
// joins the points drawn and the guide aims at the last level of the loading run.
TEST(HorizontalRatioGuide, NothingPointsAtAPointOffTheFrame) {
    struct Case {
        const char* fixture;
        int firstMark, secondMark; // point indices
        std::size_t drawn;         // the points before those below the frame
        std::size_t lastLoaded;    // the loading run's last point
    };
    const Case cases[] = {
        {"horizontal-nine-levels.vwy", 6, 7, 9, 8}, // 100 to 900 kN, then 600 and 300 kN
        // 40 to 160 kN, then 0 kN: its fall over the 160 kN taken off stands inside the frame,
        // drawn and joined, and the guide still aims at 160 kN.
        {"horizontal-unloaded.vwy", 1, 2, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        s->test.RecordTableSP[20].Number = float(c.firstMark);
        s->test.RecordTableSP[21].Number = float(c.secondMark);
        const std::vector<HorizontalRatioPoint> points =
            horizontalRatioPoints(*s, horizontalScales(*s));
        ASSERT_GE(points.size(), c.drawn);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].drawn, i < c.drawn) << i;
            if (i >= c.drawn) {
                EXPECT_LT(points[i].y, 0) << i;
            }
        }
        int page = 0;
        for (const ChartCanvas& canvas : everyPage(*s)) {
            SCOPED_TRACE(page++);
            const DrawnCurve curve = drawnCurve(canvas);
            ASSERT_EQ(curve.circles.size(), c.drawn);
            for (std::size_t i = 0; i < c.drawn; ++i) {
                EXPECT_TRUE(guideNear(curve.circles[i].x(), points[i].x)) << i;
                EXPECT_TRUE(guideNear(curve.circles[i].y(), points[i].y)) << i;
            }
            // Every line of the curve runs from the origin or a circle to a circle.
            const auto atCircle = [&](const QPointF& p) {
                return std::any_of(curve.circles.begin(), curve.circles.end(),
                                   [&](const QPointF& q) {
                                       return guideNear(p.x(), q.x()) && guideNear(p.y(), q.y());
                                   });
            };
            ASSERT_EQ(curve.lines.size(), curve.circles.size());
            for (const QLineF& l : curve.lines) {
                EXPECT_TRUE(atCircle(l.p1()) || (guideNear(l.x1(), 0) && guideNear(l.y1(), 50)))
                    << l.x1() << " " << l.y1();
                EXPECT_TRUE(atCircle(l.p2())) << l.x2() << " " << l.y2();
            }
            // The guide lines: from the origin, through both marks, and from the second on to
            // the loading run's last point.
            const std::vector<QLineF> guides = redSolidLines(canvas);
            ASSERT_EQ(guides.size(), 3u);
            EXPECT_TRUE(hasGuide(
                guides, expectedGuide(points[std::size_t(c.secondMark)], points[c.lastLoaded])));
            for (const QLineF& l : guides) EXPECT_GE(std::min(l.y1(), l.y2()), -0.01);
        }
    }
}

// A mark on a level the chart draws no point for is refused as one on a level it does not
// have, the levels it has named; a double-click finds no point there either.
TEST(HorizontalRatioGuide, AMarkOnAPointOffTheFrameIsRefused) {
    std::unique_ptr<Session> s = openFixture("horizontal-nine-levels.vwy");
    ASSERT_TRUE(s);
    EXPECT_TRUE(horizontalPointMarkable(*s, 8));
    EXPECT_FALSE(horizontalPointMarkable(*s, 9));
    const RecordRowSP second = s->test.RecordTableSP[21];
    HorizontalMarkForm form(*s);
    form.setBox(0, QStringLiteral("7"));
    form.setBox(1, QStringLiteral("10"));
    const CommandResult refused = form.accept(*s);
    EXPECT_FALSE(refused.changed());
    EXPECT_FALSE(s->DataModified);
    EXPECT_TRUE(refused.message.text.startsWith(
        QStringLiteral("曲线上没有第10级，标记未作改动。曲线有第1至第9级（100至900 kN）。")))
        << refused.message.text.toStdString();
    EXPECT_TRUE(s->test.RecordTableSP[21] == second);
    const HorizontalRatioPoint fallen = horizontalRatioPoints(*s, horizontalScales(*s))[9];
    EXPECT_EQ(horizontalPointUnderPointer(*s, fallen.x, fallen.y), -1);

    form.setBox(1, QStringLiteral("9"));
    EXPECT_TRUE(form.accept(*s).changed());
    EXPECT_EQ(s->test.RecordTableSP[21].Number, 8);
}

} // namespace horizontal_ratio_guide_tests
