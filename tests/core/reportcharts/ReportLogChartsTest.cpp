// The report s-lgQ and s-lgt charts: which chart a test is handed to, the decade axes with their
// ticks, the points on them, the level labels with their right-edge column, the unloading
// curves and the concise time axis with its tick labels.
#include "core/reportcharts/ReportChartTestSupport.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/reportcharts/ReportVerticalCharts.h"

using namespace vrt;
using namespace vrt::reportchartstests;

namespace {

constexpr double LogAxisY = 80 + 1000; // the horizontal axis of the report's plot box
constexpr double LogLabelY = LogAxisY + 42;

ChartCanvas drawnLog(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas));
    return canvas;
}

std::vector<double> sortedTicks(const ChartCanvas& canvas, double length) {
    std::vector<double> ticks = hangingTicks(canvas, LogAxisY, length);
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

TEST(ReportSlgqChart, HandsSelfBalancedConciseAndAnchorTestsOver) {
    const KindCase cases[] = {
        {2, 124, 3, true, "1", "zph-slgq"},         // self-balanced before everything
        {0, 124, 3, false, "1", "uplift-slgq"},     // the concise axis before the anchor codes
        {0, 124, 3, false, "0", "elastic-plastic"}, // three-gauge code, gauges not so
        {0, 124, 3, true, "0", "elastic-plastic-3"},
        {0, 300, 3, false, "0", "elastic-plastic"}, // an anchor test type of another code
        {0, 5, 1, false, "0", ""},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(reportSlgqHandOver(*kindTest(c, 84)), QString::fromUtf8(c.chart)) << c.code;
}

TEST(ReportSlgqChart, SelfBalancedTestsDrawTheirOwnChartInEachPlace) {
    auto s = levelTest({{100, 1}, {200, 2}});
    s->test.DataKind = 2;
    const struct {
        const char* place;
        const char* title;
    } cases[] = {{"qs", "Q-s 曲线"}, {"slgq", "s-lgQ 曲线"}, {"slgt", "s-lgt 曲线"}};
    for (const auto& c : cases) {
        ChartCanvas canvas;
        canvas.line(0, 0, 100, 100); // what the surface held before
        ASSERT_TRUE(drawReportChart(*s, QString::fromUtf8(c.place), canvas));
        // The self-balanced title above the raised plot, never the surface drawn before.
        const auto title =
            std::find_if(canvas.calls().begin(), canvas.calls().end(),
                         [](const DrawCall& call) { return call.kind == DrawCall::Kind::Text; });
        ASSERT_NE(title, canvas.calls().end()) << c.place;
        EXPECT_EQ(title->text, QString::fromUtf8(c.title));
        EXPECT_EQ(title->b, 1140) << c.place;
        EXPECT_NE(canvas.calls().front().kind, DrawCall::Kind::Line) << c.place;
    }
}

TEST(ReportSlgqChart, DecadesFollowTheLoadStep) {
    struct Case {
        float step;
        int decades;
    } cases[] = {{2000, 5}, {1999, 4}, {200, 4}, {199.5f, 3}, {0, 4}};
    for (const Case& c : cases) {
        auto s = levelTest({{100, 1}});
        s->test.AxisStepLoad = c.step;
        const ChartCanvas canvas = drawnLog(*s, "slgq");
        const std::vector<double> decadeTicks = sortedTicks(canvas, 15);
        ASSERT_EQ(int(decadeTicks.size()), c.decades) << c.step;
        EXPECT_NEAR(decadeTicks.front(), 1000.0 / c.decades, 1e-9);
        EXPECT_EQ(sortedTicks(canvas, 10).size(), std::size_t(8 * c.decades));
        QString last = QStringLiteral("1") + QString(c.decades, u'0');
        EXPECT_TRUE(textsAtHeight(canvas, LogLabelY).contains(last)) << c.step;
        EXPECT_EQ(s->test.AxisStepLoad, c.step);
    }
}

TEST(ReportSlgqChart, PointsLieOnTheDecadesAndTheCurveEndsAtTheMaximumLoad) {
    auto s = levelTest({{0, 0}, {100, 1}, {500, 3}, {200, 2.5}});
    s->test.AxisStepSettlement = 2;
    const ChartCanvas canvas = drawnLog(*s, "slgq");
    const auto circles = callsOf(canvas, Kind::Circle);
    ASSERT_EQ(circles.size(), 2u); // no point for load 0, none after the maximum
    EXPECT_NEAR(circles[1].a, 674.74, 0.005);
    EXPECT_DOUBLE_EQ(circles[1].b, LogAxisY - 300);
    // A first level without a logarithm leaves the curve starting at the origin.
    const auto& calls = canvas.calls();
    const auto first = std::find(calls.begin(), calls.end(), circles[0]);
    EXPECT_EQ(std::prev(first, 2)->kind, Kind::MoveTo);
    EXPECT_DOUBLE_EQ(std::prev(first, 2)->b, LogAxisY);

    s->CurrentFilePath.clear();
    EXPECT_TRUE(callsOf(drawnLog(*s, "slgq"), Kind::Circle).empty());
}

TEST(ReportSlgtChart, HandsEachFamilyToItsOwnTimeChart) {
    const KindCase cases[] = {
        {2, 5, 1, false, "0", "zph-slgt"},     {0, 111, 6, false, "1", "slgt-graded"},
        {0, 42, 5, false, "0", "slgt-graded"}, // graded before uplift
        {0, 22, 1, false, "0", "delta-lgt"},   {0, 7, 5, false, "1", "delta-lgt-ticks"},
        {0, 130, 3, false, "0", "creep-rbst"}, // a creep code, though in 124 to 135
        {0, 289, 6, false, "0", "creep-rb"},   {0, 124, 3, false, "1", "creep-slgt"},
        {0, 5, 1, false, "1", "slgt-concise"}, {0, 5, 1, false, "0", ""},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(reportSlgtHandOver(*kindTest(c, 72)), QString::fromUtf8(c.chart)) << c.code;
}

TEST(ReportSlgtChart, MinorTicksAndDecadesOfTheTimeAxis) {
    auto s = readingTest({{0, 100, 5, 0.5f}, {0, 100, 999, 1}});
    ChartCanvas canvas = drawnLog(*s, "slgt");
    const std::vector<double> minor = sortedTicks(canvas, 10);
    ASSERT_EQ(minor.size(), 24u);
    const double firstDecade[] = {100.34, 159.04, 200.69, 232.99, 259.38, 281.70, 301.03, 318.08};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(minor[std::size_t(i)], firstDecade[i], 0.005);
    EXPECT_EQ(textsAtHeight(canvas, LogLabelY), (QStringList{"1", "10", "100", "1000"}));

    s = readingTest({{0, 100, 5, 0.5f}, {0, 100, 1000, 1}});
    canvas = drawnLog(*s, "slgt");
    EXPECT_EQ(sortedTicks(canvas, 10).size(), 32u);
    EXPECT_EQ(textsAtHeight(canvas, LogLabelY), (QStringList{"1", "10", "100", "1000", "10000"}));
    // The readings lie on 250 units a decade then, drawn 1 wide when record 85 A asks for it
    // while the frame keeps its width of 2.
    EXPECT_NEAR(callsOf(canvas, Kind::Circle).back().a, 750, 1e-9);
    s->options.SettingsTable.setText(85, Field::A, u"1");
    const auto widths = callsOf(drawnLog(*s, "slgt"), Kind::PenWidth);
    EXPECT_EQ(widths.front().a, 2);
    EXPECT_EQ(widths.back().a, 1);
}

TEST(ReportSlgtChart, LevelLabelsAndTheRightEdgeColumn) {
    auto s = readingTest({{0, 1000, 5, 1},
                          {0, 1000, 30, 2},
                          {1, 1100, 5, 3},
                          {1, 1100, 400, 4},
                          {2, 1200, 5, 5},
                          {2, 1200, 500, 4.5f}});
    ChartCanvas canvas = drawnLog(*s, "slgt");
    const DrawCall first = textCall(canvas, QStringLiteral("  (1) 1000(kN)"));
    EXPECT_NEAR(first.a, 1000.0 / 3 * std::log10(30) + 120, 1e-9);
    EXPECT_DOUBLE_EQ(first.b, LogAxisY - 400 - 10);
    // 400 minutes: the label starts at 987.4, inside the box; 500 minutes would start past it.
    EXPECT_NEAR(textCall(canvas, QStringLiteral("  (2) 1100(kN)")).a, 987.4, 0.05);
    EXPECT_DOUBLE_EQ(textCall(canvas, QStringLiteral("  (3) 1200(kN)")).a, 1020);

    s->options.SettingsTable.setText(80, Field::A, u" 1 ");
    EXPECT_TRUE(allTexts(drawnLog(*s, "slgt")).contains("  (3) 1200(kN), 4.50(mm)"));

    s = readingTest({{0, 160, 5, 1}, {1, 320, 5, 2}, {2, 640, 5, 3}, {2, 640, 15, 4}});
    s->test.LoadInKn = false;
    s->derived.LoadHasDecimals = true;
    EXPECT_TRUE(allTexts(drawnLog(*s, "slgt")).contains("  (2) 320.00(kPa)"));
}

TEST(ReportSlgtChart, UnloadingCurvesContinueTheNumbersAndNothingStrayIsDrawn) {
    std::initializer_list<Reading> readings = {
        {0, 100, 5, 1},     {0, 100, 60, 1.5f}, {1, 200, 5, 2},   {1, 200, 60, 2.5f},
        {2, 100, 15, 2.2f}, {2, 100, 60, 2.1f}, {3, 0, 15, 1.2f}, {3, 0, 60, 1}};
    auto s = readingTest(readings);
    s->options.SettingsTable.setText(60, Field::C, u"1");
    IndexLoadUnloadPoints(*s);
    ChartCanvas canvas = drawnLog(*s, "slgt");
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 4u); // the unloading readings only
    const QStringList labels = allTexts(canvas).filter(QStringLiteral("(kN)"));
    EXPECT_EQ(labels, (QStringList{"  (3) 100(kN)", "  (4) 0(kN)"}));

    // Asked for unloading curves, a test without unloading levels draws none, and no label.
    s = readingTest({{0, 100, 5, 1}, {0, 100, 60, 1.5f}, {1, 200, 5, 2}});
    s->options.SettingsTable.setText(60, Field::C, u"1");
    IndexLoadUnloadPoints(*s);
    canvas = drawnLog(*s, "slgt");
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_TRUE(allTexts(canvas).filter(QStringLiteral("(kN)")).isEmpty());

    // No reading at all: no marker in the corner either.
    s = readingTest({});
    EXPECT_TRUE(callsOf(drawnLog(*s, "slgt"), Kind::Circle).empty());
}

TEST(ReportSlgtConciseChart, TickLabelsOfTheLongestLevel) {
    struct Case {
        std::vector<float> minutes;
        QStringList labels;
    } cases[] = {
        {{5, 15, 30, 60, 120, 180, 240, 300, 360, 420},
         {"840", "5", "15", "30", "60", "180", "300"}},
        {{5, 15, 30, 45, 60, 90, 120, 150, 180, 210, 240, 270},
         {"540", "5", "15", "30", "45", "90", "150", "270"}},
        {{5, 10, 15, 30, 45, 60, 90, 120}, {"240", "5", "10", "15", "30", "45", "60", "90"}},
    };
    for (const Case& c : cases) {
        auto s = readingTest({});
        for (float t : c.minutes) s->derived.ReadingPoints.push_back({100, 1, t, 0, 1});
        s->derived.MaxLoad = 100;
        s->derived.MaxElapsedMinutes = int(c.minutes.back());
        IndexLoadUnloadPoints(*s);
        const ChartCanvas canvas = drawnLog(*s, "slgt-concise");
        EXPECT_EQ(textsAtHeight(canvas, LogLabelY), c.labels) << c.minutes.size();
        EXPECT_EQ(hangingTicks(canvas, LogAxisY, 10).size(), c.minutes.size() + 2);
    }
}

TEST(ReportSlgtConciseChart, ReadingsLieOnTheSpanAndADegenerateAxisDrawsNoTicks) {
    auto s = readingTest({{0, 100, 5, 1}, {0, 100, 120, 2}});
    s->test.LoadReadIntervals[0] = 5;
    const ChartCanvas canvas = drawnLog(*s, "slgt-concise");
    EXPECT_EQ(canvas.calls().front().kind, Kind::Window);
    EXPECT_DOUBLE_EQ(canvas.calls().front().b, 1200);
    const auto circles = callsOf(canvas, Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_DOUBLE_EQ(circles[0].a, 0); // at the first reading time: on the settlement axis
    EXPECT_NEAR(circles[1].a, 1000 * std::log10(115) / std::log10(235), 1e-9);

    // An axis of a minute or less: the end tick and its text, no time tick, point or label.
    s->test.LoadReadIntervals[0] = 239;
    const ChartCanvas none = drawnLog(*s, "slgt-concise");
    EXPECT_EQ(hangingTicks(none, LogAxisY, 10).size(), 1u);
    EXPECT_EQ(textsAtHeight(none, LogLabelY), (QStringList{"240"}));
    EXPECT_TRUE(callsOf(none, Kind::Circle).empty());
}

} // namespace
