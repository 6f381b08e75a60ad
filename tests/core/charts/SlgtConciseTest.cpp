// The s-lgt chart on the concise time axis: the axis end, the reading-time ticks and their
// labels, the curves on that axis, and an axis too short to hold any time.
#include "SlgtTestSupport.h"

#include "core/charts/SlgtChart.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::slgttests;

namespace {

// A test whose first level (the maximum load) was read at the given minutes, with the concise
// axis chosen.
Session conciseTest(const std::vector<float>& minutes) {
    Session s = slgtTest({});
    for (std::size_t k = 0; k < minutes.size(); ++k)
        s.derived.ReadingPoints.push_back(
            {500, 0.1f * float(k + 1), minutes[k], 0, 0.1f * float(k + 1)});
    s.derived.MaxLoad = 500;
    s.derived.MaxElapsedMinutes = 9999; // what the level summary left: the chart finds its own
    s.options.SettingsTable.setText(72, Field::A, u"1");
    IndexLoadUnloadPoints(s);
    return s;
}

// The tick lines (x, 990)-(x, 1000) and the texts at y 1042 right of the displacement axis.
struct TimeAxis {
    std::vector<double> ticks;
    std::vector<QString> labels;
    std::vector<double> labelX;
};

TimeAxis timeAxis(const ChartCanvas& canvas) {
    TimeAxis axis;
    for (const DrawCall& c : canvas.calls()) {
        if (c.kind == Kind::Line && c.b == 990 && c.d == 1000) axis.ticks.push_back(c.a);
        if (c.kind == Kind::Text && c.b == 1042) {
            axis.labels.push_back(c.text);
            axis.labelX.push_back(c.a);
        }
    }
    return axis;
}

TEST(SlgtConciseAxis, TicksLieAtTheReadingTimesOfTheLongestLevel) {
    ChartCanvas canvas;
    drawSlgtCurve(conciseTest({5, 15, 30, 45, 60, 90, 120}), {}, canvas);
    const TimeAxis axis = timeAxis(canvas);
    const std::vector<double> expected{0, 0, 421.8, 589.6, 675.7, 734.0, 813.7, 869.1};
    ASSERT_EQ(axis.ticks.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(axis.ticks[k], expected[k], 0.05);
    EXPECT_EQ(axis.labels, (std::vector<QString>{"240", "5", "15", "30", "45", "60", "90", "120"}));
    EXPECT_EQ(axis.labelX[0], 1000); // the axis end, twice the longest level
    EXPECT_NEAR(axis.labelX[2], 421.8, 0.05);
    // The axis end mark, with no decade of the standard axis.
    const auto lines = callsOf(canvas, Kind::Line);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line(1000, 1000, 1000, 990)), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const DrawCall& c) { return c.b == 1000 && c.d == 985; }),
              0);
}

// Crowded axes label fewer ticks: up to nine ticks (the 0 tick included) the first eight,
// from ten on the first five, the seventh, the ninth and the last; a time of three digits
// counts from the eighth on.
TEST(SlgtConciseAxis, CrowdedAxesLabelFewerTicks) {
    struct Case {
        std::vector<float> minutes;
        std::vector<QString> labels; // after the axis end
    };
    const std::vector<Case> cases{
        {{5, 15, 30, 45, 60, 90, 120, 150}, {"5", "15", "30", "45", "60", "90", "120"}},
        {{5, 15, 30, 45, 60, 90, 120, 150, 180}, {"5", "15", "30", "45", "90", "150", "180"}},
        {{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}, {"5", "10", "15", "20", "30", "40", "55"}},
        {{5, 150, 300}, {"5", "150"}}, // "300" is the ninth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes.size());
        ChartCanvas canvas;
        drawSlgtCurve(conciseTest(c.minutes), {}, canvas);
        const TimeAxis axis = timeAxis(canvas);
        EXPECT_EQ(axis.ticks.size(), c.minutes.size() + 1);
        EXPECT_EQ(std::vector<QString>(axis.labels.begin() + 1, axis.labels.end()), c.labels);
    }
}

// The curves take their x from the concise axis, and a label keeps its place right of the
// last reading even beyond the box.
TEST(SlgtConciseAxis, CurvesAndLabelsLieOnTheConciseAxis) {
    Session s = conciseTest({10, 500});
    s.test.LoadReadIntervals[0] = 0; // the axis spans 1000 minutes: a third of 1000 per decade
    const double x500 = 1000.0 / 3 * std::log10(500.0);
    const std::vector<DrawCall> calls = curveCalls(s);
    expectCalls(calls, {
                           line(0, 990, 0, 1000),
                           line(1000.0 / 3, 990, 1000.0 / 3, 1000),
                           text(1000.0 / 3, 1042, "10"),
                           line(x500, 990, x500, 1000),
                           text(x500, 1042, "500"),
                           moveTo(1000.0 / 3, 980),
                           circle(1000.0 / 3, 980),
                           lineTo(x500, 960),
                           circle(x500, 960),
                           text(x500 + 120, 950, "  (1) 500(kN)"),
                       });
}

// With the unloading option the ticks, the first-reading interval and the curves are those
// of the unloading levels; the axis spans the longer of the longest loading and unloading
// level. A value other than 1 draws the unloading curves against the loading ticks.
TEST(SlgtConciseAxis, TheUnloadingOptionTakesTheUnloadingLevels) {
    Session s = slgtTest({
        {0, 500, 5, 0.1f},
        {0, 500, 60, 0.2f},
        {1, 250, 15, 0.15f},
        {1, 250, 45, 0.12f},
    });
    s.options.SettingsTable.setText(72, Field::A, u"1");
    s.test.UnloadReadIntervals[0] = 15;
    const double span = std::log10(2 * 60 - 15.0);

    s.options.SettingsTable.setText(60, Field::C, u"1");
    IndexLoadUnloadPoints(s); // a change of the options is followed by the recompute
    ChartCanvas canvas;
    drawSlgtCurve(s, {}, canvas);
    TimeAxis axis = timeAxis(canvas);
    EXPECT_EQ(axis.labels, (std::vector<QString>{"120", "15", "45"}));
    ASSERT_EQ(axis.ticks.size(), 3u);
    EXPECT_NEAR(axis.ticks[2], 1000 * std::log10(30.0) / span, 1e-6);
    const std::vector<DrawCall> circles = callsOf(canvas, Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_NEAR(circles[0].a, 0, 1e-9); // the first reading at 15 minutes
    EXPECT_NEAR(circles[1].a, 1000 * std::log10(30.0) / span, 1e-6);

    s.options.SettingsTable.setText(60, Field::C, u"2");
    IndexLoadUnloadPoints(s);
    canvas.clear();
    drawSlgtCurve(s, {}, canvas);
    axis = timeAxis(canvas);
    EXPECT_EQ(axis.labels, (std::vector<QString>{"120", "5", "60"}));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 2u);
}

// Without a level read after its first reading the axis spans 100 minutes and shows the 0
// tick alone; without a document the frame ends with the axis end.
TEST(SlgtConciseAxis, ATestWithoutLevelTimesGetsAHundredMinutes) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        Session s = conciseTest({5});
        if (!open) s.CurrentFilePath.clear();
        ChartCanvas canvas;
        drawSlgtCurve(s, {}, canvas);
        const TimeAxis axis = timeAxis(canvas);
        EXPECT_EQ(axis.labels, std::vector<QString>{"100"});
        EXPECT_EQ(axis.ticks, open ? std::vector<double>{0} : std::vector<double>{});
        EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), open ? 1u : 0u);
    }
}

// An axis of a minute or less (twice the longest level no more than one minute past the first
// reading) has no place for any time: the frame, the axis end and the displacement axis stay,
// and no tick, curve or label is drawn.
TEST(SlgtConciseAxis, AnAxisOfAMinuteOrLessDrawsNoTicksAndNoCurves) {
    struct Case {
        std::vector<float> minutes;
        int firstReading;
        const char* axisEnd;
    };
    for (const Case& c : {Case{{1, 2, 3}, 5, "6"}, Case{{1, 3}, 5, "6"}, Case{{10, 60}, 119, "120"},
                          Case{{10, 60}, 500, "120"}}) {
        SCOPED_TRACE(c.firstReading);
        Session s = conciseTest(c.minutes);
        s.test.LoadReadIntervals[0] = c.firstReading;
        EXPECT_TRUE(curveCalls(s).empty());
        ChartCanvas canvas;
        drawSlgtCurve(s, {}, canvas);
        EXPECT_EQ(timeAxis(canvas).labels, std::vector<QString>{c.axisEnd});
    }
    // Two minutes past the first reading are enough.
    Session s = conciseTest({1, 3, 4});
    EXPECT_FALSE(curveCalls(s).empty());
}

} // namespace
