// Where the H0-t-Y0 chart draws a horizontal test on the screen and in the report: a slot for
// each level in the test's order, a single-cycle test's readings at their clock times, levels
// read more than five times inside their own slots; and the ΔY0/ΔH-H chart's height.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/ClockText.h"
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

namespace horizontal_time_layout_tests {

namespace {

using Kind = DrawCall::Kind;

// The chart as the screen and as the report draw it.
std::vector<ChartCanvas> bothPlaces(const Session& s, const char16_t* name) {
    std::vector<ChartCanvas> canvases(2);
    EXPECT_TRUE(drawNamedCurve(s, QString::fromUtf16(name), canvases[0]));
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf16(name), canvases[1]));
    return canvases;
}

// The chart as the screen, the report's full page and its reduced page draw it.
std::vector<ChartCanvas> everyPage(const Session& s, const char16_t* name) {
    std::vector<ChartCanvas> canvases = bothPlaces(s, name);
    EXPECT_TRUE(drawReportChartFor(s, QString::fromUtf16(name),
                                   {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38},
                                   canvases.emplace_back()));
    return canvases;
}

// What the level band draws above the load axis up to its upper line: its strokes (the slot
// lines, which start on the axis, and the band's frame left out) and the "0"s of unloading.
struct BandItems {
    std::vector<DrawCall> strokes;
    int zeros = 0;
};
BandItems bandItems(const ChartCanvas& canvas) {
    double top = 1100; // the band's upper line: the last line across the chart above the axis
    const auto across = [](const DrawCall& l) { return l.a == 0 && l.c == 1050 && l.b == l.d; };
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Line && across(call) && call.b > 1000) top = call.b;
    BandItems band;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == Kind::Text && call.text == QStringLiteral("0") && call.a > 0 &&
            call.b > 1000 && call.b <= top)
            ++band.zeros;
        const bool axisAbove = call.a == 0 && call.c == 0 && call.b == 1100 && call.d == top;
        if (call.kind == Kind::Line && std::min(call.b, call.d) > 1000 &&
            std::max(call.b, call.d) <= top && !across(call) && !axisAbove)
            band.strokes.push_back(call);
    }
    return band;
}

// The points the Y0 polyline runs through: the ends of the lines drawn once the curve's pens
// are set (the last fill colour the drawing sets).
std::vector<QPointF> curvePoints(const ChartCanvas& canvas) {
    const std::vector<DrawCall>& calls = canvas.calls();
    std::size_t from = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == Kind::FillColour) from = i;
    std::vector<QPointF> points;
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].kind == Kind::Line) points.emplace_back(calls[i].c, calls[i].d);
    return points;
}

// The texts of the level band (its loads, at y 1040), by x.
std::vector<std::pair<double, QString>> bandLoads(const ChartCanvas& canvas) {
    std::vector<std::pair<double, QString>> loads;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Text && std::abs(call.b - 1040) < 0.01)
            loads.emplace_back(call.a, call.text);
    return loads;
}

} // namespace

// The single-cycle file: eight levels (30 to 180, 90, 0 kN) read at 0, 15, 30 and 45 minutes,
// each held an hour, the next level's first reading 15 minutes after the last. Every reading is
// one point at its time since the test began (15 minutes before its first reading, as every
// later level waits), none an unloading point the test does not have; the 8 hours of the test
// fill the axis, each level's slot its own hour, so an hour label stands on every slot line; the
// unloading levels take the slots after 180 kN rather than those of 90 kN and of no level.
TEST(HorizontalTimeChart, ASingleCycleTestIsDrawnAtItsReadingsTimes) {
    std::unique_ptr<Session> s = openFixture("horizontal-single-cycle-pairs.vwy");
    ASSERT_TRUE(s);
    for (const ChartCanvas& canvas : bothPlaces(*s, u"h0-t-y0")) {
        const std::vector<QPointF> points = curvePoints(canvas);
        ASSERT_EQ(points.size(), 32u);
        for (std::size_t r = 0; r < points.size(); ++r) {
            SCOPED_TRACE(r);
            const int level = int(r) / 4, reading = int(r) % 4;
            EXPECT_NEAR(points[r].x(), (15 + 60 * level + 15 * reading) * 1000.0 / 480, 1e-6);
            const float y0 = s->test.AvgRecordTableSP[r].Gauges[1];
            EXPECT_NEAR(points[r].y(), 1000 - 100 * y0 / horizontalScales(*s).y0Step, 1e-3);
        }
        for (int h = 1; h <= 9; ++h) {
            const bool labelled =
                std::any_of(canvas.calls().begin(), canvas.calls().end(), [&](const DrawCall& c) {
                    return c.kind == Kind::Text && c.text == QString::number(h) &&
                           std::abs(c.a - 125 * h) < 0.01;
                });
            EXPECT_EQ(labelled, h <= 8) << h;
        }
        // Each slot labelled with its level's load; the slots past the levels, which left the
        // load step's multiples, with none.
        const std::vector<std::pair<double, QString>> loads = bandLoads(canvas);
        QStringList texts;
        for (const auto& [x, text] : loads) texts << text;
        EXPECT_EQ(texts, (QStringList{"3.0", "6.0", "9.0", "12.0", "15.0", "18.0", "9.0", "0.0"}));
        for (std::size_t k = 0; k < loads.size(); ++k) {
            EXPECT_GT(loads[k].first, 125.0 * k);
            EXPECT_LT(loads[k].first, 125.0 * (k + 1));
        }
    }
}

// A single-cycle test read at uneven intervals from 23:05 on, across midnight: its hour axis
// holds the test's own time, each reading standing at its minutes since the test began (as long
// before the first reading as the second level waited before its first) and each level's slot
// from the level before's last reading to its own last, on the screen and in the report.
TEST(HorizontalTimeChart, ASingleCycleTestsHoursAreItsOwn) {
    std::unique_ptr<Session> s = openFixture("horizontal-single-cycle-pairs.vwy");
    ASSERT_TRUE(s);
    // Eight levels of four readings; the gaps between readings, in minutes.
    const int gaps[] = {5, 10, 10, 20, 15, 15, 30, 5, 10, 10, 20, 45, 5, 5, 5, 30,
                        5, 10, 15, 15, 10, 10, 10, 5, 10, 20, 20, 5,  5, 5, 5};
    int clock = 23 * 60 + 5;
    std::vector<int> since{0};
    s->test.RecordTableSP[0].Time.setText(MinutesToTime(clock));
    for (std::size_t r = 1; r < 32; ++r) {
        clock += gaps[r - 1];
        since.push_back(since.back() + gaps[r - 1]);
        s->test.RecordTableSP[r].Time.setText(MinutesToTime(clock));
    }
    recomputeHorizontal(*s);
    // The test began before its first reading by the usual wait from a load change to a level's
    // first reading, as the summary times its levels: the lower median of the waits between
    // levels (20, 5, 45, 30, 15, 5, 5: 15 minutes).
    std::vector<int> waits;
    for (int k = 1; k < 8; ++k)
        waits.push_back(since[std::size_t(4 * k)] - since[std::size_t(4 * k - 1)]);
    std::sort(waits.begin(), waits.end());
    const int wait = waits[(waits.size() - 1) / 2];
    EXPECT_EQ(wait, s->derived.FirstReadingWaitSP);
    const int last = wait + since.back(); // 405 minutes: the axis holds 7 hours
    const HorizontalTimeLayout layout = horizontalTimeLayout(*s, horizontalScales(*s));
    ASSERT_EQ(layout.slotCount, 8);
    EXPECT_DOUBLE_EQ(layout.axisMinutes, 420);
    const double perMinute = 1000.0 / 420;
    EXPECT_DOUBLE_EQ(layout.slotEdges.front(), 0);
    for (int k = 1; k <= 8; ++k)
        EXPECT_NEAR(layout.slotEdges[std::size_t(k)], (wait + since[4 * k - 1]) * perMinute, 1e-9)
            << k;
    EXPECT_NEAR(layout.slotEdges.back(), last * perMinute, 1e-9);
    for (const ChartCanvas& canvas : bothPlaces(*s, u"h0-t-y0")) {
        const std::vector<QPointF> points = curvePoints(canvas);
        ASSERT_EQ(points.size(), 32u);
        for (std::size_t r = 0; r < 32; ++r)
            EXPECT_NEAR(points[r].x(), (wait + since[r]) * perMinute, 1e-6) << r;
        for (int h = 1; h <= 8; ++h) {
            const bool labelled =
                std::any_of(canvas.calls().begin(), canvas.calls().end(), [&](const DrawCall& c) {
                    return c.kind == Kind::Text && c.text == QString::number(h) &&
                           std::abs(c.a - 60 * h * perMinute) < 0.01;
                });
            EXPECT_EQ(labelled, h <= 7) << h;
        }
    }
}

// Multi-cycle levels in the test's order, each inside its own slot whatever the number of
// cycles it was read in: a slot takes the half hours its longest level needs.
TEST(HorizontalTimeChart, EveryLevelStaysInsideItsOwnSlot) {
    struct Case {
        const char* what;
        const char* fixture;
        std::vector<std::pair<float, int>> levels; // load and cycles; empty: the file's own
        double slotMinutes;
    };
    const Case cases[] = {
        {"40 to 160 kN, then 0 kN after them", "horizontal-unloaded.vwy", {}, 30},
        {"seven, six and three cycles", "horizontal-rows.vwy", {{40, 7}, {80, 6}, {120, 3}}, 60},
        {"an unloading level between two slots",
         "horizontal-rows.vwy",
         {{40, 5}, {80, 5}, {120, 5}, {60, 4}},
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        if (!c.levels.empty()) {
            std::size_t r = 0;
            for (const auto& [load, cycles] : c.levels)
                for (int k = 1; k <= cycles; ++k, ++r) {
                    RecordRowSP& row = s->test.RecordTableSP[r];
                    row.Time = s->test.RecordTableSP[0].Time;
                    row.Load = load;
                    row.Cycle = k;
                    for (float& g : row.Gauges) g = load / 100 + 0.01f * k;
                }
            s->test.RecordTableSP[r].Load = RecordRowSP::EmptyLoad;
            s->test.RowCountSP = int(r);
            recomputeHorizontal(*s);
        }
        const HorizontalTimeLayout layout = horizontalTimeLayout(*s, horizontalScales(*s));
        EXPECT_DOUBLE_EQ(layout.slotMinutes, c.slotMinutes);
        const std::vector<int>& lastRows = s->derived.LevelLastRowsSP;
        const double w = 1000.0 / layout.slotCount;
        for (const ChartCanvas& canvas : bothPlaces(*s, u"h0-t-y0")) {
            const std::vector<QPointF> points = curvePoints(canvas);
            // A loading and an unloading point a cycle.
            ASSERT_EQ(points.size(), 2u * std::size_t(lastRows.back() + 1));
            int level = 0;
            for (int r = 0; r <= lastRows.back(); ++r) {
                if (r > lastRows[std::size_t(level)]) ++level;
                for (const QPointF& p : {points[2 * r], points[2 * r + 1]}) {
                    EXPECT_GT(p.x(), w * level) << r;
                    EXPECT_LE(p.x(), w * (level + 1) + 1e-9) << r;
                }
            }
        }
    }
}

// A single-cycle test holds each level's load across its slot: the band draws a step from one
// level's load to the next, lower the larger the load (as the load labels stand below the "0"
// of unloading), and no unloading; a multi-cycle test draws each slot's cycles as before.
TEST(HorizontalTimeChart, TheLevelBandDrawsWhatEachLevelHolds) {
    struct Case {
        const char* what;
        const char* fixture;
        int testType; // 0: the file's own
        bool singleCycle;
    };
    const Case cases[] = {
        {"single-cycle: 30 to 180, 90 and 0 kN", "horizontal-single-cycle-pairs.vwy", 0, true},
        {"single-cycle: 40, 80, 120 kN, slots of their own times", "horizontal-rows.vwy", 7, true},
        {"multi-cycle", "horizontal-rows.vwy", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        if (c.testType) s->test.TestTypeCode = c.testType;
        const HorizontalTimeLayout layout = horizontalTimeLayout(*s, horizontalScales(*s));
        const double w = 1000.0 / layout.slotCount;
        const std::vector<HorizontalLevelRow>& levels = s->derived.LevelSummarySP;
        int page = 0;
        for (const ChartCanvas& canvas : everyPage(*s, u"h0-t-y0")) {
            SCOPED_TRACE(page++);
            const BandItems band = bandItems(canvas);
            if (!c.singleCycle) {
                // Four strokes a slot, two of them upright at a fifth of the slot from its ends.
                ASSERT_EQ(band.strokes.size(), 4u * std::size_t(layout.slotCount));
                for (int i = 0; i < layout.slotCount; ++i)
                    for (const double at : {0.2, 0.8})
                        EXPECT_TRUE(std::any_of(band.strokes.begin(), band.strokes.end(),
                                                [&](const DrawCall& l) {
                                                    return l.a == l.c &&
                                                           std::abs(l.a - (i + at) * w) < 1e-9;
                                                }))
                            << i << " " << at;
                continue;
            }
            EXPECT_EQ(band.zeros, 0);
            // A line across each level's slot, and where the load changes an upright one at the
            // slot line between; nothing past the levels.
            const std::vector<double>& edge = layout.slotEdges;
            ASSERT_EQ(edge.size(), levels.size() + 1);
            std::vector<double> held;
            std::vector<DrawCall> steps;
            for (const DrawCall& l : band.strokes) {
                if (l.b == l.d) {
                    const std::size_t k = held.size();
                    EXPECT_NEAR(l.a, edge[k], 1e-9) << k;
                    EXPECT_NEAR(l.c, edge[k + 1], 1e-9) << k;
                    held.push_back(l.b);
                } else
                    steps.push_back(l);
            }
            ASSERT_EQ(held.size(), levels.size());
            std::size_t step = 0;
            for (std::size_t k = 1; k < levels.size(); ++k) {
                if (levels[k].Load == levels[k - 1].Load) continue;
                ASSERT_LT(step, steps.size()) << k;
                const DrawCall& l = steps[step++];
                EXPECT_NEAR(l.a, edge[k], 1e-9) << k;
                EXPECT_NEAR(l.c, edge[k], 1e-9) << k;
                EXPECT_DOUBLE_EQ(l.b, held[k - 1]) << k;
                EXPECT_DOUBLE_EQ(l.d, held[k]) << k;
            }
            EXPECT_EQ(step, steps.size());
            // The height of a level's line falls evenly with its load.
            const double perKn = (held[1] - held[0]) / (levels[1].Load - levels[0].Load);
            EXPECT_LT(perKn, 0);
            for (std::size_t k = 0; k < levels.size(); ++k)
                EXPECT_NEAR(held[k], held[0] + perKn * (levels[k].Load - levels[0].Load), 1e-9)
                    << k;
        }
    }
}

// The ΔY0/ΔH-H chart's height labels name the values at their ticks, steps of 1, 2 or 5 times
// a power of ten with the largest gain drawn filling most of the height under where the points
// end (950 of the 1000 units), on the screen and on the report's full and reduced pages alike; a
// height the engineer fixed holds, labelled with the decimals its values take.
TEST(HorizontalRatioChart, HeightLabelsNameRoundStepsOnEveryPage) {
    struct Case {
        const char* fixture;
        float fixedHeight; // mm; 0: chosen from the readings
    };
    const Case cases[] = {
        {"horizontal-nine-levels.vwy", 0}, {"horizontal-single-cycle-pairs.vwy", 0},
        {"horizontal-maintained.vwy", 0},  {"horizontal-rows.vwy", 0},
        {"horizontal-unloaded.vwy", 0},    {"horizontal-rows.vwy", 0.77f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << " " << c.fixedHeight);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        if (c.fixedHeight > 0) {
            s->test.ManualAxes = true;
            s->test.RatioScaleSP = c.fixedHeight;
        }
        const HorizontalScales scales = horizontalScales(*s);
        const double step = double(scales.ratioFullScale) / 5 / double(scales.loadStep);
        if (c.fixedHeight > 0) {
            // A height fixed off the round steps takes the least one that holds it: 0.77 mm is
            // 0.00385 mm/kN of 40 kN, drawn at steps of 0.004 (0.8 mm).
            EXPECT_FLOAT_EQ(scales.ratioFullScale, 0.8f);
        } else {
            const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            const double m = step / power;
            EXPECT_TRUE(std::abs(m - 1) < 1e-6 || std::abs(m - 2) < 1e-6 || std::abs(m - 5) < 1e-6)
                << step;
        }
        int page = 0;
        for (const ChartCanvas& canvas : everyPage(*s, u"h0-dy0-dh")) {
            SCOPED_TRACE(page++);
            double top = -1e9;
            for (const DrawCall& call : canvas.calls())
                if (call.kind == Kind::Circle) top = std::max(top, call.b);
            EXPECT_LE(top, 1000 + 1e-6);
            if (c.fixedHeight == 0) {
                EXPECT_GT(top, 50 + 0.38 * 950);
            }
            for (int k = 0; k <= 5; ++k) {
                // Left of the axis, its top above its tick by the half of its height.
                const double tick = 200 * k + 50;
                const auto label = std::find_if(
                    canvas.calls().begin(), canvas.calls().end(), [&](const DrawCall& l) {
                        return l.kind == Kind::Text && l.a < 0 &&
                               std::abs(l.b - tick - 15 * canvas.textScale()) < 1e-6;
                    });
                ASSERT_NE(label, canvas.calls().end()) << k;
                bool ok = false;
                EXPECT_NEAR(label->text.toDouble(&ok), step * k, 1e-6 * step) << k;
                EXPECT_TRUE(ok);
            }
        }
    }
}

// Every label of the vertical axis the report's full page draws of a horizontal chart, its
// reduced page draws too: drawn larger for its place, the axis's foot crowded the first load
// label at the corner and was left out ("0.000" of the ΔY0/ΔH-H chart).
TEST(HorizontalReducedCharts, TheReducedPageKeepsEveryLabelOfTheUprightAxis) {
    const struct {
        const char* fixture;
        const char16_t* chart;
    } cases[] = {
        {"horizontal-nine-levels.vwy", u"h0-dy0-dh"},
        {"horizontal-single-cycle-pairs.vwy", u"h0-dy0-dh"},
        {"horizontal-maintained.vwy", u"h0-dy0-dh"},
        {"horizontal-rows.vwy", u"h0-dy0-dh"},
        {"horizontal-nine-levels.vwy", u"h0-t-y0"},
        {"horizontal-single-cycle-pairs.vwy", u"h0-t-y0"},
        {"horizontal-rows.vwy", u"h0-t-y0"},
        {"horizontal-single-cycle-pairs.vwy", u"h-dy0-dh"},
        {"horizontal-single-cycle-pairs.vwy", u"lgh-lgy"},
    };
    for (const auto& c : cases) {
        const QString chart = QString::fromUtf16(c.chart);
        SCOPED_TRACE(testing::Message() << c.fixture << " " << chart.toStdString());
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        ChartCanvas full, reduced;
        ASSERT_TRUE(drawReportChart(*s, chart, full));
        ASSERT_TRUE(drawReportChartFor(
            *s, chart, {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38}, reduced));
        // The numbers left of the axis.
        const auto upright = [](const ChartCanvas& canvas) {
            QStringList all;
            for (const DrawCall& call : canvas.calls()) {
                bool number = false;
                call.text.toDouble(&number);
                if (call.kind == Kind::Text && call.a < 0 && number) all << call.text;
            }
            all.sort();
            return all;
        };
        ASSERT_FALSE(upright(full).isEmpty());
        EXPECT_EQ(upright(reduced), upright(full));
    }
}

} // namespace horizontal_time_layout_tests
