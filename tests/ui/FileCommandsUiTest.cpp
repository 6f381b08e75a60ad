// File commands of the main window beyond open and save: importing a workbook and appending a
// data file, each reaching the grid, the caption and the undo history.
#include "UiTestSupport.h"

#include "core/files/ExcelImport.h"
#include "core/platform/Asker.h"

#include <QAction>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

const QString Fixtures = QStringLiteral(VRT_FIXTURES "/files/");

TEST(FileCommandsUi, AnImportedWorkbookBecomesAnUntitledTestWithAFreshHistory) {
    OpenWindow w;
    MainWindow& window = *w.window;
    ScriptedAsker asker;
    window.setAsker(&asker);
    asker.expectFile(ExcelImportTitle, Fixtures + QStringLiteral("readings-sheetjs.xls"));
    window.runCommand("miFExcelto");
    EXPECT_TRUE(asker.done());
    const Session& s = window.session();
    EXPECT_TRUE(s.view.Untitled);
    EXPECT_TRUE(s.view.DataModified);
    EXPECT_EQ(s.test.ReadingCount, 39);
    EXPECT_EQ(s.view.TableView, 1);
    EXPECT_TRUE(window.windowTitle().endsWith(u"readings-sheetjs.vmk"));
    EXPECT_EQ(window.grid()->model()->rowCount(), 2 + 39);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

TEST(FileCommandsUi, AnAppendedFileAddsItsReadingsAsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const int readings = window.session().test.ReadingCount;
    ScriptedAsker asker;
    window.setAsker(&asker);
    asker.expectFile(QStringLiteral("打开文件"), Fixtures + QStringLiteral("slow-test.vrt"));
    window.runCommand("miTZJdataFile");
    EXPECT_EQ(window.session().test.ReadingCount, 2 * readings);
    EXPECT_EQ(window.grid()->model()->rowCount(), 2 + 2 * readings);
    EXPECT_TRUE(window.session().view.DataModified);
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());
    window.runCommand("miEUndo");
    EXPECT_EQ(window.session().test.ReadingCount, readings);
}

} // namespace
