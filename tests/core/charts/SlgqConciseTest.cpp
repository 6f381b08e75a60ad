// The s-lgQ chart on the concise load axis: where the axis starts, the level ticks and their
// labels, the curve, and the axes that cannot be laid out.
#include "core/charts/SlgqChart.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vrt;
using Kind = DrawCall::Kind;

namespace {

// An open ".vrt" test whose levels carry the given loads, each settling 1 mm more than the
// one before, with a level-start reading row per level.
std::unique_ptr<Session> testWithLoads(std::initializer_list<double> loads) {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    // A non-empty path makes the test count as open. Without it the axes and ticks are still
    // drawn, but the curve is left out.
    s->CurrentFilePath = QStringLiteral("/data/test.vrt");
    s->test.RecordLayout = Layout::Vrt;
    // At 2 mm a step and 200 canvas units a step, 1 mm is 100 units down from y 1000, so the
    // levels lie at y 900, 800, 700 and so on.
    s->test.AxisStepSettlement = 2;
    int r = 0;
    for (double load : loads) {
        LevelSummaryRow row;
        row.Load = load;
        // The size is read before the push_back below, so the first level settles 1 mm, the second
        // 2 mm.
        row.CumulativeSettlement = static_cast<double>(s->derived.LevelSummary.size() + 1);
        s->derived.LevelSummary.push_back(row);
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, static_cast<float>(load));
        // Each level takes two record rows: the "--:--" row that marks its start and holds its
        // load, then a timed reading. The chart compares the first two marked loads to place the
        // start of the axis.
        s->test.RecordTable[r].Time.setAscii("--:--");
        s->test.RecordTable[r].Values[0] = static_cast<float>(load);
        s->test.RecordTable[r + 1].Time.setAscii("08:00");
        r += 2;
    }
    s->test.ReadingCount = r;
    // The curve needs a row count above zero here; with 0 the chart stops after setting the pen.
    s->test.LsRowCount = r;
    return s;
}

ChartCanvas draw(const Session& s) {
    ChartCanvas canvas;
    drawConciseSlgqChart(s, ChartPlace::Screen, canvas);
    return canvas;
}

std::vector<DrawCall> callsOf(const ChartCanvas& canvas, Kind kind) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == kind) out.push_back(call);
    return out;
}

// Picks the vertical lines that run from y 1000 up to the given bottom: 990 for the tick of each
// level, 985 for the extra mark at the maximum load. Lines at x 0 are skipped, so a level lying
// exactly at the start of the axis has to be checked through its circle instead.
std::vector<double> levelTicks(const ChartCanvas& canvas, double bottom = 990) {
    std::vector<double> xs;
    for (const DrawCall& call : callsOf(canvas, Kind::Line))
        if (call.b == 1000 && call.d == bottom && call.a == call.c && call.a != 0)
            xs.push_back(call.a);
    return xs;
}

// The load labels are told from the other texts by their height alone, y 1042, and keep the order
// in which they were drawn.
std::vector<DrawCall> loadLabels(const ChartCanvas& canvas) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : callsOf(canvas, Kind::Text))
        if (call.b == 1042) out.push_back(call);
    return out;
}

std::vector<QString> textsOf(const std::vector<DrawCall>& calls) {
    std::vector<QString> out;
    for (const DrawCall& call : calls) out.push_back(call.text);
    return out;
}

TEST(SlgqConciseAxis, StartsAtAThirdOfTheFirstLevelWhenItIsTheLoadStep) {
    auto s = testWithLoads({200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000});
    const ChartCanvas canvas = draw(*s);
    const auto ticks = levelTicks(canvas);
    ASSERT_EQ(ticks.size(), 10u);
    // The axis starts at 0.35 of the first level, 70 kN, and x is 1000 * log10(load / 70) /
    // log10(2000 / 70). For 200 kN that is 1000 * 0.4559 / 1.4559 = 313.2.
    const std::pair<int, double> expected[] = {
        {0, 313.2}, {1, 519.9}, {2, 640.9}, {4, 793.2}, {9, 1000.0}};
    for (auto [i, x] : expected) EXPECT_NEAR(ticks[i], x, 0.05) << i;
    // The maximum load has both marks: it is the last of the ten ticks to 990 and the only one to
    // 985.
    EXPECT_EQ(levelTicks(canvas, 985), (std::vector<double>{ticks[9]}));

    // Nine levels after the first: the first five are labelled, and the maximum.
    const auto labels = loadLabels(canvas);
    EXPECT_EQ(textsOf(labels), (std::vector<QString>{"200", "400", "600", "800", "1000", "2000"}));
    EXPECT_EQ(labels[1].a, ticks[1]);
    EXPECT_EQ(labels.back().a, ticks[9]);
}

TEST(SlgqConciseAxis, StartsAtHalfTheFirstLevelWhenItIsTwiceTheLoadStep) {
    auto s = testWithLoads({400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000});
    const ChartCanvas canvas = draw(*s);
    const auto ticks = levelTicks(canvas);
    ASSERT_EQ(ticks.size(), 9u);
    // Half of 400 puts the start at 200 kN, and 2000 / 200 is exactly one decade. The ticks are
    // therefore 1000 times log10 of 2, 3 and 4.
    EXPECT_NEAR(ticks[0], 301.0, 0.05);
    EXPECT_NEAR(ticks[1], 477.1, 0.05);
    EXPECT_NEAR(ticks[2], 602.1, 0.05);
    // Eight levels after the first: three labels and the maximum.
    EXPECT_EQ(textsOf(loadLabels(canvas)), (std::vector<QString>{"400", "600", "800", "2000"}));
}

TEST(SlgqConciseAxis, TheLevelStartRowsDecideTheStart) {
    // A first level neither the step nor twice it: 0.35.
    auto uneven = testWithLoads({300, 500, 700});
    // The loads rise by 200 kN, so 300 is neither one step nor two, and the axis starts at 0.35 *
    // 300 = 105 kN.
    EXPECT_NEAR(levelTicks(draw(*uneven))[0],
                1000 * std::log10(300 / 105.0) / std::log10(700 / 105.0), 0.01);

    // No level-start rows at all: both loads count as 0, which gives 0.5.
    auto bare = testWithLoads({300, 500, 700});
    // Only the time texts change. The loads stay in the rows but are no longer found, because the
    // "--:--" mark is what identifies a level start.
    for (int r = 0; r < bare->test.ReadingCount; ++r)
        bare->test.RecordTable[r].Time.setAscii("08:00");
    EXPECT_NEAR(levelTicks(draw(*bare))[0],
                1000 * std::log10(300 / 150.0) / std::log10(700 / 150.0), 0.01);
}

TEST(SlgqConciseAxis, LabelFormatFollowsTheLayoutDecimalsAndMaximum) {
    struct Case {
        int layout;
        bool decimals;
        double maxLoad;
        const char* firstLabel; // the first level carries a fifth of the maximum load
    };
    // The maximum load sets the decimals for all labels: two at 999.5, one at 1000 and 9999, none
    // at 10000. A fifth of 999.5 is 199.9, shown as "199.90", or rounded to "200" when the layout
    // is Vhn or the loads have no decimals.
    const Case cases[] = {
        {Layout::Vhn, true, 999.5, "200"},      {Layout::Vrt, false, 999.5, "200"},
        {Layout::Vrt, true, 999.5, "199.90"},   {Layout::Vmk, true, 1000, "200.0"},
        {Layout::VrtOil, true, 9999, "1999.8"}, {Layout::Vrt, true, 10000, "2000"},
    };
    for (const Case& c : cases) {
        const double m = c.maxLoad;
        auto s = testWithLoads({m / 5, 2 * m / 5, 3 * m / 5, 4 * m / 5, m});
        s->test.RecordLayout = c.layout;
        s->derived.LoadHasDecimals = c.decimals;
        const auto labels = loadLabels(draw(*s));
        // Five levels give four labels, so one of them goes unlabelled. The assertion also guards
        // the access to the first label.
        ASSERT_EQ(labels.size(), 4u) << c.maxLoad;
        EXPECT_EQ(labels[0].text, QString::fromLatin1(c.firstLabel)) << c.layout << " " << m;
    }
}

TEST(SlgqConciseCurve, EndsAtTheFirstLevelOfTheMaximumLoad) {
    // 100 -> 200 -> 200 -> 100 kN: the second 200 and the unloading level are left out.
    auto s = testWithLoads({100, 200, 200, 100});
    const ChartCanvas canvas = draw(*s);
    const auto ticks = levelTicks(canvas);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1], 1000);
    EXPECT_EQ(textsOf(loadLabels(canvas)), (std::vector<QString>{"100", "200"}));

    const auto circles = callsOf(canvas, Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].a, ticks[0]);
    EXPECT_EQ(circles[0].b, 900); // 1 mm at 2 mm a step
    EXPECT_EQ(circles[1].a, 1000);
    // This is the 2 mm of the first 200 kN level; the repeated one, at 3 mm, would lie at y 700.
    EXPECT_EQ(circles[1].b, 800);
    EXPECT_EQ(circles[1].c, 7);
    const auto& calls = canvas.calls();
    // Nothing is drawn after the last point, so the curve carries no label of its own.
    EXPECT_EQ(calls.back().kind, Kind::Circle);
}

TEST(SlgqConciseCurve, ASingleLevelLiesAtTheEndOfTheAxis) {
    auto s = testWithLoads({500});
    const ChartCanvas canvas = draw(*s);
    // The level is also the maximum load, so both logarithms of the position are equal and x is
    // 1000 wherever the axis starts.
    EXPECT_EQ(levelTicks(canvas), (std::vector<double>{1000}));
    EXPECT_EQ(levelTicks(canvas, 985), (std::vector<double>{1000}));
    EXPECT_EQ(textsOf(loadLabels(canvas)), (std::vector<QString>{"500"}));
    const auto& calls = canvas.calls();
    // Guards the iterator arithmetic below, which takes the last three calls as the whole curve.
    ASSERT_GE(calls.size(), 3u);
    const std::vector<DrawCall> curve(calls.end() - 3, calls.end());
    EXPECT_EQ(curve[0].kind, Kind::Line);
    // The curve sets out from the origin, x 0 at zero settlement (y 1000), and reaches its only
    // level at 1 mm.
    EXPECT_EQ(curve[0].a, 0);
    EXPECT_EQ(curve[0].b, 1000);
    EXPECT_EQ(curve[0].c, 1000);
    EXPECT_EQ(curve[0].d, 900);
    EXPECT_EQ(curve[1].kind, Kind::LineTo);
    EXPECT_EQ(curve[2].kind, Kind::Circle);
    EXPECT_EQ(curve[2].a, 1000);
}

TEST(SlgqConciseCurve, LoadsBelowOneSitAtOneAndStayInTheTest) {
    auto s = testWithLoads({0.5, 10, 100});
    s->derived.LoadHasDecimals = true;
    const ChartCanvas canvas = draw(*s);
    const auto circles = callsOf(canvas, Kind::Circle);
    ASSERT_EQ(circles.size(), 3u);
    // The axis runs from 1 (0.5 x 0.5 counts as 1) to 100: 0.5 kN sits at its start.
    EXPECT_EQ(circles[0].a, 0);
    // With the start at 1, x is 1000 * log10(10) / log10(100) = 500.
    EXPECT_NEAR(circles[1].a, 500, 1e-9);
    EXPECT_EQ(loadLabels(canvas)[0].text, u"0.50"); // the level's own load
    // Raising a load to 1 serves the position only; neither the label nor the stored level takes
    // the raised value.
    EXPECT_EQ(s->derived.LevelSummary[0].Load, 0.5);
}

TEST(SlgqConciseAxis, AnAxisWithoutExtentDrawsNoTicksNoLabelsAndNoCurve) {
    struct Case {
        const char* what;
        std::vector<double> loads;
        float maxLoad; // 0: the largest load
    };
    const Case cases[] = {
        {"every load below 1", {0.2, 0.5, 0.8}, 0},
        {"the maximum at the start", {100, 200}, 50}, // half the first level
        {"the maximum below the start", {100, 200}, 10},
        {"no level computed", {}, 0},
    };
    for (const Case& c : cases) {
        // An empty list leaves no level-start rows, so the start is half the first level: 50 kN
        // for a first level of 100. A maximum of 50 then gives an axis of zero length, and 10 a
        // negative one.
        auto s = testWithLoads({});
        for (double load : c.loads) {
            LevelSummaryRow row;
            row.Load = load;
            row.CumulativeSettlement = 1;
            s->derived.LevelSummary.push_back(row);
            s->derived.MaxLoad = std::max(s->derived.MaxLoad, static_cast<float>(load));
        }
        if (c.maxLoad > 0) s->derived.MaxLoad = c.maxLoad;
        // A row count above zero keeps the missing curve from being explained by missing rows; it
        // has to come from the axis.
        s->test.LsRowCount = 4;
        const ChartCanvas canvas = draw(*s);
        EXPECT_TRUE(levelTicks(canvas).empty()) << c.what;
        EXPECT_TRUE(loadLabels(canvas).empty()) << c.what;
        EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty()) << c.what;
        EXPECT_TRUE(callsOf(canvas, Kind::LineTo).empty()) << c.what;
        // The frame and the settlement axis are still there.
        EXPECT_EQ(callsOf(canvas, Kind::Text).size(), 3u + 6u) << c.what;
    }
}

TEST(SlgqConciseCurve, FrameAndAxesOnlyWithoutADocumentOrRows) {
    auto s = testWithLoads({200, 400, 600});
    s->CurrentFilePath.clear();
    ChartCanvas canvas = draw(*s);
    // The level ticks depend on the computed levels, not on an open document.
    EXPECT_EQ(levelTicks(canvas).size(), 3u);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_EQ(canvas.calls().back().kind, Kind::Text); // the last settlement label

    s->CurrentFilePath = QStringLiteral("/data/test.vrt");
    s->test.LsRowCount = 0;
    canvas = draw(*s);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    // With a document open the pen for the curve is set before the missing rows end the drawing,
    // so the last call is a pen width and not a label as above.
    EXPECT_EQ(canvas.calls().back().kind, Kind::PenWidth);
}

} // namespace
