// The uplift and variant charts: the variant frame, the load-displacement chart (titles by
// code, load labels, broken unloading branch, compared curves, marks), the δ-lgU decades and
// the δ-lgt time axis and level labels.
#include "core/families/uplift/UpliftCharts.h"
#include "QsChartFixtures.h"
#include "core/charts/SlgtCurves.h"
#include "core/charts/VariantFrame.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// Draws each chart of a small in-memory test onto a ChartCanvas and searches the recorded calls,
// by text, by coordinates or in sequence from a known call. Displacement runs upward from y = 0 in
// these charts and one axis step is 200 units, so 3 mm at 2 mm a step lands at 300. Canvas calls
// pile up from one drawing to the next, so a canvas used again is cleared first. Several tests go
// on changing the same session, and their later checks build on the settings made earlier.
bool upliftHasText(const ChartCanvas& canvas, const QString& text) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Text && call.text == text) return true;
    return false;
}

// Finds the call anywhere in the list, so it says nothing about order, and it compares neither
// colour nor style. Where order or pen state matters, the tests take the calls from callsFrom and
// compare them with ==. The tolerance of 1e-3 absorbs the rounding of log positions and float
// displacements.
bool upliftHasCall(const ChartCanvas& canvas, const DrawCall& wanted) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == wanted.kind && std::abs(call.a - wanted.a) < 1e-3 &&
            std::abs(call.b - wanted.b) < 1e-3 && std::abs(call.c - wanted.c) < 1e-3 &&
            std::abs(call.d - wanted.d) < 1e-3 && call.text == wanted.text)
            return true;
    return false;
}

TEST(VariantFrame, TicksAxesAndLabelSchemes) {
    ChartCanvas canvas;
    variantframe::drawGradedVerticalTicks(canvas);
    variantframe::drawGradedHorizontalTicks(canvas);
    // The length of a mark shows its grade: 15 at multiples of 200, 12 at the other hundreds and 9
    // in between.
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(0, 200, 15, 200)));
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(0, 100, 12, 100)));
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(0, 20, 9, 20)));
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(300, 12, 300, 0)));
    // 102 is 51 marks on each axis, one every 20 units from 0 to 1000 with both ends included.
    EXPECT_EQ(callsOf(canvas, Kind::Line).size(), 102u);

    canvas.clear();
    // The offset works in opposite directions: the horizontal axis starts at x = -50, while the
    // arrowhead of the vertical axis stands at x = 50.
    variantframe::drawOffsetAxes(QStringLiteral("(遍)"), QStringLiteral("S(mm)"), -50, canvas);
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(-50, 0, 1120, 0)));
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(1120, 0, 1095, -5)));
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(50, 1070, 44, 1045)));

    canvas.clear();
    variantframe::drawPlainVerticalLabels({0.5f}, false, canvas);
    // The vertical labels begin at the first step, with no zero, and sit 15 above their mark: 0.50
    // belongs to y = 200 and stands at 215.
    EXPECT_EQ(textsOf(canvas), (Texts{"0.50", "1.00", "1.50", "2.00", "2.50"}));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(-15, 215, "0.50")));
    canvas.clear();
    variantframe::drawPlainHorizontalLabels({2}, canvas);
    // The horizontal labels do begin with a zero, written without decimals, and 4.00 for the mark
    // at 400 is placed at x = 450.
    EXPECT_EQ(textsOf(canvas), (Texts{"0", "2.00", "4.00", "6.00", "8.00", "10.00"}));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(450, -20, "4.00")));
    canvas.clear();
    // A negative step keeps its labels, negative.
    variantframe::drawRoundedLabels(-0.2, 0, canvas);
    EXPECT_EQ(textsOf(canvas)[1], QStringLiteral("-0.20"));
}

TEST(UpliftQsChart, TitlesByCode) {
    struct Case {
        int code;
        bool kN;
        const char *title, *load, *displacement;
    };
    // The strings are compared exactly: code 55 has two spaces in its title for loads in kN and
    // one space otherwise. The load title keeps kN in each case, even where LoadInKn is false.
    const Case cases[] = {
        {100, false, "P-s  曲线", "P(kN)", "s(mm)"}, {280, true, "P-s  曲线", "P(kN)", "s(mm)"},
        {55, true, "Q-s  曲线", "Q(kN)", "s(mm)"},   {55, false, "Q-s 曲线", "Q(kN)", "s(mm)"},
        {97, true, "U-δ 曲线", "U(kN)", "δ(mm)"},    {13, true, "U-δ 曲线", "U(kN)", "δ(mm)"}};
    for (const Case& c : cases) {
        auto s = levelsTest({{100, 1}});
        s->test.StandardCode = c.code;
        s->test.LoadInKn = c.kN;
        ChartCanvas canvas;
        drawUpliftQs(*s, {}, ChartPlace::Screen, canvas);
        // The first three texts drawn are the title, the load title and the displacement title, in
        // that order, and the checks below index them by it.
        const Texts texts = textsOf(canvas);
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], QString::fromUtf8(c.title)) << c.code;
        EXPECT_EQ(texts[1], QString::fromUtf8(c.load)) << c.code;
        EXPECT_EQ(texts[2], QString::fromUtf8(c.displacement)) << c.code;
    }
    // A horizontal single-cycle standard with the Q-s section: H-Y0, whatever the print
    // settings' single-cycle box holds.
    auto s = levelsTest({{100, 1}});
    s->test.StandardCode = 93;
    s->options.SettingsTable.setText(58, Field::B, u"0");
    s->options.SettingsTable.setText(2, Field::B, u"1");
    ChartCanvas canvas;
    drawUpliftQs(*s, {}, ChartPlace::Screen, canvas);
    EXPECT_EQ(textsOf(canvas)[0], QStringLiteral("H-Y"));
    // The zero of H-Y0 is a text of its own, which is why the first text is only H-Y.
    EXPECT_TRUE(upliftHasCall(canvas, textAt(533, 1130, "0")));
    EXPECT_TRUE(upliftHasText(canvas, QStringLiteral("H(kN)")));
}

TEST(UpliftQsChart, LoadAndDisplacementLabels) {
    auto s = levelsTest({{10, 0.5}});
    s->test.RecordLayout = 0;
    s->test.AxisStepLoad = 12.5f;
    s->test.AxisStepSettlement = 1;
    ChartCanvas canvas;
    drawUpliftQs(*s, {}, ChartPlace::Screen, canvas);
    // Without decimals a half goes to the even neighbour: 12.5 prints as 12, 37.5 as 38 and 62.5
    // as 62.
    for (auto [x, label] :
         {std::pair{0, "0"}, {200, "12"}, {400, "25"}, {600, "38"}, {800, "50"}, {1000, "62"}})
        EXPECT_TRUE(upliftHasCall(canvas, textAt(x, -14, label))) << label;
    // One step of 1 mm is 200 units, and a label stands 15 above its height: 2 mm at 400 + 15 =
    // 415.
    for (auto [y, label] : {std::pair{15, "0.00"}, {415, "2.00"}, {1015, "5.00"}})
        EXPECT_TRUE(upliftHasCall(canvas, textAt(-60, y, label))) << label;
    // Loads with decimals below 1000 kN carry two of them.
    s->test.RecordLayout = 2;
    s->derived.LoadHasDecimals = true;
    // 999.9 stays just under the limit of 1000, so the step of 12.5 now prints as 12.50 instead of
    // 12.
    s->derived.MaxLoad = 999.9f;
    canvas.clear();
    drawUpliftQs(*s, {}, ChartPlace::Screen, canvas);
    EXPECT_TRUE(upliftHasCall(canvas, textAt(200, -14, "12.50")));
}

TEST(UpliftQsChart, CurveBrokenAfterTheMaximumAndComparedCurvesStartSolid) {
    auto s = levelsTest({{200, 1}, {400, 3}, {200, 2.5}});
    s->options.SettingsTable.setText(85, Field::A, u"1");
    s->view.CompareCount = 2;
    // The blanks around the name must be trimmed: the label checked below is S1.
    s->view.CompareSlotNames[0] = QStringLiteral(" S1 ");
    s->view.CompareSlotNames[1] = QStringLiteral("S2");
    ChartContext context;
    context.CompareActive = true;
    context.CompareMaxLoad = 300;
    for (auto [load, settlement] : {std::pair{150.0, 0.5}, {300.0, 1.5}}) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        context.LevelSummaryDown.push_back(row);
    }
    // This is the index of the last row, not a count: the two rows pushed above are 0 and 1.
    context.CompareLastRow1 = 1;
    ChartCanvas canvas;
    drawUpliftQs(*s, context, ChartPlace::Screen, canvas);
    // Steps of 200 kN and 2 mm: 400 kN and 3 mm at (400, 300), displacement upward.
    const std::vector<DrawCall> fromMax = callsFrom(canvas, Kind::Circle, 400, 300);
    // The checks below follow the drawing order after the circle at the maximum. The pen has to
    // turn to dots before the line down to (200, 250), or the unloading branch would come out
    // solid. The name goes in between, 58 right of and 20 above the maximum.
    ASSERT_GE(fromMax.size(), 4u);
    EXPECT_EQ(fromMax[1], penStyle(PenStyle::Dot));
    EXPECT_EQ(fromMax[2], textAt(458, 320, "S1"));
    EXPECT_EQ(fromMax[3], lineTo(200, 250));
    // The compared curve starts solid in its own colour and carries its name at its maximum.
    bool navyThenSolid = false;
    const auto& calls = canvas.calls();
    for (std::size_t i = 0; i + 2 < calls.size(); ++i)
        if (calls[i] == penColour({0, 0, 128}))
            navyThenSolid = calls[i + 2] == penStyle(PenStyle::Solid) &&
                            calls[i + 3] == lineCall(0, 0, 150, 50);
    EXPECT_TRUE(navyThenSolid);
    // The compared maximum, 300 kN and 1.5 mm, lies at (300, 150), and its name has the same
    // offset of 58 and 20.
    EXPECT_TRUE(upliftHasCall(canvas, textAt(358, 170, "S2")));
}

TEST(UpliftQsChart, MarksAndTheirLabels) {
    auto s = levelsTest({{200, 1}, {400, 3}});
    s->test.LoadInKn = false;
    s->test.AxisStepSettlement = 1;
    const char* marks[4][3] = {
        {" 300 ", "2", "A"}, {"300", "2.5", "B"}, {"abc", "1", "C"}, {"100", "0.5", "D"}};
    // Each mark takes three rows in a row, for load, displacement and name: mark 1 has rows 50 to
    // 52 and mark 4 has rows 59 to 61.
    for (int k = 1; k <= 4; ++k)
        for (int f = 0; f < 3; ++f)
            setHeaderText(s->test.RecordTable, 47 + 3 * k + f, Field::C,
                          QString::fromUtf8(marks[k - 1][f]));
    // Kept to show that drawing only reads the record table, although the marks in it hold blanks
    // and text that is no number.
    const RowTable before = s->test.RecordTable;
    ChartCanvas canvas;
    drawUpliftQs(*s, {}, ChartPlace::Screen, canvas);
    // At 1 mm a step 2 mm lies at 400, so guide lines run from both axes to (300, 400). The name
    // stands 20 right of the upright line at half its height, (320, 200).
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(0, 400, 300, 400)));
    EXPECT_TRUE(upliftHasCall(canvas, lineCall(300, 0, 300, 400)));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(320, 200, "A")));
    // The value label has the height of its mark, and its x is 250 for a load at 300 and 150 for
    // one at 100, which fits 100 plus half the load's x. Mark B has one space between its two
    // values where A and D have two.
    EXPECT_TRUE(upliftHasCall(canvas, textAt(250, 400, "p=300kPa  s=2.00mm")));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(250, 500, "p=300kPa s=2.50mm")));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(150, 100, "p=100kPa  s=0.50mm")));
    EXPECT_FALSE(upliftHasText(canvas, QStringLiteral("C"))); // a load that is no number
    EXPECT_TRUE(s->test.RecordTable == before);

    // No open test: the frame only.
    s->CurrentFilePath.clear();
    canvas.clear();
    drawUpliftQs(*s, {}, ChartPlace::Screen, canvas);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_FALSE(upliftHasText(canvas, QStringLiteral("A")));
}

TEST(UpliftLgQChart, DecadesAndTheCurveUpToTheMaximum) {
    // Five steps fill the axis: 5 x 2000 reaches 10000 and opens a fifth decade, while 1999.9
    // stays under it and ends at 10000. In the same way 200 reaches 1000 and gets four decades,
    // and 199.9 gets three. A stored step of 0 gives four decades for this test.
    for (auto [step, last] : {std::pair{2000.0f, "100000"},
                              {1999.9f, "10000"},
                              {200.0f, "10000"},
                              {199.9f, "1000"},
                              {0.0f, "10000"}}) {
        auto s = levelsTest({{100, 1}});
        s->test.AxisStepLoad = step;
        ChartCanvas canvas;
        drawUpliftLgU(*s, ChartPlace::Screen, canvas);
        EXPECT_TRUE(upliftHasCall(canvas, textAt(1000, -14, last))) << step;
        // This matters most for the step of 0: the scale used for drawing must not be written back
        // to the test.
        EXPECT_EQ(s->test.AxisStepLoad, step); // drawing leaves the step as stored
    }
    // Four decades, 2 mm a step: 100 kN at 500, 1000 kN at 750; the 0 kN level is left out and
    // the curve ends at the first level of the maximum load.
    auto s = levelsTest({{100, 1}, {0, 1.5}, {1000, 4}, {1000, 5}, {500, 4.5}});
    ChartCanvas canvas;
    drawUpliftLgU(*s, ChartPlace::Screen, canvas);
    const std::vector<DrawCall> curve = callsFrom(canvas, Kind::MoveTo, 0, 0);
    // The five calls are the start at the origin and a line and a circle for each of two levels.
    // The exact size proves that neither the second 1000 kN level nor the 500 kN level adds
    // anything.
    ASSERT_EQ(curve.size(), 5u);
    EXPECT_EQ(curve[1], lineTo(500, 100));
    EXPECT_EQ(curve[3], lineTo(750, 400));
    EXPECT_EQ(curve[4], circle(750, 400));
}

// The displacement fills both displacement fields, so the plotted height and the printed value
// agree: 2.46 mm at 1 mm a step lies at 492 and prints as 2.46(mm).
ReadingPoint upliftReading(int level, float load, float minutes, float displacement) {
    return {load, displacement, minutes, float(level), displacement};
}

TEST(UpliftLgtChart, TimeAxisAndLevelLabels) {
    auto s = levelsTest({{120, 1}});
    s->test.AxisStepSettlement = 1;
    s->test.RecordLayout = 2;
    s->derived.LoadHasDecimals = true;
    s->derived.MaxLoad = 360;
    s->derived.MaxLoadLevel = 2;
    // The leading blank must not switch the option off: the labels below carry the displacement.
    s->options.SettingsTable.setText(80, Field::A, u" 1");
    s->derived.ReadingPoints = {upliftReading(0, 120, 5, 0.5f), upliftReading(0, 120, 10, 0.6f),
                                upliftReading(2, 360, 10, 2.2f), upliftReading(2, 360, 100, 2.46f),
                                upliftReading(3, 240, 10, 2.3f)};
    // 999 is the last whole minute that still fits three decades; at 1000 below the axis gains a
    // fourth and ends at 10000.
    s->derived.MaxElapsedMinutes = 999;
    ChartCanvas canvas;
    drawUpliftLgt(*s, ChartPlace::Screen, canvas);
    const double d = 1000.0 / 3;
    EXPECT_TRUE(upliftHasCall(canvas, textAt(1000, -14, "1000")));
    EXPECT_FALSE(upliftHasText(canvas, QStringLiteral("10000")));
    // Level 1 ends at 10 minutes and 0.6 mm, which is (333.3, 120), and its label stands 150
    // further right at the same height. Index 1 has no readings, and index 2 still prints as (3).
    EXPECT_TRUE(upliftHasCall(canvas, textAt(d + 150, 120, "  (1) 120.00(kN), 0.60(mm)")));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(2 * d + 150, 492, "  (3) 360.00(kN), 2.46(mm)")));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 4u); // the unloading level is not drawn

    s->derived.MaxElapsedMinutes = 1000;
    canvas.clear();
    drawUpliftLgt(*s, ChartPlace::Screen, canvas);
    EXPECT_TRUE(upliftHasCall(canvas, textAt(1000, -14, "10000")));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(250 + 150, 120, "  (1) 120.00(kN), 0.60(mm)")));
    // In four decades 100 minutes falls on 500. The label of this level now stands 120 right and
    // 10 lower, at (620, 482), while that of level 1 keeps its 150 and its height.
    EXPECT_TRUE(upliftHasCall(canvas, textAt(500 + 120, 482, "  (3) 360.00(kN), 2.46(mm)")));
}

TEST(AnchorSingleCycleSlgtChart, TitleAndLevelLabels) {
    auto s = levelsTest({{360, 1}});
    s->test.StandardCode = 111;
    s->test.RecordLayout = 2;
    s->derived.LoadHasDecimals = true;
    // The maximum differs from the 360 kN of the readings on purpose: the label must show the load
    // of the reading. Being under 1000, the maximum still gives two decimals.
    s->derived.MaxLoad = 600;
    s->derived.MaxLoadLevel = 2;
    s->options.SettingsTable.setText(80, Field::A, u"1");
    s->derived.ReadingPoints = {upliftReading(2, 360, 1, 4.0f), upliftReading(2, 360, 10, 4.237f),
                                upliftReading(3, 0, 10, 3.0f)};
    s->derived.MaxElapsedMinutes = 30;
    ChartCanvas canvas;
    drawGradedSlgt(*s, ChartPlace::Screen, canvas);
    const Texts texts = textsOf(canvas);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], QStringLiteral("s-lgt 曲线"));
    EXPECT_EQ(texts[1], QStringLiteral("lgt(min)"));
    EXPECT_EQ(texts[2], QStringLiteral("s(mm)"));
    // Settlement upward, 2 mm a step: 4.237 mm at 423.7.
    EXPECT_TRUE(
        upliftHasCall(canvas, textAt(1000.0 / 3 + 150, 423.7, "  (3) 360.00(kN), 4.24(mm)")));
    // Both circles belong to index 2; index 3 comes after MaxLoadLevel and is not drawn.
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 2u);
}

// Takes the times longest first, the order TimeTicks has in the test below, and turns them round
// behind a leading 0, since readingTimeTickLabels is given rising times. Its flags run parallel to
// the times. The leading 0 is not filtered out, so a label on it would show up in the result and
// fail the comparison.
std::vector<int> conciseLabelled(std::vector<int> entries) {
    std::vector<int> times{0};
    times.insert(times.end(), entries.rbegin(), entries.rend());
    const std::vector<bool> shown = readingTimeTickLabels(times, 1);
    std::vector<int> out;
    for (std::size_t k = 0; k < times.size(); ++k)
        if (shown[k]) out.push_back(times[k]);
    return out;
}

TEST(UpliftConciseLgtChart, TickLabelThinning) {
    using V = std::vector<int>;
    // Whether a time is labelled depends on the whole list, not on the time alone. Adding 150 to
    // the seven times leaves 150 itself without a label; adding 180 as well brings 150 back and
    // drops 60 and 120. In the last case only 110 and 130 of the eight times from 100 to 170 are
    // labelled.
    EXPECT_EQ(conciseLabelled({120, 90, 60, 45, 30, 15, 5}), (V{5, 15, 30, 45, 60, 90, 120}));
    EXPECT_EQ(conciseLabelled({150, 120, 90, 60, 45, 30, 15, 5}), (V{5, 15, 30, 45, 60, 90, 120}));
    EXPECT_EQ(conciseLabelled({240, 180, 120, 60, 30, 15}), (V{15, 30, 60, 120}));
    EXPECT_EQ(conciseLabelled({180, 150, 120, 90, 60, 45, 30, 15, 5}),
              (V{5, 15, 30, 45, 90, 150, 180}));
    EXPECT_EQ(conciseLabelled({170, 160, 150, 140, 130, 120, 110, 100, 10, 5}),
              (V{5, 10, 110, 130}));
}

TEST(UpliftConciseLgtChart, ShiftedAxisLoadingAndUnloadingLevels) {
    auto s = levelsTest({{120, 1}});
    s->test.AxisStepSettlement = 1;
    s->test.LoadInKn = false;
    s->test.LoadReadIntervals = {5, 10, 15, 15, 15, 15, 30};
    s->test.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 60};
    s->derived.MaxLoad = 240;
    s->derived.MaxLoadLevel = 1;
    s->derived.MaxElapsedMinutes = 60;
    s->derived.TimeTicks = {60, 30, 15, 5};
    s->derived.ReadingPoints = {upliftReading(0, 120, 5, 0.5f),  upliftReading(0, 120, 60, 0.6f),
                                upliftReading(1, 240, 5, 1.0f),  upliftReading(1, 240, 30, 1.2f),
                                upliftReading(2, 120, 15, 1.1f), upliftReading(2, 120, 60, 1.0f)};
    ChartCanvas canvas;
    drawUpliftTickedLgt(*s, ChartPlace::Screen, canvas);
    // The axis ends at 120, twice the longest loading reading, and starts at the first loading
    // interval, 5 minutes, so its length is log10(120 - 5). The function x takes minutes counted
    // from that start: the reading at 60 becomes 55.
    const double span = std::log10(115.0);
    auto x = [span](double since) { return 1000 * std::log10(since) / span; };
    EXPECT_TRUE(upliftHasCall(canvas, textAt(1000, -14, "120")));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(x(55), -14, "60")));
    // The first reading of a level, at t0, stands on the displacement axis.
    EXPECT_FALSE(callsFrom(canvas, Kind::MoveTo, 0, 200).empty());
    EXPECT_TRUE(upliftHasCall(canvas, textAt(x(55) + 120, 110, "  (1) 120(kPa)")));
    EXPECT_TRUE(upliftHasCall(canvas, textAt(x(25) + 120, 230, "  (2) 240(kPa)")));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 4u);

    // The unloading chart: its own first interval, only the levels after the maximum.
    s->options.SettingsTable.setText(60, Field::C, u"1");
    canvas.clear();
    drawUpliftTickedLgt(*s, ChartPlace::Screen, canvas);
    // Unloading starts at its own first interval, 15 minutes: the length is log10(120 - 15) and
    // the reading at 60 becomes 45. Its 1.0 mm lies at 200, with the label 10 lower at 190.
    const double unloadSpan = std::log10(105.0);
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 2u);
    EXPECT_TRUE(upliftHasCall(
        canvas, textAt(1000 * std::log10(45.0) / unloadSpan + 120, 190, "  (3) 120(kPa)")));

    // Without readings the time scale has no length: the end mark reads 0 and nothing else.
    s->derived.ReadingPoints.clear();
    // Readings, ticks and longest time are emptied together, as each was set by hand for this
    // test. The unloading option from above stays on.
    s->derived.TimeTicks.clear();
    s->derived.MaxElapsedMinutes = 0;
    canvas.clear();
    drawUpliftTickedLgt(*s, ChartPlace::Screen, canvas);
    EXPECT_TRUE(upliftHasCall(canvas, textAt(1000, -14, "0")));
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
}

} // namespace
