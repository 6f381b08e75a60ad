// The report charts of horizontal tests: the single-cycle H-△Y0/△H points and labels, the two
// layouts of the lgH-lgY0 chart, the hour labels of the H-t-Y0 chart, pictures that hold every
// call, scales that cannot be drawn, and drawing that leaves the test as it was.
#include "core/charts/NamedCurves.h"
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace vrt;
using namespace Qt::StringLiterals;

namespace horizontal_report_chart_tests {

namespace {

using Kind = DrawCall::Kind;

struct Level {
    double load, gain, cumulative;
};

// An open single-cycle test of the given levels (load, displacement gain of the level,
// cumulative displacement); the maximum load is the largest level load.
std::unique_ptr<Session> singleCycleTest(std::initializer_list<Level> levels, float step = 1) {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->CurrentFilePath = QStringLiteral("/data/H1.vrt");
    s->test.AxisStepLoad = 200;
    s->test.AxisStepSettlement = step;
    for (const Level& l : levels) {
        LevelSummaryRow row;
        row.Load = l.load;
        row.LevelSettlement = l.gain;
        row.CumulativeSettlement = l.cumulative;
        s->derived.LevelSummary.push_back(row);
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, float(l.load));
    }
    return s;
}

std::unique_ptr<Session> openHorizontal() {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"),
                                      previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    return std::move(read.session);
}

ChartCanvas reportChart(const Session& s, const QString& name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, name, canvas)) << name.toStdString();
    return canvas;
}

bool near(double a, double b) {
    return std::abs(a - b) < 0.05;
}

bool hasText(const ChartCanvas& canvas, const QString& text, double x, double y) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Text && call.text == text && near(call.a, x) && near(call.b, y))
            return true;
    return false;
}

// The texts drawn at x below the titles, in the order drawn.
QStringList textsAt(const ChartCanvas& canvas, double x) {
    QStringList texts;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Text && near(call.a, x) && call.b < 1100) texts << call.text;
    return texts;
}

std::vector<QPointF> circles(const ChartCanvas& canvas) {
    std::vector<QPointF> out;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Circle) out.emplace_back(call.a, call.b);
    return out;
}

// Lines from (x1, any y) to (x2, the same y): ticks on the vertical axis.
int ticksAcross(const ChartCanvas& canvas, double x1, double x2) {
    int n = 0;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Line && near(call.a, x1) && near(call.c, x2) && near(call.b, call.d))
            ++n;
    return n;
}

} // namespace

TEST(HorizontalReportCharts, SingleCycleRatioPointsAndLabels) {
    // Ratios 0.01, 0.02 and 0.05 mm/kN; the unloading level after 150 kN takes part in nothing.
    auto s = singleCycleTest({{50, 0.5, 0.5}, {100, 1.0, 1.5}, {150, 2.5, 4.0}, {0, -1, 3.0}});
    const ChartCanvas canvas = reportChart(*s, u"h-dy0-dh"_qs);
    // The largest ratio, five round steps of 0.01, stands at the top tick; the points spread over
    // the axis.
    const std::vector<QPointF> points = circles(canvas);
    ASSERT_EQ(points.size(), 3u);
    const QPointF expected[] = {{1000.0 / 3, 250}, {2000.0 / 3, 450}, {1000, 1050}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i].x(), expected[i].x(), 0.05) << i;
        EXPECT_NEAR(points[i].y(), expected[i].y(), 0.05) << i;
    }
    // With the decimals the step of 0.01 needs.
    EXPECT_EQ(textsAt(canvas, -60), (QStringList{"0.00", "0.01", "0.02", "0.03", "0.04", "0.05"}));
    EXPECT_TRUE(hasText(canvas, u"50"_qs, 1000.0 / 3, 32));
    EXPECT_TRUE(hasText(canvas, u"150"_qs, 1000, 32));
    EXPECT_TRUE(hasText(canvas, u"0"_qs, 0, 32));

    struct Case {
        const char* what;
        std::initializer_list<Level> levels;
        QString top; // the label at the top tick; empty: no ratio labels
        QString firstLoad;
    };
    const Case cases[] = {
        {"whole loads off the tens keep whole labels",
         {{25, 2.5, 2.5}, {50, 5, 7.5}},
         "0.25",
         "25"},
        {"a load with a fraction gives one decimal",
         {{25.5, 5.1, 5.1}, {51, 5.1, 10.2}},
         "0.25",
         "25.5"},
        {"three decimals for a step of a thousandth", {{100, 0.4, 0.4}}, "0.005", "100"},
        {"four for a step of 0.0005", {{100, 0.12, 0.12}}, "0.0025", "100"},
        // 0.0154 mm/kN: five steps of 0.005, each label the value at its tick.
        {"an odd largest ratio takes round steps", {{100, 1.54, 1.54}}, "0.025", "100"},
        {"no labels from a thousandth down", {{100, 0.05, 0.05}}, "", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = singleCycleTest(c.levels);
        const ChartCanvas chart = reportChart(*t, u"h-dy0-dh"_qs);
        const QStringList labels = textsAt(chart, -60);
        EXPECT_EQ(labels.isEmpty() ? QString() : labels.last(), c.top);
        const double x = 1000 * c.levels.begin()->load / t->derived.MaxLoad;
        EXPECT_TRUE(hasText(chart, c.firstLoad, x, 32));
    }

    // Twenty levels of 200 kN: a label that would run into its neighbour is left out, the
    // maximum's never; every level keeps its tick.
    auto crowded = singleCycleTest({});
    for (int i = 1; i <= 20; ++i) {
        LevelSummaryRow row;
        row.Load = 200 * i;
        row.LevelSettlement = 0.5 + 0.1 * i;
        crowded->derived.LevelSummary.push_back(row);
    }
    crowded->derived.MaxLoad = 4000;
    const ChartCanvas tight = reportChart(*crowded, u"h-dy0-dh"_qs);
    std::vector<std::pair<double, double>> boxes;
    int ticks = 0;
    for (const DrawCall& call : tight.calls()) {
        if (call.kind == Kind::Text && near(call.b, 32) && call.a > 0) {
            const double half = textWidthInEms(call.text) * 32 / 2;
            if (!boxes.empty()) {
                EXPECT_GE(call.a - half, boxes.back().second) << call.text.toStdString();
            }
            boxes.emplace_back(call.a - half, call.a + half);
        }
        ticks += call.kind == Kind::Line && near(call.b, 50) && near(call.d, 62);
    }
    EXPECT_EQ(ticks, 20);
    EXPECT_TRUE(hasText(tight, u"4000"_qs, 1000, 32));
    EXPECT_GE(boxes.size(), 4u);

    // A single level: one dot at the top, no line to another point.
    auto one = singleCycleTest({{100, 1, 1}});
    const ChartCanvas single = reportChart(*one, u"h-dy0-dh"_qs);
    ASSERT_EQ(circles(single).size(), 1u);
    EXPECT_NEAR(circles(single)[0].y(), 1050, 1e-6);
    // No open test: the frame and labels, no curve.
    one->CurrentFilePath.clear();
    EXPECT_TRUE(circles(reportChart(*one, u"h-dy0-dh"_qs)).empty());
}

// A level without a displacement (or a load, or a change of load) has no ratio: no point, and the
// curve runs between the points drawn, never down to a ratio of 0.
TEST(HorizontalReportCharts, SingleCycleRatiosOfLevelsWithoutAValueAreNoPoints) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::initializer_list<Level> levels;
        std::size_t points;
    } cases[] = {
        {"a middle level without a displacement",
         {{50, 0.5, 0.5}, {100, none, none}, {150, 2.5, 3}},
         2},
        {"a first level without a displacement",
         {{50, none, none}, {100, 1.0, 1.5}, {150, 2.5, 4}},
         2},
        // Nor has the level after it, whose gain of load is unknown: over the load of the level
        // before that, its ratio stood at a part of its own.
        {"a level without a load",
         {{50, 0.5, 0.5}, {none, 1.0, 1.5}, {150, 2.5, 4}, {200, 1.0, 5}},
         2},
        {"a load held again", {{50, 0.5, 0.5}, {100, 1.0, 1.5}, {100, 0.2, 1.7}, {150, 1, 2.7}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = singleCycleTest(c.levels);
        const ChartCanvas canvas = reportChart(*s, u"h-dy0-dh"_qs);
        const std::vector<QPointF> points = circles(canvas);
        EXPECT_EQ(points.size(), c.points);
        for (const DrawCall& call : canvas.calls()) {
            if (call.kind != Kind::LineTo && call.kind != Kind::MoveTo) continue;
            const bool onAPoint = std::any_of(points.begin(), points.end(), [&](const QPointF& p) {
                return near(p.x(), call.a) && near(p.y(), call.b);
            });
            EXPECT_TRUE(onAPoint) << call.a << " " << call.b;
        }
    }
}

TEST(HorizontalReportCharts, LogChartLayoutsByTheLevelsBelowOneMillimetre) {
    struct Case {
        const char* what;
        float step;
        std::initializer_list<Level> levels;
        bool decades;
        // At x = -60, in the order drawn; the step of exactly 1 mm has its tick, its label not
        // written a second time over the axis's own "1.00".
        QStringList displacementLabels;
        double loadAxis;
    };
    const Case cases[] = {
        {"every level from 1 mm: steps up to five displacement steps",
         1,
         {{40, 1, 1.2}, {80, 1, 2.2}, {120, 1, 4.0}},
         false,
         {"1.00", "1.50", "2.00", "2.50", "3.00", "3.50", "4.00", "4.50", "5.00"},
         50},
        {"a first level of 0.9 mm lies 65.5 units down: steps, with its own label",
         1,
         {{40, 0.9, 0.9}, {80, 1, 1.9}},
         false,
         {"1.00", "1.50", "2.00", "2.50", "3.00", "3.50", "4.00", "4.50", "5.00", "0.90"},
         50},
        {"a first level of 0.5 mm lies too far down: two decades",
         1,
         {{40, 0.5, 0.5}, {80, 1, 1.5}},
         true,
         {"0.10", "1.00", "10.00"},
         550},
        {"a later level below 1 mm, five steps of 10 mm: three decades",
         2,
         {{40, 1.2, 1.2}, {80, 0.1, 0.95}, {120, 1, 2}},
         true,
         {"0.10", "1.00", "10.00", "100.00"},
         50 + 1000.0 / 3},
        {"no loads and no displacements: two decades, no curve",
         1,
         {{0, 0, 0}},
         true,
         {"0.10", "1.00", "10.00"},
         550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = singleCycleTest(c.levels, c.step);
        EXPECT_EQ(levelLogLayout(*s).decades, c.decades);
        const ChartCanvas canvas = reportChart(*s, u"lgh-lgy"_qs);
        EXPECT_EQ(textsAt(canvas, -60), c.displacementLabels);
        EXPECT_TRUE(hasText(canvas, u"lgH(kN)"_qs, 1080, c.decades ? c.loadAxis + 45 : 95));
        // The named layouts draw what the choice drew.
        EXPECT_EQ(
            reportChart(*s, c.decades ? u"lgh-lgy-decades"_qs : u"lgh-lgy-steps"_qs).displayList(),
            canvas.displayList());
        // Every level with a load and a displacement is a dot, on the loading branch only.
        std::size_t placed = 0;
        for (const Level& l : c.levels) placed += l.load > 0 && l.cumulative > 0;
        EXPECT_EQ(circles(canvas).size(), placed);
    }
}

TEST(HorizontalReportCharts, LogChartLoadLabels) {
    // Up to 100 kN the first five levels and the maximum; above it levels 0 and 3 and the maximum.
    struct Case {
        double step;
        int levels;
        QStringList labels;
    };
    const Case cases[] = {
        {10, 8, {"10", "20", "30", "40", "50", "80"}},
        {10, 10, {"10", "20", "30", "40", "50", "100"}},
        {40, 10, {"40", "160", "400"}},
    };
    for (const Case& c : cases) {
        auto s = singleCycleTest({});
        for (int i = 1; i <= c.levels; ++i) {
            LevelSummaryRow row;
            row.Load = c.step * i;
            row.CumulativeSettlement = 1 + i;
            s->derived.LevelSummary.push_back(row);
        }
        s->derived.MaxLoad = float(c.step * c.levels);
        const ChartCanvas canvas = reportChart(*s, u"lgh-lgy"_qs);
        QStringList labels;
        for (const DrawCall& call : canvas.calls())
            if (call.kind == Kind::Text && near(call.b, 32)) labels << call.text;
        // "1" of 1 kN first: the first level lies above 1 mm.
        EXPECT_EQ(labels, QStringList{"1"} + c.labels) << c.step * c.levels;
    }
}

TEST(HorizontalReportCharts, TimeChartHourLabelsInTheReport) {
    auto s = openHorizontal();
    ASSERT_TRUE(s);
    // Two level cells make an hour; an hour past the end of the axis is not labelled.
    const std::pair<int, QStringList> cases[] = {
        {7, {"1", "2", "3"}}, {5, {"1", "2"}}, {10, {"1", "2", "3", "4", "5"}}};
    for (const auto& [cells, hours] : cases) {
        s->derived.LoadStepsSP = cells;
        const ChartCanvas canvas = reportChart(*s, u"h0-t-y0"_qs);
        QStringList drawn;
        for (const DrawCall& call : canvas.calls())
            if (call.kind == Kind::Text && near(call.b, 1142) && call.a > 0) {
                drawn << call.text;
                EXPECT_NEAR(call.a, 2000.0 * call.text.toInt() / cells, 0.01);
            }
        EXPECT_EQ(drawn, hours) << cells;
        EXPECT_TRUE(hasText(canvas, u"0"_qs, -60, 1142));
        EXPECT_TRUE(hasText(canvas, u"H-t-Y0曲线"_qs, 580, 10));
        // The report's window: -150 to 1050 across, 0 to 1300 up.
        EXPECT_EQ(canvas.displayList().window(), QRectF(-150, 1300, 1200, -1300));
    }
    EXPECT_TRUE(hasText(reportChart(*s, u"h0-dy0-dh"_qs), u"H-△Y0/△H 曲线"_qs, 580, 1140));
}

TEST(HorizontalReportCharts, NothingIsDrawnOutsideThePicture) {
    // Y0 of 100 mm over fixed steps of 0.1 mm, a ΔY0 height of 0.05 mm, a level load below
    // 1 kN, displacements far beyond the scales and a ratio below zero.
    auto h = openHorizontal();
    ASSERT_TRUE(h);
    h->test.ManualAxes = true;
    h->test.AxisStepSettlement = 0.1f;
    h->test.RatioScaleSP = 0.05f;
    for (std::size_t r = 0; r < 13; ++r) h->test.AvgRecordTableSP[r].Gauges[1] = 100.0f * r;
    auto v = singleCycleTest({{0.5, 0.2, 0.2}, {50, 500, 500}, {100, -400, 100}}, 0.5);
    const std::pair<const Session*, const char*> charts[] = {
        {h.get(), "h0-t-y0"}, {h.get(), "h0-dy0-dh"},     {v.get(), "h-dy0-dh"},
        {v.get(), "lgh-lgy"}, {v.get(), "lgh-lgy-steps"}, {v.get(), "lgh-lgy-decades"},
    };
    for (const auto& [s, name] : charts) {
        const ChartCanvas canvas = reportChart(*s, QString::fromLatin1(name));
        const DisplayList& list = canvas.displayList();
        ASSERT_TRUE(list.window() && list.extent()) << name;
        EXPECT_TRUE(pictureReach(*list.window()).contains(*list.extent())) << name;
    }
    // The screen's drawings of the same test stay in their pictures too.
    for (const char* name : {"h0-t-y0", "h0-dy0-dh"}) {
        ChartCanvas canvas;
        ASSERT_TRUE(drawNamedCurve(*h, QString::fromLatin1(name), canvas));
        const DisplayList& list = canvas.displayList();
        EXPECT_TRUE(pictureReach(*list.window()).contains(*list.extent())) << name;
    }
}

TEST(HorizontalReportCharts, ScalesThatCannotBeDrawnGiveNoTicks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Single-cycle: no maximum load gives no load ticks or labels; a displacement step that
    // is negative or no number gives the steps layout no displacement ticks or points.
    auto empty = singleCycleTest({{0, 0, 0}});
    const ChartCanvas ratio = reportChart(*empty, u"h-dy0-dh"_qs);
    EXPECT_EQ(ticksAcross(ratio, 0, 15), 6); // the ratio axis keeps its fixed ticks
    EXPECT_TRUE(textsAt(ratio, -60).isEmpty());
    for (const DrawCall& call : ratio.calls())
        EXPECT_FALSE(call.kind == Kind::Line && near(call.b, 50) && near(call.d, 62));
    for (const float step : {-5.0f, nan, 0.2f}) {
        auto s = singleCycleTest({{40, 1.5, 1.5}, {80, 1, 2.5}}, step);
        const ChartCanvas canvas = reportChart(*s, u"lgh-lgy-steps"_qs);
        EXPECT_EQ(ticksAcross(canvas, 0, 15), 0) << step;
        EXPECT_TRUE(circles(canvas).empty()) << step;
        EXPECT_EQ(textsAt(canvas, -60), QStringList{"1.00"}) << step;
    }
    // Horizontal: steps fixed at no finite value, or more levels than units across.
    auto h = openHorizontal();
    ASSERT_TRUE(h);
    h->test.ManualAxes = true;
    h->test.AxisStepSettlement = inf;
    h->test.RatioScaleSP = inf;
    const ChartCanvas time = reportChart(*h, u"h0-t-y0"_qs);
    EXPECT_EQ(ticksAcross(time, 0, 20) + ticksAcross(time, 0, 13), 0);
    EXPECT_TRUE(textsAt(time, -60).isEmpty());
    const ChartCanvas gradient = reportChart(*h, u"h0-dy0-dh"_qs);
    EXPECT_EQ(ticksAcross(gradient, 0, 20) + ticksAcross(gradient, 0, 13), 0);
    EXPECT_TRUE(circles(gradient).empty());
    h->test.ManualAxes = false;
    h->derived.LoadStepsSP = 1 << 30;
    const ChartCanvas crowded = reportChart(*h, u"h0-t-y0"_qs);
    EXPECT_LT(crowded.calls().size(), 100u);
}

TEST(HorizontalReportCharts, DrawingLeavesTheTestAsItWas) {
    // Steps of 0 are read as 200 kN and 1 mm for the drawing only; the test keeps its zeros.
    auto s = singleCycleTest({{40, 1.5, 1.5}, {80, 1, 2.5}}, 0);
    s->test.AxisStepLoad = 0;
    for (const char* name : {"h-dy0-dh", "lgh-lgy", "lgh-lgy-steps", "lgh-lgy-decades"}) {
        const ChartCanvas canvas = reportChart(*s, QString::fromLatin1(name));
        EXPECT_FALSE(canvas.calls().empty()) << name;
    }
    // Five steps of the 1 mm the drawing read: 5.00 at the top.
    EXPECT_TRUE(hasText(reportChart(*s, u"lgh-lgy"_qs), u"5.00"_qs, -60, 1065));
    EXPECT_EQ(s->test.AxisStepLoad, 0.0f);
    EXPECT_EQ(s->test.AxisStepSettlement, 0.0f);
}

} // namespace horizontal_report_chart_tests
