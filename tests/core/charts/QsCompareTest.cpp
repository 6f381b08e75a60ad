// The compared files' curves on the Q-s chart: colours, points, names, the limits of a slot, and
// axes that hold curves larger than the open test's.
#include "QsChartFixtures.h"
#include "core/charts/NamedCurves.h"
#include "core/charts/QsChart.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::qstests;

namespace {

std::vector<LevelSummaryRow> points(std::initializer_list<std::pair<double, double>> levels) {
    std::vector<LevelSummaryRow> out;
    for (const auto& [load, settlement] : levels) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        out.push_back(row);
    }
    return out;
}

// The calls of the compared curves: from the pen style before the first coloured pen to the
// pen width that opens the marks (the open test and the frame draw in black only).
std::vector<DrawCall> comparedCalls(const ChartCanvas& canvas) {
    const auto& calls = canvas.calls();
    std::size_t marks = calls.size();
    for (std::size_t i = 1; i < calls.size(); ++i)
        if (calls[i].kind == Kind::PenColour && calls[i].colour == paletteColour(12)) {
            marks = i - 1;
            break;
        }
    std::size_t start = marks;
    for (std::size_t i = 1; i < marks; ++i)
        if (calls[i].kind == Kind::PenColour && !(calls[i].colour == Black)) {
            start = i - 1;
            break;
        }
    return {calls.begin() + static_cast<std::ptrdiff_t>(start),
            calls.begin() + static_cast<std::ptrdiff_t>(marks)};
}

TEST(QsCompare, FirstComparedFileInDarkBlueWithItsName) {
    auto s = levelsTest({{200, 1}, {400, 2}});
    s->view.CompareCount = 2;
    s->view.CompareSlotNames[1] = QStringLiteral("S-7");
    ChartContext context;
    context.CompareActive = true;
    context.LevelSummaryDown = points({{200, 2}, {400, 4}, {400, 5}, {200, 4.5}});
    context.CompareLastRow1 = 3;
    context.CompareMaxLoad = 400;
    ChartCanvas canvas;
    drawQsCurve(*s, context, canvas);

    const Colour darkBlue{0, 0, 128};
    const std::vector<DrawCall> expected{
        penStyle(PenStyle::Solid), penColour(darkBlue),
        fillColour(darkBlue),      lineCall(0, 1000, 200, 800),
        lineTo(200, 800),          circle(200, 800),
        lineTo(400, 600),          circle(400, 600),
        textAt(458, 620, "S-7"),   lineTo(400, 500), // the name once, at the first largest load
        circle(400, 500),          lineTo(200, 550),
        circle(200, 550),          penColour(Black),
        fillColour(Black),
    };
    EXPECT_EQ(comparedCalls(canvas), expected);
}

TEST(QsCompare, CurvesInTheirOrderAndColours) {
    auto s = levelsTest({{200, 1}, {400, 2}, {200, 1.5}});
    s->options.SettingsTable.setText(85, Field::A, u"1"); // the open test's unloading is dotted
    s->view.CompareCount = 5;                             // two compared files and two slots
    ChartContext context;
    context.CompareActive = true;
    context.CompareActive2 = true;
    context.LevelSummaryDown = points({{100, 1}});
    context.LevelSummaryUp = points({{100, 2}});
    context.CompareLastRow1 = 0;
    context.CompareLastRow2 = 0;
    context.ComparePoints[0] = points({{100, 3}});
    context.ComparePoints[1] = points({{100, 4}});
    // A slot shows at most 200 points.
    for (int r = 0; r < 250; ++r) context.ComparePoints[1].push_back(points({{300, 4}})[0]);
    context.CompareSlotMaxLoads[3] = 100;
    context.CompareSlotMaxLoads[4] = 300;
    s->view.CompareSlotNames[3] = QStringLiteral("S-9");
    ChartCanvas canvas;
    drawQsCurve(*s, context, canvas);

    std::vector<Colour> colours;
    std::vector<DrawCall> styles;
    const std::vector<DrawCall> compared = comparedCalls(canvas);
    for (std::size_t i = 0; i < compared.size(); ++i)
        if (compared[i].kind == Kind::PenColour && !(compared[i].colour == Black)) {
            colours.push_back(compared[i].colour);
            styles.push_back(compared[i - 1]);
        }
    EXPECT_EQ(colours, (std::vector<Colour>{{0, 0, 128}, {128, 0, 0}, {128, 128, 0}, {0, 128, 0}}));
    // Solid, though the open test's curve ended dotted.
    for (const DrawCall& style : styles) EXPECT_EQ(style, penStyle(PenStyle::Solid));
    // 1 + 1 + 1 compared circles, 200 of the last slot, 3 of the open test.
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 3u + 3 + 200);
    const Texts texts = textsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"S-9"), 1);
}

TEST(QsCompare, NothingWithoutAComparison) {
    auto s = levelsTest({{200, 1}, {400, 2}});
    ChartContext context;
    context.ComparePoints[0] = points({{100, 3}}); // left from a closed comparison
    for (int count : {0, 1}) {
        s->view.CompareCount = count;
        ChartCanvas canvas;
        drawQsCurve(*s, context, canvas);
        EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 2u);
        EXPECT_TRUE(comparedCalls(canvas).empty());
    }
    // A comparison shown over a test without load-settlement rows shows nothing.
    s->view.CompareCount = 2;
    s->test.LsRowCount = 0;
    context.CompareActive = true;
    context.LevelSummaryDown = points({{100, 1}});
    context.CompareLastRow1 = 0;
    ChartCanvas canvas;
    drawQsCurve(*s, context, canvas);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
}

TEST(QsCompare, LargerComparedCurvesStayInsideTheAxesWithTheirNames) {
    // The open test reaches 400 kN and 2 mm; the compared file 1500 kN and 30 mm.
    auto s = levelsTest({{200, 1}, {400, 2}});
    s->view.CompareCount = 2;
    s->view.CompareSlotNames[1] = QStringLiteral("S-7");
    ChartContext context;
    context.CompareActive = true;
    context.LevelSummaryDown = points({{500, 5}, {1000, 12}, {1500, 30}, {700, 26}});
    context.CompareLastRow1 = 3;
    context.CompareMaxLoad = 1500;
    const Colour darkBlue{0, 0, 128};
    struct Chart {
        const char* name;
        Colour colour;
        std::function<void(const Session&, ChartCanvas&)> draw;
    };
    const Chart charts[] = {
        {"Q-s", paletteColour(1),
         [&](const Session& t, ChartCanvas& c) { drawQsCurve(t, context, c); }},
        {"uplift", darkBlue,
         [&](const Session& t, ChartCanvas& c) { drawNamedCurve(t, u"uplift-qs", context, c); }},
    };
    for (const Chart& chart : charts) {
        SCOPED_TRACE(chart.name);
        // Automatic steps: the axes grow to hold the whole compared curve, named at 1500 kN.
        ChartCanvas canvas;
        chart.draw(*s, canvas);
        const auto mapping = canvas.displayList().mapping();
        ASSERT_TRUE(mapping);
        int circles = 0;
        Colour pen;
        for (const DrawCall& c : canvas.calls()) {
            if (c.kind == Kind::PenColour) pen = c.colour;
            if (c.kind != Kind::Circle || !(pen == chart.colour)) continue;
            ++circles;
            EXPECT_TRUE(mapping->inBox(c.a, c.b)) << c.a << ", " << c.b;
        }
        EXPECT_EQ(circles, 4);
        EXPECT_EQ(mapping->x.toValue(mapping->box.right()), 1500);
        const Texts texts = textsOf(canvas);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), u"S-7"), 1);

        // Steps fixed by hand stay: the curve is cut at the frame, its name at its last point
        // inside the axes.
        auto fixed = s->duplicate();
        fixed.test.ManualAxes = true;
        ChartCanvas cut;
        chart.draw(fixed, cut);
        const auto fixedMapping = cut.displayList().mapping();
        ASSERT_TRUE(fixedMapping);
        EXPECT_EQ(fixedMapping->x.toValue(fixedMapping->box.right()), 1000);
        const Texts cutTexts = textsOf(cut);
        EXPECT_EQ(std::count(cutTexts.begin(), cutTexts.end(), u"S-7"), 1);
    }
}

} // namespace
