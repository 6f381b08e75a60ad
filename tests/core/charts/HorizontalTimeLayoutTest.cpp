// Where the H0-t-Y0 chart draws a horizontal test on the screen and in the report: a slot for
// each level in the test's order, a single-cycle test's readings at their clock times, levels
// read more than five times inside their own slots; and the ΔY0/ΔH-H chart's height.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/charts/NamedCurves.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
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
// each held an hour. Every reading is one point at its time, none an unloading point the test
// does not have; the slots are an hour each, so an hour label stands on every slot line; the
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
            EXPECT_NEAR(points[r].x(), 100 * level + 25 * reading, 1e-6);
            const float y0 = s->test.AvgRecordTableSP[r].Gauges[1];
            EXPECT_NEAR(points[r].y(), 1000 - 100 * y0 / horizontalScales(*s).y0Step, 1e-3);
        }
        for (int h = 1; h <= 10; ++h) {
            const bool labelled =
                std::any_of(canvas.calls().begin(), canvas.calls().end(), [&](const DrawCall& c) {
                    return c.kind == Kind::Text && c.text == QString::number(h) &&
                           std::abs(c.a - 100 * h) < 0.01;
                });
            EXPECT_TRUE(labelled) << h;
        }
        // Each slot labelled with its level's load; the slots past the levels, which left the
        // load step's multiples, with none.
        const std::vector<std::pair<double, QString>> loads = bandLoads(canvas);
        QStringList texts;
        for (const auto& [x, text] : loads) texts << text;
        EXPECT_EQ(texts, (QStringList{"3.0", "6.0", "9.0", "12.0", "15.0", "18.0", "9.0", "0.0"}));
        for (std::size_t k = 0; k < loads.size(); ++k) {
            EXPECT_GT(loads[k].first, 100.0 * k);
            EXPECT_LT(loads[k].first, 100.0 * (k + 1));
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

// The ΔY0/ΔH-H chart puts its largest gain where its points end (950 of the 1000 units), on the
// screen and in the report, so that a test of many levels spreads its points over the height.
TEST(HorizontalRatioChart, TheLargestGainStandsAtTheTopOfThePoints) {
    for (const char* fixture : {"horizontal-nine-levels.vwy", "horizontal-single-cycle-pairs.vwy",
                                "horizontal-maintained.vwy", "horizontal-rows.vwy"}) {
        SCOPED_TRACE(fixture);
        std::unique_ptr<Session> s = openFixture(fixture);
        ASSERT_TRUE(s);
        for (const ChartCanvas& canvas : bothPlaces(*s, u"h0-dy0-dh")) {
            double top = -1e9;
            for (const DrawCall& call : canvas.calls())
                if (call.kind == Kind::Circle) top = std::max(top, call.b);
            EXPECT_NEAR(top, 1000, 0.05);
        }
    }
}

} // namespace horizontal_time_layout_tests
