// Each level's ΔY0 over its own ΔH on the horizontal ratio charts: level plans of first levels of
// one and two steps, uneven steps, a load held again, a level without a load and unloading, their
// points against ratios worked out by hand on the screen and in the report, with the marks and
// the pointer on the same points and the height labels on round steps.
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
#include <limits>

using namespace vrt;

namespace horizontal_level_ratio_tests {

namespace {

using Kind = DrawCall::Kind;

constexpr double None = std::numeric_limits<double>::quiet_NaN();

struct LevelPlan {
    const char* what;
    std::vector<double> loads;  // kN, a level each
    std::vector<double> y0;     // mm, Y0 at the end of each level's loading
    double loadStep;            // kN, as the test's first two levels give it
    std::vector<double> ratios; // mm/kN, worked out by hand; None: no point
    double labelStep;           // mm/kN, the ΔY0/ΔH-H chart's height label step
    // A multi-cycle test's rows make one level of two neighbours at one load; the level summary
    // of a test read as a vertical one keeps them two (a load held again).
    bool singleCycleOnly = false;
};

// The levels read five times each, both lower gauges at the plan's Y0, in the rows of a
// multi-cycle test of rows.
std::unique_ptr<Session> multiCycleTest(const LevelPlan& plan) {
    std::unique_ptr<Session> s = openFixture("horizontal-rows.vwy");
    if (!s) return s;
    StoredTest& test = s->test;
    int r = 0;
    for (std::size_t k = 0; k < plan.loads.size(); ++k) {
        for (int cycle = 1; cycle <= 5; ++cycle, ++r) {
            RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
            row.Time.setText(
                QStringLiteral("%1:%2").arg(8 + r / 10).arg(r % 10 * 6, 2, 10, QLatin1Char('0')));
            row.Load = float(plan.loads[k]);
            row.Cycle = std::int16_t(cycle);
            row.Gauges = {};
            row.Gauges[2] = row.Gauges[3] = float(plan.y0[k]);
            row.Gauges[6] = row.Gauges[7] = float(plan.y0[k] / 2);
        }
    }
    test.RowCountSP = r;
    for (std::size_t rest = std::size_t(r); rest < test.RecordTableSP.size(); ++rest)
        test.RecordTableSP[rest].Load = RecordRowSP::EmptyLoad;
    test.LoadStep = horizontalLoadStep(test);
    recomputeHorizontal(*s);
    return s;
}

// A single-cycle test read as a vertical one: the plan's levels in its level summary.
std::unique_ptr<Session> singleCycleTest(const LevelPlan& plan) {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->CurrentFilePath = QStringLiteral("/data/H1.vrt");
    s->test.AxisStepLoad = 200;
    s->test.AxisStepSettlement = 1;
    double before = 0;
    for (std::size_t k = 0; k < plan.loads.size(); ++k) {
        LevelSummaryRow row;
        row.Load = plan.loads[k];
        row.CumulativeSettlement = plan.y0[k];
        row.LevelSettlement = plan.y0[k] - before;
        before = plan.y0[k];
        s->derived.LevelSummary.push_back(row);
        if (std::isfinite(plan.loads[k]))
            s->derived.MaxLoad = std::max(s->derived.MaxLoad, float(plan.loads[k]));
    }
    return s;
}

std::vector<QPointF> circles(const ChartCanvas& canvas) {
    std::vector<QPointF> out;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Circle) out.emplace_back(call.a, call.b);
    return out;
}

// The decimal labels left of the value axis, bottom up.
std::vector<double> heightLabels(const ChartCanvas& canvas) {
    std::vector<std::pair<double, double>> at;
    for (const DrawCall& call : canvas.calls()) {
        bool number = false;
        const double value = call.text.toDouble(&number);
        if (call.kind == Kind::Text && call.a < 0 && number && call.text.contains(u'.'))
            at.emplace_back(call.b, value);
    }
    std::sort(at.begin(), at.end());
    std::vector<double> values;
    for (const auto& [y, value] : at) values.push_back(value);
    return values;
}

// The ratio a point stands at, read on the chart's own height labels (the top one at 1050).
double ratioRead(const QPointF& point, const std::vector<double>& labels) {
    return labels.empty() ? None : (point.y() - 50) / 1000 * labels.back();
}

// Rising from a first level of one step and of two (the 10-kN level before 5-kN steps stood at
// twice its ratio), over uneven steps and an inserted half step, a 0-kN start, a load held again,
// a level without a load and unloading levels, whose falls stand below the axis.
const LevelPlan Plans[] = {
    {"a first level of one step",
     {20, 40, 60, 80},
     {0.40, 0.90, 1.50, 2.30},
     20,
     {0.020, 0.025, 0.030, 0.040},
     0.01},
    {"a first level of two steps",
     {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60},
     {0.76, 1.14, 1.52, 1.92, 2.32, 2.74, 3.19, 3.69, 4.29, 5.04, 6.04},
     5,
     {0.076, 0.076, 0.076, 0.080, 0.080, 0.084, 0.090, 0.100, 0.120, 0.150, 0.200},
     0.05},
    {"a half step inserted, then a double step",
     {40, 80, 100, 120, 200, 240},
     {0.40, 0.80, 1.10, 1.40, 2.60, 3.40},
     40,
     {0.010, 0.010, 0.015, 0.015, 0.015, 0.020},
     0.005},
    {"a first level at 0 kN", {0, 40, 80}, {0, 0.40, 0.90}, 40, {None, 0.010, 0.0125}, 0.005},
    // A 0-kN level reading a residual load is no gain of load: 0.03 mm over 0.8 kN would stand
    // at 0.0375 mm/kN, three times the curve.
    {"a first level at a residual load",
     {0.8, 40, 80},
     {0.03, 0.40, 0.90},
     39.2,
     {None, 0.37 / 39.2, 0.0125},
     0.005},
    {"a load held again",
     {40, 80, 80, 120},
     {0.40, 0.90, 1.00, 1.60},
     40,
     {0.010, 0.0125, None, 0.015},
     0.005,
     true},
    {"a level without a load, and the level after it",
     {40, 80, None, 160, 200},
     {0.40, 0.90, 1.50, 2.30, 2.90},
     40,
     {0.010, 0.0125, None, None, 0.015},
     0.005},
    {"unloading by two steps at a time",
     {40, 80, 120, 160, 80, 0},
     {0.40, 0.90, 1.50, 2.30, 2.26, 2.18},
     40,
     {0.010, 0.0125, 0.015, 0.020, -0.0005, -0.001},
     0.005},
};

} // namespace

TEST(HorizontalLevelRatio, EachLevelsGainOverItsOwnGainOfLoad) {
    for (const LevelPlan& plan : Plans) {
        if (plan.singleCycleOnly) continue;
        SCOPED_TRACE(plan.what);
        std::unique_ptr<Session> s = multiCycleTest(plan);
        ASSERT_TRUE(s);
        ASSERT_FLOAT_EQ(s->test.LoadStep, float(plan.loadStep));
        const HorizontalScales scales = horizontalScales(*s);
        // Five round steps, the least that hold the largest ratio at 950 of the 1000 units.
        EXPECT_NEAR(double(scales.ratioFullScale) / 5 / double(scales.loadStep), plan.labelStep,
                    1e-9);
        const std::vector<HorizontalRatioPoint> points = horizontalRatioPoints(*s, scales);
        ASSERT_EQ(points.size(), plan.loads.size());
        std::vector<QPointF> drawn;
        for (std::size_t k = 0; k < points.size(); ++k) {
            SCOPED_TRACE(k);
            const bool hasRatio = std::isfinite(plan.ratios[k]);
            EXPECT_EQ(points[k].drawn, hasRatio);
            if (!hasRatio) continue;
            EXPECT_NEAR(points[k].x, plan.loads[k] * 1000 / (scales.levels * plan.loadStep), 1e-3);
            EXPECT_NEAR(points[k].y, 50 + plan.ratios[k] * 200 / plan.labelStep, 0.01);
            drawn.emplace_back(points[k].x, points[k].y);
        }
        // The screen and the report draw those points, read on their labels at the ratios.
        ChartCanvas screen, report;
        ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", screen));
        ASSERT_TRUE(drawReportChart(*s, QStringLiteral("h0-dy0-dh"), report));
        for (const ChartCanvas* canvas : {&screen, &report}) {
            SCOPED_TRACE(canvas == &screen ? "screen" : "report");
            const std::vector<QPointF> shown = circles(*canvas);
            const std::vector<double> labels = heightLabels(*canvas);
            ASSERT_EQ(labels.size(), 6u);
            for (std::size_t i = 0; i < labels.size(); ++i)
                EXPECT_NEAR(labels[i], double(i) * plan.labelStep, 1e-9) << i;
            ASSERT_EQ(shown.size(), drawn.size());
            std::size_t i = 0;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (!std::isfinite(plan.ratios[k])) continue;
                EXPECT_NEAR(shown[i].x(), drawn[i].x(), 1e-6) << k;
                EXPECT_NEAR(ratioRead(shown[i], labels), plan.ratios[k], 1e-6) << k;
                ++i;
            }
        }
        // The marks and the pointer take the same points: a level without one is refused and
        // found by no pointer, the others keep their places.
        for (std::size_t k = 1; k < points.size(); ++k) {
            SCOPED_TRACE(k);
            const bool hasRatio = std::isfinite(plan.ratios[k]);
            EXPECT_EQ(horizontalPointMarkable(*s, int(k)), hasRatio);
            if (hasRatio) {
                EXPECT_EQ(horizontalPointUnderPointer(*s, points[k].x + 5, points[k].y - 5),
                          int(k));
                continue;
            }
            HorizontalMarkForm form(*s);
            form.setBox(0, QString::number(k + 1));
            EXPECT_FALSE(form.accept(*s).changed());
        }
    }
}

// The single-cycle H-△Y0/△H chart takes the same ratios of the levels of its loading branch (up
// to the first at the largest load), read on its own labels.
TEST(HorizontalLevelRatio, TheSingleCycleChartTakesTheSameRatios) {
    for (const LevelPlan& plan : Plans) {
        SCOPED_TRACE(plan.what);
        std::unique_ptr<Session> s = singleCycleTest(plan);
        ChartCanvas canvas;
        ASSERT_TRUE(drawReportChart(*s, QStringLiteral("h-dy0-dh"), canvas));
        const double maxLoad = s->derived.MaxLoad;
        const auto loading = std::find(plan.loads.begin(), plan.loads.end(), maxLoad);
        const std::size_t levels = std::size_t(loading - plan.loads.begin()) + 1;
        const std::vector<double> labels = heightLabels(canvas);
        ASSERT_EQ(labels.size(), 6u);
        const std::vector<QPointF> shown = circles(canvas);
        std::size_t i = 0;
        for (std::size_t k = 0; k < levels; ++k) {
            if (!std::isfinite(plan.ratios[k])) continue;
            ASSERT_LT(i, shown.size()) << k;
            EXPECT_NEAR(shown[i].x(), 1000 * plan.loads[k] / maxLoad, 1e-6) << k;
            EXPECT_NEAR(ratioRead(shown[i], labels), plan.ratios[k], 1e-6) << k;
            ++i;
        }
        EXPECT_EQ(shown.size(), i);
    }
}

} // namespace horizontal_level_ratio_tests
