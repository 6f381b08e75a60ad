// The chart pointer in the window: hovering a Q-s point reads it in the status bar, dragging it
// changes the summary table, and one undo step brings the readings back; on an anchor test the
// same along the chart's displacement axis, which runs across.
#include "UiTestSupport.h"
#include "ui/charts/ChartView.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

QStringList shownTableTexts(MainWindow& window) {
    QStringList texts;
    const QAbstractItemModel* model = window.grid()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->data(model->index(r, c)).toString();
    return texts;
}

void sendPointer(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                 Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Where the chart shown draws the point of summary level `index` (its load and cumulative
// settlement); none when the chart has no mapping or the point lies off it.
std::optional<QPointF> levelPointOnChart(MainWindow& window, int index) {
    const std::optional<PlotMapping> mapping = window.chart()->displayList().mapping();
    if (!mapping) return std::nullopt;
    const LevelSummaryRow& level = window.session().derived.LevelSummary[std::size_t(index)];
    return window.chart()->toWidget(
        {mapping->x.toUnits(level.Load), mapping->y.toUnits(level.CumulativeSettlement)});
}

TEST(ChartPointerUi, DragAPointThroughTheMouseAndUndoIt) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miChzb");
    window.runCommand("miCQS");
    const Session& s = window.session();
    const auto before = s.test.RecordTable;
    const QStringList summary = shownTableTexts(window);
    ASSERT_GE(s.derived.LevelCount(), 2);
    ChartView* chart = window.chart();
    const LevelSummaryRow level = s.derived.LevelSummary[2];
    const std::optional<QPointF> at = levelPointOnChart(window, 2);
    ASSERT_TRUE(at);
    sendPointer(chart, QEvent::MouseMove, *at, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window.chartContext().Hover.PointHovered);
    EXPECT_EQ(window.chartContext().Hover.DragLevelSaved, 2);
    EXPECT_TRUE(window.pointerReadout()->text().endsWith(u"mm"));
    EXPECT_EQ(chart->cursor().shape(), Qt::SizeVerCursor);

    sendPointer(chart, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
    const QPointF lower = *at + QPointF(0, 30);
    sendPointer(chart, QEvent::MouseMove, lower, Qt::NoButton, Qt::LeftButton);
    sendPointer(chart, QEvent::MouseButtonRelease, lower, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(window.chartContext().Drag.active);
    EXPECT_TRUE(s.DataModified);
    EXPECT_GT(s.derived.LevelSummary[2].CumulativeSettlement, level.CumulativeSettlement);
    EXPECT_NE(shownTableTexts(window), summary);

    window.runCommand("miEUndo");
    EXPECT_TRUE(s.test.RecordTable == before);
    window.runCommand("miChzb"); // the step restores the table on show at the open
    EXPECT_EQ(shownTableTexts(window), summary);
}

TEST(ChartPointerUi, APressWithoutAMoveChangesNothing) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCQS");
    ChartView* chart = window.chart();
    const Session& s = window.session();
    const std::optional<QPointF> at = levelPointOnChart(window, 2);
    ASSERT_TRUE(at);
    sendPointer(chart, QEvent::MouseMove, *at, Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(window.chartContext().Hover.PointHovered);
    sendPointer(chart, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
    sendPointer(chart, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(s.DataModified);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

TEST(ChartPointerUi, AnchorPointsAreReadAndDraggedAcross) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/anchor-cycles.vrt"));
    const Session& s = window.session();
    ASSERT_EQ(s.test.StandardCode, 20);
    window.runCommand("miCQS");
    ChartView* chart = window.chart();
    const std::optional<PlotMapping> mapping = chart->displayList().mapping();
    ASSERT_TRUE(mapping);

    const LevelSummaryRow level = s.derived.LevelSummary[3];
    const QPointF point = mapping->place(level.Load, level.CumulativeSettlement);
    const std::optional<QPointF> at = chart->toWidget(point);
    ASSERT_TRUE(at);
    sendPointer(chart, QEvent::MouseMove, *at, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window.chartContext().Hover.PointHovered);
    EXPECT_EQ(window.chartContext().Hover.DragLevelSaved, 3);
    EXPECT_EQ(window.pointerReadout()->text(), u"150kN    2.40mm"_qs);
    EXPECT_EQ(chart->cursor().shape(), Qt::SizeHorCursor);

    // Dragged to the right the level's displacement grows; the release is one undo step.
    const std::optional<QPointF> right = chart->toWidget(point + QPointF(100, 0));
    ASSERT_TRUE(right);
    sendPointer(chart, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
    sendPointer(chart, QEvent::MouseMove, *right, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(window.pointerReadout()->text().startsWith(u"150kN    "_qs));
    sendPointer(chart, QEvent::MouseButtonRelease, *right, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(s.DataModified);
    EXPECT_NEAR(s.derived.LevelSummary[3].CumulativeSettlement,
                mapping->displacementAxis().toValue(point.x() + 100), 0.01);
    window.runCommand("miEUndo");
    EXPECT_FLOAT_EQ(float(s.derived.LevelSummary[3].CumulativeSettlement),
                    float(level.CumulativeSettlement));

    // The elastic and plastic chart reads the pointer but offers nothing to drag.
    window.runCommand("miClgQ");
    sendPointer(chart, QEvent::MouseMove, *at, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window.pointerReadout()->text().endsWith(u"mm"_qs));
    EXPECT_FALSE(window.chartContext().Hover.PointHovered);
    EXPECT_EQ(chart->cursor().shape(), Qt::ArrowCursor);
}

// The readout and the point under the pointer belong to the chart drawn: a command that draws
// another chart (or the same one anew, or zoomed) leaves neither behind, so that a load and
// settlement stay off a minutes chart and a press before the next move drags nothing.
TEST(ChartPointerUi, TheReadoutAndTheHoveredPointGoWithTheirChart) {
    for (const char* redraw : {"miClgt", "miClgQ", "miCQS", "miCfd", "miChsym"}) {
        SCOPED_TRACE(redraw);
        OpenWindow w;
        MainWindow& window = *w.window;
        window.runCommand("miCQS");
        ChartView* chart = window.chart();
        const Session& s = window.session();
        const std::optional<QPointF> at = levelPointOnChart(window, 2);
        ASSERT_TRUE(at);
        sendPointer(chart, QEvent::MouseMove, *at, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(window.chartContext().Hover.PointHovered);
        ASSERT_TRUE(window.pointerReadout()->text().endsWith(u"mm"));

        window.runCommand(QString::fromLatin1(redraw));
        EXPECT_EQ(window.pointerReadout()->text(), QString());
        EXPECT_FALSE(window.chartContext().Hover.PointHovered);
        EXPECT_EQ(chart->cursor().shape(), Qt::ArrowCursor);
        sendPointer(chart, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(window.chartContext().Drag.active);
        sendPointer(chart, QEvent::MouseMove, *at + QPointF(0, 30), Qt::NoButton, Qt::LeftButton);
        sendPointer(chart, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(s.DataModified);
    }
}

} // namespace
