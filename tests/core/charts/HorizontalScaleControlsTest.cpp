// The engineer's hand on a horizontal test's chart scales: the two scale bars, the axis boxes of
// the curve options (preview, OK, Cancel, back to automatic), and undo keeping fixed scales.
#include "core/charts/ChartScales.h"
#include "core/charts/CurveOptions.h"
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/platform/ToolStates.h"
#include "core/tables/UndoHistory.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace horizontal_scale_control_tests {

namespace {

// The fixture of 13 rows, step 40 kN, levels up to 120 kN: a load axis of ten steps (400 kN).
std::unique_ptr<Session> horizontalFixture(int curveView) {
    auto s = openFixture("horizontal-rows.vwy");
    if (s) s->view.CurveView = curveView;
    return s;
}

} // namespace

TEST(HorizontalScaleBars, TheFirstBarStepsTheScaleOfTheChartOnShow) {
    auto s = horizontalFixture(1);
    ASSERT_TRUE(s);
    ScaleBars bars;
    placeBarsForNewTest(*s, bars);
    EXPECT_EQ(bars.displacementPosition, 50);
    EXPECT_EQ(bars.loadPosition, 10);
    const HorizontalScales automatic = horizontalScales(*s);

    // Right of where it stood: the Y0 step up to the next round step (1 mm to 1.2 mm), at least
    // 0.1 mm; the load axis stays as drawn.
    CommandResult moved = displacementBarChanged(*s, bars, 53);
    EXPECT_EQ(moved.change, Change::Test);
    EXPECT_EQ(moved.undo, UndoStep::None);
    EXPECT_TRUE(s->DataModified);
    EXPECT_TRUE(s->test.ManualAxes);
    ASSERT_FLOAT_EQ(automatic.y0Step, 1);
    EXPECT_FLOAT_EQ(horizontalScales(*s).y0Step, 1.2f);
    EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 400);
    EXPECT_EQ(horizontalScales(*s).levels, 10);
    EXPECT_FLOAT_EQ(horizontalScales(*s).ratioFullScale, automatic.ratioFullScale);
    // Left of it: down again to the round step below, never below 0.1 mm.
    displacementBarChanged(*s, bars, 52);
    EXPECT_FLOAT_EQ(horizontalScales(*s).y0Step, automatic.y0Step);
    s->test.AxisStepSettlement = 0.15f;
    displacementBarChanged(*s, bars, 51);
    EXPECT_FLOAT_EQ(horizontalScales(*s).y0Step, 0.1f);

    // On the ΔY0/ΔH-H chart the bar steps the ΔY0 height to the next round label step, by
    // 0.05 mm at least (0.4 mm, a label step of 0.002 mm/kN of 40 kN, to 0.0025: 0.5 mm), floor
    // 0.05 mm.
    auto ratio = horizontalFixture(2);
    ASSERT_TRUE(ratio);
    placeBarsForNewTest(*ratio, bars);
    const float height = horizontalScales(*ratio).ratioFullScale;
    displacementBarChanged(*ratio, bars, 60);
    ASSERT_FLOAT_EQ(height, 0.4f);
    EXPECT_FLOAT_EQ(horizontalScales(*ratio).ratioFullScale, 0.5f);
    EXPECT_FLOAT_EQ(horizontalScales(*ratio).y0Step, automatic.y0Step);
    ratio->test.RatioScaleSP = 0.07f;
    displacementBarChanged(*ratio, bars, 1);
    EXPECT_FLOAT_EQ(horizontalScales(*ratio).ratioFullScale, 0.05f);
    // A large height (the 20 mm a cleared box fixes) steps down too: a move of 0.05 mm came back
    // to the round step it left. 20 mm is 0.1 mm/kN, the round step below 0.08: 16 mm.
    ratio->test.RatioScaleSP = 20;
    bars.displacementPosition = 50;
    displacementBarChanged(*ratio, bars, 40);
    EXPECT_FLOAT_EQ(horizontalScales(*ratio).ratioFullScale, 16);
}

TEST(HorizontalScaleBars, TheSecondBarSetsTheLevelsAcrossAndTheSavedLoadAxis) {
    for (const int levels : {16, 5}) {
        auto s = horizontalFixture(1);
        ASSERT_TRUE(s);
        ScaleBars bars;
        placeBarsForNewTest(*s, bars);
        loadBarChanged(*s, bars, levels);
        EXPECT_TRUE(s->test.ManualAxes);
        EXPECT_EQ(horizontalScales(*s).levels, levels);
        EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 40.0f * float(levels));
        EXPECT_FLOAT_EQ(s->test.AxisStepLoad, 4.0f * float(levels)); // saved as ten of them
    }
}

TEST(HorizontalAxisBoxes, TheDialogSetsTheScalesAndCancelPutsThemBack) {
    auto s = horizontalFixture(1);
    ASSERT_TRUE(s);
    const HorizontalScales automatic = horizontalScales(*s);
    {
        CurveOptionsForm dialog(*s);
        EXPECT_TRUE(dialog.automatic());
        EXPECT_FALSE(dialog.boxesEnabled());
        EXPECT_EQ(dialog.loadBox(), u"400");
        EXPECT_EQ(dialog.settlementBox(), formatNumber(double(automatic.y0Step) * 10, u"##0.00"));
        // Cleared: the scales drawn become the engineer's, the ΔY0 height 20 mm.
        dialog.setAutomatic(false);
        EXPECT_TRUE(dialog.boxesEnabled());
        EXPECT_TRUE(s->test.ManualAxes);
        EXPECT_FLOAT_EQ(horizontalScales(*s).ratioFullScale, 20);
        EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 400);
        // Each edit is shown at once: ten steps of the numbers typed.
        dialog.editLoadBox(QStringLiteral("800"));
        dialog.editSettlementBox(QStringLiteral("25"));
        EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 800);
        EXPECT_EQ(horizontalScales(*s).levels, 20);
        EXPECT_FLOAT_EQ(horizontalScales(*s).y0Step, 2.5f);
        dialog.cancel();
    }
    EXPECT_FALSE(s->test.ManualAxes);
    EXPECT_FALSE(s->DataModified);
    EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 400);
    EXPECT_FLOAT_EQ(horizontalScales(*s).y0Step, automatic.y0Step);
    EXPECT_FLOAT_EQ(horizontalScales(*s).ratioFullScale, automatic.ratioFullScale);

    // OK keeps them and marks the test modified; ticking the box again gives the scales back to
    // the readings.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings.txt"));
    {
        CurveOptionsForm dialog(*s);
        dialog.setAutomatic(false);
        dialog.editLoadBox(QStringLiteral("600"));
        EXPECT_FALSE(dialog.refusedBox());
        const CommandResult ok = dialog.accept(settings);
        EXPECT_EQ(ok.change, Change::Test);
        EXPECT_TRUE(s->DataModified);
        EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 600);
    }
    {
        CurveOptionsForm dialog(*s);
        EXPECT_FALSE(dialog.automatic());
        EXPECT_EQ(dialog.loadBox(), u"600");
        dialog.setAutomatic(true);
        EXPECT_EQ(dialog.loadBox(), u"400");
        dialog.accept(settings);
    }
    EXPECT_FALSE(s->test.ManualAxes);
    EXPECT_FLOAT_EQ(horizontalScales(*s).ratioFullScale, automatic.ratioFullScale);
    EXPECT_EQ(horizontalScales(*s).levels, 10);
}

// The load axis holds at least ten load steps: a top typed below them would be drawn as ten steps
// all the same, so it takes no step and "确定" names the least top.
TEST(HorizontalAxisBoxes, ALoadAxisBelowTenLoadStepsIsRefusedWithTheLeastTop) {
    auto s = horizontalFixture(2);
    ASSERT_TRUE(s);
    CurveOptionsForm dialog(*s);
    dialog.setAutomatic(false);
    const float fixedStep = s->test.AxisStepLoad;
    for (const char* typed : {"200", "399.9"}) {
        dialog.editLoadBox(QString::fromLatin1(typed));
        EXPECT_FLOAT_EQ(s->test.AxisStepLoad, fixedStep) << typed;
        EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 400) << typed;
        const auto refused = dialog.refusedBox();
        ASSERT_TRUE(refused) << typed;
        EXPECT_EQ(refused->box, 0);
        EXPECT_EQ(refused->message, QStringLiteral("X轴荷载最大值不能小于 10 级荷载（400 kN）"));
    }
    dialog.editLoadBox(QStringLiteral("400"));
    EXPECT_FALSE(dialog.refusedBox());
    dialog.editLoadBox(QStringLiteral("480"));
    EXPECT_FALSE(dialog.refusedBox());
    EXPECT_EQ(horizontalScales(*s).levels, 12);
    dialog.cancel();
}

// Fewer than ten levels set with the load bar show in the box and stand through an OK that
// leaves the box alone.
TEST(HorizontalAxisBoxes, OkWithoutAnEditKeepsTheLevelsOfTheLoadBar) {
    auto s = horizontalFixture(1);
    ASSERT_TRUE(s);
    ScaleBars bars;
    placeBarsForNewTest(*s, bars);
    loadBarChanged(*s, bars, 5);
    QTemporaryDir dir;
    CurveOptionsForm dialog(*s);
    EXPECT_EQ(dialog.loadBox(), u"200");
    EXPECT_FALSE(dialog.refusedBox());
    dialog.accept(dir.filePath(QStringLiteral("settings.txt")));
    EXPECT_EQ(horizontalScales(*s).levels, 5);
    EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, 200);
}

TEST(HorizontalScaleBars, UndoKeepsTheScalesTheEngineerFixed) {
    auto s = horizontalFixture(2);
    ASSERT_TRUE(s);
    UndoRing ring;
    ToolStates tools;
    ResetHistory(ring, *s, {}, tools);
    s->test.RecordTableSP[0].Gauges[0] = 2; // an edit, one step
    recompute(*s);
    PushSnapshot(ring, *s, {}, tools);
    ScaleBars bars;
    placeBarsForNewTest(*s, bars);
    loadBarChanged(*s, bars, 14);
    displacementBarChanged(*s, bars, 60);
    const float height = horizontalScales(*s).ratioFullScale;
    ASSERT_TRUE(Undo(ring, *s, tools));
    EXPECT_TRUE(s->test.ManualAxes);
    EXPECT_EQ(horizontalScales(*s).levels, 14);
    EXPECT_FLOAT_EQ(horizontalScales(*s).ratioFullScale, height);
}

} // namespace horizontal_scale_control_tests
