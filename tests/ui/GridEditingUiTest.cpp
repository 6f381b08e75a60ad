// Editing the record table through the main window's grid: keys typed into a cell, the key
// filter and the value check of the editor, the redrawn curve, and undo and redo.
#include "UiTestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/charts/ChartView.h"
#include "ui/tables/GridView.h"

#include "core/base/ClockText.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vrt;
using namespace vrt::uitests;

namespace {

std::vector<char> packedRows(const Session& s) {
    std::vector<char> bytes(std::size_t(s.test.FileRowCount) * RecordRow::DiskSize);
    for (int r = 0; r < s.test.FileRowCount; ++r)
        s.test.RecordTable[r].pack(bytes.data() + std::size_t(r) * RecordRow::DiskSize);
    return bytes;
}

// The fixture's record table: load, oil pressure, time, gauges 1# to 4# from column 4, the
// average in column 8; grid row 6 is the last reading of the first level (table row 4).
constexpr int Row = 6, TableRow = 4, Gauge1 = 4, Average = 8;

TEST(GridEditingUi, ATypedGaugeIsStoredRedrawnAndUndoneToTheSameBytes) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QTableView* grid = window.grid();
    ASSERT_EQ(window.session().view.TableView, 1);
    const std::vector<char> opened = packedRows(window.session());
    const RowTable before = window.session().test.RecordTable;
    const auto curveBefore = window.chart()->calls();
    const QString shownBefore = cell(grid, Row, Gauge1);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());

    QLineEdit* editor = typeIntoCell(grid, Row, Gauge1, QStringLiteral("2x:.5"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"2.5"); // letters and colons do not go into a gauge
    key(editor, Qt::Key_Return);
    QApplication::processEvents();

    EXPECT_EQ(cell(grid, Row, Gauge1), u"2.50");
    EXPECT_EQ(window.session().test.RecordTable[TableRow].Values[Value::Gauge1], 2.5f);
    EXPECT_TRUE(window.session().DataModified);
    EXPECT_NE(window.chart()->calls(), curveBefore);
    EXPECT_EQ(grid->currentIndex().row(), Row + 1); // Enter moves one row down
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());
    // Of the readings only the edited value changed; the load-settlement rows follow them.
    RowTable expected = before;
    expected[TableRow].Values[Value::Gauge1] = 2.5f;
    for (int r = 0; r < RowTable::RowCount; ++r) {
        RecordRow row = window.session().test.RecordTable[r];
        row.LsTime = expected[r].LsTime;
        row.Values[Value::LsDisplacement] = expected[r].Values[Value::LsDisplacement];
        row.Values[Value::LsLoad] = expected[r].Values[Value::LsLoad];
        EXPECT_EQ(row, expected[r]) << "row " << r;
    }

    window.runCommand("miEUndo");
    EXPECT_EQ(packedRows(window.session()), opened);
    EXPECT_EQ(cell(window.grid(), Row, Gauge1), shownBefore);
    EXPECT_EQ(window.chart()->calls(), curveBefore);
    EXPECT_TRUE(window.action("barStandard", "miERedo")->isEnabled());

    window.runCommand("miERedo");
    EXPECT_EQ(window.session().test.RecordTable[TableRow].Values[Value::Gauge1], 2.5f);
    EXPECT_EQ(cell(window.grid(), Row, Gauge1), u"2.50");
}

TEST(GridEditingUi, ComputedColumnsStayShutAndRefusedValuesStayInTheEditor) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QTableView* grid = window.grid();
    const QString average = cell(grid, Row, Average);
    EXPECT_EQ(typeIntoCell(grid, Row, Average, QStringLiteral("1")), nullptr);
    EXPECT_EQ(cell(grid, Row, Average), average);

    QLineEdit* editor = typeIntoCell(grid, Row, Gauge1, QStringLiteral("12345678"));
    ASSERT_NE(editor, nullptr);
    key(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(editor->isVisible()); // too long for a gauge: the cell stays in editing
    EXPECT_FALSE(window.session().DataModified);
    // The status bar says which field refused it and what it takes.
    const QString refusal =
        QStringLiteral("位移 1#：请输入 -99999 至 99999 之间的数字（最多 7 个字符）。");
    EXPECT_EQ(window.statusBar()->currentMessage(), refusal);
    // ... and so does a note under the cell, until the next key.
    const QLabel* note = window.refusedValueNote();
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), refusal);
    const QRect cellPlace = grid->visualRect(grid->model()->index(Row, Gauge1));
    EXPECT_TRUE(note->geometry().top() > cellPlace.bottom() ||
                note->geometry().bottom() < cellPlace.top());
    EXPECT_TRUE(grid->viewport()->rect().contains(note->geometry()));
    key(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());

    // A load that becomes more than the largest load as the single it is stored as.
    editor = typeIntoCell(grid, Row, 1, QStringLiteral("99999999"));
    ASSERT_NE(editor, nullptr);
    key(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(window.statusBar()->currentMessage(),
              u"荷载：请输入不大于 99999999 的数字（最多 9 个字符）；“99999999”保存为 100000000。");
    key(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window.session().DataModified);
    // Another table on show: the refusal's status text is gone with the table it spoke of.
    window.runCommand(QStringLiteral("miChzb"));
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty())
        << window.statusBar()->currentMessage().toStdString();
}

QAction* popupAction(MainWindow& window, const char* band, const char* key) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return nullptr;
    QAction* a = window.action(band, key);
    const bool found = popup->actions().contains(a);
    popup->close();
    return found ? a : nullptr;
}

TEST(GridEditingUi, ARowNumberClickSelectsWholeRowsAndTheRightButtonOpensTheEditMenu) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QTableView* grid = window.grid();
    press(grid, Qt::LeftButton, 5, 0);
    EXPECT_TRUE(window.mouseState().RowSelectMode);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(5, 4)));
    EXPECT_FALSE(grid->selectionModel()->isSelected(grid->model()->index(6, 4)));
    press(grid, Qt::RightButton, 5, 4);
    EXPECT_EQ(window.mouseState().MouseColumn, 4);
    EXPECT_NE(popupAction(window, "mnuEdit", "miECopy"), nullptr);

    // The number cell of the selected row opens the same menu and keeps the row selected.
    press(grid, Qt::RightButton, 5, 0);
    EXPECT_EQ(window.mouseState().MouseColumn, 0);
    EXPECT_NE(popupAction(window, "mnuEdit", "miECopy"), nullptr);
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(5, 4)));

    press(grid, Qt::LeftButton, 5, 4);
    EXPECT_FALSE(window.mouseState().RowSelectMode);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    press(grid, Qt::RightButton, 5, 0); // no whole rows selected: the numbers open no menu
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Qt reports an editor handed to a view it does not belong to; no way of finishing an edit may
// do that (the window rebuilds the grid as soon as a value is stored).
QStringList foreignEditorWarnings;

void catchForeignEditors(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("does not belong to this view")))
        foreignEditorWarnings << message;
}

TEST(GridEditingUi, EveryWayOfFinishingAnEditCommitsOnceThroughTheGrid) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QTableView* grid = window.grid();
    foreignEditorWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchForeignEditors);

    struct Finish {
        const char* how;
        std::function<void(QLineEdit*)> finish;
        const char* value;
        int editorsLeft; // Tab goes on editing the next cell
    } finishes[] = {
        {"Enter", [](QLineEdit* e) { key(e, Qt::Key_Return); }, "2.5", 0},
        {"Tab", [](QLineEdit* e) { key(e, Qt::Key_Tab); }, "2.6", 1},
        {"a click on another cell", [&](QLineEdit*) { press(grid, Qt::LeftButton, Row + 2, 5); },
         "2.7", 0},
    };
    int steps = 0;
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.how);
        QLineEdit* editor = typeIntoCell(grid, Row, Gauge1, QString::fromLatin1(f.value));
        ASSERT_NE(editor, nullptr);
        f.finish(editor);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed editors go
        EXPECT_EQ(window.session().test.RecordTable[TableRow].Values[Value::Gauge1],
                  QString::fromLatin1(f.value).toFloat());
        const QList<QLineEdit*> editors = grid->findChildren<QLineEdit*>();
        EXPECT_EQ(editors.size(), f.editorsLeft);
        for (QLineEdit* left : editors) key(left, Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++steps;
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(foreignEditorWarnings.isEmpty()) << foreignEditorWarnings.join('\n').toStdString();
    // One undo step for each edit: no edit was stored twice.
    for (int i = 0; i < steps; ++i) window.runCommand("miEUndo");
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

// A horizontal test's edit shows its table again from the test: only once the grid is done with
// its editor, so no editor is left behind or finished twice.
TEST(GridEditingUi, AHorizontalEditShowsItsTableAgainOnceTheEditorIsDone) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"));
    QTableView* grid = window.grid();
    ASSERT_EQ(cell(grid, 1, 4), u"上表1");
    foreignEditorWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchForeignEditors);
    const float second = window.session().test.RecordTableSP[1].Gauges[0];
    struct Finish {
        const char* value;
        const char* shown;
        bool byEnter; // else by a click on another cell
    } finishes[] = {{"0.5", "0.50", true}, {"0.75", "0.75", false}};
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.value);
        QLineEdit* editor = typeIntoCell(grid, 2, 4, QString::fromLatin1(f.value));
        ASSERT_NE(editor, nullptr);
        if (f.byEnter)
            key(editor, Qt::Key_Return);
        else
            press(grid, Qt::LeftButton, 5, 6);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FLOAT_EQ(window.session().test.RecordTableSP[0].Gauges[0],
                        QString::fromLatin1(f.value).toFloat());
        EXPECT_EQ(cell(grid, 2, 4), QString::fromLatin1(f.shown));
        EXPECT_TRUE(grid->findChildren<QLineEdit*>().isEmpty());
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(foreignEditorWarnings.isEmpty()) << foreignEditorWarnings.join('\n').toStdString();
    EXPECT_EQ(window.session().test.RecordTableSP[1].Gauges[0], second); // full precision kept
    window.runCommand("miEUndo");
    window.runCommand("miEUndo");
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

} // namespace

// A row chosen by its number, deleted through the grid's table menu, and undone.
TEST(GridEditingUi, ARowDeletedThroughThePopupMenuIsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QTableView* grid = window.grid();
    const std::vector<char> opened = packedRows(window.session());
    const int readings = window.session().test.ReadingCount;
    const QString nextTime = cell(grid, Row, 3);
    ASSERT_NE(nextTime, u"--:--");

    press(grid, Qt::LeftButton, Row - 1, 0); // the row by its number
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(Row - 1, Gauge1)));
    press(grid, Qt::LeftButton, Row - 1, Gauge1);
    press(grid, Qt::RightButton, Row - 1, Gauge1);
    QAction* remove = popupAction(window, "mnuTable", "miTdeleteOne");
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    QApplication::processEvents();

    EXPECT_EQ(window.session().test.ReadingCount, readings - 1);
    EXPECT_EQ(cell(window.grid(), Row - 1, 3), nextTime); // the next reading moved up
    EXPECT_TRUE(window.session().DataModified);
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());

    window.runCommand("miEUndo");
    EXPECT_EQ(packedRows(window.session()), opened);
    EXPECT_EQ(window.session().test.ReadingCount, readings);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

// A reading inserted inside a level moves the rest of the level and the later levels on by the
// schedule: the status line says how many and by how much, as the test holds them.
TEST(GridEditingUi, AnInsertedReadingSaysWhatItMovedInTheStatusLine) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QTableView* grid = window.grid();
    const Session& s = window.session();
    constexpr int Current = 4; // the second reading of the first level
    ASSERT_NE(cell(grid, Current, 3), u"--:--");
    QStringList before;
    for (int r = 0; r < s.test.ReadingCount; ++r) before << s.test.RecordTable[r].Time.text();
    grid->setCurrentIndex(grid->model()->index(Current, Gauge1));
    window.runCommand("miTinsertOne");
    ASSERT_EQ(s.test.ReadingCount, int(before.size()) + 1);
    const int inserted = Current - 1; // the reading after the current one's
    int moved = 0;
    for (int r = 0; r < int(before.size()); ++r) {
        const QString now = s.test.RecordTable[r < inserted ? r : r + 1].Time.text();
        if (now != before[r]) {
            ++moved;
            EXPECT_EQ(TimeToMinutes(now) - TimeToMinutes(before[r]), 15) << r;
        }
    }
    EXPECT_EQ(moved, 10);
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("本级及以后的 10 条记录时间已后移 15 分钟"));
}
