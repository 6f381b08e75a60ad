// The grid keeps its place when the test changes under it (undo, redo, rows pasted before the
// current one) and across table switches, and the status bar's pointer readout goes when the
// values it read change.
#include "UiTestSupport.h"
#include "ui/charts/ChartView.h"

#include "core/platform/Asker.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// Grid row 12 is a reading well before the table's end; column 4 is gauge 1#.
constexpr int PlaceRow = 12, PlaceGauge1 = 4;

// The window on the fixtures' long test, of some hundred readings.
void openLongTest(MainWindow& window) {
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/long-test.vrt"));
    ASSERT_TRUE(window.windowTitle().endsWith(u"long-test.vrt"));
}

void typeAndEnter(QTableView* grid, int row, int col, const QString& text) {
    QLineEdit* editor = typeIntoCell(grid, row, col, text);
    ASSERT_NE(editor, nullptr);
    key(editor, Qt::Key_Return);
    QApplication::processEvents();
}

std::pair<int, int> place(QTableView* grid) {
    return {grid->currentIndex().row(), grid->currentIndex().column()};
}

TEST(GridPlaceUi, UndoAndRedoLeaveTheCurrentCellWhereTheEngineerIs) {
    OpenWindow w;
    MainWindow& window = *w.window;
    openLongTest(window);
    QTableView* grid = window.grid();
    ASSERT_GT(grid->model()->rowCount(), PlaceRow + 20);
    typeAndEnter(grid, PlaceRow, PlaceGauge1, QStringLiteral("2.5"));
    ASSERT_TRUE(window.session().DataModified);
    grid->setCurrentIndex(grid->model()->index(PlaceRow + 3, PlaceGauge1 + 1)); // then looks elsewhere
    const int top = grid->rowAt(0);
    window.runCommand("miEUndo");
    ASSERT_FALSE(window.action("barStandard", "miEUndo")->isEnabled()); // the edit was undone
    EXPECT_EQ(place(grid), std::pair(PlaceRow + 3, PlaceGauge1 + 1));
    EXPECT_EQ(grid->rowAt(0), top);
    window.runCommand("miERedo");
    EXPECT_EQ(place(grid), std::pair(PlaceRow + 3, PlaceGauge1 + 1));
    EXPECT_EQ(grid->rowAt(0), top);
}

TEST(GridPlaceUi, RowsPastedBeforeTheCurrentOneLeaveTheCurrentCellInPlace) {
    OpenWindow w;
    MainWindow& window = *w.window;
    ScriptedAsker asker;
    window.setAsker(asker);
    openLongTest(window);
    QTableView* grid = window.grid();
    const int rows = grid->model()->rowCount();
    grid->setCurrentIndex(grid->model()->index(3, 1));
    grid->selectRow(3);
    window.runCommand("miECopy");
    ASSERT_TRUE(window.action("mnuEdit", "miEPasteCR")->isEnabled());
    grid->setCurrentIndex(grid->model()->index(PlaceRow, 1));
    const QString before = cell(grid, PlaceRow, 3);
    window.runCommand("miEPasteCR");
    ASSERT_EQ(grid->model()->rowCount(), rows + 1);
    EXPECT_EQ(cell(grid, PlaceRow + 1, 3), before); // the row moved down under the pasted one
    EXPECT_EQ(place(grid), std::pair(PlaceRow, 1));
    // The same for a paste over the current row.
    grid->setCurrentIndex(grid->model()->index(PlaceRow + 4, 1));
    window.runCommand("miEPaste");
    EXPECT_EQ(place(grid), std::pair(PlaceRow + 4, 1));
}

// Moves the pointer over the middle of the chart's plot.
void pointAtThePlot(MainWindow& window) {
    ChartView& chart = *window.chart();
    const auto mapping = chart.displayList().mapping();
    ASSERT_TRUE(mapping);
    const QPointF at = *chart.toWidget(mapping->box.center());
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
}

TEST(GridPlaceUi, ThePointerReadoutGoesWhenTheTestChangesUnderIt) {
    OpenWindow w;
    MainWindow& window = *w.window;
    pointAtThePlot(window);
    ASSERT_FALSE(window.pointerReadout()->text().isEmpty());
    // A reading of the slow test (its grid row 12 starts a level, which holds no reading).
    typeAndEnter(window.grid(), PlaceRow + 1, PlaceGauge1, QStringLiteral("2.5"));
    pointAtThePlot(window);
    ASSERT_FALSE(window.pointerReadout()->text().isEmpty());
    window.runCommand("miEUndo");
    EXPECT_EQ(window.pointerReadout()->text(), u"");

    pointAtThePlot(window);
    ASSERT_FALSE(window.pointerReadout()->text().isEmpty());
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/plate-rebound.vrt"));
    EXPECT_EQ(window.pointerReadout()->text(), u"");
}

// Scrolls the grid to show row `top` first (as far as the table scrolls) and makes (`row`,
// `col`) current, well before the table's end; returns the first row the grid shows.
int lookAt(QTableView* grid, int top, int row, int col) {
    EXPECT_GT(grid->model()->rowCount(), row + 5);
    grid->setCurrentIndex(grid->model()->index(row, col));
    grid->scrollTo(grid->model()->index(top, 0), QAbstractItemView::PositionAtTop);
    const int shown = grid->rowAt(0);
    EXPECT_LE(shown, row);
    return shown;
}

// A table switch and back leaves the record table's current cell and top row where they were
// (the table used to open again on its end), for each family's record table.
TEST(GridPlaceUi, ATableSwitchAndBackKeepsTheRecordTablesPlace) {
    for (const char* fixture :
         {"long-test.vrt", "anchor-cycles.vrt", "horizontal-rows.vwy", "selfbalanced-oil.zph"}) {
        SCOPED_TRACE(fixture);
        OpenWindow w(fixture);
        MainWindow& window = *w.window;
        window.runCommand("miCjlb");
        QTableView* grid = window.grid();
        const int top = lookAt(grid, 6, 8, 3);
        for (const char* other : {"miChzb", "miChzcjb"}) {
            window.runCommand(other);
            if (window.session().view.TableView == 1) continue; // the family has no such table
            window.runCommand("miCjlb");
            EXPECT_EQ(place(grid), std::pair(8, 3)) << other;
            EXPECT_EQ(grid->rowAt(0), top) << other;
        }
    }
}

// The other tables keep their own places the same way, each its own, until another file opens.
TEST(GridPlaceUi, EachTableKeepsItsOwnPlaceAcrossSwitches) {
    OpenWindow w("long-test.vrt");
    MainWindow& window = *w.window;
    QTableView* grid = window.grid();
    window.runCommand("miChzcjb");
    const int lsTop = lookAt(grid, 4, 5, 2);
    window.runCommand("miCjlb");
    const int recordTop = lookAt(grid, 7, 9, 4);
    window.runCommand("miChzcjb");
    EXPECT_EQ(place(grid), std::pair(5, 2));
    EXPECT_EQ(grid->rowAt(0), lsTop);
    window.runCommand("miCjlb");
    EXPECT_EQ(place(grid), std::pair(9, 4));
    EXPECT_EQ(grid->rowAt(0), recordTop);
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/long-test.vrt"));
    window.runCommand("miChzcjb");
    EXPECT_NE(place(grid), std::pair(5, 2));
}

} // namespace
