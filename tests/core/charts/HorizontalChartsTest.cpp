// The charts of a horizontal test: the scales chosen from its readings, the H0-t-Y0 chart's
// slots, labels and polyline, the ΔY0/ΔH-H chart's points, labels and marks, the curve views
// that show them, and the loads at 6 mm and 10 mm.
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/charts/ChartContext.h"
#include "core/charts/ChartPointer.h"
#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/files/OpenFile.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"

#include "support/OpenedFixture.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vrt;

namespace horizontal_chart_tests {

namespace {

using Kind = DrawCall::Kind;

// The fixture of 13 rows, step 40 kN: levels of 40 (cycles 1-5), 80 (1-3) and 120 kN (1-5).
std::unique_ptr<Session> openRows() {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"),
                                      previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    return std::move(read.session);
}

bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

bool hasText(const ChartCanvas& canvas, const QString& text, double x, double y) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Text && call.text == text && near(call.a, x) && near(call.b, y))
            return true;
    return false;
}

// Where the mark text `text` stands, and whether its box (as the canvas measures texts) keeps
// off the curve's lines, drawn from the origin through the points `points`.
std::optional<QPointF> markTextOffTheCurve(const ChartCanvas& canvas, const QString& text,
                                           const std::vector<DrawCall>& points) {
    const QRectF window = canvas.displayList().window().value_or(QRectF(0, 0, 1, 1));
    const double xPerY = std::max(1.0, std::fabs(window.width() / window.height()));
    double size = 30;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == Kind::Font) size = call.a;
        if (call.kind != Kind::Text || call.text != text) continue;
        const double half = textWidthInEms(text) * size * xPerY / 2;
        const double down = window.height() < 0 ? -size : size;
        const QRectF box =
            QRectF(QPointF(call.a - half, call.b), QPointF(call.a + half, call.b + down))
                .normalized()
                .adjusted(0.5, 0.5, -0.5, -0.5);
        QPointF before(0, 50);
        for (const DrawCall& p : points) {
            const QLineF l(before, QPointF(p.a, p.b));
            for (int k = 0; k <= 200; ++k)
                if (box.contains(l.pointAt(k / 200.0))) return std::nullopt;
            before = QPointF(p.a, p.b);
        }
        return QPointF(call.a, call.b);
    }
    return std::nullopt;
}

bool hasLine(const ChartCanvas& canvas, double x1, double y1, double x2, double y2) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Line && near(call.a, x1) && near(call.b, y1) && near(call.c, x2) &&
            near(call.d, y2))
            return true;
    return false;
}

std::vector<DrawCall> circles(const ChartCanvas& canvas) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Circle) out.push_back(call);
    return out;
}

bool anyRed(const ChartCanvas& canvas) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::PenColour && call.colour == Colour{255, 0, 0}) return true;
    return false;
}

} // namespace

TEST(HorizontalScales, StepsFollowTheLowerGaugesAndTheAverages) {
    struct Case {
        const char* what;
        float lower1, lower2;
        int lower2InUse;
        float y0Step, ratio;
    };
    // Raw readings step in whole millimetres, averages in hundredths; ten steps reach about
    // 10/9 of the largest, taken up to a round step (1.44 to 1.5); the ΔY0 height is five label
    // steps of 1, 2 or 5 times a power of ten mm a kN of the 40 kN step, the least that holds at
    // 950 of the 1000 units the largest gain of a level over the one before (the first two levels
    // read 0.05 mm, the last gains the rest).
    const Case cases[] = {
        {"small readings keep the least step", 0.1f, 0.1f, 1, 1, 0.0005f * 200},
        {"25 mm raw gives 3 mm", 25, 25, 1, 3, 0.2f * 200},
        {"13 mm: raw 1 mm, the average raises it to 1.44, a step of 1.5", 13, 13, 1, 1.5f,
         0.1f * 200},
        {"a lower gauge out of use counts through the average only: a gain of 0.95 mm stands at "
         "950 of 1 mm",
         1, 40, 0, 1, 0.005f * 200},
    };
    for (const Case& c : cases) {
        auto s = openRows();
        s->test.ChannelEnabled[3] = c.lower2InUse;
        RecordRowSP& row = s->test.RecordTableSP[12];
        row.Gauges[2] = row.Gauges[6] = c.lower1;
        row.Gauges[3] = row.Gauges[7] = c.lower2;
        for (int r = 0; r < 12; ++r)
            for (float& g : s->test.RecordTableSP[std::size_t(r)].Gauges) g = 0.05f;
        recomputeHorizontal(*s);
        const HorizontalScales scales = horizontalScales(*s);
        EXPECT_FLOAT_EQ(scales.y0Step, c.y0Step) << c.what;
        EXPECT_FLOAT_EQ(scales.ratioFullScale, c.ratio) << c.what;
        EXPECT_EQ(scales.levels, 10) << c.what;
        EXPECT_FLOAT_EQ(scales.loadStep, 40) << c.what;
    }
}

// The decimals that write a step as it is, counted on its own: a step of 0.002 takes 3.
int decimalsOfStep(double step) {
    for (int d = 0; d < 8; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-5 * scaled) return d;
    }
    return 8;
}

// Whether a step is 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten.
bool isRoundStep(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double m : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (std::abs(step / power - m) < 1e-5) return true;
    return false;
}

// The decimal labels written left of the value axis, bottom up: at x = -60, or farther left where
// a label is too wide to end clear of the axis from there.
QStringList valueLabels(const ChartCanvas& canvas, bool yUp) {
    std::vector<std::pair<double, QString>> at;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == Kind::Text && call.a <= -60 + 1e-6 && call.text.contains(u'.'))
            at.emplace_back(call.b, call.text);
    std::sort(at.begin(), at.end());
    if (!yUp) std::reverse(at.begin(), at.end());
    QStringList texts;
    for (const auto& [y, text] : at) texts << text;
    return texts;
}

// A height the engineer typed, or none (the scale the readings give), divides into round steps
// whose labels take the decimals the step needs, two at least: on the ΔY0/ΔH-H chart (five label
// steps a level's kN) and on the H0-t-Y0 chart (ten Y0 steps), screen and report alike.
TEST(HorizontalScales, TypedAndComputedHeightsTakeRoundStepsAndTheirDecimals) {
    struct Case {
        float typed; // 0: none typed
    };
    // 40 kN a level: the ratio's label step is a 200th of the height.
    const float ratioHeights[] = {0, 1.4f, 1.866f, 0.5f, 20, 3.3f, 2, 0.05f, 30};
    for (const float typed : ratioHeights) {
        SCOPED_TRACE(testing::Message() << "ΔY0 height " << typed);
        auto s = openRows();
        s->test.ManualAxes = typed > 0;
        s->test.RatioScaleSP = typed;
        const HorizontalScales scales = horizontalScales(*s);
        const double step = double(scales.ratioFullScale) / 5 / double(scales.loadStep);
        EXPECT_TRUE(isRoundStep(step)) << step;
        if (typed > 0) {
            EXPECT_GE(scales.ratioFullScale, typed * (1 - 1e-6));
            EXPECT_LT(scales.ratioFullScale, typed * 1.34);
        }
        const int decimals = std::max(2, decimalsOfStep(step));
        QStringList expected;
        for (int k = 0; k <= 5; ++k) expected << QString::number(k * step, 'f', decimals);
        ChartCanvas screen, report;
        ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", screen));
        ASSERT_TRUE(drawReportChart(*s, QStringLiteral("h0-dy0-dh"), report));
        EXPECT_EQ(valueLabels(screen, true), expected);
        EXPECT_EQ(valueLabels(report, true), expected);
    }
    // The Y0 step, a tenth of the height typed.
    const float y0Steps[] = {0.025f, 0.07f, 0.33f, 1.3f, 2, 0.5f};
    for (const float typed : y0Steps) {
        SCOPED_TRACE(testing::Message() << "Y0 step " << typed);
        auto s = openRows();
        s->test.ManualAxes = true;
        s->test.AxisStepSettlement = typed;
        const double step = horizontalScales(*s).y0Step;
        EXPECT_TRUE(isRoundStep(step)) << step;
        EXPECT_GE(step, typed * (1 - 1e-6));
        EXPECT_LT(step, typed * 1.34);
        const int decimals = std::max(2, decimalsOfStep(step));
        QStringList expected;
        for (int k = 0; k <= 10; ++k) expected << QString::number(k * step, 'f', decimals);
        ChartCanvas screen, report;
        ASSERT_TRUE(drawNamedCurve(*s, u"h0-t-y0", screen));
        ASSERT_TRUE(drawReportChart(*s, QStringLiteral("h0-t-y0"), report));
        EXPECT_EQ(valueLabels(screen, false), expected);
        EXPECT_EQ(valueLabels(report, false), expected);
    }
}

TEST(HorizontalTimeChart, SlotsLabelsAndTheCurveOfEveryCycle) {
    auto s = openRows();
    ChartContext context;
    ChartCanvas canvas;
    EXPECT_TRUE(showCurve(*s, 1, context, canvas).changed());
    EXPECT_EQ(s->view.CurveView, 1);
    // The time axis's name starts right of the band's last slot line.
    const double timeName = 1000 + 3.2 + textWidthInEms(QStringLiteral("时间 t(h)")) * 32 / 2;
    EXPECT_TRUE(hasText(canvas, QStringLiteral("时间 t(h)"), timeName, 1095));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("Y0(mm)"), 80, -10));
    // Ten slots of 100: hours 1 to 5 every 200 units, level loads in tens of kN.
    for (int h = 1; h <= 5; ++h) EXPECT_TRUE(hasText(canvas, QString::number(h), 200 * h, 1142));
    EXPECT_FALSE(hasText(canvas, QStringLiteral("6"), 1200, 1142));
    // Each load with its left end right of its slot's line.
    const auto clearOf = [](double line, const char16_t* text) {
        return line + 2 + textWidthInEms(QString::fromUtf16(text)) * 29 / 2;
    };
    EXPECT_TRUE(hasText(canvas, QStringLiteral("4.0"), clearOf(0, u"4.0"), 1040));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("40.0"), clearOf(900, u"40.0"), 1040));
    // Y0 grows downward from the load axis, 1 mm a division.
    EXPECT_TRUE(hasText(canvas, QStringLiteral("0.00"), -60, 1015));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("10.00"), -60, 15));
    // From the origin to the first loading point (level 1, cycle 1: 4 minutes in), then to its
    // unloading point; level 3's first cycle starts two slots on.
    EXPECT_TRUE(hasLine(canvas, 0, 1000, 2000.0 / 150, 979));
    EXPECT_TRUE(hasLine(canvas, 2000.0 / 150, 979, 20, 994));
    EXPECT_TRUE(hasLine(canvas, 200 + 2000.0 / 150, 939, 220, 984));
    // The last level's unloading point of cycle 5 ends the slot.
    EXPECT_TRUE(hasLine(canvas, 200 + 4000.0 / 50 + 2000.0 / 150, 937, 300, 984));
}

// A fixed Y0 height below the readings: the polyline ends at the last label, clear of the
// axis's arrow and its name "Y0(mm)", on the screen and in the report.
TEST(HorizontalTimeChart, ReadingsPastAFixedHeightEndAtItsLastLabel) {
    auto s = openRows(); // readings up to 1.27 mm
    s->test.ManualAxes = true;
    s->test.AxisStepSettlement = 0.025f;
    ChartCanvas screen, report;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-t-y0", screen));
    ASSERT_TRUE(drawReportChart(*s, QStringLiteral("h0-t-y0"), report));
    for (const ChartCanvas* canvas : {&screen, &report}) {
        SCOPED_TRACE(canvas == &screen ? "screen" : "report");
        for (const DrawCall& c : canvas->calls()) {
            // The Y0 axis and its arrowhead start at its tip.
            if (c.kind != DrawCall::Kind::Line || (c.a == 0 && c.b == -50)) continue;
            EXPECT_GE(std::min(c.b, c.d), -1e-6) << c.a << "," << c.b << "-" << c.c << "," << c.d;
        }
    }
}

TEST(HorizontalRatioChart, PointsAndLabelsOnTheLevelsTheAxisHolds) {
    auto s = openRows();
    // The largest level of 420 kN holds 10.5 steps of 40: the axis takes ten (400 kN), and the
    // labels read the scale the points are placed by.
    for (int r = 8; r <= 12; ++r) s->test.RecordTableSP[std::size_t(r)].Load = 420;
    recomputeHorizontal(*s);
    ChartContext context;
    ChartCanvas canvas;
    EXPECT_TRUE(showCurve(*s, 2, context, canvas).changed());
    EXPECT_EQ(s->view.CurveView, 2);
    EXPECT_EQ(curveToRedraw(*s), 2);
    EXPECT_TRUE(hasText(canvas, QStringLiteral("△Y0/△H(mm/kN)"), 60, 1140));
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(hasText(canvas, QString::number(8 * i), 200 * i, 20)) << i;
    // The largest gain, the first level's 0.23 mm, 0.00575 mm/kN of step: five label steps of
    // 0.002 hold it under where the points end (950 of the 1000 units), labelled with the
    // decimals that name them.
    EXPECT_TRUE(hasText(canvas, QStringLiteral("0.010"), -60, 1065));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("0.004"), -60, 465));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("0.000"), -60, 65));
    // One point a level, at its last cycle however many it has, each gain over the level's own
    // gain of load (0.01 mm/kN the full height): 40 kN with its Y0 over 40 kN, 80 kN (three
    // cycles) over 40 kN, and 420 kN over the 340 kN it was raised by.
    const std::vector<DrawCall> points = circles(canvas);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].a, 100, 1e-3);
    EXPECT_NEAR(points[0].b, 0.23 / 40 * 1000 / 0.01 + 50, 0.05);
    EXPECT_NEAR(points[1].a, 200, 1e-3);
    EXPECT_NEAR(points[1].b, 0.19 / 40 * 1000 / 0.01 + 50, 0.05);
    EXPECT_NEAR(points[2].a, 1050, 1e-3);
    EXPECT_NEAR(points[2].b, 0.21 / 340 * 1000 / 0.01 + 50, 0.05);
    EXPECT_TRUE(hasLine(canvas, 0, 50, points[0].a, points[0].b));

    // Without connecting lines only the circles are drawn.
    s->options.SettingsTable.setText(Setting::GradientWithoutLines, u"1");
    ChartCanvas bare;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", bare));
    EXPECT_EQ(circles(bare).size(), 3u);
    EXPECT_FALSE(hasLine(bare, 0, 50, points[0].a, points[0].b));
}

// Every horizontal file's chart has a point for each of its load levels, whatever the number of
// readings a level has (four a level in the single-cycle file, three at 80 kN in the file of
// rows), at the level's load.
TEST(HorizontalRatioChart, EveryLevelOfEveryFileHasItsPoint) {
    const struct {
        const char* fixture;
        std::vector<float> loads; // the file's load levels, in order
    } cases[] = {
        {"horizontal-instrument-next-level.vwy", {50, 100}},
        {"horizontal-instrument-no-cycles.vwy", {40, 80, 120, 160}},
        {"horizontal-instrument.vwy", {50, 100}},
        {"horizontal-maintained.vwy", {20, 40, 60, 80, 100, 120, 140, 160}},
        {"horizontal-nine-levels.vwy", {100, 200.5f, 300, 400, 500, 600, 700, 800, 900, 600, 300}},
        {"horizontal-old-pairs.vwy", {40, 80, 120}},
        {"horizontal-old-rows.vwy", {40, 80, 120}},
        {"horizontal-pairs.vwy", {40, 80, 120}},
        {"horizontal-rows-no-cycles.vwy", {40, 80, 120, 160}},
        {"horizontal-rows.vwy", {40, 80, 120}},
        {"horizontal-single-cycle-hourly.vwy", {40, 80, 120, 160}},
        {"horizontal-single-cycle-pairs.vwy", {30, 60, 90, 120, 150, 180, 90, 0}},
        {"horizontal-unloaded.vwy", {40, 80, 120, 160, 0}},
    };
    // A horizontal fixture added later is listed here with its levels, or this fails.
    QStringList listed;
    for (const auto& c : cases) listed << QString::fromUtf8(c.fixture);
    EXPECT_EQ(QDir(QStringLiteral(VRT_FIXTURES "/files"))
                  .entryList({QStringLiteral("*.vwy")}, QDir::Files, QDir::Name),
              listed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        auto s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        const HorizontalScales scales = horizontalScales(*s);
        const auto points = horizontalRatioPoints(*s, scales);
        ASSERT_EQ(points.size(), c.loads.size());
        const double perLoad = 1000.0 / (scales.levels * double(scales.loadStep));
        for (std::size_t k = 0; k < points.size(); ++k)
            EXPECT_NEAR(points[k].x, c.loads[k] * perLoad, 1e-3) << k;
        EXPECT_EQ(horizontalMarkablePoints(*s), int(c.loads.size()));
    }
}

TEST(HorizontalRatioChart, MarksStandOnTheirPointsAndOnlyThere) {
    auto s = openRows();
    // Level 2 ends in cycle 5 too: three points.
    s->test.RecordTableSP[7].Cycle = 5;
    recomputeHorizontal(*s);
    ChartCanvas unmarked;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", unmarked));
    const std::vector<DrawCall> points = circles(unmarked);
    ASSERT_EQ(points.size(), 3u);
    // The file's first mark (point 3) lies beyond the points: nothing of it is drawn.
    EXPECT_FALSE(anyRed(unmarked));
    EXPECT_FALSE(hasText(unmarked, QStringLiteral("拐点1"), 0, 45));

    s->test.RecordTableSP[20].Number = 1;
    s->test.RecordTableSP[20].Text2.setText(u"Hcr");
    ChartCanvas first;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", first));
    const double px = points[1].a, py = points[1].b;
    EXPECT_TRUE(anyRed(first));
    // Written above its point, or as near it as keeps it off the curve's line.
    const std::optional<QPointF> hcr = markTextOffTheCurve(first, QStringLiteral("Hcr"), points);
    ASSERT_TRUE(hcr);
    EXPECT_LE(std::abs(hcr->x() - px), 6 * 30 * 1.0);
    EXPECT_LE(std::abs(hcr->y() - (py + 45)), 12 * 33.0);
    EXPECT_TRUE(hasLine(first, px, py, px, 50));
    const double slope = (py - 50) / px;
    EXPECT_TRUE(hasLine(first, 0, 50, px + 100.0 / 3, py + 25 * slope));

    s->test.RecordTableSP[21].Number = 2;
    s->test.RecordTableSP[21].Text2.setText(u"Hu");
    ChartCanvas both;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", both));
    const double qx = points[2].a, qy = points[2].b;
    const std::optional<QPointF> hu = markTextOffTheCurve(both, QStringLiteral("Hu"), points);
    ASSERT_TRUE(hu);
    EXPECT_LE(std::abs(hu->x() - qx), 6 * 30 * 1.0);
    EXPECT_LE(std::abs(hu->y() - (qy + 50)), 12 * 33.0);
    const double s2 = (qy - py) / (qx - px);
    EXPECT_TRUE(hasLine(both, px - 100.0 / 3, py - 25 * s2, qx + 100.0 / 3, qy + 25 * s2));

    // A second mark without a first draws nothing.
    s->test.RecordTableSP[20].Number = 0;
    ChartCanvas secondOnly;
    ASSERT_TRUE(drawNamedCurve(*s, u"h0-dy0-dh", secondOnly));
    EXPECT_FALSE(anyRed(secondOnly));
    EXPECT_FALSE(hasText(secondOnly, QStringLiteral("Hu"), qx, qy + 50));
}

TEST(HorizontalMarks, LoadAtADisplacement) {
    auto level = [](float load, const char* lower) {
        HorizontalLevelRow row;
        row.Load = load;
        row.LowerLoading = QString::fromLatin1(lower);
        return row;
    };
    const std::vector<HorizontalLevelRow> four{level(40, "2.00"), level(80, "4.50"),
                                               level(120, "7.80"), level(160, "12.10")};
    EXPECT_NEAR(horizontalLoadAt(four, 6).value_or(0), 80 + 1.5 * 40 / 3.3, 1e-3);
    EXPECT_NEAR(horizontalLoadAt(four, 10).value_or(0), 120 + 2.2 * 40 / 4.3, 1e-3);
    EXPECT_FLOAT_EQ(horizontalLoadAt({level(100, "6.00"), level(150, "9.00")}, 6).value_or(-1),
                    100);
    EXPECT_FLOAT_EQ(horizontalLoadAt({level(100, "8.00")}, 6).value_or(-1), 75);
    // A displacement the levels never reach has no load, not one of 0.
    EXPECT_EQ(horizontalLoadAt({level(40, "2.00"), level(80, "4.50")}, 10), std::nullopt);
    EXPECT_EQ(horizontalLoadAt({}, 6), std::nullopt);
    EXPECT_EQ(horizontalLoadAt({level(40, "--"), level(80, "--")}, 6), std::nullopt);
    // A level whose displacement or load is no number is passed over, not read as 0 mm.
    EXPECT_FLOAT_EQ(
        horizontalLoadAt({level(20, "1.00"), level(40, "--"), level(60, "3.00")}, 2).value_or(-1),
        40);
    EXPECT_FLOAT_EQ(
        horizontalLoadAt({level(20, "1.00"), level(std::nanf(""), "2.50"), level(60, "3.00")}, 2)
            .value_or(-1),
        40);
}

TEST(HorizontalMarks, TheDialogShowsLevelNumbersAndProposesAPoint) {
    auto s = openRows();
    // The file's first mark stands on point 3, level 4.
    const HorizontalMarkForm stored(*s);
    EXPECT_EQ(stored.box(0), QStringLiteral("4"));
    EXPECT_EQ(stored.box(1), QString());
    EXPECT_EQ(stored.box(2), QStringLiteral("拐点1"));
    EXPECT_EQ(stored.box(3), QString());
    s->test.RecordTableSP[20].Text2.setText(u"  ");
    EXPECT_EQ(HorizontalMarkForm(*s).box(2), QStringLiteral("Hcr"));

    // Marks on points 4 and 9: a proposal at or before the first, or between the two, moves the
    // first; one that reaches the second moves the second.
    s->test.RecordTableSP[20].Number = 4;
    s->test.RecordTableSP[21].Number = 9;
    struct Case {
        int hovered;
        const char* first;
        const char* second;
    };
    for (const Case& c :
         {Case{2, "3", "10"}, Case{6, "7", "10"}, Case{8, "5", "9"}, Case{4, "5", "10"}}) {
        const HorizontalMarkForm form(*s, c.hovered);
        EXPECT_EQ(form.box(0), QString::fromLatin1(c.first)) << c.hovered;
        EXPECT_EQ(form.box(1), QString::fromLatin1(c.second)) << c.hovered;
    }
    // The first mark past the second (points 9 and 4): a proposal at or before the first still
    // moves the first; only one past both moves the second.
    s->test.RecordTableSP[20].Number = 9;
    s->test.RecordTableSP[21].Number = 4;
    for (const Case& c : {Case{2, "3", "5"}, Case{6, "7", "5"}, Case{8, "9", "5"},
                          Case{9, "10", "10"}, Case{12, "10", "13"}}) {
        const HorizontalMarkForm form(*s, c.hovered);
        EXPECT_EQ(form.box(0), QString::fromLatin1(c.first)) << c.hovered;
        EXPECT_EQ(form.box(1), QString::fromLatin1(c.second)) << c.hovered;
    }
    s->test.RecordTableSP[21].Number = 0;
    EXPECT_EQ(HorizontalMarkForm(*s, 6).box(1), QStringLiteral("7"));
}

// Level 1 stands where the file keeps "no mark": it is refused in words, the marks left as
// they were, where it was stored as no mark.
TEST(HorizontalMarks, TheFirstLevelIsRefusedInWords) {
    auto s = openRows();
    const StoredTest before = s->test;
    for (int box : {0, 1}) {
        HorizontalMarkForm form(*s);
        form.setBox(0, QStringLiteral("4"));
        form.setBox(box, QStringLiteral("1"));
        const CommandResult out = form.accept(*s);
        EXPECT_TRUE(out.message.text.contains(QStringLiteral("第1级不能作标记")))
            << out.message.text.toStdString();
        EXPECT_TRUE(s->test == before);
        EXPECT_FALSE(s->DataModified);
    }
}

TEST(HorizontalMarks, LevelBoxesLeftWithTooManyDigitsOrNoNumberShowZero) {
    auto s = openRows();
    HorizontalMarkForm form(*s);
    struct Case {
        int box;
        const char* typed;
        const char* left;
    };
    // The first box: six characters or more (trimmed) become "0"; an empty one stays empty.
    // The second: a text that is no number, the empty one included, becomes "0".
    for (const Case& c : {Case{0, "12345", "12345"}, Case{0, "123456", "0"}, Case{0, "000007", "0"},
                          Case{0, "", ""}, Case{1, "", "0"}, Case{1, "x", "0"},
                          Case{1, "1234567", "1234567"}, Case{1, "8", "8"}}) {
        form.setBox(c.box, QString::fromLatin1(c.typed));
        form.leaveLevelBox(c.box);
        EXPECT_EQ(form.box(c.box), QString::fromLatin1(c.left)) << c.box << ' ' << c.typed;
    }
    // The label boxes are left as typed.
    form.setBox(3, QStringLiteral("  "));
    form.leaveLevelBox(3);
    EXPECT_EQ(form.box(3), QStringLiteral("  "));
    // A first level box reset to "0" removes the first mark at OK.
    form.setBox(0, QStringLiteral("999999"));
    form.leaveLevelBox(0);
    form.setBox(1, QStringLiteral("0"));
    EXPECT_TRUE(form.accept(*s).changed());
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 0);
}

TEST(HorizontalMarks, OkStoresTheLevelsAndLabelsAndClearKeepsTheLabels) {
    auto s = openRows();
    s->test.RecordTableSP[7].Cycle = 5; // three points: levels 1 to 3
    recomputeHorizontal(*s);
    HorizontalMarkForm form(*s);
    form.setBox(0, QStringLiteral("2"));
    form.setBox(1, QStringLiteral("3"));
    form.setBox(2, QStringLiteral("  临界  "));
    form.setBox(3, QString(50, u'x'));
    const CommandResult stored = form.accept(*s);
    EXPECT_TRUE(stored.changed());
    EXPECT_EQ(stored.undo, UndoStep::Push);
    EXPECT_TRUE(s->DataModified);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 1);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[21].Number, 2);
    EXPECT_EQ(s->test.RecordTableSP[20].Text2.text(), QStringLiteral("临界"));
    EXPECT_EQ(s->test.RecordTableSP[21].Text2.text(), QString(40, u'x'));

    // 0 and an empty box remove the marks.
    form.setBox(0, QStringLiteral("0"));
    form.setBox(1, QString());
    form.accept(*s);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 0);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[21].Number, 0);

    // "清除标记" only while the ΔY0/ΔH-H chart is shown; the labels stay.
    s->test.RecordTableSP[20].Number = 2;
    s->view.CurveView = 1;
    EXPECT_FALSE(clearHorizontalMarks(*s).changed());
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 2);
    s->view.CurveView = 2;
    EXPECT_TRUE(clearHorizontalMarks(*s).changed());
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 0);
    EXPECT_EQ(s->test.RecordTableSP[20].Text2.text(), QStringLiteral("临界"));
}

// Levels the chart has no point for are refused with the levels it has: nothing is marked,
// relabelled or marked modified, where before the marks were stored to be drawn nowhere.
TEST(HorizontalMarks, LevelsTheChartDoesNotHaveAreRefused) {
    struct Case {
        const char* fixture;
        bool threePoints;
        const char* first;
        const char* second;
        const char* named; // what the refusal says of the levels
    };
    const Case cases[] = {
        {"horizontal-instrument.vwy", false, "3", "4",
         "曲线上没有第3、4级，标记未作改动。曲线有第1至第2级（50至100 kN）。"},
        // Its 90 and 0 kN levels fall below the frame.
        {"horizontal-single-cycle-pairs.vwy", false, "9", "2",
         "曲线上没有第9级，标记未作改动。曲线有第1至第6级（30至180 kN）。"},
        {"horizontal-single-cycle-pairs.vwy", false, "7", "8",
         "曲线上没有第7、8级，标记未作改动。曲线有第1至第6级（30至180 kN）。"},
        {"horizontal-rows.vwy", true, "4", "",
         "曲线上没有第4级，标记未作改动。曲线有第1至第3级（40至120 kN）。"},
        {"horizontal-rows.vwy", true, "2", "40000",
         "曲线上没有第40000级，标记未作改动。曲线有第1至第3级（40至120 kN）。"},
        {"horizontal-rows.vwy", true, "123456", "3",
         "曲线上没有第123456级，标记未作改动。曲线有第1至第3级（40至120 kN）。"},
        // Only the levels drawn, numbered as the dialog takes them, each with its load: the
        // fifth level of the maintained test falls off the frame.
        {"horizontal-maintained.vwy", false, "8", "",
         "曲线上没有第8级，标记未作改动。曲线有第1至第4级（20至80 kN）、第6至第7级（120至140 "
         "kN）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << ' ' << c.first << ' ' << c.second);
        auto s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        if (c.threePoints) {
            s->test.RecordTableSP[7].Cycle = 5;
            recomputeHorizontal(*s);
        }
        const RecordRowSP first = s->test.RecordTableSP[20];
        const RecordRowSP second = s->test.RecordTableSP[21];
        HorizontalMarkForm form(*s);
        form.setBox(0, QString::fromLatin1(c.first));
        form.setBox(1, QString::fromLatin1(c.second));
        form.setBox(2, QStringLiteral("新标记"));
        const CommandResult refused = form.accept(*s);
        EXPECT_FALSE(refused.changed());
        EXPECT_EQ(refused.undo, UndoStep::None);
        EXPECT_FALSE(s->DataModified);
        EXPECT_TRUE(refused.message.text.startsWith(QString::fromUtf8(c.named)))
            << refused.message.text.toStdString();
        EXPECT_TRUE(s->test.RecordTableSP[20] == first);
        EXPECT_TRUE(s->test.RecordTableSP[21] == second);
    }
}

TEST(HorizontalMarks, TheLoadsDialogShowsTheLoadsAt6And10Millimetres) {
    auto s = openRows();
    auto level = [](float load, const char* lower) {
        HorizontalLevelRow row;
        row.Load = load;
        row.LowerLoading = QString::fromLatin1(lower);
        return row;
    };
    s->derived.LevelSummarySP = {level(40, "2.00"), level(80, "4.50"), level(120, "7.80"),
                                 level(160, "12.10")};
    s->derived.MaxLoad = 160;
    EXPECT_EQ(horizontalMarkLoads(*s),
              (std::array<QString, 4>{"98.18", "140.47", "73.64", "105.35"}));
    s->derived.MaxLoad = 1000;
    EXPECT_EQ(horizontalMarkLoads(*s)[0], QStringLiteral("98.2"));
    // Displacements the test never reaches say so, and so do the quarters of their loads.
    const QString notReached = QStringLiteral("未达到");
    s->derived.LevelSummarySP = {level(40, "2.00"), level(80, "7.50")};
    EXPECT_EQ(horizontalMarkLoads(*s),
              (std::array<QString, 4>{"69.1", notReached, "51.8", notReached}));
    s->derived.LevelSummarySP.clear();
    EXPECT_EQ(horizontalMarkLoads(*s),
              (std::array<QString, 4>{notReached, notReached, notReached, notReached}));
    // The fixture's Y0 never passes 1.27 mm.
    EXPECT_EQ(horizontalMarkLoads(*openRows()),
              (std::array<QString, 4>{notReached, notReached, notReached, notReached}));
}

TEST(HorizontalMarks, ADoubleClickMarksThePointUnderThePointer) {
    auto s = openRows();
    s->test.RecordTableSP[7].Cycle = 5; // three points
    recomputeHorizontal(*s);
    ChartContext context;
    ChartCanvas canvas;
    showCurve(*s, 2, context, canvas);
    const std::optional<PlotMapping>& mapping = canvas.displayList().mapping();
    ASSERT_TRUE(mapping.has_value());
    const std::vector<DrawCall> points = circles(canvas);
    ASSERT_EQ(points.size(), 3u);
    HoverState hover;
    chartPointerMove(*s, mapping, points[2].a + 6, points[2].b - 6, hover);
    EXPECT_TRUE(hover.PointHovered);
    EXPECT_EQ(hover.HoverPointIndex, 2);
    chartPointerMove(*s, mapping, points[2].a + 10, points[2].b, hover);
    EXPECT_FALSE(hover.PointHovered);
    // The H0-t-Y0 chart offers no points to mark.
    ChartCanvas timeChart;
    showCurve(*s, 1, context, timeChart);
    chartPointerMove(*s, timeChart.displayList().mapping(), points[2].a, points[2].b, hover);
    EXPECT_FALSE(hover.PointHovered);

    // The first free mark takes the point, labelled "Hcr" when it has no label; then the second,
    // which a further double-click moves. The file's first mark (point 3) stands on no point
    // drawn: it counts as free.
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 3);
    s->test.RecordTableSP[20].Text2.setText(u"");
    s->view.CurveView = 1;
    const CommandResult marked = markHorizontalPoint(*s, 1);
    EXPECT_EQ(marked.undo, UndoStep::Push);
    EXPECT_EQ(marked.curve, 2);
    EXPECT_TRUE(s->DataModified);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 1);
    EXPECT_EQ(s->test.RecordTableSP[20].Text2.text(), QStringLiteral("Hcr"));
    markHorizontalPoint(*s, 2);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[21].Number, 2);
    EXPECT_EQ(s->test.RecordTableSP[21].Text2.text(), QString());
    markHorizontalPoint(*s, 0);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[20].Number, 1);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[21].Number, 0);
}

TEST(HorizontalMarks, TheMarkCommandAsksToProposeThePointUnderThePointer) {
    HoverState hover;
    std::optional<int> proposal = 5;
    ScriptedAsker none; // nothing under the pointer: no question
    EXPECT_TRUE(askHorizontalMarkProposal(hover, none, proposal));
    EXPECT_FALSE(proposal.has_value());
    hover.PointHovered = true;
    hover.HoverPointIndex = 6;
    const QString question = QStringLiteral("在当前位置标记？");
    struct Case {
        Answer answer;
        bool goesOn;
        std::optional<int> proposed;
    };
    for (const Case& c : {Case{Answer::Yes, true, 6}, Case{Answer::No, true, std::nullopt},
                          Case{Answer::Cancel, false, std::nullopt}}) {
        ScriptedAsker asker;
        asker.expect(question, c.answer);
        EXPECT_EQ(askHorizontalMarkProposal(hover, asker, proposal), c.goesOn);
        EXPECT_EQ(proposal, c.proposed);
        EXPECT_TRUE(asker.done());
    }
}

} // namespace horizontal_chart_tests
