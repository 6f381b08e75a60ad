// The anchor load-displacement chart: titles by standard, load ticks where the points stand,
// the curve's pens by the curve options, the marks' labels, and the three-gauge curves.
#include "core/families/anchor/AnchorQsChart.h"
#include "QsChartFixtures.h"
#include "core/charts/QsChart.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// A multi-cycle anchor test of standard 124 with load steps of 100 kN and displacement steps of
// 1 mm: two cycles, the second unloading back to the first load.
std::unique_ptr<Session> anchorCycles() {
    auto s = levelsTest({{100, 0.5}, {200, 1.0}, {100, 0.6}, {300, 2.0}, {100, 1.2}});
    s->test.StandardCode = 124;
    s->test.TestTypeCode = 3;
    s->test.AxisStepLoad = 100;
    s->test.AxisStepSettlement = 1;
    s->test.LoadInKn = true;
    return s;
}

void setAnchorMark(Session& s, int k, const char* load, const char* displacement,
                   const char* text) {
    setHeaderText(s.test.RecordTable, 47 + 3 * k, Field::C, QString::fromUtf8(load));
    setHeaderText(s.test.RecordTable, 48 + 3 * k, Field::C, QString::fromUtf8(displacement));
    setHeaderText(s.test.RecordTable, 49 + 3 * k, Field::C, QString::fromUtf8(text));
}

// The curve's calls: from the line into the first point up to the marks' light red pen.
std::vector<DrawCall> anchorCurveCalls(const ChartCanvas& canvas) {
    const auto& calls = canvas.calls();
    auto it = std::find_if(calls.begin(), calls.end(),
                           [](const DrawCall& c) { return c.kind == Kind::Circle; });
    std::vector<DrawCall> out;
    if (it == calls.end()) return out;
    for (--it; it != calls.end(); ++it) {
        if (it->kind == Kind::PenColour && it->colour == Colour{255, 0, 0}) break;
        out.push_back(*it);
    }
    return out;
}

// True when the calls hold `run` one after another.
bool anchorHasRun(const ChartCanvas& canvas, const std::vector<DrawCall>& run) {
    const auto& calls = canvas.calls();
    return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
}

TEST(AnchorQsChart, TitlesAndCaptionsFollowTheStandard) {
    struct Case {
        int standard;
        const char *title, *displacement, *load;
    };
    const Case cases[] = {{185, "N-δ 曲线", "δ(mm)", "N(kN)"},
                          {184, "Q-s 曲线", "s(mm)", "Q(kN)"},
                          {124, "P-s 曲线", "S(mm)", "P(kN)"},
                          {291, "P-W 曲线", "W(mm)", "P(kPa)"}};
    for (const Case& c : cases) {
        auto s = anchorCycles();
        s->test.StandardCode = c.standard;
        s->test.LoadInKn = false; // the captions do not follow the unit
        ChartCanvas canvas;
        drawAnchorPsChart(*s, canvas);
        const Texts texts = textsOf(canvas);
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], QString::fromUtf8(c.title)) << c.standard;
        EXPECT_EQ(texts[1], QString::fromUtf8(c.displacement)) << c.standard;
        EXPECT_EQ(texts[2], QString::fromUtf8(c.load)) << c.standard;
    }
}

TEST(AnchorQsChart, LoadTicksStandWhereThePointsStand) {
    auto s = anchorCycles();
    s->derived.LevelSummary.push_back({500, 0, 3.0, 0, 0, 0});
    s->derived.LevelSummary.push_back({250, 0, 2.5, 0, 0, 0});
    s->derived.MaxLoad = 500;
    for (float step : {100.0f, 200.0f}) { // automatic (largest / 5) and set by hand
        s->test.AxisStepLoad = step;
        ChartCanvas canvas;
        drawAnchorPsChart(*s, canvas);
        std::vector<double> ticks;
        for (const DrawCall& c : callsOf(canvas, Kind::Line))
            if (c.a == 50 && c.c == 65) ticks.push_back(c.b);
        // Each repeated load once, ascending, at y = load * 200 / step like the curve's points.
        const std::vector<double> expected{100 * 200 / step, 200 * 200 / step, 250 * 200 / step,
                                           300 * 200 / step, 500 * 200 / step};
        EXPECT_EQ(ticks, expected) << step;
        const auto circles = callsOf(canvas, Kind::Circle);
        ASSERT_EQ(circles.size(), 7u);
        EXPECT_EQ(circles[5].b, 500 * 200 / step);
        ASSERT_FALSE(callsFrom(canvas, Kind::Text, -15, 500 * 200 / step + 15).empty());
        EXPECT_EQ(callsFrom(canvas, Kind::Text, -15, 500 * 200 / step + 15)[0].text,
                  QStringLiteral("500"));
    }
}

TEST(AnchorQsChart, CurveOptionsSetStartWidthAndDottedUnloading) {
    struct Case {
        const char *origin, *unloading;
        double width;
        bool dotted;
        double firstX;
    };
    // x(0.5) = 50 + 0.5 * 200 = 150.
    const Case cases[] = {{"1", "0", 2, false, 150},
                          {"0", "1", 1, true, 50},
                          {"0", "2", 1, false, 50},
                          {"x", "0", 2, false, 150}}; // no number: from the origin
    for (const Case& c : cases) {
        auto s = anchorCycles();
        s->options.SettingsTable.setText(81, Field::A, QString::fromUtf8(c.origin));
        s->options.SettingsTable.setText(85, Field::A, QString::fromUtf8(c.unloading));
        ChartCanvas canvas;
        drawAnchorPsChart(*s, canvas);
        const auto curve = anchorCurveCalls(canvas);
        ASSERT_GE(curve.size(), 2u);
        EXPECT_EQ(curve[0], lineCall(50, 0, c.firstX, 200)) << c.origin;
        EXPECT_EQ(curve[1], circle(c.firstX, 200)) << c.origin;
        // The pen style set after levels 0 to 3, for the lines into 200, 100 (unloading), 300
        // and 100 (unloading).
        std::vector<PenStyle> styles;
        for (const DrawCall& call : curve)
            if (call.kind == Kind::PenStyle) styles.push_back(call.style);
        const PenStyle down = c.dotted ? PenStyle::Dot : PenStyle::Solid;
        EXPECT_EQ(styles, (std::vector<PenStyle>{PenStyle::Solid, down, PenStyle::Solid, down}))
            << c.unloading;
        const auto widths = callsOf(canvas, Kind::PenWidth);
        ASSERT_EQ(widths.size(), 3u); // frame, curve, marks
        EXPECT_EQ(widths[1].a, c.width) << c.unloading;
    }
}

TEST(AnchorQsChart, MarkLabelsByMarkUnitAndStandard) {
    struct Case {
        int standard;
        bool kn;
        int mark;
        const char* label;
    };
    const Case cases[] = {
        {124, false, 1, "p=120kPa  s=3.50mm"}, {124, false, 2, "p=120kPa s=3.5mm"},
        {124, false, 3, "p=120kPa s=3.5mm"},   {124, false, 4, "p=120kPa  s=3.5mm"},
        {124, true, 2, "Q=120kN  s=3.5mm"},    {38, true, 1, "Q=120kN  s=3.500mm"},
        {38, true, 4, "Q=120kN  s=3.5mm"}};
    for (const Case& c : cases) {
        auto s = anchorCycles();
        s->test.StandardCode = c.standard;
        s->test.LoadInKn = c.kn;
        EXPECT_EQ(
            anchorchart::anchorMarkLabel(*s, c.mark, QStringLiteral("120"), QStringLiteral("3.50")),
            QString::fromUtf8(c.label))
            << c.standard << " mark " << c.mark;
    }
    EXPECT_EQ(anchorchart::anchorMarkLabel(*anchorCycles(), 2, QStringLiteral("1234.5678"),
                                           QStringLiteral("12.50")),
              QStringLiteral("Q=1234.568kN  s=12.5mm"));
}

TEST(AnchorQsChart, MarksAreDrawnAtTheirPointAndBadOnesSkippedUntouched) {
    auto s = anchorCycles();
    setAnchorMark(*s, 1, "x", "2", "bad load");
    setAnchorMark(*s, 2, "200", "1.5", " 拐点 ");
    setAnchorMark(*s, 3, "100", "0", "no displacement");
    ChartCanvas canvas;
    drawAnchorPsChart(*s, canvas);
    // x(1.5) = 350, y(200) = 400; the text halfway up, the label above the guide line.
    EXPECT_TRUE(
        anchorHasRun(canvas, {lineCall(50, 400, 350, 400), lineCall(350, 0, 350, 400),
                              textAt(370, 200, "拐点"), textAt(200, 428, "Q=200kN  s=1.5mm")}));
    const Texts texts = textsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("bad load")), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("no displacement")), 0);
    // Drawing leaves the stored mark as the user typed it.
    EXPECT_EQ(headerText(s->test.RecordTable, 50, Field::C), QStringLiteral("x"));
}

TEST(AnchorQsChart, WithoutAnOpenTestOnlyTheFrameIsDrawn) {
    auto s = anchorCycles();
    s->CurrentFilePath.clear();
    ChartCanvas canvas;
    drawAnchorPsChart(*s, canvas);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_EQ(textsOf(canvas).size(), 3u + 6u + 3u); // titles, displacement and load labels
}

// Three gauges: the test's own levels are the average; each gauge's come from the recompute.
std::unique_ptr<Session> threeGaugeCycles(int set) {
    auto s = anchorCycles();
    s->view.ThreeGaugeMode = true;
    s->view.GaugeCurveSet = set;
    s->derived.GaugeCurvePoints1 = {{100, 0, 1, 0, 0, 0}, {200, 0, 2, 0, 0, 0}};
    s->derived.GaugeCurvePoints2 = {{100, 0, 0.5, 0, 0, 0}, {200, 0, 1.5, 0, 0, 0}};
    s->derived.GaugeCurvePoints3 = {{100, 0, 0.25, 0, 0, 0}, {200, 0, 3, 0, 0, 0}};
    return s;
}

TEST(AnchorQsChart, ThreeGaugeCurvesByColourAndMarker) {
    auto s = threeGaugeCycles(0);
    ChartCanvas canvas;
    EXPECT_TRUE(drawQsCurve(*s, {}, canvas).changed());
    EXPECT_EQ(textsOf(canvas)[0], QStringLiteral("P-s 曲线"));
    // First gauge: purple with circles, starting on the load axis; x(2) = 450.
    EXPECT_TRUE(anchorHasRun(
        canvas, {lineCall(50, 0, 50, 200), circle(50, 200), lineTo(450, 400), circle(450, 400)}));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 2u);
    // Second gauge: upright triangles (base below, apex above); x(1.5) = 350.
    const double h = 7.0 / 2 + 1;
    EXPECT_TRUE(anchorHasRun(canvas, {lineCall(350 - h, 400 - h, 350 + h, 400 - h),
                                      lineCall(350 - h, 400 - h, 350, 400 + h),
                                      lineCall(350, 400 + h, 350 + h, 400 - h),
                                      lineCall(350, 400 + h, 350, 400 - h)}));
    // Third gauge: inverted triangles; x(3) = 650; all three start at the same point.
    EXPECT_TRUE(anchorHasRun(canvas, {lineCall(650 - h, 400 + h, 650 + h, 400 + h),
                                      lineCall(650 - h, 400 + h, 650, 400 - h),
                                      lineCall(650, 400 - h, 650 + h, 400 + h),
                                      lineCall(650, 400 - h, 650, 400 + h)}));
    EXPECT_TRUE(anchorHasRun(canvas, {lineCall(50 - h, 200 + h, 50 + h, 200 + h)}));
    std::vector<Colour> colours;
    std::vector<double> widths;
    for (const DrawCall& c : canvas.calls()) {
        if (c.kind == Kind::PenColour) colours.push_back(c.colour);
        if (c.kind == Kind::PenWidth) widths.push_back(c.a);
    }
    const std::vector<Colour> expectedColours{Black,         Black, {128, 0, 128}, {0, 0, 255},
                                              {0, 128, 128}, Black, {255, 0, 0}};
    EXPECT_EQ(colours, expectedColours);
    EXPECT_EQ(widths, (std::vector<double>{2, 2, 2, 2, 4, 2, 4, 2, 1}));
}

TEST(AnchorQsChart, SingleGaugeSetsDrawOneCurveWithCircles) {
    struct Case {
        int set;
        Colour colour;
    };
    const Case cases[] = {{1, {128, 0, 128}}, {2, {0, 0, 255}}, {3, {0, 128, 128}}, {4, Black}};
    for (const Case& c : cases) {
        auto s = threeGaugeCycles(c.set);
        ChartCanvas canvas;
        drawQsCurve(*s, {}, canvas);
        // The level summary as it stands, one circle per level, no triangles.
        EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), s->derived.LevelSummary.size()) << c.set;
        const auto widths = callsOf(canvas, Kind::PenWidth);
        EXPECT_EQ(
            std::count_if(widths.begin(), widths.end(), [](const DrawCall& w) { return w.a == 4; }),
            0);
        const auto colours = callsOf(canvas, Kind::PenColour);
        ASSERT_GE(colours.size(), 3u);
        EXPECT_EQ(colours[2].colour, c.colour) << c.set;
    }
}

} // namespace
