// The frame of the Q-s chart: surface, titles, axes, ticks, axis labels and grid, in both
// layouts of the load axis.
#include "QsChartFixtures.h"
#include "core/charts/QsChart.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// The texts drawn on the load axis's label line, in order.
Texts loadAxisTexts(const ChartCanvas& canvas) {
    Texts out;
    for (const DrawCall& call : callsOf(canvas, Kind::Text))
        if (call.b == 1042) out.push_back(call.text);
    return out;
}

Texts settlementAxisTexts(const ChartCanvas& canvas) {
    Texts out;
    for (const DrawCall& call : callsOf(canvas, Kind::Text))
        if (call.a == -60) out.push_back(call.text);
    return out;
}

// The frame alone, as drawn while no document is open.
ChartCanvas emptyChart(const Session& s) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawQsCurve(s, {}, canvas).changed());
    return canvas;
}

struct LabelCase {
    int recordLayout;
    float maxLoad;
    bool loadHasDecimals;
    float stepLoad;
    Texts labels;
};

TEST(QsFrame, LoadAxisLabelsFollowTheRecordLayoutAndTheMaximumLoad) {
    const LabelCase cases[] = {
        {2, 800, true, 200, {"0", "200.00", "400.00", "600.00", "800.00", "1000.00"}},
        {2, 1000, true, 200, {"0", "200.0", "400.0", "600.0", "800.0", "1000.0"}},
        {2, 10000, true, 200, {"0", "200", "400", "600", "800", "1000"}},
        // Whole numbers: the oldest layout rounds halves to even, the pattern away from zero.
        {0, 800, true, 12.5f, {"0", "12", "25", "38", "50", "62"}},
        {1, 800, false, 12.5f, {"0", "13", "25", "38", "50", "63"}},
        // Before the first level computation there is no maximum load: below 1000.
        {3, 0, true, 150, {"0", "150.00", "300.00", "450.00", "600.00", "750.00"}},
        {2, 10000, false, 2500.5f, {"0", "2500", "5001", "7502", "10002", "12502"}},
    };
    for (const LabelCase& c : cases) {
        Session s;
        s.test.RecordLayout = c.recordLayout;
        s.derived.MaxLoad = c.maxLoad;
        s.derived.LoadHasDecimals = c.loadHasDecimals;
        s.test.AxisStepLoad = c.stepLoad;
        EXPECT_EQ(loadAxisTexts(emptyChart(s)), c.labels)
            << "layout " << c.recordLayout << ", maximum " << c.maxLoad << ", step " << c.stepLoad;
    }
}

TEST(QsFrame, SurfaceTitlesAxesAndArrowheads) {
    Session s;
    const ChartCanvas canvas = emptyChart(s);
    const auto& calls = canvas.calls();
    ASSERT_GE(calls.size(), 20u);
    EXPECT_EQ(calls[0], drawCall(Kind::Window, -150, 1200, 1300, -1300));
    EXPECT_EQ(canvas.fontFamily(), u"Tahoma");

    const std::vector<DrawCall> head(calls.begin() + 7, calls.begin() + 18);
    const std::vector<DrawCall> expected{
        fontSize(45),
        textAt(500, 1150, "Q-s 曲线"),
        fontSize(30),
        textAt(1060, 980, "Q(kN)"),
        textAt(60, -40, "s(mm)"),
        lineCall(0, -70, 0, 1000),     // settlement axis
        lineCall(0, 1000, 1070, 1000), // load axis
        lineCall(0, -70, -6, -45),     // its arrowhead
        lineCall(0, -70, 4, -45),
        lineCall(1070, 1000, 1045, 1006),
        lineCall(1070, 1000, 1045, 995),
    };
    EXPECT_EQ(head, expected);
    // The pen the axes are drawn with.
    EXPECT_EQ(callsOf(canvas, Kind::PenWidth).front().a, 2);

    s.test.LoadInKn = false;
    const Texts plate = textsOf(emptyChart(s));
    EXPECT_EQ(plate[0], u"p-s 曲线");
    EXPECT_EQ(plate[1], u"p(kPa)");
}

TEST(QsFrame, TicksLabelsAndDottedGrid) {
    Session s;
    s.test.AxisStepLoad = 200;
    s.test.AxisStepSettlement = 1;
    const ChartCanvas canvas = emptyChart(s);
    const std::vector<DrawCall> lines = callsOf(canvas, Kind::Line);
    // 6 axis strokes, 51 ticks on each axis, 5 vertical and 6 horizontal grid lines.
    ASSERT_EQ(lines.size(), 6u + 51 + 51 + 5 + 6);
    for (int n = 0; n <= 50; ++n) {
        const int t = n * 20;
        const double length = t % 200 == 0 ? 15 : t % 100 == 0 ? 12 : 9;
        EXPECT_EQ(lines[6 + n], lineCall(t, 1000 - length, t, 1000)) << "load tick " << t;
        EXPECT_EQ(lines[57 + n], lineCall(0, t, length, t)) << "settlement tick " << t;
    }
    EXPECT_EQ(lines[57 + 5], lineCall(0, 100, 12, 100));
    EXPECT_EQ(lines[57 + 1], lineCall(0, 20, 9, 20));

    // The grid is dotted and thin; its first line comes after the first load label.
    const std::vector<DrawCall> grid = callsFrom(canvas, Kind::Text, 0, 1042);
    ASSERT_FALSE(grid.empty());
    const auto& calls = canvas.calls();
    const std::size_t gridStart = calls.size() - grid.size();
    EXPECT_EQ(calls[gridStart - 3], penStyle(PenStyle::Dot));
    EXPECT_EQ(calls[gridStart - 2], penWidth(1));
    EXPECT_EQ(lines[108], lineCall(200, 0, 200, 1000));
    EXPECT_EQ(lines[112], lineCall(1000, 0, 1000, 1000));
    EXPECT_EQ(lines[113], lineCall(0, 0, 1000, 0));       // the bottom edge
    EXPECT_EQ(lines[118], lineCall(0, 1000, 1000, 1000)); // over the load axis

    EXPECT_EQ(settlementAxisTexts(canvas), (Texts{"5.00", "4.00", "3.00", "2.00", "1.00", "0.00"}));
    EXPECT_EQ(callsOf(canvas, Kind::Text).back(), textAt(-60, 1015, "0.00"));
    // No document: nothing but the frame.
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_TRUE(callsOf(canvas, Kind::LineTo).empty());
}

TEST(QsFrame, ZeroAxisStepsTakeTheirDefaultsWithoutChangingTheTest) {
    Session s;
    s.test.RecordLayout = 0;
    const ChartCanvas canvas = emptyChart(s);
    EXPECT_EQ(loadAxisTexts(canvas), (Texts{"0", "200", "400", "600", "800", "1000"}));
    EXPECT_EQ(settlementAxisTexts(canvas).front(), u"5.00");
    EXPECT_EQ(s.test.AxisStepLoad, 0);
    EXPECT_EQ(s.test.AxisStepSettlement, 0);

    // A negative step fixed by hand labels the axes as it is.
    s.test.AxisStepLoad = -100;
    s.test.AxisStepSettlement = -0.5f;
    const ChartCanvas negative = emptyChart(s);
    EXPECT_EQ(loadAxisTexts(negative), (Texts{"0", "-100", "-200", "-300", "-400", "-500"}));
    EXPECT_EQ(settlementAxisTexts(negative).front(), u"-2.50");
}

TEST(QsFrame, LevelLoadLayoutWithoutADocument) {
    Session s;
    s.options.SettingsTable.setText(71, Field::A, u"1");
    s.test.AxisStepLoad = 150;
    s.test.AxisStepSettlement = 1;
    const ChartCanvas canvas = emptyChart(s);
    EXPECT_EQ(loadAxisTexts(canvas),
              (Texts{"0", "75", "150", "225", "300", "375", "450", "525", "600", "675", "750"}));
    const std::vector<DrawCall> lines = callsOf(canvas, Kind::Line);
    // 6 axis strokes, 51 settlement ticks, 10 short load ticks; no grid.
    ASSERT_EQ(lines.size(), 6u + 51 + 10);
    for (int n = 0; n <= 50; ++n) {
        const int t = n * 20;
        EXPECT_EQ(lines[6 + n], lineCall(0, t, t % 100 == 0 ? 15 : 9, t)) << t;
    }
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(lines[56 + n], lineCall(n * 100, 985, n * 100, 1000)) << n;
    // The load ticks are solid, though the frame's pen is dotted by then.
    const std::vector<DrawCall> fromFirstTick = callsFrom(canvas, Kind::Line, 100, 985);
    const auto& calls = canvas.calls();
    EXPECT_EQ(calls[calls.size() - fromFirstTick.size() - 1], penStyle(PenStyle::Solid));
    EXPECT_EQ(callsOf(canvas, Kind::PenStyle)[1], penStyle(PenStyle::Dot));
    EXPECT_EQ(callsOf(canvas, Kind::PenWidth).back(), penWidth(2));

    const Texts settlement = settlementAxisTexts(canvas);
    ASSERT_EQ(settlement.size(), 11u);
    EXPECT_EQ(settlement[0], u"5.00");
    EXPECT_EQ(settlement[1], u"4.50");
    EXPECT_EQ(settlement[10], u"0.00");
}

} // namespace
