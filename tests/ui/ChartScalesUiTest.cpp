// Zoom commands and scale bars in the window: the chart's zoom follows the commands, and moving
// a bar changes the axis step the chart is drawn with.
#include "UiTestSupport.h"
#include "ui/charts/ChartView.h"

#include <QAction>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

TEST(ChartScalesUi, ZoomCommandsZoomTheChart) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCfd");
    window.runCommand("miCfd");
    EXPECT_EQ(window.chart()->zoom(), 1.5);
    EXPECT_EQ(window.action("mnuCurve", "miCfd")->text(), u"放大150%");
    window.runCommand("miChsym");
    EXPECT_EQ(window.chart()->zoom(), 1.0);
    EXPECT_FALSE(window.session().DataModified);
}

TEST(ChartScalesUi, TheDisplacementBarRedrawsWithItsStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCQS");
    const Session& s = window.session();
    const auto before = window.chart()->displayList().mapping();
    ASSERT_TRUE(before);
    QScrollBar* bar = window.displacementBar();
    bar->setValue(bar->value() + 1); // the first change places the bar on the test's step
    const float placed = s.test.AxisStepSettlement;
    bar->setValue(bar->value() + 50);
    EXPECT_NEAR(s.test.AxisStepSettlement, placed + 5.0f, 1e-4);
    EXPECT_TRUE(s.test.ManualAxes);
    EXPECT_TRUE(s.DataModified);
    EXPECT_TRUE(window.action("barStandard", "miFSave")->isEnabled());
    const auto after = window.chart()->displayList().mapping();
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->y.scale, -200.0 / s.test.AxisStepSettlement, 1e-9);
}

} // namespace
