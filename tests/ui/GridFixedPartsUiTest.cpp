// The main grid's fixed rows and columns: headings and row numbers stay in sight, merged as
// written, while the data scroll down and sideways; the scroll bars show when the data do not fit.
#include "UiTestSupport.h"
#include "ui/tables/GridView.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

GridView* gridOf(MainWindow& window) {
    return dynamic_cast<GridView*>(window.grid());
}

// The cell is drawn whole on screen by the part of the grid that shows it.
bool wholeInSight(const GridView& grid, int row, int col) {
    const auto [widget, rect] = grid.cellArea(row, col);
    return widget->isVisible() && !rect.isEmpty() && widget->rect().contains(rect) &&
           !widget->visibleRegion().intersected(rect).isEmpty();
}

QPoint globalTopLeft(const GridView& grid, int row, int col) {
    const auto [widget, rect] = grid.cellArea(row, col);
    return widget->mapToGlobal(rect.topLeft());
}

QString text(const GridView& grid, int row, int col) {
    return grid.model()->index(row, col).data().toString();
}

// The record table of the fixture: 15 readings under two heading rows; the number, load, oil,
// time, gauges 1# to 4#, the average and gauges 5# to 12#.
constexpr int LastRow = 16, Load = 1, FirstGauge = 4, Gauge4 = 7, LastCol = 16;

TEST(GridFixedPartsUi, HeadingsAndRowNumbersStayInSightWhileTheDataScroll) {
    OpenWindow w;
    w.window->resize(1024, 420); // neither the rows nor the columns fit
    w.window->runCommand("miCjlb");
    QApplication::processEvents();
    GridView& grid = *gridOf(*w.window);
    ASSERT_EQ(grid.model()->rowCount(), LastRow + 1);
    ASSERT_EQ(grid.model()->columnCount(), LastCol + 1);
    EXPECT_EQ(grid.fixedRowCount(), 2);
    EXPECT_EQ(grid.fixedColCount(), 1);

    // The table opens on its end, with its headings above it.
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(wholeInSight(grid, LastRow, Load));
    for (const auto& [row, col] : {std::pair{0, 0}, {0, Load}, {1, FirstGauge}, {LastRow, 0}})
        EXPECT_TRUE(wholeInSight(grid, row, col)) << row << " " << col;
    EXPECT_EQ(text(grid, 1, FirstGauge), u"1#");
    EXPECT_EQ(text(grid, LastRow, 0), u"15");
    // Headings stand over their columns, numbers beside their rows.
    EXPECT_EQ(globalTopLeft(grid, 1, Load).x(), globalTopLeft(grid, LastRow, Load).x());
    EXPECT_EQ(globalTopLeft(grid, LastRow, 0).y(), globalTopLeft(grid, LastRow, Load).y());
    EXPECT_LT(globalTopLeft(grid, 1, Load).y(), globalTopLeft(grid, LastRow, Load).y());

    // Merged headings are drawn as one cell: "序号" and the load down both heading rows,
    // "位移(mm)" across gauges 1# to 4#.
    const auto area = [&](int row, int col) { return grid.cellArea(row, col).second; };
    EXPECT_EQ(area(0, 0), area(1, 0));
    EXPECT_EQ(area(0, Load), area(1, Load));
    EXPECT_EQ(area(0, Load).top(), area(0, FirstGauge).top());
    EXPECT_EQ(area(0, Load).bottom(), area(1, FirstGauge).bottom());
    EXPECT_EQ(area(0, FirstGauge), area(0, Gauge4));
    EXPECT_EQ(area(0, FirstGauge).left(), area(1, FirstGauge).left());
    EXPECT_EQ(area(0, FirstGauge).right(), area(1, Gauge4).right());
    EXPECT_NE(area(1, FirstGauge), area(1, Gauge4));

    // To the last column: its heading goes with it, the row numbers stay.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(wholeInSight(grid, LastRow, LastCol));
    EXPECT_TRUE(wholeInSight(grid, 1, LastCol));
    EXPECT_EQ(text(grid, 1, LastCol), u"12#");
    EXPECT_EQ(globalTopLeft(grid, 1, LastCol).x(), globalTopLeft(grid, LastRow, LastCol).x());
    EXPECT_TRUE(wholeInSight(grid, LastRow, 0));
    EXPECT_TRUE(wholeInSight(grid, 0, 0));

    // Back to the first reading: it sits right under the headings.
    grid.verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(grid.rowAt(0), 2);
    EXPECT_EQ(globalTopLeft(grid, 2, 0).y(), globalTopLeft(grid, 2, LastCol).y());
    EXPECT_TRUE(wholeInSight(grid, 1, LastCol));
}

TEST(GridFixedPartsUi, TheKeyboardMovesAmongTheDataAndTheHeadingsFollow) {
    OpenWindow w;
    w.window->resize(1024, 420);
    QApplication::processEvents();
    GridView& grid = *gridOf(*w.window);
    grid.setCurrentIndex(grid.model()->index(2, Load));
    key(&grid, Qt::Key_Up);   // the headings are no cells to move to
    key(&grid, Qt::Key_Left); // nor the row numbers
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, Load));
    EXPECT_TRUE(wholeInSight(grid, 2, Load));
    key(&grid, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(grid.currentIndex().column(), LastCol);
    EXPECT_TRUE(wholeInSight(grid, grid.currentIndex().row(), LastCol));
    EXPECT_TRUE(wholeInSight(grid, 1, LastCol));
    EXPECT_TRUE(wholeInSight(grid, grid.currentIndex().row(), 0));
}

TEST(GridFixedPartsUi, EveryTableKeepsItsHeadingsAndTheStartScreenItsFixedCells) {
    ensureApp();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    window.resize(1024, 420);
    window.show();
    QApplication::processEvents();
    GridView& start = *gridOf(window);
    EXPECT_EQ(text(start, 0, 0), u"序号");
    EXPECT_EQ(start.cellArea(0, 0).second, start.cellArea(1, 0).second);
    EXPECT_EQ(start.cellArea(0, 3).second, start.cellArea(0, 5).second); // "位移(mm)"
    start.verticalScrollBar()->setValue(start.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(wholeInSight(start, 0, 0));
    EXPECT_TRUE(wholeInSight(start, 1, 4));

    window.openFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"));
    for (const char* table : {"miChzcjb", "miChzb"}) {
        SCOPED_TRACE(table);
        window.runCommand(table);
        QApplication::processEvents();
        GridView& grid = *gridOf(window);
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        QApplication::processEvents();
        const int lastCol = grid.model()->columnCount() - 1;
        EXPECT_TRUE(wholeInSight(grid, 0, 0));
        EXPECT_TRUE(wholeInSight(grid, 1, lastCol));
        EXPECT_TRUE(wholeInSight(grid, grid.model()->rowCount() - 1, lastCol));
        EXPECT_EQ(grid.cellArea(0, 0).second, grid.cellArea(1, 0).second);
    }
}

TEST(GridFixedPartsUi, AHorizontalScrollBarShowsWhenTheColumnsDoNotFit) {
    OpenWindow w;
    const QScrollBar& bar = *w.window->grid()->horizontalScrollBar();
    for (const int width : {1600, 1024}) {
        SCOPED_TRACE(width);
        w.window->resize(width, 700);
        QApplication::processEvents();
        // Seen in the window, not only set up: the grid's bottom edge is inside the window.
        EXPECT_TRUE(bar.isVisible());
        EXPECT_GT(bar.maximum(), 0);
        EXPECT_FALSE(bar.visibleRegion().isEmpty());
        EXPECT_EQ(bar.visibleRegion().boundingRect(), bar.rect());
    }
    w.window->resize(6000, 700); // all seventeen columns fit
    QApplication::processEvents();
    EXPECT_FALSE(bar.isVisible());
}

} // namespace
