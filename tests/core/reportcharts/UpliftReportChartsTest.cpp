// The report charts of uplift, variant and anchor tests: the report's origin and text sizes on
// the computation the screen charts share, the fitted s-lgQ load axis, the anchor marks, the
// reading-time ticks of the δ-lgt chart, the three-gauge triangles and the s-t chart; drawing
// leaves the session as it was.
#include "core/charts/QsChartFixtures.h"
#include "core/model/RecordTable.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace vrt;
using namespace vrt::qstests;

namespace {

ChartCanvas rcuDraw(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas)) << name;
    return canvas;
}

bool rcuHas(const ChartCanvas& canvas, const DrawCall& wanted) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == wanted.kind && std::abs(call.a - wanted.a) < 0.05 &&
            std::abs(call.b - wanted.b) < 0.05 && std::abs(call.c - wanted.c) < 0.05 &&
            std::abs(call.d - wanted.d) < 0.05 && call.text == wanted.text)
            return true;
    return false;
}

bool rcuLabelled(const ChartCanvas& canvas, const char* text, double y) {
    for (const DrawCall& call : callsOf(canvas, Kind::Text))
        if (call.text == QString::fromUtf8(text) && call.b == y) return true;
    return false;
}

// The x of the vertical lines from the load axis at `axisY` up to `topY`, in order.
std::vector<double> rcuTicksAt(const ChartCanvas& canvas, double axisY, double topY) {
    std::vector<double> xs;
    for (const DrawCall& call : callsOf(canvas, Kind::Line))
        if (call.a == call.c && call.b == axisY && call.d == topY) xs.push_back(call.a);
    return xs;
}

// Level-start reading rows for the levels' loads, as the fitted s-lgQ axis reads them.
void rcuLevelStarts(Session& s) {
    int r = 0;
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        s.test.RecordTable[r].Time.setAscii("--:--");
        s.test.RecordTable[r].Values[0] = static_cast<float>(level.Load);
        s.test.RecordTable[r + 1].Time.setAscii("08:00");
        r += 2;
    }
    s.test.ReadingCount = r;
}

TEST(UpliftSlgqReport, LevelsOnTheFittedLoadAxis) {
    // 400 to 2000 kN: the first level is twice the step, the axis starts at 200.
    auto s = levelsTest({{400, 1},
                         {600, 2},
                         {800, 3},
                         {1000, 4},
                         {1200, 5},
                         {1400, 6},
                         {1600, 7},
                         {1800, 8},
                         {2000, 9},
                         {1000, 8}});
    rcuLevelStarts(*s);
    s->test.AxisStepSettlement = 4;
    ChartCanvas canvas = rcuDraw(*s, "uplift-slgq");
    const std::vector<double> ticks = rcuTicksAt(canvas, 1080, 1070);
    ASSERT_EQ(ticks.size(), 9u); // loading levels only, none for the unloading one
    EXPECT_NEAR(ticks[0], 301.03, 0.01);
    EXPECT_NEAR(ticks[3], 698.97, 0.01);
    EXPECT_NEAR(ticks[8], 1000, 1e-9);
    EXPECT_TRUE(rcuHas(canvas, lineCall(1000, 1080, 1000, 1065)));
    // Nine levels after the first: the first five and the maximum are labelled, above the
    // axis, but for 1200, which would print over 1000 79 units before it; the settlement labels
    // count down to 0.00 at the load axis.
    const Texts texts = textsOf(canvas);
    EXPECT_EQ(texts, (Texts{"s-lgQ 曲线", "lgQ(kN)", "s(mm)", "400", "600", "800", "1000", "2000",
                            "20.00", "16.00", "12.00", "8.00", "4.00", "0.00"}));
    EXPECT_TRUE(rcuHas(canvas, textAt(301.03, 1122, "400")));
    EXPECT_TRUE(rcuHas(canvas, textAt(-60, 95, "20.00")));
    EXPECT_TRUE(rcuHas(canvas, textAt(500, 40, "s-lgQ 曲线")));
    // The curve leaves the axes' crossing and ends at the first level of the maximum load.
    EXPECT_TRUE(rcuHas(canvas, lineCall(0, 1080, 301.03, 1080 - 50)));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 9u);

    // Q-s axis by levels (71 A "1"): long ticks and labels every half step.
    s->options.SettingsTable.setText(71, Field::A, u"1");
    canvas = rcuDraw(*s, "uplift-slgq");
    EXPECT_TRUE(rcuHas(canvas, lineCall(0, 180, 15, 180)));
    EXPECT_TRUE(rcuHas(canvas, textAt(-60, 195, "18.00")));
    EXPECT_EQ(textsOf(canvas).size(), 8u + 11u);

    // 100, 200, 300: the axis starts at 35.
    auto small = levelsTest({{100, 1}, {200, 2}, {300, 3}});
    rcuLevelStarts(*small);
    const std::vector<double> at = rcuTicksAt(rcuDraw(*small, "uplift-slgq"), 1080, 1070);
    ASSERT_EQ(at.size(), 3u);
    const double lg35 = std::log10(35.0);
    EXPECT_NEAR(at[0], 1000 * (2 - lg35) / (std::log10(300.0) - lg35), 1e-4);

    // No readings: the axis has no extent, and no level gets a tick, label or point.
    auto none = levelsTest({});
    const ChartCanvas empty = rcuDraw(*none, "uplift-slgq");
    EXPECT_TRUE(rcuTicksAt(empty, 1080, 1070).empty());
    EXPECT_TRUE(callsOf(empty, Kind::Circle).empty());
}

std::unique_ptr<Session> rcuAnchorTest() {
    auto s = levelsTest({{50, 0.5},
                         {100, 1.2},
                         {150, 2.0},
                         {100, 1.6},
                         {50, 0.9},
                         {150, 2.2},
                         {200, 3.1},
                         {250, 4.4},
                         {200, 3.9},
                         {150, 3.2},
                         {50, 1.5}});
    s->test.StandardCode = 124;
    s->test.LoadInKn = true;
    s->test.ManualAxes = true; // the steps below, whatever the gauges' curves reach
    s->test.AxisStepLoad = 50;
    s->test.AxisStepSettlement = 1;
    return s;
}

TEST(AnchorPsReport, MarksTheirLabelsAndPen) {
    struct Case {
        int code;
        bool kN;
        int mark;
        const char* label;
    };
    const Case cases[] = {
        {124, true, 1, "Q=200kN  s=2.50mm"},  {22, true, 1, "Q=200kN  s=2.500mm"},
        {124, true, 2, "Q=200kN  s=2.5mm"},   {124, false, 2, "p=200kPa s=2.5mm"},
        {124, false, 4, "p=200kPa  s=2.5mm"}, {124, false, 1, "p=200kPa  s=2.50mm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto s = rcuAnchorTest();
        s->test.StandardCode = c.code;
        s->test.LoadInKn = c.kN;
        const int row = 47 + 3 * c.mark;
        setHeaderText(s->test.RecordTable, row, Field::C, u" 200 ");
        setHeaderText(s->test.RecordTable, row + 1, Field::C, u"2.50");
        setHeaderText(s->test.RecordTable, row + 2, Field::C, u" 极限 ");
        ChartCanvas canvas = rcuDraw(*s, "anchor-ps");
        // xm = 50 + 2.5 × 200 = 550, ym = 200 × 200 / 50 = 800.
        EXPECT_TRUE(rcuHas(canvas, lineCall(50, 800, 550, 800)));
        EXPECT_TRUE(rcuHas(canvas, lineCall(550, 0, 550, 800)));
        EXPECT_TRUE(rcuHas(canvas, textAt(570, 400, "极限")));
        EXPECT_TRUE(rcuHas(canvas, textAt(300, 828, c.label)));
    }
    // Marks keep the width the curve left (85 A at 1: width 1, at 0: 2); one without a
    // displacement or with a blank load is not drawn, and its fields stay as they were.
    for (int option : {0, 1}) {
        auto s = rcuAnchorTest();
        s->options.SettingsTable.setText(85, Field::A, QString::number(option));
        setHeaderText(s->test.RecordTable, 50, Field::C, u"200");
        setHeaderText(s->test.RecordTable, 51, Field::C, u"3");
        setHeaderText(s->test.RecordTable, 54, Field::C, u"9");
        setHeaderText(s->test.RecordTable, 56, Field::C, u"500");
        ChartCanvas canvas = rcuDraw(*s, "anchor-ps");
        const std::vector<DrawCall> widths = callsOf(canvas, Kind::PenWidth);
        EXPECT_EQ(widths.back().a, option == 0 ? 2 : 1);
        EXPECT_TRUE(rcuHas(canvas, lineCall(50, 800, 650, 800)));
        int marks = 0;
        for (const QString& text : textsOf(canvas)) marks += text.startsWith(u"Q=") ? 1 : 0;
        EXPECT_EQ(marks, 1);
        EXPECT_EQ(headerText(s->test.RecordTable, 53, Field::C), QString());
        EXPECT_EQ(headerText(s->test.RecordTable, 57, Field::C), QString());
    }
}

TEST(AnchorPs3Report, TrianglesOfTheScreensSizeAndTheSeriesColours) {
    auto s = rcuAnchorTest();
    s->derived.GaugeCurvePoints1 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints2 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints3 = s->derived.LevelSummary;
    for (auto& row : s->derived.GaugeCurvePoints2) row.CumulativeSettlement += 1;
    for (auto& row : s->derived.GaugeCurvePoints3) row.CumulativeSettlement += 2;
    ChartCanvas canvas = rcuDraw(*s, "anchor-ps-3");
    // Level 2 (100 kN, 1.2 mm) of series 2 at (50 + 2.2 × 200, 400): half-size 4.5 always.
    EXPECT_TRUE(rcuHas(canvas, lineCall(490 - 4.5, 400 - 4.5, 490 + 4.5, 400 - 4.5)));
    EXPECT_TRUE(rcuHas(canvas, lineCall(690 - 4.5, 400 + 4.5, 690 + 4.5, 400 + 4.5)));
    // Every series starts on the load axis at the first level's load.
    EXPECT_TRUE(rcuHas(canvas, lineCall(50, 0, 50, 200)));
    std::vector<Colour> colours;
    for (const DrawCall& call : callsOf(canvas, Kind::PenColour)) colours.push_back(call.colour);
    EXPECT_NE(std::find(colours.begin(), colours.end(), Colour{128, 0, 128}), colours.end());
    EXPECT_NE(std::find(colours.begin(), colours.end(), Colour{0, 128, 128}), colours.end());
    EXPECT_EQ(s->view.GaugeCurveSet, 0);

    s->view.GaugeCurveSet = 2; // one blue series with dots
    canvas = rcuDraw(*s, "anchor-ps-3");
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), s->derived.LevelSummary.size());
    colours.clear();
    for (const DrawCall& call : callsOf(canvas, Kind::PenColour)) colours.push_back(call.colour);
    EXPECT_NE(std::find(colours.begin(), colours.end(), Colour{0, 0, 255}), colours.end());
    EXPECT_EQ(std::find(colours.begin(), colours.end(), Colour{128, 0, 128}), colours.end());
}

// Readings at the given minutes of one level each, settling a tenth of a millimetre a reading.
std::unique_ptr<Session> rcuTimeTest(std::vector<std::vector<float>> levels) {
    auto s = levelsTest({});
    s->test.LoadInKn = true;
    int level = 0;
    float displacement = 0;
    for (const auto& minutes : levels) {
        for (float t : minutes) {
            displacement += 0.1f;
            s->derived.ReadingPoints.push_back(
                {100.0f * float(level + 1), displacement, t, float(level), displacement});
        }
        ++level;
    }
    s->derived.MaxLoad = 100.0f * float(levels.size());
    s->derived.MaxLoadLevel = level - 1;
    return s;
}

TEST(DeltaLgtTicksReport, TicksAtTheReadingTimesOfTheLongestLevel) {
    auto s = rcuTimeTest({{5, 10, 15, 30, 45, 60, 90, 120}});
    s->test.LoadReadIntervals[0] = 5;
    s->derived.MaxElapsedMinutes = 120;
    s->derived.TimeTicks = {120, 90, 60, 45, 30, 15, 10, 5};
    ChartCanvas canvas = rcuDraw(*s, "delta-lgt-ticks");
    // The origin is 40 up; the frame's end tick stands for 240 minutes.
    const std::vector<double> ticks = rcuTicksAt(canvas, 40, 52);
    const std::vector<double> expected = {1000,  0,     0,     294.8, 421.8,
                                          589.6, 675.7, 734.0, 813.7, 869.1};
    ASSERT_EQ(ticks.size(), expected.size());
    for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], expected[k], 0.05) << k;
    // Nine entries with the zero one: 5 to 90 are labelled, 120 is not.
    for (const char* label : {"5", "10", "15", "30", "45", "60", "90"})
        EXPECT_TRUE(rcuLabelled(canvas, label, 26)) << label;
    EXPECT_TRUE(rcuHas(canvas, textAt(1000, 26, "240")));
    EXPECT_FALSE(rcuLabelled(canvas, "120", 26));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 8u);

    // No readings: an axis of no extent has no ticks, points or labels, only the frame's end.
    auto none = rcuTimeTest({});
    none->derived.ReadingPoints.push_back({});
    canvas = rcuDraw(*none, "delta-lgt-ticks");
    EXPECT_EQ(rcuTicksAt(canvas, 40, 52), (std::vector<double>{1000}));
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_TRUE(rcuHas(canvas, textAt(1000, 26, "0")));
}

TEST(UpliftQsReport, ReportOriginTextSizesAndHorizontalMarks) {
    auto s = levelsTest({{200, 1}, {400, 2.5}, {200, 2}});
    s->test.StandardCode = 97;
    s->test.LoadInKn = true;
    setHeaderText(s->test.RecordTable, 50, Field::C, u"300");
    setHeaderText(s->test.RecordTable, 51, Field::C, u"2.5");
    ChartCanvas canvas = rcuDraw(*s, "uplift-qs");
    // The mark's text, written beside its guide at half its load, moves off the curve it would
    // cross there (the curve passes through the mark at 300 kN).
    const auto writes = [](const ChartCanvas& c, const QString& text) {
        return std::any_of(c.calls().begin(), c.calls().end(), [&](const DrawCall& call) {
            return call.kind == Kind::Text && call.text == text;
        });
    };
    EXPECT_TRUE(rcuHas(canvas, textAt(500, 1090, "U-δ 曲线")));
    EXPECT_TRUE(rcuHas(canvas, textAt(1070, 80, "U(kN)")));
    EXPECT_TRUE(rcuHas(canvas, textAt(80, 1080, "δ(mm)")));
    EXPECT_TRUE(rcuHas(canvas, textAt(400, 26, "400")));
    EXPECT_TRUE(rcuHas(canvas, textAt(-60, 255, "2.00")));
    EXPECT_TRUE(rcuHas(canvas, lineCall(0, 40, 200, 140)));
    EXPECT_TRUE(rcuHas(canvas, lineCall(0, 140, 12, 140)));
    EXPECT_TRUE(rcuHas(canvas, lineCall(0, 1110, 6, 1085)));
    EXPECT_TRUE(writes(canvas, QStringLiteral("Q=300kN  s=2.50mm")));
    EXPECT_FALSE(rcuHas(canvas, textAt(300 / 2 + 100, 40 + 250, "Q=300kN  s=2.50mm")));
    EXPECT_TRUE(rcuHas(canvas, fontSize(32)));

    // Single-cycle horizontal curves chosen in the print settings (58 B): the marks read H and
    // Yo. Left as the dialog last stored it, the box does not count for an uplift standard.
    s->options.SettingsTable.setText(58, Field::B, u"1");
    EXPECT_TRUE(writes(rcuDraw(*s, "uplift-qs"), QStringLiteral("Q=300kN  s=2.50mm")));
    s->options.PrintOverride[1] = true;
    canvas = rcuDraw(*s, "uplift-qs");
    EXPECT_TRUE(writes(canvas, QStringLiteral("H=300kN  Yo=2.50mm")));
    EXPECT_EQ(headerText(s->test.RecordTable, 54, Field::C), QString());

    // No open test: frame only.
    s->CurrentFilePath.clear();
    canvas = rcuDraw(*s, "uplift-qs");
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_FALSE(rcuLabelled(canvas, "H=300kN  Yo=2.50mm", 290));
}

TEST(DeltaLgUReport, DecadesAndTheCurveOnTheReportOrigin) {
    auto s = levelsTest({{100, 1}, {300, 2}, {500, 4}, {500, 4.5}, {200, 3}});
    ChartCanvas canvas = rcuDraw(*s, "delta-lgu");
    EXPECT_EQ(textsOf(canvas), (Texts{"δ-lgU 曲线", "lgU(kN)", "δ(mm)", "1", "10", "100", "1000",
                                      "10000", "0.00", "2.00", "4.00", "6.00", "8.00", "10.00"}));
    EXPECT_TRUE(rcuHas(canvas, textAt(750, 26, "1000")));
    EXPECT_TRUE(rcuHas(canvas, lineCall(250 * std::log10(2.0), 40, 250 * std::log10(2.0), 50)));
    // The curve from the origin ends at the first level of the maximum load.
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 3u);
    EXPECT_TRUE(rcuHas(canvas, drawCall(Kind::MoveTo, 0, 40)));
    EXPECT_TRUE(rcuHas(canvas, lineTo(500, 140)));

    // A rock code's displacements are shown with two decimals like any other's, rounded once
    // (halves to the even digit).
    s->test.StandardCode = 22;
    s->test.ManualAxes = true;
    s->test.AxisStepSettlement = 0.0125f;
    canvas = rcuDraw(*s, "delta-lgu");
    EXPECT_TRUE(rcuHas(canvas, textAt(-60, 255, "0.01")));
    EXPECT_TRUE(rcuHas(canvas, textAt(-60, 1055, "0.06")));
}

TEST(DeltaLgtReport, LevelsAndLabelsOnTheReportOrigin) {
    auto s = rcuTimeTest({{1, 5, 15, 30}, {1, 5, 15, 30, 60}, {5, 15}});
    s->derived.MaxLoadLevel = 1; // the third level unloads
    s->derived.MaxLoad = 200;
    s->derived.MaxElapsedMinutes = 60;
    ChartCanvas canvas = rcuDraw(*s, "delta-lgt");
    EXPECT_TRUE(rcuHas(canvas, textAt(500, 1090, "δ-lgt 曲线")));
    EXPECT_TRUE(rcuHas(canvas, textAt(1000, 26, "1000")));
    // Level 1 ends at 30 minutes and 0.4 mm, 100 units a millimetre above the origin.
    const double x30 = 1000.0 / 3 * std::log10(30.0);
    // Its label would sit on the time axis's ticks: it moves a line (1.1 of its size) up, and
    // the next one with it.
    EXPECT_TRUE(rcuHas(canvas, textAt(x30 + 150, 40 + 40 + 35.2, "  (1) 100(kN)")));
    EXPECT_TRUE(rcuHas(
        canvas, textAt(1000.0 / 3 * std::log10(60.0) + 150, 40 + 90 + 35.2, "  (2) 200(kN)")));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 9u);
    EXPECT_EQ(callsOf(canvas, Kind::MoveTo).size(), 2u);
}

// Load-settlement rows: (elapsed minutes, load, displacement) in order, then the end mark.
std::unique_ptr<Session> rcuStTest(std::initializer_list<std::tuple<int, float, float>> rows,
                                   int longest) {
    auto s = levelsTest({});
    s->test.LoadInKn = true;
    int r = 0;
    for (const auto& [minutes, load, displacement] : rows) {
        s->test.RecordTable[r].LsTime.setAscii(QByteArray::number(minutes).constData());
        s->test.RecordTable[r].Values[17] = load;
        s->test.RecordTable[r].Values[16] = displacement;
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, load);
        ++r;
    }
    s->test.RecordTable[r].LsTime.setAscii("99999");
    s->test.LsRowCount = r;
    s->derived.MaxElapsedMinutes = longest;
    return s;
}

TEST(StReport, TimeStepCoversTheLongestLevelAndTheUnloadingIsLeftOut) {
    // Levels of 100, 200 and 300 kN, then a first unloading reading at 200.
    auto s = rcuStTest({{0, 100, 0.5f},
                        {5, 100, 0.8f},
                        {0, 200, 1.5f},
                        {7, 200, 2.0f},
                        {0, 300, 3.0f},
                        {6, 300, 3.5f},
                        {0, 200, 3.2f}},
                       7);
    ChartCanvas canvas = rcuDraw(*s, "s-t");
    // Seven minutes: two minutes a step, so the axis reaches 10.
    for (const char* label : {"0", "2", "4", "6", "8", "10"})
        EXPECT_TRUE(rcuLabelled(canvas, label, 1082)) << label;
    EXPECT_TRUE(rcuHas(canvas, textAt(500, -10, "s-t 曲线")));
    EXPECT_TRUE(rcuHas(canvas, textAt(-60, 55, "10.00")));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 6u);
    // 5 minutes lie at 500, 0.8 mm at 1040 - 0.8 × 100.
    EXPECT_TRUE(rcuHas(canvas, lineTo(500, 960)));
    EXPECT_TRUE(rcuHas(canvas, textAt(610, 960, "(1) 100(kN)")));
    EXPECT_TRUE(rcuHas(canvas, textAt(810, 840, "(2) 200(kN)")));
    EXPECT_FALSE(rcuLabelled(canvas, "(4) 200(kN)", 720));

    // A maximum load with decimals read twice is no drop: both readings are drawn.
    auto decimals = rcuStTest({{0, 1234.6f, 1}, {5, 1234.6f, 2}, {10, 1234.6f, 3}}, 10);
    canvas = rcuDraw(*decimals, "s-t");
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 3u);
    EXPECT_TRUE(rcuHas(canvas, textAt(1010, 1040 - 300 - 20, "(1) 1235(kN)")));

    // No load-settlement rows: the frame alone, its time step at least a minute.
    auto none = rcuStTest({}, 0);
    canvas = rcuDraw(*none, "s-t");
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_TRUE(rcuLabelled(canvas, "5", 1082));
}

} // namespace

namespace {

// The graded anchor s-lgt chart is the δ-lgt chart with the s titles: the same curves.
TEST(UpliftReportCharts, TheGradedSlgtChartDrawsTheDeltaLgtCurvesUnderItsOwnTitles) {
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    const ChartCanvas graded = rcuDraw(*s, "slgt-graded");
    const ChartCanvas delta = rcuDraw(*s, "delta-lgt");
    QStringList texts;
    for (const DrawCall& call : callsOf(graded, Kind::Text)) texts << call.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("s-lgt 曲线")));
    EXPECT_TRUE(texts.contains(QStringLiteral("s(mm)")));
    EXPECT_FALSE(texts.contains(QStringLiteral("δ(mm)")));
    const auto circles = callsOf(graded, Kind::Circle);
    ASSERT_FALSE(circles.empty());
    const auto deltaCircles = callsOf(delta, Kind::Circle);
    ASSERT_EQ(circles.size(), deltaCircles.size());
    for (std::size_t i = 0; i < circles.size(); ++i) {
        EXPECT_EQ(circles[i].a, deltaCircles[i].a);
        EXPECT_EQ(circles[i].b, deltaCircles[i].b);
    }
}

} // namespace
