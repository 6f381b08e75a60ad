// The charts of anchor creep tests: the s-lgt chart with creep coefficients (time ticks, their
// labels, the level curves and labels) and the α-P chart with its guide to α = 2.
#include "core/families/anchor/CreepCharts.h"
#include "QsChartFixtures.h"
#include "core/charts/CurveViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// T1 is the minute a level's curve starts from. The rows below leave it at 1, whose logarithm is
// 0, so their curves begin on the left edge of the time axis.
CreepRow creepRow(int level, float load, double minutes, float displacement, double alpha,
                  double t1 = 1) {
    CreepRow row;
    row.Level = level;
    row.Load = load;
    row.Minutes = minutes;
    row.Displacement = displacement;
    row.Alpha = alpha;
    row.T1 = t1;
    return row;
}

// The charts scale their axes by maxima kept in the session, which have to be filled here along
// with the table: CreepValue1 holds the largest displacement, CreepAxisMax[0] the largest load and
// CreepAxisMax[1] the largest α.
std::unique_ptr<Session> creepTest(std::vector<CreepRow> rows) {
    auto s = levelsTest({{100, 1}});
    s->test.StandardCode = 124;
    s->derived.CreepTable = std::move(rows);
    // The rows have been moved out of the parameter by now, so the loop has to read them from the
    // table.
    for (const CreepRow& row : s->derived.CreepTable) {
        s->derived.CreepValue1 = std::max<double>(s->derived.CreepValue1, row.Displacement);
        s->derived.CreepAxisMax[0] = std::max(s->derived.CreepAxisMax[0], row.Load);
        s->derived.CreepAxisMax[1] =
            std::max(s->derived.CreepAxisMax[1], static_cast<float>(row.Alpha));
    }
    return s;
}

// The labelling rule knows a tick by its index, not its minutes: it takes the index, the last
// index and whether the axis is a short one of at most 60 minutes.
std::vector<QString> tickLabels(int maxMinutes) {
    std::vector<QString> out;
    const std::vector<int> ticks = creepTickTimes(maxMinutes);
    const int last = static_cast<int>(ticks.size()) - 1;
    for (int p = 0; p <= last; ++p)
        if (creepTickLabelled(p, last, maxMinutes <= 60))
            out.push_back(QString::number(ticks[std::size_t(p)]));
    return out;
}

TEST(CreepSlgtChart, TimeTicksAndTheirLabels) {
    EXPECT_EQ(creepTickTimes(30).back(), 60);
    EXPECT_EQ(creepTickTimes(61).back(), 80);
    // 61 is the first whole minute past the short axis, so the labelling rule is asked here with
    // its last argument false.
    EXPECT_EQ(tickLabels(61).size(), 12u);
    // 200 minutes: ticks to 240, labels 1 to 100 and 180.
    EXPECT_EQ(creepTickTimes(200).back(), 240);
    const std::vector<QString> labels = tickLabels(200);
    EXPECT_EQ(labels.back(), QStringLiteral("180"));
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("120")), 0);
    // Past 1200 minutes the axis goes on to the longest level, its last tick labelled.
    const std::vector<int> long_ = creepTickTimes(1500);
    EXPECT_EQ(long_.back(), 1500);
    EXPECT_EQ(tickLabels(1500).back(), QStringLiteral("1500"));
}

TEST(CreepSlgtChart, TicksGuidesCurveAndLabels) {
    auto s = creepTest({creepRow(0, 300, 0, 0, 0), creepRow(0, 300, 1, 0.5f, 0),
                        creepRow(0, 300, 2, 0.6f, 0.33), creepRow(0, 300, 5, 0.8f, 0.43),
                        creepRow(0, 300, 10, 1.0f, 0.5)});
    // The axis length follows this value and not the rows, which end at 10 minutes: 45 gives an
    // axis to 60, hence the lg 60 that divides every position below.
    s->derived.MaxElapsedMinutes = 45;
    ChartCanvas canvas;
    drawCreepSlgtChart(*s, ChartPlace::Screen, canvas);
    const double x15 = 1000 * std::log10(15.0) / std::log10(60.0);
    const auto ticks = callsFrom(canvas, Kind::Text, x15, -20);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(x15, 661.4, 0.05);
    EXPECT_EQ(ticks[0].text, QStringLiteral("15"));
    EXPECT_FALSE(callsFrom(canvas, Kind::Line, x15, 0).empty()); // the 15-minute guide
    // d = 1 / 5: 1 mm at the top; the dot at T1, then three segments and the load label.
    const auto x = [](double t) { return 1000 * std::log10(t) / std::log10(60.0); };
    // The chart is 1000 units high for five steps, 200 to a step: 0.5 mm lies at 200 * 0.5 / 0.2 =
    // 500 and 0.6 mm at 600. The step is divided as a float, since 1.0f / 5 is not quite the
    // double 0.2.
    const auto y = [](float mm) { return 200.0 * double(mm) / double(1.0f / 5); };
    std::vector<DrawCall> curve;
    // The row at 0 minutes has no place on a logarithmic axis, so the search starts at the reading
    // at T1. Keeping only lines makes curve[0] the dot and curve[1] the segment to 2 minutes.
    for (const DrawCall& c : callsFrom(canvas, Kind::Line, 0, y(0.5f)))
        if (c.kind == Kind::Line) curve.push_back(c);
    ASSERT_GE(curve.size(), 2u);
    EXPECT_EQ(curve[0], lineCall(0, y(0.5f), 0, y(0.5f)));
    EXPECT_EQ(curve[1], lineCall(0, y(0.5f), x(2), y(0.6f)));
    const Texts texts = textsOf(canvas);
    // The level has five rows but its load is written once.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("300")), 1);
    EXPECT_EQ(texts.back(), QStringLiteral("α=0.50"));
    // The α label stands 50 units right of the level's last point: 10 minutes lie at about 562.4,
    // so the text starts near 612.4.
    EXPECT_EQ(callsOf(canvas, Kind::Text).back().a, x(10) + 50);
}

TEST(AlphaLoadChart, GuideWhereAlphaReachesTwo) {
    // α passes 2 between the last rows of levels 1 and 2: from 1.5 at 300 kN to 2.5 at 400 kN,
    // halfway, so at 350 kN. Taking the earlier row with 1.4 would move the guide to about 354.5.
    auto s = creepTest({creepRow(0, 200, 30, 1, 1.0), creepRow(1, 300, 30, 2, 1.4),
                        creepRow(1, 300, 60, 2.2f, 1.5), creepRow(2, 400, 60, 3, 2.5)});
    ChartCanvas canvas;
    ChartContext context;
    EXPECT_TRUE(showCurve(*s, AlphaLoadCurve, context, canvas).changed());
    EXPECT_EQ(s->view.CurveView, AlphaLoadCurve);
    // Only each level's last row: three points, two lines.
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 3u);
    // The load axis ends at the largest load, 400 kN, so 350 kN lies at 875 of 1000 units.
    const double x350 = 350.0 * 1000 / 400;
    const auto labels = callsFrom(canvas, Kind::Text, x350, -20);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].text, QStringLiteral("350"));
    EXPECT_EQ(textsOf(canvas).back(), QStringLiteral("350"));
}

TEST(AlphaLoadChart, NoGuideWhenAlphaStaysBelowTwoAndPlainTickTexts) {
    auto s = creepTest({creepRow(0, 33.3f, 30, 1, 1.0), creepRow(1, 120, 30, 2, 1.5)});
    ChartCanvas canvas;
    drawAlphaLoadChart(*s, ChartPlace::Screen, canvas);
    const Texts texts = textsOf(canvas);
    // 33.3f is about 33.2999992 once widened to double; the tick must still read 33.3.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("33.3")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("2.00")), 0);
    // The only "0" is the tick of the origin's load.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("0")), 1);
    // The largest α is 1.5, so there is no crossing to mark, and no call may switch to the red
    // pen.
    for (const DrawCall& c : canvas.calls())
        EXPECT_FALSE(c.kind == Kind::PenColour && c.colour == (Colour{255, 0, 0}));
}

} // namespace
