// The s-lgQ command: its hand-overs, the frame, the decade load axis, the settlement axis and
// the curve, read from the canvas's display list; and the chart of a data file.
#include "core/charts/SlgqChart.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace vrt;
using Kind = DrawCall::Kind;

namespace {

// One loading step as a test states it. The order in the list is the test order, so a smaller load
// after a larger one stands for unloading.
struct Level {
    double load;
    double settlement;
};

// An open test with the given levels; the maximum load is the largest of them.
std::unique_ptr<Session> testWith(std::initializer_list<Level> levels) {
    // The defaults matter to the figures below: a load step of 200 gives four decades of 250
    // units, and a settlement step of 1 puts 1 mm at 200 units. A test that needs another scale
    // changes the step before it draws.
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->CurrentFilePath = QStringLiteral("/data/test.vrt");
    s->test.StandardCode = 1;
    s->test.AxisStepLoad = 200;
    s->test.AxisStepSettlement = 1;
    // Rows go in as listed and are not sorted, so repeated and unloading loads keep their place;
    // the maximum is tracked beside them, as the curve ends where it is first reached.
    for (const Level& level : levels) {
        LevelSummaryRow row;
        row.Load = level.load;
        row.CumulativeSettlement = level.settlement;
        s->derived.LevelSummary.push_back(row);
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, static_cast<float>(level.load));
    }
    // The curve needs a row count above 0; with 0 the drawing stops after the pen. An empty list
    // of levels therefore gives 0 rows too.
    s->test.LsRowCount = 4 * static_cast<int>(levels.size());
    return s;
}

// Gives copies in drawing order, so a result stays valid after the canvas is drawn on again, and
// an index into it tells which call of that kind came first.
std::vector<DrawCall> callsOf(const ChartCanvas& canvas, Kind kind) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == kind) out.push_back(call);
    return out;
}

// Lines hanging from the load axis down to the given height.
std::vector<double> loadTicksTo(const ChartCanvas& canvas, double bottom) {
    // The load axis lies at height 1000. Long ticks end at 985 and short ones at 990, and the
    // heights are compared exactly. Asking for x above 0 keeps a line on the settlement axis from
    // counting as a tick.
    std::vector<double> xs;
    for (const DrawCall& call : callsOf(canvas, Kind::Line))
        if (call.b == 1000 && call.d == bottom && call.a == call.c && call.a > 0)
            xs.push_back(call.a);
    return xs;
}

// Heights tell the texts apart: 1150 is the title, 1042 the load labels, 980 the load caption and
// -40 the settlement caption. The match is exact, so a label moved by a fraction is no longer
// found.
std::vector<DrawCall> textsAtHeight(const ChartCanvas& canvas, double y) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : callsOf(canvas, Kind::Text))
        if (call.b == y) out.push_back(call);
    return out;
}

// The calls after the last settlement label: the curve's part of the drawing.
std::vector<DrawCall> curveCalls(const ChartCanvas& canvas) {
    // Settlement labels are the texts at x = -60, and the curve is drawn after them. The split
    // depends on that order: a text at -60 drawn later would cut off the start of the curve.
    const auto& calls = canvas.calls();
    std::size_t last = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == Kind::Text && calls[i].a == -60) last = i;
    return {calls.begin() + static_cast<std::ptrdiff_t>(last) + 1, calls.end()};
}

// Builds an expected call for comparison with a drawn one. What is not passed stays zero or empty,
// so a whole-call comparison suits calls that carry numbers alone, not texts or colours.
DrawCall call(Kind kind, double a, double b = 0, double c = 0, double d = 0) {
    DrawCall out{};
    out.kind = kind;
    out.a = a;
    out.b = b;
    out.c = c;
    out.d = d;
    return out;
}

// Settlement grows downward from the load axis at 1000, one step taking 200 units: 2 mm at a step
// of 1 lies at 1000 - 2 * 200 / 1 = 600. The step must not be 0.
double yOf(double settlement, double step) {
    return 1000 - settlement * 200 / step;
}

TEST(SlgqCommand, HandsTestFamiliesWithTheirOwnChartOver) {
    struct Case {
        int dataKind, standardCode, testType;
        bool threeGauges;
        const char* message;
    };
    // A self-balanced test draws its own chart, even under an anchor code with three gauges.
    {
        // Code 124 and test type 3 each lead to the anchor chart further down, so this case holds
        // only while the data kind is looked at before both of them.
        auto s = testWith({{100, 1}});
        s->test.DataKind = DataKindCode::SelfBalanced;
        s->test.StandardCode = 124;
        s->test.TestTypeCode = 3;
        s->view.ThreeGaugeMode = true;
        ChartCanvas canvas;
        const CommandResult outcome = drawSlgqCurve(*s, {}, canvas);
        EXPECT_TRUE(outcome.changed());
        EXPECT_TRUE(outcome.message.isEmpty());
        bool titled = false;
        for (const DrawCall& call : canvas.calls())
            titled = titled || call.text == QStringLiteral("s-lgQ 曲线");
        EXPECT_TRUE(titled);
    }
    // Uplift piles and uplift tests, anchor codes included, show the δ-lgU chart.
    for (const Case& c :
         {Case{0, 55, 5, false, ""}, Case{0, 115, 1, false, ""}, Case{0, 1, 5, false, ""}}) {
        // Code 115 with type 1 and code 1 with type 5 show that either the standard or the test
        // type is enough by itself to choose this chart.
        auto s = testWith({{100, 1}});
        s->test.StandardCode = c.standardCode;
        s->test.TestTypeCode = c.testType;
        ChartCanvas canvas;
        EXPECT_TRUE(drawSlgqCurve(*s, {}, canvas).changed()) << c.standardCode;
        bool titled = false;
        for (const DrawCall& call : canvas.calls())
            titled = titled || call.text == QStringLiteral("δ-lgU 曲线");
        EXPECT_TRUE(titled) << c.standardCode;
    }
    // Anchor standards and test types, with three gauges or not, show the elastic and plastic
    // displacement chart.
    const Case anchors[] = {{0, 124, 1, true, ""}, {0, 264, 1, true, ""}, {0, 124, 1, false, ""},
                            {0, 30, 1, true, ""},  {0, 1, 3, false, ""},  {0, 1, 6, false, ""}};
    // Codes 124, 264 and 30 decide with type 1, and types 3 and 6 decide with code 1. Code 124
    // appears with the gauge mode on and off because the mode must not change the outcome.
    for (const Case& c : anchors) {
        auto s = testWith({{100, 1}});
        s->test.StandardCode = c.standardCode;
        s->test.TestTypeCode = c.testType;
        s->view.ThreeGaugeMode = c.threeGauges;
        ChartCanvas canvas;
        EXPECT_TRUE(drawSlgqCurve(*s, {}, canvas).changed()) << c.standardCode;
        ASSERT_FALSE(canvas.calls().empty());
        bool titled = false;
        for (const DrawCall& call : canvas.calls())
            titled = titled || call.text == QStringLiteral("锚杆荷载-弹性位移、荷载-塑性位移曲线");
        EXPECT_TRUE(titled) << c.standardCode;
    }
}

TEST(SlgqCommand, ChoosesTheConciseAxisByTheCurveSettings) {
    auto s = testWith({{200, 1}, {400, 2}, {600, 3}});
    // The same canvas takes several drawings. The count of 4 below holds each time because a
    // drawing replaces the earlier calls; if they piled up, the second pass would find 8.
    ChartCanvas canvas;
    for (const char* mode : {"0", "x", ""}) {
        s->options.SettingsTable.setText(84, Field::A, QString::fromLatin1(mode));
        const CommandResult outcome = drawSlgqCurve(*s, {}, canvas);
        EXPECT_TRUE(outcome.changed());
        EXPECT_TRUE(outcome.message.isEmpty());
        EXPECT_EQ(loadTicksTo(canvas, 985).size(), 4u) << mode; // decades
    }
    // The concise axis needs exactly this setting; the texts tried above, the empty one included,
    // fall back to decades. The largest load, 600, then lies at the right end of the axis, x =
    // 1000.
    s->options.SettingsTable.setText(84, Field::A, u"1");
    EXPECT_TRUE(drawSlgqCurve(*s, {}, canvas).changed());
    EXPECT_EQ(loadTicksTo(canvas, 985), (std::vector<double>{1000})); // the maximum load only
}

TEST(SlgqFrame, SetsUpTheWindowPensAndTitles) {
    ChartCanvas canvas;
    auto s = testWith({{100, 1}});
    drawSlgqCurve(*s, {}, canvas);
    const auto& calls = canvas.calls();
    // Guards the fixed indices below. They also pin the order of the set-up: the window comes
    // first and the pen width is the fifth call.
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(calls[0], call(Kind::Window, -150, 1300, 1200, -1300));
    EXPECT_EQ(canvas.fontSize(), 30);
    EXPECT_EQ(calls[4].kind, Kind::PenWidth);
    EXPECT_EQ(calls[4].a, 2);
    // Looks through the whole drawing rather than the set-up alone, so a colour changed later, for
    // the ticks or the curve, would be noticed as well.
    for (const DrawCall& c : calls) {
        if (c.kind == Kind::PenColour || c.kind == Kind::FillColour || c.kind == Kind::TextColour) {
            EXPECT_EQ(c.colour, paletteColour(0));
        }
    }

    const std::vector<std::pair<bool, std::pair<const char*, const char*>>> titles = {
        {true, {"s-lgQ 曲线", "lgQ(kN)"}}, {false, {"s-lgp 曲线", "lgp(kPa)"}}};
    for (const auto& [inKn, texts] : titles) {
        // The unit alone switches both texts, the title and the axis caption. Finding exactly one
        // text at each height also shows that nothing is left from the drawing before.
        s->test.LoadInKn = inKn;
        drawSlgqCurve(*s, {}, canvas);
        const auto title = textsAtHeight(canvas, 1150);
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0].a, 500);
        EXPECT_EQ(title[0].text, QString::fromUtf8(texts.first));
        const auto caption = textsAtHeight(canvas, 980);
        ASSERT_EQ(caption.size(), 1u);
        EXPECT_EQ(caption[0].a, 1060);
        EXPECT_EQ(caption[0].text, QString::fromUtf8(texts.second));
        EXPECT_EQ(textsAtHeight(canvas, -40).at(0).text, u"s(mm)");
    }
    // The first six lines are the two axes and then two arrowhead strokes for each. Both axes run
    // 70 units past the 0 to 1000 box, the settlement axis down to -70 and the load axis right to
    // 1070. The comparison fixes their order too.
    const auto lines = callsOf(canvas, Kind::Line);
    const std::vector<DrawCall> axes(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(axes, (std::vector<DrawCall>{
                        call(Kind::Line, 0, -70, 0, 1000), call(Kind::Line, 0, 1000, 1070, 1000),
                        call(Kind::Line, 0, -70, -6, -45), call(Kind::Line, 0, -70, 4, -45),
                        call(Kind::Line, 1070, 1000, 1045, 1006),
                        call(Kind::Line, 1070, 1000, 1045, 995)}));
}

TEST(SlgqLoadAxis, TheLoadStepChoosesThreeFourOrFiveDecades) {
    struct Case {
        float step;
        int decades;
        const char* lastLabel;
    };
    // The values sit on both sides of each limit: under 200 gives three decades, from 200 four,
    // from 2000 five. A step of 0 gives four, as 200 does, while a negative one counts as small
    // and gives three.
    const Case cases[] = {{199.9f, 3, "1000"}, {200, 4, "10000"}, {1999.9f, 4, "10000"},
                          {2000, 5, "100000"}, {0, 4, "10000"},   {-50, 3, "1000"}};
    for (const Case& c : cases) {
        auto s = testWith({{100, 1}});
        s->test.AxisStepLoad = c.step;
        ChartCanvas canvas;
        drawSlgqCurve(*s, {}, canvas);
        // The axis stays 1000 units wide, so more decades make each one narrower: 250 units for
        // four, 200 for five.
        const double w = 1000.0 / c.decades;
        std::vector<double> decadeXs;
        for (int k = 1; k <= c.decades; ++k) decadeXs.push_back(k * w);
        EXPECT_EQ(loadTicksTo(canvas, 985), decadeXs) << c.step;

        const auto minor = loadTicksTo(canvas, 990);
        // Each decade has short ticks for 2 to 9, eight in all. They are drawn digit by digit
        // across the decades, not decade by decade: with four decades the first is 2 at 75.26, the
        // second 20 at 325.26, and the last 9000 at 988.56.
        ASSERT_EQ(minor.size(), 8u * c.decades) << c.step;
        EXPECT_NEAR(minor[0], w * std::log10(2.0), 1e-9); // 2 in the first decade
        EXPECT_NEAR(minor[1], w + w * std::log10(2.0), 1e-9);
        EXPECT_NEAR(minor.back(), (c.decades - 1) * w + w * std::log10(9.0), 1e-9);

        const auto labels = textsAtHeight(canvas, 1042);
        // There is one label more than there are decades, because the axis begins with 1 at x = 0.
        ASSERT_EQ(labels.size(), static_cast<std::size_t>(c.decades + 1)) << c.step;
        EXPECT_EQ(labels.front().text, u"1");
        EXPECT_EQ(labels.front().a, 0);
        EXPECT_EQ(labels[1].text, u"10");
        EXPECT_EQ(labels.back().text, QString::fromLatin1(c.lastLabel));
        EXPECT_EQ(labels.back().a, 1000);
    }
}

TEST(SlgqSettlementAxis, LabelsFiveOrTenDivisionsOfTheStep) {
    struct Case {
        const char* mode;
        float step;
        std::vector<QString> labels; // from the top of the box down
    };
    // Mode 1 gives ten divisions of half a step, other text five of a whole step. A step of 0 is
    // drawn as 1 mm, so its labels end at 5.00 in either mode.
    const Case cases[] = {
        {"0", 0, {"0.00", "1.00", "2.00", "3.00", "4.00", "5.00"}},
        {"x", 1.2f, {"0.00", "1.20", "2.40", "3.60", "4.80", "6.00"}},
        {"1",
         0,
         {"0.00", "0.50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50", "4.00", "4.50", "5.00"}},
    };
    for (const Case& c : cases) {
        auto s = testWith({{100, 1}});
        s->test.AxisStepSettlement = c.step;
        s->options.SettingsTable.setText(71, Field::A, QString::fromLatin1(c.mode));
        ChartCanvas canvas;
        drawSlgqCurve(*s, {}, canvas);
        std::vector<QString> labels;
        // Six labels leave five gaps of 200 units, eleven leave ten of 100.
        const double spacing = 1000.0 / (c.labels.size() - 1);
        for (const DrawCall& t : callsOf(canvas, Kind::Text))
            if (t.a == -60) {
                // Labels are drawn from the bottom up, each 15 above its tick, so the number
                // already collected gives the height: the first at 15, the next at 215 with five
                // divisions. Inserting at the front turns them into the top-down order of the
                // expected list.
                EXPECT_EQ(t.b, 15 + labels.size() * spacing) << c.mode;
                labels.insert(labels.begin(), t.text);
            }
        EXPECT_EQ(labels, c.labels) << c.mode;
    }
}

TEST(SlgqSettlementAxis, TickLengthsFollowTheDivisions) {
    // Finds the first horizontal line that starts on the settlement axis at height j, and gives -1
    // if there is none, which no expected length equals. Height 1000 is unsuitable, as the load
    // axis itself would match there.
    auto tickLength = [](const ChartCanvas& canvas, double j) {
        for (const DrawCall& c : callsOf(canvas, Kind::Line))
            if (c.a == 0 && c.b == j && c.d == j && c.c > 0) return c.c;
        return -1.0;
    };
    auto s = testWith({{100, 1}});
    ChartCanvas canvas;
    drawSlgqCurve(*s, {}, canvas);
    // With five divisions a labelled height such as 400 has the longest tick, the middle of a
    // division such as 100 a medium one, and the rest short ones. With ten divisions 100 is itself
    // a labelled height and gets the full 15.
    EXPECT_EQ(tickLength(canvas, 400), 15);
    EXPECT_EQ(tickLength(canvas, 100), 12);
    EXPECT_EQ(tickLength(canvas, 20), 9);
    s->options.SettingsTable.setText(71, Field::A, u"1");
    drawSlgqCurve(*s, {}, canvas);
    EXPECT_EQ(tickLength(canvas, 100), 15);
    EXPECT_EQ(tickLength(canvas, 60), 9);
    EXPECT_EQ(tickLength(canvas, 980), 9);
}

TEST(SlgqCurve, RunsFromTheOriginToTheFirstLevelOfTheMaximumLoad) {
    // 4 decades: a load Q lies at 250 lg Q; 1 mm lies 200 below the axis.
    auto s = testWith({{100, 0.5}, {1000, 2}, {1000, 2.5}, {100, 1.5}});
    ChartCanvas canvas;
    drawSlgqCurve(*s, {}, canvas);
    // 100 kN and 0.5 mm lie at 250 * 2 = 500 and 1000 - 100 = 900; 1000 kN and 2 mm at 750 and
    // 600. The first level is reached by a line from the origin and then again by a LineTo to the
    // same point, so both calls are expected.
    const std::vector<DrawCall> expected = {
        call(Kind::PenWidth, 2),      call(Kind::Line, 0, 1000, 500, 900),
        call(Kind::LineTo, 500, 900), call(Kind::Circle, 500, 900, 7),
        call(Kind::LineTo, 750, 600), call(Kind::Circle, 750, 600, 7),
    };
    const auto curve = curveCalls(canvas);
    // The exact size proves that the second 1000 kN level and the unloading to 100 kN add nothing,
    // and it keeps the indices in the loop within range.
    ASSERT_EQ(curve.size(), expected.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].kind, expected[i].kind) << i;
        EXPECT_NEAR(curve[i].a, expected[i].a, 1e-9) << i;
        EXPECT_NEAR(curve[i].b, expected[i].b, 1e-9) << i;
        EXPECT_NEAR(curve[i].c, expected[i].c, 1e-9) << i;
        EXPECT_NEAR(curve[i].d, expected[i].d, 1e-9) << i;
    }

    s->options.SettingsTable.setText(85, Field::A, u"1"); // dashed unloading: a thinner pen
    drawSlgqCurve(*s, {}, canvas);
    EXPECT_EQ(curveCalls(canvas).at(0), call(Kind::PenWidth, 1));
}

TEST(SlgqCurve, LoadsWithoutLogarithmAreLeftOutAndTheCurveStillStartsAtTheOrigin) {
    auto s = testWith({{0, 0}, {0.5, 1}, {100, 2}});
    ChartCanvas canvas;
    drawSlgqCurve(*s, {}, canvas);
    const auto curve = curveCalls(canvas);
    // Pen, MoveTo, cut line and one circle. The load of 0 has no logarithm and leaves no call, and
    // the point of 0.5 kN, left of the axis, gets no circle.
    ASSERT_EQ(curve.size(), 4u);
    EXPECT_EQ(curve[1], call(Kind::MoveTo, 0, 1000));
    // 0.5 kN lies left of the settlement axis, at 250 × lg 0.5: its point is off the axes, and
    // the line from it to the next level is cut where it crosses the settlement axis.
    const double x = 250 * std::log10(0.5);
    EXPECT_EQ(curve[2].kind, Kind::Line);
    EXPECT_NEAR(curve[2].a, 0, 1e-9);
    // The line runs from (-75.26, 800) to (500, 600). It has covered 75.26 of its 575.26 units
    // across when it meets x = 0, so it starts there at about 773.8.
    EXPECT_NEAR(curve[2].b, 800 - 200 * (-x) / (500 - x), 1e-9);
    EXPECT_NEAR(curve[2].c, 500, 1e-9);
    EXPECT_EQ(curve[2].d, 600);
    EXPECT_EQ(curve[3].kind, Kind::Circle);
    EXPECT_NEAR(curve[3].a, 500, 1e-9);
}

TEST(SlgqCurve, NoCurveWithoutDocumentRowsOrAUsableSettlementStep) {
    auto s = testWith({{100, 1}, {200, 2}});
    ChartCanvas canvas;

    s->CurrentFilePath.clear(); // the frame only, not even the curve's pen
    drawSlgqCurve(*s, {}, canvas);
    EXPECT_TRUE(curveCalls(canvas).empty());
    EXPECT_EQ(loadTicksTo(canvas, 985).size(), 4u);

    s->CurrentFilePath = QStringLiteral("/data/test.vrt");
    // An open test with no rows gets as far as setting the pen, whereas a closed one above has no
    // curve calls at all. The check for a test therefore comes before the pen and the check for
    // rows after it.
    s->test.LsRowCount = 0;
    drawSlgqCurve(*s, {}, canvas);
    EXPECT_EQ(curveCalls(canvas), (std::vector<DrawCall>{call(Kind::PenWidth, 2)}));

    s->test.LsRowCount = 8;
    s->test.AxisStepSettlement = -1; // a negative step cannot place a settlement
    drawSlgqCurve(*s, {}, canvas);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_TRUE(callsOf(canvas, Kind::LineTo).empty());

    s->derived.LevelSummary.clear(); // nothing computed yet
    // The usable step is put back so that the empty summary is the one reason left for drawing no
    // points.
    s->test.AxisStepSettlement = 1;
    drawSlgqCurve(*s, {}, canvas);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
}

TEST(SlgqCurve, DrawingLeavesTheTestAsItWas) {
    auto s = testWith({{0, 0}, {0.5, 1}, {100, 2}});
    // Steps of 0 are replaced while drawing, by 1 mm for instance. The replacement must stay out
    // of the test's own fields, or drawing a chart would alter the data.
    s->test.AxisStepLoad = 0;
    s->test.AxisStepSettlement = 0;
    const auto summary = s->derived.LevelSummary;
    for (const char* mode : {"0", "1"}) {
        s->options.SettingsTable.setText(84, Field::A, QString::fromLatin1(mode));
        ChartCanvas canvas;
        drawSlgqCurve(*s, {}, canvas);
        // Without a drawn curve the checks that follow would prove little, since a drawing that
        // stopped early would also leave the data alone.
        EXPECT_FALSE(callsOf(canvas, Kind::Circle).empty());
        EXPECT_EQ(s->test.AxisStepLoad, 0);
        EXPECT_EQ(s->test.AxisStepSettlement, 0);
        EXPECT_EQ(s->derived.MaxLoad, 100);
        // Drawing directly does not record which curve is shown.
        EXPECT_EQ(s->view.CurveView, 0);
        ASSERT_EQ(s->derived.LevelSummary.size(), summary.size());
        for (std::size_t i = 0; i < summary.size(); ++i)
            EXPECT_EQ(s->derived.LevelSummary[i].Load, summary[i].Load);
    }
}

TEST(SlgqFile, TheSlowMaintainedLoadTestOnBothLoadAxes) {
    const std::unique_ptr<Session> opened = openFixture("slow-test.vrt");
    ASSERT_TRUE(opened);
    Session& s = *opened;
    ASSERT_EQ(s.derived.LevelCount(), 2); // 400, 800 and back to 400 kN
    ASSERT_EQ(s.derived.MaxLoad, 800);
    // The fixture has to meet this for the three decades expected below; a step of 200 or more
    // would change every x position.
    ASSERT_LT(s.test.AxisStepLoad, 200);

    ChartCanvas canvas;
    const CommandResult outcome = drawSlgqCurve(s, {}, canvas);
    EXPECT_TRUE(outcome.changed());
    EXPECT_EQ(textsAtHeight(canvas, 1042).back().text, u"1000"); // three decades
    // The settlement step is read from the opened test, so the expected heights follow its scale
    // instead of assuming 1 mm.
    const double step = s.test.AxisStepSettlement;
    const double w = 1000.0 / 3;
    const auto curve = curveCalls(canvas);
    // Pen, line from the origin, then LineTo and circle for 400 kN and LineTo and circle for 800
    // kN. The return to 400 kN would add two more.
    ASSERT_EQ(curve.size(), 6u);
    EXPECT_EQ(curve[1].kind, Kind::Line);
    EXPECT_EQ(curve[1].a, 0);
    EXPECT_EQ(curve[1].b, 1000);
    EXPECT_NEAR(curve[1].c, w * std::log10(400.0), 1e-9);
    EXPECT_NEAR(curve[1].d, yOf(0.73, step), 1e-4);
    EXPECT_EQ(curve[4].kind, Kind::LineTo); // to 800 kN, where the curve ends
    EXPECT_NEAR(curve[4].a, w * std::log10(800.0), 1e-9);
    EXPECT_NEAR(curve[4].b, yOf(1.41, step), 1e-4);
    EXPECT_EQ(curve[5].kind, Kind::Circle);

    // Concise: the first level is the load step itself, so the axis starts at 0.35 x 400 kN.
    s.options.SettingsTable.setText(84, Field::A, u"1");
    drawSlgqCurve(s, {}, canvas);
    // 400 kN lies at about 602.3 on the axis from 140 to 800 kN. The maximum has a tick of this
    // length at 1000 as well, and the unloading level brings no third one.
    const auto ticks = loadTicksTo(canvas, 990);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 1000 * std::log10(400 / 140.0) / std::log10(800 / 140.0), 0.01);
    EXPECT_EQ(ticks[1], 1000);
    const auto labels = textsAtHeight(canvas, 1042);
    // The loads applied are labelled, but the 140 kN at which the axis begins is not.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, u"400");
    EXPECT_EQ(labels[1].text, u"800");
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 2u);
}

} // namespace
