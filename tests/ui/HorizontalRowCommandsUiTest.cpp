// A horizontal test's row and displacement commands run from the main window: a row inserted
// and deleted, the readings reversed and a column corrected through the correction dialog, each
// one undo step that gives the rows back exactly.
#include "UiTestSupport.h"
#include "ui/tables/DisplacementCorrectionDialog.h"
#include "ui/tables/GridView.h"

#include "core/platform/Asker.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

#include <vector>

using namespace vrt;
using namespace vrt::uitests;

namespace horizontal_row_commands_ui {

std::vector<RecordRowSP> testRows(const Session& s) {
    std::vector<RecordRowSP> rows;
    for (int r = 0; r < s.test.RowCountSP; ++r)
        rows.push_back(s.test.RecordTableSP[std::size_t(r)]);
    return rows;
}

void leftPress(QTableView* grid, int row, int col) {
    const auto [widget, r] = dynamic_cast<GridView*>(grid)->cellArea(row, col);
    QMouseEvent down(QEvent::MouseButtonPress, r.center(), widget->mapToGlobal(r.center()),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, r.center(), widget->mapToGlobal(r.center()),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

QString shown(MainWindow& window, int row, int col) {
    return window.grid()->model()->index(row, col).data().toString();
}

// The toolbar's table buttons read as the table menu does and open the tables they name: the
// record table ("记录表") is the cyclic view, the data table ("数据表") the readings.
TEST(HorizontalRowCommandsUi, TheTableButtonsNameTheTablesTheyOpen) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QString bar = QStringLiteral("barStandard");
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"));
    QAction* records = window.action(bar, QStringLiteral("miChzcjb"));
    QAction* data = window.action(bar, QStringLiteral("miCjlb"));
    ASSERT_TRUE(records && data);
    EXPECT_EQ(records->text(), u"记录表");
    EXPECT_EQ(records->toolTip(), u"记录表");
    EXPECT_EQ(data->text(), u"数据表");
    EXPECT_EQ(data->toolTip(), u"数据表");
    records->trigger();
    EXPECT_EQ(window.session().view.TableView, 2);
    EXPECT_EQ(window.action(QStringLiteral("mnuChart"), QStringLiteral("miChzcjb"))->text(),
              u"记录表(&C)");
    data->trigger();
    EXPECT_EQ(window.session().view.TableView, 1);

    window.openFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"));
    EXPECT_EQ(records->text(), u"荷载沉降表");
    EXPECT_EQ(data->toolTip(), u"数据记录表");
}

TEST(HorizontalRowCommandsUi, EachCommandIsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"));
    const Session& s = window.session();
    ScriptedAsker asker; // nothing is asked or told
    window.setAsker(asker);
    ASSERT_EQ(s.view.TableView, 1);
    ASSERT_EQ(shown(window, 1, 5), u"上表2");
    const std::vector<RecordRowSP> opened = testRows(s);
    const QString upper2 = shown(window, 3, 5);

    leftPress(window.grid(), 3, 5);
    window.runCommand("miTinsertOne");
    EXPECT_EQ(s.test.RowCountSP, int(opened.size()) + 1);
    EXPECT_EQ(window.grid()->currentIndex().row(), 4); // the new row
    EXPECT_EQ(shown(window, 4, 5), upper2);
    EXPECT_EQ(shown(window, 5, 0), QStringLiteral("4")); // numbered afresh
    EXPECT_TRUE(s.DataModified);

    window.runCommand("miTdeleteOne"); // the copy goes again
    EXPECT_TRUE(testRows(s) == opened);
    EXPECT_TRUE(s.test.RecordTableSP[opened.size()].isEmpty());

    window.runCommand("miTWYreverse");
    EXPECT_EQ(s.test.RecordTableSP[1].Gauges[1], -opened[1].Gauges[1]);

    leftPress(window.grid(), 3, 5);
    window.setCorrectionDialogHook([](DisplacementCorrectionDialog& dialog) {
        dialog.valueBox()->setText(QStringLiteral("1"));
        dialog.scopeBox(2)->click(); // the whole column
        dialog.pressOk();
    });
    window.runCommand("miTWYmodify");
    EXPECT_EQ(shown(window, 3, 5), QString::number(1 - upper2.toDouble(), 'f', 2));

    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(window.action("barStandard", "miEUndo")->isEnabled()) << step;
        window.runCommand("miEUndo");
    }
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
    EXPECT_TRUE(testRows(s) == opened);
    EXPECT_EQ(shown(window, 3, 5), upper2);
    EXPECT_TRUE(asker.log.isEmpty()) << asker.log.join('\n').toStdString();
}

// The cyclic summary stands where ordinary tests show their load-settlement table: the level
// commands leave it and the test alone rather than treating it as one.
TEST(HorizontalRowCommandsUi, LevelCommandsOnTheCyclicSummaryChangeNothing) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"));
    const Session& s = window.session();
    ScriptedAsker asker; // nothing is asked or told
    window.setAsker(asker);
    window.runCommand("miChzcjb");
    ASSERT_EQ(s.view.TableView, 2);
    const StoredTest before = s.test;
    leftPress(window.grid(), 3, 2);
    for (const char* key : {"miTinsertOneJi", "miTdeleteOneJi"}) {
        window.runCommand(key);
        EXPECT_FALSE(s.DataModified) << key;
        EXPECT_EQ(s.test.RowCountSP, before.RowCountSP) << key;
        for (int r = 0; r < 40; ++r)
            EXPECT_TRUE(s.test.RecordTable[r] == before.RecordTable[r]) << key << " row " << r;
    }
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
    EXPECT_TRUE(asker.log.isEmpty()) << asker.log.join('\n').toStdString();
}

} // namespace horizontal_row_commands_ui
