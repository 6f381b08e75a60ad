// The self-balanced charts of opened test files, on the screen and in the report: the report's
// s-lgt series whatever the gauges, the marker a first reading past the maximum-load level keeps,
// the report Q-s chart's "0" at the origin and its lack of series without load-settlement rows.
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vrt::selfbalancedfilechartstests {

ChartCanvas reportDrawing(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas)) << name;
    return canvas;
}

ChartCanvas screenDrawing(Session& s, int view) {
    ChartCanvas canvas;
    ChartContext context;
    EXPECT_TRUE(showCurve(s, view, context, canvas).changed());
    return canvas;
}

std::vector<QPointF> circlesOf(const ChartCanvas& canvas) {
    std::vector<QPointF> points;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Circle) points.emplace_back(call.a, call.b);
    return points;
}

int levelLabelCount(const ChartCanvas& canvas) {
    int count = 0;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && call.text.startsWith(QStringLiteral("  (")))
            ++count;
    return count;
}

// The text drawn at (x, y) and the font size it was drawn in; "(none)" and 0 when none is.
std::pair<QString, double> placedText(const ChartCanvas& canvas, double x, double y) {
    double size = 0;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == DrawCall::Kind::Font) size = call.a;
        if (call.kind == DrawCall::Kind::Text && std::abs(call.a - x) < 0.01 &&
            std::abs(call.b - y) < 0.01)
            return {call.text, size};
    }
    return {QStringLiteral("(none)"), 0};
}

TEST(SelfBalancedFileCharts, ReportSlgtDrawsBothSeriesWhateverTheGauges) {
    auto s = openFixture("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    const std::size_t all = circlesOf(reportDrawing(*s, "zph-slgt")).size();
    ASSERT_GT(all, 0u);
    const int labels = levelLabelCount(reportDrawing(*s, "zph-slgt"));
    for (const auto& gauges : {std::array<int, 4>{1, 1, 0, 0}, std::array<int, 4>{0, 0, 1, 1},
                               std::array<int, 4>{0, 0, 0, 0}}) {
        for (std::size_t g = 0; g < 4; ++g) s->test.ChannelEnabled[g] = gauges[g];
        const ChartCanvas canvas = reportDrawing(*s, "zph-slgt");
        EXPECT_EQ(circlesOf(canvas).size(), all) << gauges[0] << gauges[2];
        EXPECT_EQ(levelLabelCount(canvas), labels) << gauges[0] << gauges[2];
    }
    // The screen still follows the gauges: the downward series alone below the axis.
    s->test.ChannelEnabled[2] = s->test.ChannelEnabled[3] = 0;
    s->test.ChannelEnabled[0] = s->test.ChannelEnabled[1] = 1;
    EXPECT_EQ(circlesOf(screenDrawing(*s, SlgtCurve)).size(), all / 2);
}

// Every reading of this file lies in a level after the one of the maximum load (a first level of
// 3200 kN without readings): each series shows only the marker of its first reading.
TEST(SelfBalancedFileCharts, FirstReadingPastTheMaximumLoadLevelKeepsItsMarker) {
    auto s = openFixture("selfbalanced-first-level-max.zph");
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->derived.ReadingPoints.empty());
    ASSERT_GT(s->derived.ReadingPoints[0].Level, float(s->derived.MaxLoadLevel));
    const double w = 1000.0 / 3;
    const double x = w * std::log10(double(s->derived.ReadingPoints[0].ElapsedMinutes));
    const double step = double(s->test.AxisStepSettlement);
    const double down = double(s->derived.ReadingPoints[0].Displacement) * 100 / step;
    const double up = double(s->derived.UpwardReadingPoints[0].Displacement) * 100 / step;
    const struct {
        const char* place;
        ChartCanvas canvas;
        double middle;
    } drawings[] = {{"screen", screenDrawing(*s, SlgtCurve), 500},
                    {"report", reportDrawing(*s, "zph-slgt"), 580}};
    for (const auto& d : drawings) {
        const std::vector<QPointF> points = circlesOf(d.canvas);
        ASSERT_EQ(points.size(), 2u) << d.place;
        EXPECT_NEAR(points[0].x(), x, 1e-6) << d.place;
        EXPECT_NEAR(points[0].y(), d.middle - down, 1e-4) << d.place;
        EXPECT_NEAR(points[1].x(), x, 1e-6) << d.place;
        EXPECT_NEAR(points[1].y(), d.middle + up, 1e-4) << d.place;
        EXPECT_EQ(levelLabelCount(d.canvas), 0) << d.place;
    }
}

TEST(SelfBalancedFileCharts, ReportQsLabelsTheOriginZero) {
    auto s = openFixture("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    const ChartCanvas canvas = reportDrawing(*s, "zph-qs");
    EXPECT_EQ(placedText(canvas, 20, 575), std::make_pair(QStringLiteral("0"), 32.0));
    EXPECT_EQ(placedText(canvas, 200, 575).second, 32.0);
    // The screen's load axis starts its labels at the first step.
    EXPECT_EQ(placedText(screenDrawing(*s, QsCurve), 0, 495).first, QStringLiteral("(none)"));
}

// A test without readings has no load-settlement rows: no series at all in the report, the
// pile-top one asked for and its gauges in use; the frame and its labels stand.
TEST(SelfBalancedFileCharts, ReportQsWithoutLoadSettlementRowsHasNoSeries) {
    auto s = openFixture("selfbalanced-no-readings.zph");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->test.LsRowCount, 0);
    s->options.SettingsTable.setText(53, Field::C, u"1");
    for (std::size_t g = 0; g < 8; ++g) s->test.ChannelEnabled[g] = 1;
    const ChartCanvas canvas = reportDrawing(*s, "zph-qs");
    EXPECT_TRUE(circlesOf(canvas).empty());
    EXPECT_EQ(placedText(canvas, -60, 595).first, QStringLiteral("0.00"));
}

} // namespace vrt::selfbalancedfilechartstests
