// Zoom commands and scale bars in the window: the chart's zoom follows the commands, an enlarged
// chart is panned to every part of it, moving a bar changes the axis step the chart is drawn
// with, and the steps so fixed come back with the file.
#include "UiTestSupport.h"
#include "core/charts/CurveViews.h"
#include "core/model/Header.h"
#include "core/platform/Asker.h"
#include "ui/charts/ChartView.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>
#include <QWheelEvent>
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
    EXPECT_EQ(window.action("mnuCurve", "miCfd")->text(), u"放大150%(&I)");
    window.runCommand("miChsym");
    EXPECT_EQ(window.chart()->zoom(), 1.0);
    EXPECT_FALSE(window.session().DataModified);
}

void roll(QWidget* target, QPoint notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), notches * 120, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// Where the drawing's extent lies in the chart's pixels.
QRectF extentShown(const ChartView& chart) {
    const QRectF extent = *chart.displayList().extent();
    const QPointF a = *chart.toWidget(extent.topLeft());
    const QPointF b = *chart.toWidget(extent.bottomRight());
    return QRectF(a, b).normalized();
}

TEST(ChartScalesUi, AZoomedChartIsPannedWithTheWheelToEveryPart) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCQS");
    ChartView& chart = *window.chart();
    const QRectF view = QRectF(chart.rect()).adjusted(-1, -1, 1, 1);
    ASSERT_TRUE(view.contains(extentShown(chart))) << "100 per cent shows the whole drawing";
    for (int k = 0; k < 8; ++k) window.runCommand("miCfd");
    ASSERT_EQ(chart.zoom(), 3.0);
    QRectF shown = extentShown(chart);
    ASSERT_GT(shown.bottom(), view.bottom());
    ASSERT_GT(shown.right(), view.right());
    // Down and to the right (the wheel with Shift rolls sideways) as far as it goes: the far
    // corner of the drawing is in view.
    for (int k = 0; k < 100; ++k) {
        roll(&chart, {0, -1});
        roll(&chart, {0, -1}, Qt::ShiftModifier);
    }
    shown = extentShown(chart);
    EXPECT_TRUE(view.contains(shown.bottomRight()));
    EXPECT_FALSE(view.contains(shown.topLeft()));
    // Back up and to the left: the near corner.
    for (int k = 0; k < 100; ++k) {
        roll(&chart, {0, 1});
        roll(&chart, {1, 0});
    }
    shown = extentShown(chart);
    EXPECT_TRUE(view.contains(shown.topLeft()));
    // The bars show while the chart is enlarged and go with the zoom.
    EXPECT_TRUE(chart.panBar(Qt::Vertical)->isVisible());
    EXPECT_TRUE(chart.panBar(Qt::Horizontal)->isVisible());
    EXPECT_TRUE(chart.viewArea().contains(shown.topLeft().toPoint()));
    chart.panBar(Qt::Vertical)->setValue(chart.panBar(Qt::Vertical)->maximum());
    EXPECT_NEAR(extentShown(chart).bottom(), chart.viewArea().bottom(), 60);
    window.runCommand("miChsym");
    EXPECT_FALSE(chart.panBar(Qt::Vertical)->isVisible());
    EXPECT_TRUE(view.contains(extentShown(chart)));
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

TEST(ChartScalesUi, AHorizontalTestsBarsStepItsOwnScales) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"));
    const Session& s = window.session();
    ASSERT_EQ(s.view.CurveView, 1);
    QScrollBar* bar = window.displacementBar();
    EXPECT_EQ(bar->value(), 50); // where a horizontal test's first bar starts
    EXPECT_EQ(window.loadBar()->value(), 10);
    const auto before = window.chart()->displayList().calls();
    bar->setValue(51);
    EXPECT_TRUE(s.test.ManualAxes);
    // The Y0 step of 1 mm up to the next round step.
    EXPECT_FLOAT_EQ(s.test.AxisStepSettlement, 1.2f);
    EXPECT_TRUE(window.action("barStandard", "miFSave")->isEnabled());
    EXPECT_NE(window.chart()->displayList().calls(), before);
    window.loadBar()->setValue(12);
    EXPECT_FLOAT_EQ(s.derived.LoadAxisTopSP, 480);
}

TEST(ChartScalesUi, StepsSetWithTheBarsComeBackWhenTheTestIsOpenedAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pile.vrt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), path));
    OpenWindow w; // the shipped options: "系统自动调整" ticked
    MainWindow& window = *w.window;
    ASSERT_EQ(window.session().options.SettingsTable.text(Setting::AutomaticAxes), u"1");
    window.openFile(path);
    ScriptedAsker asker;
    window.setAsker(asker);
    window.runCommand("miCQS");
    QScrollBar* displacement = window.displacementBar();
    displacement->setValue(displacement->value() + 1);
    displacement->setValue(displacement->value() + 30);
    QScrollBar* load = window.loadBar();
    load->setValue(load->value() + 1);
    load->setValue(load->value() + 100);
    const float loadStep = window.session().test.AxisStepLoad;
    const float settlementStep = window.session().test.AxisStepSettlement;
    window.runCommand("miFSave");
    ASSERT_FALSE(window.session().DataModified);
    EXPECT_EQ(headerText(window.session().test.RecordTable, HeaderItem::LoadAxisStep).toFloat(),
              loadStep);

    // Another test in between, then the saved one: its steps, drawn on the chart.
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/plate-rebound.vrt"));
    EXPECT_NE(window.session().test.AxisStepSettlement, settlementStep);
    window.openFile(path);
    const Session& s = window.session();
    EXPECT_TRUE(s.test.ManualAxes);
    EXPECT_EQ(s.test.AxisStepLoad, loadStep);
    EXPECT_EQ(s.test.AxisStepSettlement, settlementStep);
    EXPECT_FALSE(s.DataModified);
    window.runCommand("miCQS");
    const auto mapping = window.chart()->displayList().mapping();
    ASSERT_TRUE(mapping);
    EXPECT_NEAR(mapping->y.scale, -200.0 / settlementStep, 1e-9);
    EXPECT_NEAR(mapping->x.scale, 200.0 / loadStep, 1e-9);
}

} // namespace
