// The report's self-balanced Q-s, s-lgQ and s-lgt charts: the plot raised to 80 in the report's
// window, its texts and sizes, the series and level labels in their places (the last s-lgt label
// brought back to 1040), nothing past the picture's edge and the open test left as it was.
#include "core/families/selfbalanced/SelfBalancedCharts.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/model/DataKinds.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vrt::reportselfbalancedchartstests {

// Four levels, the last one unloading: downward 1, 2, 3, 2.5 mm and upward 0.5, 1, 3, 2.8 mm;
// two readings a level, at 5 and 15 minutes. The axis steps are left to their defaults.
Session sampleTest() {
    Session s;
    s.CurrentFilePath = QStringLiteral("/data/Z1.zph");
    validateSettings(s.options.SettingsTable);
    StoredTest& t = s.test;
    t.DataKind = DataKindCode::SelfBalanced;
    t.RecordLayout = 1;
    t.StandardCode = 60;
    t.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    t.LsRowCount = 12;
    DerivedResults& d = s.derived;
    const double loads[] = {200, 400, 600, 400};
    const double down[] = {1, 2, 3, 2.5}, up[] = {0.5, 1, 3, 2.8};
    for (int k = 0; k < 4; ++k) {
        d.LevelSummary.push_back({loads[k], 0, down[k], 0, 0, 0});
        d.UpwardLevelSummary.push_back({loads[k], 0, up[k], 0, 0, 0});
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

ChartCanvas reportChart(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas)) << name;
    // Never an empty drawing: the tests read its window first.
    if (canvas.calls().empty()) canvas.setWindow(0, 0, 0, 0);
    return canvas;
}

std::vector<QPointF> markers(const ChartCanvas& canvas) {
    std::vector<QPointF> points;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Circle) points.emplace_back(call.a, call.b);
    return points;
}

// The text drawn at (x, y) and the font size it was drawn in, or nothing.
struct PlacedText {
    QString text;
    double size;
};
std::optional<PlacedText> textAt(const ChartCanvas& canvas, double x, double y) {
    double size = 0;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == DrawCall::Kind::Font) size = call.a;
        if (call.kind == DrawCall::Kind::Text && std::abs(call.a - x) < 0.01 &&
            std::abs(call.b - y) < 0.01)
            return PlacedText{call.text, size};
    }
    return std::nullopt;
}

QString textOf(const ChartCanvas& canvas, double x, double y) {
    const std::optional<PlacedText> placed = textAt(canvas, x, y);
    return placed ? placed->text : QStringLiteral("(none)");
}

bool near(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

// The pen width the first marker is drawn with.
double seriesPenWidth(const ChartCanvas& canvas) {
    double width = -1;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == DrawCall::Kind::PenWidth) width = call.a;
        if (call.kind == DrawCall::Kind::Circle) return width;
    }
    return width;
}

// Every line and marker drawn lies in the window the chart set (a move draws nothing).
void expectInsideWindow(const ChartCanvas& canvas, const char* name) {
    const DrawCall& window = canvas.calls().front();
    ASSERT_EQ(window.kind, DrawCall::Kind::Window) << name;
    const QRectF picture = QRectF(window.a, window.b, window.c, window.d)
                               .normalized()
                               .adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const DrawCall& call : canvas.calls()) {
        const bool placed = call.kind == DrawCall::Kind::Line ||
                            call.kind == DrawCall::Kind::Circle ||
                            call.kind == DrawCall::Kind::LineTo;
        if (placed) {
            EXPECT_TRUE(picture.contains(call.a, call.b))
                << name << " at " << call.a << ", " << call.b;
        }
        if (call.kind == DrawCall::Kind::Line) {
            EXPECT_TRUE(picture.contains(call.c, call.d)) << name << " line to " << call.c;
        }
    }
}

TEST(ReportSelfBalancedCharts, QsInTheReportsPlacesAndSizes) {
    Session s = sampleTest();
    ChartCanvas canvas = reportChart(s, "zph-qs");
    const DrawCall& window = canvas.calls().front();
    EXPECT_EQ(window, (DrawCall{DrawCall::Kind::Window, -150, 1200, 1300, -1300}));
    const struct {
        double x, y;
        const char* text;
        double size;
    } texts[] = {
        {500, 1140, "Q-s 曲线", 40}, {1060, 625, "Q(kN)", 32}, {80, 1120, "δ(mm)", 32},
        {80, 70, "s(mm)", 32},       {200, 575, "200", 32},    {1000, 575, "1000", 32},
        {-60, 95, "5.00", 30},       {-60, 595, "0.00", 30},   {-60, 1095, "5.00", 30},
    };
    for (const auto& t : texts) {
        const std::optional<PlacedText> placed = textAt(canvas, t.x, t.y);
        ASSERT_TRUE(placed) << t.text;
        EXPECT_EQ(placed->text, QString::fromUtf8(t.text));
        EXPECT_EQ(placed->size, t.size) << t.text;
    }
    // Defaults of 200 kN and 1 mm: 600 kN and 3 mm at (600, 280) below, (600, 880) above; every
    // level, the unloading one too.
    const std::vector<QPointF> points = markers(canvas);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_TRUE(near(points[2], {600, 280}));
    EXPECT_TRUE(near(points[3], {400, 330}));
    EXPECT_TRUE(near(points[6], {600, 880}));
    // The series are thin where the unloading is to be drawn dashed.
    s.options.SettingsTable.setText(85, Field::A, u"1");
    EXPECT_EQ(seriesPenWidth(reportChart(s, "zph-qs")), 1);
    s.options.SettingsTable.setText(85, Field::A, u"0");
    EXPECT_EQ(seriesPenWidth(reportChart(s, "zph-qs")), 2);
}

TEST(ReportSelfBalancedCharts, SlgqDrawsBothSeriesWhateverTheGauges) {
    Session s = sampleTest();
    s.test.ChannelEnabled = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const ChartCanvas canvas = reportChart(s, "zph-slgq");
    EXPECT_EQ(textOf(canvas, 500, 1140), QStringLiteral("s-lgQ 曲线"));
    EXPECT_EQ(textOf(canvas, 1060, 625), QStringLiteral("lgQ(kN)"));
    // Four decades for a step of 200; the decade labels in 32 under the middle axis.
    ASSERT_TRUE(textAt(canvas, 250, 575));
    EXPECT_EQ(textAt(canvas, 250, 575)->text, QStringLiteral("10"));
    EXPECT_EQ(textAt(canvas, 250, 575)->size, 32);
    // Up to the first level of the maximum load: three levels a series.
    const std::vector<QPointF> points = markers(canvas);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_TRUE(near(points[2], {250 * std::log10(600.0), 280}));
    EXPECT_TRUE(near(points[5], {250 * std::log10(600.0), 880}));
}

TEST(ReportSelfBalancedCharts, SlgtPositionsAndTheLastLabelsClamp) {
    Session s = sampleTest();
    s.derived.LoadHasDecimals = true;
    ChartCanvas canvas = reportChart(s, "zph-slgt");
    EXPECT_EQ(canvas.calls().front(), (DrawCall{DrawCall::Kind::Window, -150, 1300, 1200, -1300}));
    EXPECT_EQ(textOf(canvas, 500, 1140), QStringLiteral("s-lgt 曲线"));
    EXPECT_EQ(textOf(canvas, 1060, 625), QStringLiteral("lgt(min)"));
    EXPECT_EQ(textAt(canvas, 1000, 575)->size, 32);
    const double w = 1000.0 / 3, x15 = w * std::log10(15.0);
    const std::vector<QPointF> points = markers(canvas);
    ASSERT_EQ(points.size(), 12u);
    EXPECT_TRUE(near(points[1], {x15, 480}));
    EXPECT_TRUE(near(points[7], {x15, 630}));
    // Labels 120 across and 10 down from a level's last reading, in 30.
    const std::optional<PlacedText> label = textAt(canvas, x15 + 120, 470);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, QStringLiteral("  (1) 200.00(kN)"));
    EXPECT_EQ(label->size, 30);
    // The lower series' first label, 10 down, would sit on its time axis's ticks: a line up.
    EXPECT_EQ(textOf(canvas, x15 + 120, 620 + 33), QStringLiteral("  (1) 200.00(kN)"));

    // Three decades: the last label of each series past 1000 comes back to 1040; one written
    // during the walk stays; 400 minutes (987.35) stays too.
    const struct {
        float lastMinutes;
        int maxMinutes;
        double labelX;
    } cases[] = {
        {600, 15, 1040},
        {400, 15, w * std::log10(400.0) + 120},
        {600, 1000, 250 * std::log10(600.0) + 120},
    };
    for (const auto& c : cases) {
        Session t = sampleTest();
        t.derived.ReadingPoints[5].ElapsedMinutes = c.lastMinutes;
        t.derived.UpwardReadingPoints[5].ElapsedMinutes = c.lastMinutes;
        t.derived.ReadingPoints[3].ElapsedMinutes = 400;
        t.derived.MaxElapsedMinutes = c.maxMinutes;
        canvas = reportChart(t, "zph-slgt");
        const double d = c.maxMinutes < 1000 ? w : 250;
        EXPECT_EQ(textOf(canvas, c.labelX, 580 - 300 - 10).left(5), QStringLiteral("  (3)"))
            << c.lastMinutes;
        EXPECT_EQ(textOf(canvas, c.labelX, 580 + 300 - 10).left(5), QStringLiteral("  (3)"))
            << c.lastMinutes;
        EXPECT_EQ(textOf(canvas, d * std::log10(400.0) + 120, 580 - 200 - 10).left(5),
                  QStringLiteral("  (2)"))
            << c.lastMinutes;
    }
}

TEST(ReportSelfBalancedCharts, NothingPastThePictureAndTheTestUnchanged) {
    Session s = sampleTest();
    // Far beyond the axes both ways, a reading time below a minute and steps left at 0.
    s.derived.LevelSummary[2].CumulativeSettlement = 40;
    s.derived.UpwardLevelSummary[2].CumulativeSettlement = -40;
    s.derived.LevelSummary[1].Load = 5000;
    s.derived.ReadingPoints[4].Displacement = 40;
    s.derived.ReadingPoints[0].ElapsedMinutes = 0.5f;
    s.derived.ReadingPoints[5].ElapsedMinutes = 90000;
    const std::size_t readings = s.derived.ReadingPoints.size();
    const std::size_t levels = s.derived.LevelSummary.size();
    for (const char* name : {"zph-qs", "zph-slgq", "zph-slgt"}) {
        const ChartCanvas canvas = reportChart(s, name);
        EXPECT_FALSE(markers(canvas).empty()) << name;
        expectInsideWindow(canvas, name);
    }
    EXPECT_EQ(s.test.AxisStepLoad, 0);
    EXPECT_EQ(s.test.AxisStepSettlement, 0);
    EXPECT_EQ(s.derived.ReadingPoints[0].ElapsedMinutes, 0.5f);
    EXPECT_EQ(s.derived.ReadingPoints.size(), readings);
    EXPECT_EQ(s.derived.LevelSummary.size(), levels);
}

// The converted curve on the report's Q-s frame: scaled by the conversion's steps, from the
// origin through every level with a marker of radius 7, black and 2 wide whatever 85 A says.
TEST(ReportSelfBalancedCharts, ConvertedCurveOnTheReportsQsFrame) {
    Session s = sampleTest();
    const char16_t* parameters[] = {u"20", u"3E+07", u".785", u"350", u".8", u"1"};
    for (int k = 0; k < 6; ++k) setHeaderText(s.test.RecordTable, 61 + k, Field::A, parameters[k]);
    s.options.SettingsTable.setText(85, Field::A, u"1");
    const SelfBalancedConversion conversion = convertSelfBalanced(s.test, s.derived);
    const ConvertedCurveSteps steps = convertedCurveSteps(conversion);
    ASSERT_EQ(conversion.levels.size(), 4u);
    // The largest equivalent load, 600 + (600 - 350) / 0.8 rounded to even, lies on the load
    // axis of round steps of 200 kN, at 912 of its 1000.
    ASSERT_EQ(conversion.levels[2].load, 912.0f);
    EXPECT_EQ(steps.load, 200);

    const ChartCanvas canvas = reportChart(s, "qs-converted");
    EXPECT_EQ(textOf(canvas, 200, 80 + 1042), QStringLiteral("200"));
    const std::vector<QPointF> points = markers(canvas);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[2].x(), 912, 1e-3);
    for (std::size_t k = 0; k < 4; ++k) {
        const ConvertedLevel& level = conversion.levels[k];
        EXPECT_NEAR(points[k].x(), double(*level.load) * 200 / double(steps.load), 1e-6);
        EXPECT_NEAR(points[k].y(),
                    80 + 1000 - double(*level.displacement) * 200 / double(steps.displacement),
                    1e-3);
    }
    bool fromOrigin = false;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == DrawCall::Kind::MoveTo) fromOrigin = call.a == 0 && call.b == 1080;
        if (call.kind == DrawCall::Kind::PenWidth) {
            EXPECT_EQ(call.a, 2);
        }
    }
    EXPECT_TRUE(fromOrigin);
    // The curve stays in the plot box.
    const QRectF plot = QRectF(0, 80, 1000, 1000).adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::LineTo || call.kind == DrawCall::Kind::Circle) {
            EXPECT_TRUE(plot.contains(call.a, call.b)) << call.a << ", " << call.b;
        }

    // Without load-settlement rows the frame stands alone.
    s.test.LsRowCount = 0;
    EXPECT_TRUE(markers(reportChart(s, "qs-converted")).empty());

    // Without the parameters nothing is converted: the frame keeps the steps of 200 kN and 1 mm.
    s.test.LsRowCount = 12;
    for (int k = 0; k < 6; ++k) setHeaderText(s.test.RecordTable, 61 + k, Field::A, u"");
    const ChartCanvas unconverted = reportChart(s, "qs-converted");
    EXPECT_TRUE(markers(unconverted).empty());
    EXPECT_EQ(textOf(unconverted, 1000, 80 + 1042), QStringLiteral("1000"));
}

} // namespace vrt::reportselfbalancedchartstests
