// Zoom and scale bars of the on-screen chart: the factors, the menu captions, the steps the bars
// give and where the bars are placed.
#include "core/charts/ChartScales.h"
#include "core/app/MenuStates.h"
#include "core/charts/CurveViews.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The commands take a session as an open test by its CurrentFilePath, so a case that clears the
// path gets the behaviour without a test. MaxLoad is set by hand because nothing is recomputed
// here, and the automatic load step is worked out from it.
std::unique_ptr<Session> scalesTest() {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->CurrentFilePath = QStringLiteral("/data/Z1.vrt");
    s->view.CurveView = QsCurve;
    s->test.StandardCode = 5;
    s->test.AxisStepSettlement = 1.2f;
    s->test.AxisStepLoad = 400;
    s->derived.MaxLoad = 3000;
    return s;
}

// The zoom reaches the captions through MenuContext alone, so each call fills a fresh context and
// fresh tool states; no caption can carry over from an earlier call.
std::pair<QString, QString> zoomCaptionsOf(const Session& s, float zoom) {
    ToolStates tools;
    MenuContext context;
    context.ChartZoom = zoom;
    updateMenuStates(s, context, tools);
    return {tools.caption("mnuCurve", "miCfd"), tools.caption("mnuCurve", "miCsx")};
}

TEST(ChartScales, ZoomStaysWithinAQuarterAndSix) {
    auto s = scalesTest();
    float zoom = 1;
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(chartZoomIn(*s, zoom).changed());
    EXPECT_EQ(zoom, 6.0f);
    // Only the item for the direction zoomed carries the percentage; at a zoom of 1 neither does.
    EXPECT_EQ(zoomCaptionsOf(*s, zoom), std::make_pair(u"放大600%(&I)"_qs, u"缩小(&U)"_qs));

    chartZoomReset(*s, zoom);
    EXPECT_EQ(zoom, 1.0f);
    EXPECT_EQ(zoomCaptionsOf(*s, zoom), std::make_pair(u"放大(&I)"_qs, u"缩小(&U)"_qs));
    // Each step out takes a quarter off. The fourth starts at 0.25 and stays there, so the zoom
    // never gets to zero. Quarters are exact in binary, which lets EXPECT_EQ compare the floats.
    const float outs[] = {0.75f, 0.5f, 0.25f, 0.25f};
    for (float expected : outs) {
        chartZoomOut(*s, zoom);
        EXPECT_EQ(zoom, expected);
    }
    EXPECT_EQ(zoomCaptionsOf(*s, zoom), std::make_pair(u"放大(&I)"_qs, u"缩小25%(&U)"_qs));

    s->CurrentFilePath.clear(); // no test: nothing changes
    EXPECT_FALSE(chartZoomReset(*s, zoom).changed());
    EXPECT_FALSE(chartZoomIn(*s, zoom).changed());
    EXPECT_EQ(zoom, 0.25f);
}

TEST(ChartScales, DisplacementBarPlacesItselfThenSetsTheStep) {
    auto s = scalesTest();
    ScaleBars bars;
    // The first change after opening places the bar on the test's 1.2 mm and keeps the step.
    CommandResult out = displacementBarChanged(*s, bars, 2);
    EXPECT_EQ(bars.displacementPosition, 11);
    EXPECT_FLOAT_EQ(s->test.AxisStepSettlement, 1.2f);
    EXPECT_TRUE(s->test.ManualAxes);
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Curve));
    // Once the bar is placed, position p gives a step of (p + 1) / 10 mm: 11 stands for 1.2, 12
    // gives 1.3 and 600 gives 60.1.
    displacementBarChanged(*s, bars, 12);
    EXPECT_FLOAT_EQ(s->test.AxisStepSettlement, 1.3f);
    displacementBarChanged(*s, bars, 600);
    EXPECT_FLOAT_EQ(s->test.AxisStepSettlement, 60.1f);

    struct {
        float step;
        int placed;
        float after;
    } firsts[] = {
        {0, 1, 0.2f},     // no step: 0.2 mm, the bar at its start
        {72, 600, 60.1f}, // beyond the bar: it is placed at its end rather than failing
    };
    // Position 300 would give 30.1 mm, but a fresh ScaleBars is not placed yet, so the position
    // comes from the step instead: 0 is raised to 1, and 72, which would need 719, is cut to 600.
    // The step then follows the bar.
    for (const auto& c : firsts) {
        auto t = scalesTest();
        t->test.AxisStepSettlement = c.step;
        ScaleBars fresh;
        displacementBarChanged(*t, fresh, 300);
        EXPECT_EQ(fresh.displacementPosition, c.placed) << c.step;
        EXPECT_FLOAT_EQ(t->test.AxisStepSettlement, c.after) << c.step;
    }
}

TEST(ChartScales, LoadBarTakesTheAutomaticStepFirst) {
    auto s = scalesTest();
    ScaleBars bars;
    // Unlike the displacement bar, the first move does not keep the test's own step: both the 400
    // set in scalesTest and the 50 passed here give way to the automatic one.
    loadBarChanged(*s, bars, 50);
    EXPECT_EQ(bars.loadPosition, 600); // 3000 kN / 5, wherever the bar was moved
    EXPECT_EQ(s->test.AxisStepLoad, 600);
    EXPECT_EQ(bars.loadArrowStep, 10);
    loadBarChanged(*s, bars, 1200);
    EXPECT_EQ(s->test.AxisStepLoad, 1200);
    EXPECT_EQ(bars.loadArrowStep, 100);

    auto selfBalanced = scalesTest();
    selfBalanced->test.DataKind = DataKindCode::SelfBalanced;
    selfBalanced->derived.MaxLoad = 5000;
    ScaleBars sb;
    loadBarChanged(*selfBalanced, sb, 7);
    // The divisor is 4 for self-balanced data: 5000 / 4 = 1250, where a fifth would be 1000.
    EXPECT_EQ(selfBalanced->test.AxisStepLoad, 1250);
}

TEST(ChartScales, LoadBarOffTheQsChartOrOnStandards20And21) {
    auto slgt = scalesTest();
    slgt->view.CurveView = SlgtCurve;
    ScaleBars bars;
    const CommandResult out = loadBarChanged(*slgt, bars, 900);
    EXPECT_EQ(slgt->test.AxisStepLoad, 400); // the step stays; the axes count as fixed
    EXPECT_TRUE(slgt->test.ManualAxes);
    EXPECT_TRUE(slgt->DataModified);
    EXPECT_FALSE(out.refresh.testFlag(Refresh::Curve));

    // Under these two codes neither flag is set, in contrast to the s-lgt case above, which marks
    // the test modified though its step stays.
    for (int code : {20, 21}) {
        auto s = scalesTest();
        s->test.StandardCode = code;
        EXPECT_FALSE(loadBarChanged(*s, bars, 900).changed());
        EXPECT_FALSE(s->test.ManualAxes);
        EXPECT_FALSE(s->DataModified);
    }
}

TEST(ChartScales, BarsDoNothingWithoutATest) {
    auto s = scalesTest();
    s->CurrentFilePath.clear();
    ScaleBars bars;
    EXPECT_FALSE(displacementBarChanged(*s, bars, 50).changed());
    EXPECT_FALSE(loadBarChanged(*s, bars, 50).changed());
    EXPECT_FALSE(s->DataModified);
    EXPECT_FALSE(s->test.ManualAxes);
    // The bar has to stay unplaced, so that the first move once a test is open still takes its
    // position from that test's step.
    EXPECT_FALSE(bars.displacementPlaced);
}

} // namespace
