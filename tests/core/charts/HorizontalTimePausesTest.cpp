// A single-cycle horizontal test that was paused (read on the next morning) on the H0-t-Y0 chart:
// the time axis leaves the pause out with a break mark, the Y0 line does not run across it, and
// the hour labels after it read the time since the test began; shorter gaps stay at scale, and a
// multi-cycle test is drawn by its cycles whatever its clock times.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/ClockText.h"
#include "core/charts/NamedCurves.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ReducedCurves.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vrt;

namespace horizontal_time_pauses_tests {

namespace {

using Kind = DrawCall::Kind;

constexpr int Pause = 18 * 60; // the night, in minutes more than the test's usual 15

// The single-cycle fixture (eight levels of four readings 15 minutes apart from 09:00, the
// test beginning 15 minutes before its first) cut to its first `rows` readings, each reading
// from one of `pausesBefore` on read `Pause` minutes later (the gap before it a night long);
// with no pauses it is the test as it draws without any.
std::unique_ptr<Session> pausedTest(std::size_t rows, std::vector<std::size_t> pausesBefore,
                                    int pause = Pause) {
    std::unique_ptr<Session> s = openFixture("horizontal-single-cycle-pairs.vwy");
    if (!s) return s;
    int late = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        if (std::count(pausesBefore.begin(), pausesBefore.end(), r)) late += pause;
        s->test.RecordTableSP[r].Time.setText(MinutesToTime(9 * 60 + 15 * int(r) + late));
    }
    if (rows < 32) {
        s->test.RecordTableSP[rows].Load = RecordRowSP::EmptyLoad;
        s->test.RowCountSP = int(rows);
    }
    recomputeHorizontal(*s);
    return s;
}

// The chart on the screen and on the report's full and reduced pages.
std::vector<ChartCanvas> everyPage(const Session& s) {
    std::vector<ChartCanvas> canvases(3);
    EXPECT_TRUE(drawNamedCurve(s, QStringLiteral("h0-t-y0"), canvases[0]));
    EXPECT_TRUE(drawReportChart(s, QStringLiteral("h0-t-y0"), canvases[1]));
    EXPECT_TRUE(drawReportChartFor(s, QStringLiteral("h0-t-y0"),
                                   {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38},
                                   canvases[2]));
    return canvases;
}

// The drawing split where the curve's pens are set (the last fill colour it sets): the frame
// before, the Y0 polyline's lines after.
struct Parts {
    std::vector<DrawCall> frame;
    std::vector<DrawCall> curve;
    double bandTop = 1100; // the level band's upper line, the time axis
};
Parts partsOf(const ChartCanvas& canvas) {
    const std::vector<DrawCall>& calls = canvas.calls();
    std::size_t from = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == Kind::FillColour) from = i;
    Parts parts;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        if (i < from) {
            parts.frame.push_back(c);
            if (c.kind == Kind::Line && c.a == 0 && c.c == 1050 && c.b == c.d && c.b > 1000)
                parts.bandTop = c.b;
        } else if (c.kind == Kind::Line)
            parts.curve.push_back(c);
    }
    return parts;
}

// The frame's slanted strokes that cross the height y near x (within 12 units).
int strokesAcross(const Parts& parts, double x, double y) {
    return int(std::count_if(parts.frame.begin(), parts.frame.end(), [&](const DrawCall& l) {
        return l.kind == Kind::Line && l.a != l.c && l.b != l.d && std::min(l.b, l.d) < y &&
               std::max(l.b, l.d) > y && std::abs((l.a + l.c) / 2 - x) < 12;
    }));
}

// The level band's level lines (across, between the load axis and the band's top), by height.
std::vector<DrawCall> heldLines(const Parts& parts) {
    std::vector<DrawCall> held;
    for (const DrawCall& l : parts.frame)
        if (l.kind == Kind::Line && l.b == l.d && l.b > 1000 && l.b < parts.bandTop && l.a != l.c)
            held.push_back(l);
    return held;
}

// The slot lines: upright from the load axis to the band's top.
std::vector<double> slotLines(const Parts& parts) {
    std::vector<double> xs;
    for (const DrawCall& l : parts.frame)
        if (l.kind == Kind::Line && l.a == l.c && l.b == 1000 && l.d == parts.bandTop)
            xs.push_back(l.a);
    return xs;
}

// The hour labels: the texts in the row of the time axis's "0" (left of the Y0 axis).
std::vector<std::pair<double, QString>> hourLabels(const ChartCanvas& canvas) {
    double row = -1;
    for (const DrawCall& c : canvas.calls())
        if (c.kind == Kind::Text && c.text == QStringLiteral("0") && c.a == -60 && c.b > 1000)
            row = c.b;
    std::vector<std::pair<double, QString>> labels;
    for (const DrawCall& c : canvas.calls())
        if (c.kind == Kind::Text && c.b == row && c.a > 0) labels.emplace_back(c.a, c.text);
    return labels;
}

} // namespace

// A test paused between two levels, inside a level (the level read again the next morning),
// at both places, and a test of two levels whose only wait between levels was the night (so
// the usual wait before a level's first reading, before the test's first too, is the night):
// each night is left out of the time axis, which keeps the room every level has without it,
// the Y0 line breaks there, the axis and the level band carry a break mark in the night's
// place, and the hour labels after it read the time since the test began.
TEST(HorizontalTimeChart, ANightsPauseIsLeftOutOfTheTimeAxis) {
    struct Cut {
        double from, to; // the axis's minutes, as the test without the pause draws them
        int level;       // the level whose slot it lies in
    };
    struct Case {
        const char* what;
        std::size_t rows;
        std::vector<std::size_t> pausesBefore;
        std::vector<Cut> cuts;
        std::vector<std::size_t> resumeAt; // the readings the Y0 line starts afresh at
    };
    const Case cases[] = {
        {"between the fifth and the sixth level", 32, {20}, {{300, 315, 5}}, {20}},
        {"inside the third level", 32, {10}, {{150, 165, 2}}, {10}},
        {"inside the third level and before the sixth",
         32,
         {10, 20},
         {{150, 165, 2}, {300, 315, 5}},
         {10, 20}},
        {"between the only two levels", 8, {4}, {{0, 15, 0}, {60, 75, 1}}, {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Session> paused = pausedTest(c.rows, c.pausesBefore);
        const std::unique_ptr<Session> plain = pausedTest(c.rows, {});
        ASSERT_TRUE(paused && plain);
        const HorizontalTimeLayout layout =
            horizontalTimeLayout(*paused, horizontalScales(*paused));
        const HorizontalTimeLayout twin = horizontalTimeLayout(*plain, horizontalScales(*plain));
        EXPECT_DOUBLE_EQ(layout.axisMinutes, twin.axisMinutes);
        ASSERT_EQ(layout.slotEdges.size(), twin.slotEdges.size());
        for (std::size_t k = 0; k < twin.slotEdges.size(); ++k)
            EXPECT_NEAR(layout.slotEdges[k], twin.slotEdges[k], 1e-9) << k;
        const double perMinute = 1000 / twin.axisMinutes;

        const std::vector<ChartCanvas> pages = everyPage(*paused), twins = everyPage(*plain);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE(page);
            const Parts drawn = partsOf(pages[page]), without = partsOf(twins[page]);
            EXPECT_EQ(slotLines(drawn), slotLines(without));
            // The line joins what the test without the pause joins, but for the night.
            std::vector<DrawCall> joined;
            for (std::size_t r = 0; r < without.curve.size(); ++r)
                if (!std::count(c.resumeAt.begin(), c.resumeAt.end(), r))
                    joined.push_back(without.curve[r]);
            ASSERT_EQ(drawn.curve.size(), joined.size());
            for (std::size_t i = 0; i < joined.size(); ++i) {
                const DrawCall &l = drawn.curve[i], &t = joined[i];
                EXPECT_NEAR(l.a, t.a, 1e-9) << i;
                EXPECT_NEAR(l.b, t.b, 1e-9) << i;
                EXPECT_NEAR(l.c, t.c, 1e-9) << i;
                EXPECT_NEAR(l.d, t.d, 1e-9) << i;
            }
            const std::vector<DrawCall> twinHeld = heldLines(without);
            ASSERT_GT(twinHeld.size(), std::size_t(c.cuts.back().level));
            for (const Cut& cut : c.cuts) {
                const double from = cut.from * perMinute, to = cut.to * perMinute;
                const double middle = (from + to) / 2;
                for (const DrawCall& l : drawn.curve)
                    EXPECT_FALSE(std::min(l.a, l.c) <= from + 1e-9 && std::max(l.a, l.c) >= to)
                        << "a line across the night: " << l.a << "-" << l.c;
                // The break mark across the time axis, the load axis and the level's line,
                // which leaves the night out too.
                const double held = twinHeld[std::size_t(cut.level)].b;
                for (const double y : {drawn.bandTop, 1000.0, held})
                    EXPECT_GE(strokesAcross(drawn, middle, y), 2) << y;
                EXPECT_EQ(strokesAcross(without, middle, 1000), 0);
                for (const DrawCall& l : heldLines(drawn))
                    EXPECT_FALSE(l.b == held && std::min(l.a, l.c) < middle &&
                                 std::max(l.a, l.c) > middle);
            }
            // The hours the test without the pause labels, those after a night the night
            // later; none in a night's place.
            std::vector<std::pair<double, QString>> expected;
            ASSERT_FALSE(hourLabels(twins[page]).empty());
            for (const auto& [x, text] : hourLabels(twins[page])) {
                const double minutes = text.toInt() * 60.0;
                int nights = 0;
                bool inNight = false;
                for (const Cut& cut : c.cuts) {
                    if (minutes >= cut.to) ++nights;
                    inNight = inNight || (minutes > cut.from && minutes < cut.to);
                }
                if (!inNight) expected.emplace_back(x, QString::number(text.toInt() + 18 * nights));
            }
            const std::vector<std::pair<double, QString>> labels = hourLabels(pages[page]);
            ASSERT_EQ(labels.size(), expected.size());
            for (std::size_t i = 0; i < labels.size(); ++i) {
                EXPECT_NEAR(labels[i].first, expected[i].first, 1e-9) << i;
                EXPECT_EQ(labels[i].second, expected[i].second) << i;
            }
        }
    }
}

// The test's last reading taken the next morning, alone after the night, still shows: a dash
// of its own at its time and displacement, which no line reaches.
TEST(HorizontalTimeChart, AReadingAloneAfterAPauseIsADashOfItsOwn) {
    const std::unique_ptr<Session> paused = pausedTest(32, {31});
    const std::unique_ptr<Session> plain = pausedTest(32, {});
    ASSERT_TRUE(paused && plain);
    const std::vector<ChartCanvas> pages = everyPage(*paused), twins = everyPage(*plain);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        const Parts drawn = partsOf(pages[page]), without = partsOf(twins[page]);
        ASSERT_EQ(without.curve.size(), 32u);
        ASSERT_EQ(drawn.curve.size(), 32u);
        const DrawCall& into = without.curve.back(); // from reading 30 to the last
        const DrawCall& dash = drawn.curve.back();
        EXPECT_DOUBLE_EQ(dash.b, into.d);
        EXPECT_DOUBLE_EQ(dash.d, into.d);
        EXPECT_NEAR((dash.a + dash.c) / 2, into.c, 1e-9);
        EXPECT_GT(dash.c - dash.a, 4);
        for (std::size_t i = 0; i + 1 < drawn.curve.size(); ++i)
            EXPECT_LT(drawn.curve[i].c, into.c - 1) << i;
    }
}

// What a pause is: a gap between readings longer than an hour, than the longest interval the
// test's reading schedule takes (30 minutes) and than four times its usual interval (15). A wait
// of an hour before the sixth level is drawn at scale, every reading at its time, as a test
// without pauses always was; a wait of 61 minutes is left out but for the usual 15, and the hours
// after it keep their labels at their true times (the sixth hour lies in the cut).
TEST(HorizontalTimeChart, OnlyAGapLongerThanTheTestReadsAtIsLeftOut) {
    struct Case {
        int wait; // before the sixth level's first reading
        double axisMinutes;
        std::vector<std::pair<int, double>> hours; // label and its minutes on the axis
    };
    const Case cases[] = {
        {60,
         540,
         {{1, 60}, {2, 120}, {3, 180}, {4, 240}, {5, 300}, {6, 360}, {7, 420}, {8, 480}, {9, 540}}},
        {61, 480, {{1, 60}, {2, 120}, {3, 180}, {4, 240}, {5, 300}, {7, 374}, {8, 434}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        const std::unique_ptr<Session> s = pausedTest(32, {20}, c.wait - 15);
        ASSERT_TRUE(s);
        const HorizontalTimeLayout layout = horizontalTimeLayout(*s, horizontalScales(*s));
        EXPECT_DOUBLE_EQ(layout.axisMinutes, c.axisMinutes);
        const bool cut = c.wait > 60;
        const double perMinute = 1000 / c.axisMinutes;
        for (const ChartCanvas& canvas : everyPage(*s)) {
            const Parts parts = partsOf(canvas);
            // Every reading at its minutes since the test began, all but the night's joined.
            ASSERT_EQ(parts.curve.size(), cut ? 31u : 32u);
            for (std::size_t i = 0; i < parts.curve.size(); ++i) {
                const std::size_t r = cut && i >= 20 ? i + 1 : i;
                const int since = 15 + 15 * int(r) + (r >= 20 && !cut ? c.wait - 15 : 0);
                EXPECT_NEAR(parts.curve[i].c, since * perMinute, 1e-9) << r;
            }
            EXPECT_EQ(strokesAcross(parts, (300 + 7.5) * perMinute, 1000), cut ? 2 : 0);
            std::vector<std::pair<double, QString>> expected;
            for (const auto& [h, minutes] : c.hours)
                expected.emplace_back(minutes * perMinute, QString::number(h));
            const std::vector<std::pair<double, QString>> labels = hourLabels(canvas);
            ASSERT_EQ(labels.size(), expected.size());
            for (std::size_t i = 0; i < labels.size(); ++i) {
                EXPECT_NEAR(labels[i].first, expected[i].first, 1e-9) << i;
                EXPECT_EQ(labels[i].second, expected[i].second) << i;
            }
        }
    }
}

// A multi-cycle test is drawn by its levels and cycles, not by its clock: a night between two
// levels changes nothing of its chart, on the screen or in the report.
TEST(HorizontalTimeChart, AMultiCycleTestIsDrawnByItsCyclesWhateverItsClock) {
    std::unique_ptr<Session> plain = openFixture("horizontal-rows.vwy");
    std::unique_ptr<Session> paused = openFixture("horizontal-rows.vwy");
    ASSERT_TRUE(plain && paused);
    ASSERT_FALSE(isHorizontalSingleCycleCategory(paused->test.TestTypeCode));
    // The 120 kN level (rows 8 to 12) read the next morning.
    for (std::size_t r = 8; r < 13; ++r)
        paused->test.RecordTableSP[r].Time.setText(
            MinutesToTime(9 * 60 + 48 + 6 * int(r - 8) + Pause));
    recomputeHorizontal(*paused);
    const std::vector<ChartCanvas> pages = everyPage(*paused), twins = everyPage(*plain);
    for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].displayList() == twins[page].displayList()) << page;
}

} // namespace horizontal_time_pauses_tests
