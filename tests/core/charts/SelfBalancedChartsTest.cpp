// The self-balanced Q-s, s-lgQ and s-lgt charts through the curve commands: the frame about the
// middle axis, the points of the downward, upward and pile-top series, the s-lgt level labels,
// what an unusable reading or step leaves out, and that neither marks nor drags act on them.
#include "core/charts/ChartContext.h"
#include "core/charts/ChartPointer.h"
#include "core/charts/CurveMarks.h"
#include "core/charts/CurveViews.h"
#include "core/charts/PointDrag.h"
#include "core/model/DataKinds.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/Asker.h"
#include "core/platform/ChartCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vrt::selfbalancedchartstests {

// Four levels, the last one unloading: downward 1, 2, 3, 2.5 mm, upward 0.5, 1, 3, 2.8 mm and
// pile top 0.2, 0.4, 0.6, 0.5 mm; two readings a level, at 5 and 15 minutes.
Session sampleTest() {
    Session s;
    s.CurrentFilePath = QStringLiteral("/data/Z1.zph");
    validateSettings(s.options.SettingsTable);
    StoredTest& t = s.test;
    t.DataKind = DataKindCode::SelfBalanced;
    t.RecordLayout = 1;
    t.StandardCode = 60;
    t.ChannelEnabled = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    t.LsRowCount = 12;
    t.AxisStepLoad = 200;
    t.AxisStepSettlement = 2;
    DerivedResults& d = s.derived;
    const double loads[] = {200, 400, 600, 400};
    const double down[] = {1, 2, 3, 2.5}, up[] = {0.5, 1, 3, 2.8}, top[] = {0.2, 0.4, 0.6, 0.5};
    for (int k = 0; k < 4; ++k) {
        d.LevelSummary.push_back({loads[k], 0, down[k], 0, 0, 0});
        d.UpwardLevelSummary.push_back({loads[k], 0, up[k], 0, 0, 0});
        d.PileTopLevelSummary.push_back({loads[k], 0, top[k], 0, 0, 0});
        for (const float minutes : {5.0f, 15.0f}) {
            const float share = minutes == 5 ? 0.8f : 1.0f;
            d.ReadingPoints.push_back({float(loads[k]), float(down[k]) * share, minutes, float(k)});
            d.UpwardReadingPoints.push_back(
                {float(loads[k]), float(up[k]) * share, minutes, float(k)});
        }
    }
    d.MaxLoad = 600;
    d.MaxLoadLevel = 2;
    d.MaxElapsedMinutes = 15;
    return s;
}

ChartCanvas shown(Session& s, int view) {
    ChartCanvas canvas;
    ChartContext context;
    EXPECT_TRUE(showCurve(s, view, context, canvas).changed());
    return canvas;
}

std::vector<QPointF> markers(const ChartCanvas& canvas) {
    std::vector<QPointF> points;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Circle) points.emplace_back(call.a, call.b);
    return points;
}

// The text drawn at (x, y), or "(none)".
QString textAt(const ChartCanvas& canvas, double x, double y) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && std::abs(call.a - x) < 0.01 &&
            std::abs(call.b - y) < 0.01)
            return call.text;
    return QStringLiteral("(none)");
}

QStringList textsBelow(const ChartCanvas& canvas, double y) {
    QStringList texts;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && std::abs(call.b - y) < 0.01) texts << call.text;
    return texts;
}

bool near(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

TEST(SelfBalancedCharts, QsFrameAndLevelPoints) {
    Session s = sampleTest();
    ChartCanvas canvas = shown(s, QsCurve);
    EXPECT_EQ(textAt(canvas, 500, 1150), QStringLiteral("Q-s 曲线"));
    EXPECT_EQ(textAt(canvas, 1042, 545), QStringLiteral("Q(kN)"));
    EXPECT_EQ(textAt(canvas, 60, 1040), QStringLiteral("δ(mm)"));
    EXPECT_EQ(textAt(canvas, 60, -10), QStringLiteral("s(mm)"));
    // Load labels under the middle axis; displacements count away from it both ways.
    EXPECT_EQ(textsBelow(canvas, 495), QStringList({"200", "400", "600", "800", "1000"}));
    EXPECT_EQ(textAt(canvas, -60, 15), QStringLiteral("10.00"));
    EXPECT_EQ(textAt(canvas, -60, 515), QStringLiteral("0.00"));
    EXPECT_EQ(textAt(canvas, -60, 615), QStringLiteral("2.00"));
    EXPECT_EQ(textAt(canvas, -60, 1015), QStringLiteral("10.00"));
    // Load ticks every 40 units, long every 200; none between.
    int loadTicks = 0;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Line && call.b == 500 && call.a == call.c && call.a > 0) {
            ++loadTicks;
            EXPECT_EQ(call.d - 500, int(call.a) % 200 == 0 ? 15 : 11) << call.a;
        }
    EXPECT_EQ(loadTicks, 25);
    // Every level, unloading too: downward below the axis, upward above; 600 kN and 3 mm at
    // (600, 350) and (600, 650).
    const std::vector<QPointF> points = markers(canvas);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_TRUE(near(points[2], {600, 350}));
    EXPECT_TRUE(near(points[3], {400, 375}));
    EXPECT_TRUE(near(points[6], {600, 650}));
    EXPECT_FALSE(canvas.displayList().mapping().has_value()) << "no point for the pointer to take";
    s.test.LoadInKn = false;
    canvas = shown(s, QsCurve);
    EXPECT_EQ(textAt(canvas, 500, 1150), QStringLiteral("p-s 曲线"));
    EXPECT_EQ(textAt(canvas, 1042, 545), QStringLiteral("p(kPa)"));
}

TEST(SelfBalancedCharts, QsSeriesFollowTheGaugesAndTheSetting) {
    struct Case {
        int standard;
        std::array<int, 8> gauges;
        const char* variant; // settings record 53 C
        int below, above;    // markers under and over the load axis
    };
    const Case cases[] = {
        {60, {1, 1, 1, 1, 1, 1, 1, 1}, "0", 4, 4},
        {60, {1, 1, 1, 1, 1, 1, 1, 1}, "1", 4, 8}, // the pile top joins the upward series
        {60, {0, 0, 0, 0, 1, 1, 1, 1}, "1", 0, 4},
        {60, {0, 0, 1, 0, 0, 0, 0, 0}, "0", 0, 4}, // gauge 3# is upward
        {61, {0, 0, 1, 0, 0, 0, 0, 0}, "0", 4, 0}, // under code 61 it is downward
        {61, {0, 0, 0, 0, 1, 1, 0, 0}, "1", 0, 4}, // 5# and 6# upward, no pile-top gauge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standard << " " << c.variant << " " << c.below);
        Session s = sampleTest();
        s.test.StandardCode = c.standard;
        std::copy(c.gauges.begin(), c.gauges.end(), s.test.ChannelEnabled.begin());
        s.options.SettingsTable.setText(53, Field::C, QString::fromLatin1(c.variant));
        int below = 0, above = 0;
        for (const QPointF& p : markers(shown(s, QsCurve))) (p.y() < 500 ? below : above)++;
        EXPECT_EQ(below, c.below);
        EXPECT_EQ(above, c.above);
    }
    // Without load-settlement rows, or without a test, no series.
    Session s = sampleTest();
    s.test.LsRowCount = 0;
    EXPECT_TRUE(markers(shown(s, QsCurve)).empty());
}

TEST(SelfBalancedCharts, SlgqPointsUpToTheMaximumLoad) {
    Session s = sampleTest();
    s.test.AxisStepLoad = 1000; // four decades
    s.derived.LevelSummary[2].Load = s.derived.UpwardLevelSummary[2].Load = 1000;
    s.derived.MaxLoad = 1000;
    s.derived.LevelSummary[0].Load = 0; // no logarithm: passed over
    ChartCanvas canvas = shown(s, SlgqCurve);
    EXPECT_EQ(textAt(canvas, 500, 1150), QStringLiteral("s-lgQ 曲线"));
    EXPECT_EQ(textAt(canvas, 1042, 545), QStringLiteral("lgQ(kN)"));
    EXPECT_EQ(textsBelow(canvas, 495), QStringList({"10", "100", "1000", "10000"}));
    EXPECT_EQ(textAt(canvas, 250, 495), QStringLiteral("10"));
    const std::vector<QPointF> points = markers(canvas);
    ASSERT_EQ(points.size(), 5u); // 400 and 1000 kN below, 200 to 1000 kN above
    EXPECT_TRUE(near(points[1], {750, 350}));
    EXPECT_TRUE(near(points[4], {750, 650}));
    // The decades follow the load step.
    const std::pair<float, int> decades[] = {{2000, 5},   {1999.9f, 4}, {200, 4},
                                             {199.9f, 3}, {0, 4},       {-5, 3}};
    for (const auto& [step, count] : decades) {
        s.test.AxisStepLoad = step;
        EXPECT_EQ(textsBelow(shown(s, SlgqCurve), 495).size(), std::size_t(count)) << step;
    }
}

TEST(SelfBalancedCharts, SlgtLevelsAndTheirLabels) {
    Session s = sampleTest();
    s.derived.LoadHasDecimals = true;
    ChartCanvas canvas = shown(s, SlgtCurve);
    EXPECT_EQ(textAt(canvas, 500, 1150), QStringLiteral("s-lgt 曲线"));
    EXPECT_EQ(textsBelow(canvas, 495), QStringList({"10", "100", "1000"}));
    // Levels 1 to 3 of each series, the unloading level left out: two readings a level.
    const double w = 1000.0 / 3;
    const std::vector<QPointF> points = markers(canvas);
    ASSERT_EQ(points.size(), 12u);
    EXPECT_TRUE(near(points[1], {w * std::log10(15.0), 450}));
    EXPECT_TRUE(near(points[7], {w * std::log10(15.0), 525}));
    // One label a level at its last reading, 120 across and 10 down.
    EXPECT_EQ(textAt(canvas, w * std::log10(15.0) + 120, 440), QStringLiteral("  (1) 200.00(kN)"));
    s.options.SettingsTable.setText(80, Field::A, u" 1 ");
    s.derived.LoadHasDecimals = false;
    s.test.LoadInKn = false;
    canvas = shown(s, SlgtCurve);
    EXPECT_EQ(textAt(canvas, w * std::log10(15.0) + 120, 440),
              QStringLiteral("  (1) 200(kPa), 1.00(mm)"));

    // Three decades bring the last label back to 1040 when it would pass the axis's end; four
    // leave it.
    s.derived.ReadingPoints[5].ElapsedMinutes = 600;
    const double y = 500 - 3 * 50;
    EXPECT_EQ(textAt(shown(s, SlgtCurve), 1040, y - 10).left(5), QStringLiteral("  (3)"));
    s.derived.MaxElapsedMinutes = 1000;
    EXPECT_EQ(textAt(shown(s, SlgtCurve), 250 * std::log10(600.0) + 120, y - 10).left(5),
              QStringLiteral("  (3)"));
}

TEST(SelfBalancedCharts, SlgtPassesOverOnlyWhatCannotBePlaced) {
    Session s = sampleTest();
    s.test.ChannelEnabled = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.derived.ReadingPoints[1].Displacement = nan; // the last reading of level 1
    s.derived.ReadingPoints[2].ElapsedMinutes = nan;
    const ChartCanvas canvas = shown(s, SlgtCurve);
    // The other four readings of levels 1 to 3 are drawn, and every level keeps a label: level
    // 1 at its first reading, the one it has.
    EXPECT_EQ(markers(canvas).size(), 4u);
    const double w = 1000.0 / 3;
    EXPECT_EQ(textAt(canvas, w * std::log10(5.0) + 120, 500 - 40 - 10),
              QStringLiteral("  (1) 200(kN)"));
    EXPECT_EQ(textAt(canvas, w * std::log10(15.0) + 120, 500 - 100 - 10),
              QStringLiteral("  (2) 400(kN)"));
    EXPECT_EQ(textAt(canvas, w * std::log10(15.0) + 120, 500 - 150 - 10),
              QStringLiteral("  (3) 600(kN)"));
}

TEST(SelfBalancedCharts, StepsThatPlaceNothingGiveTheAxesAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const int view : {QsCurve, SlgqCurve, SlgtCurve})
        for (const float step : {nan, -5.0f, inf}) {
            SCOPED_TRACE(testing::Message() << view << " " << step);
            Session s = sampleTest();
            s.test.AxisStepSettlement = step;
            if (view == QsCurve) s.test.AxisStepLoad = step;
            const ChartCanvas canvas = shown(s, view);
            EXPECT_TRUE(markers(canvas).empty());
            EXPECT_EQ(textAt(canvas, -60, 515), QStringLiteral("(none)"));
            for (const DrawCall& call : canvas.calls())
                EXPECT_FALSE(call.kind == DrawCall::Kind::Line && call.a == 0 && call.b == 20)
                    << "a displacement tick";
        }
    // A step of 0 is drawn as 1 mm and, across, 200 kN; the test keeps its 0.
    Session s = sampleTest();
    s.test.AxisStepSettlement = 0;
    s.test.AxisStepLoad = 0;
    const ChartCanvas canvas = shown(s, QsCurve);
    EXPECT_EQ(textAt(canvas, -60, 15), QStringLiteral("5.00"));
    ASSERT_FALSE(markers(canvas).empty());
    EXPECT_TRUE(near(markers(canvas)[0], {200, 400}));
    EXPECT_EQ(s.test.AxisStepSettlement, 0);
}

TEST(SelfBalancedCharts, NeitherMarksNorDragsActOnThem) {
    Session s = sampleTest();
    s.view.CurveView = QsCurve;
    HoverState hover;
    hover.PointHovered = true;
    hover.DragLevelSaved = 1;
    ScriptedAsker none; // any question fails
    EXPECT_EQ(startMarkCommand(s, hover, none), MarkCommandStart::Nothing);
    EXPECT_TRUE(none.log.isEmpty());
    PlotMapping mapping;
    mapping.chart = QsCurve;
    DragState drag;
    EXPECT_FALSE(startPointDrag(s, mapping, hover, drag));
    EXPECT_FALSE(drag.active);
}

} // namespace vrt::selfbalancedchartstests
