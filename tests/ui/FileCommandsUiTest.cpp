// File commands of the main window beyond open and save: importing a workbook and appending a
// data file, each reaching the grid, the caption and the undo history.
#include "UiTestSupport.h"

#include "core/files/ExcelImport.h"
#include "core/platform/Asker.h"
#include "core/tables/Retime.h"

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
    // The workbook's means of its third level were typed apart from its readings: the window
    // tells the import's notice once the test is shown.
    struct ToldAsker : ScriptedAsker {
        void tell(const QString&, const QString& text, Icon) override { told << text; }
        QStringList told;
    } asker;
    window.setAsker(asker);
    asker.expectFile(ExcelImportTitle, Fixtures + QStringLiteral("readings-sheetjs.xls"));
    window.runCommand("miFExcelto");
    QCoreApplication::processEvents();
    EXPECT_TRUE(asker.done());
    ASSERT_EQ(asker.told.size(), 1);
    EXPECT_TRUE(asker.told[0].startsWith(QStringLiteral("工作簿中的平均值没有导入：")))
        << asker.told[0].toStdString();
    const Session& s = window.session();
    EXPECT_TRUE(s.Untitled);
    EXPECT_TRUE(s.DataModified);
    EXPECT_EQ(s.test.ReadingCount, 39);
    EXPECT_EQ(s.view.TableView, 1);
    // No file of that name exists yet: the title names the test as new until its first save.
    EXPECT_TRUE(window.windowTitle().endsWith(u" - 新文件.vmk"))
        << window.windowTitle().toStdString();
    EXPECT_FALSE(window.windowTitle().contains(u"readings-sheetjs"));
    EXPECT_EQ(window.grid()->model()->rowCount(), 2 + 39);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

TEST(FileCommandsUi, AnAppendedFileAddsItsReadingsAsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const int readings = window.session().test.ReadingCount;
    ScriptedAsker asker;
    window.setAsker(asker);
    asker.expectFile(QStringLiteral("打开文件"), Fixtures + QStringLiteral("slow-test.vrt"));
    window.runCommand("miTZJdataFile");
    EXPECT_EQ(window.session().test.ReadingCount, 2 * readings);
    EXPECT_EQ(window.grid()->model()->rowCount(), 2 + 2 * readings);
    EXPECT_TRUE(window.session().DataModified);
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());
    window.runCommand("miEUndo");
    EXPECT_EQ(window.session().test.ReadingCount, readings);
}

// "删除本级" on a reading of the second level: its rows leave the grid and the test as one undo
// step; answering No leaves the test unmodified and takes no step.
TEST(FileCommandsUi, DeletingALevelIsOneUndoStepAndNoChangesNothing) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCjlb");
    const Session& s = window.session();
    const int readings = s.test.ReadingCount;
    QAbstractItemModel* model = window.grid()->model();
    const int timeCol = retimeSheetOf(s).timeCol;
    std::vector<int> starts;
    for (int r = 2; r < model->rowCount(); ++r)
        if (model->index(r, timeCol).data().toString() == u"--:--") starts.push_back(r);
    ASSERT_GE(starts.size(), 3u);
    window.grid()->setCurrentIndex(model->index(starts[1] + 1, 1));

    ScriptedAsker asker;
    window.setAsker(asker);
    asker.expect(QStringLiteral("确定要删除本级数据吗?"), Answer::No);
    window.runCommand("miTdeleteOneJi");
    EXPECT_EQ(s.test.ReadingCount, readings);
    EXPECT_FALSE(s.DataModified);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());

    asker.expect(QStringLiteral("确定要删除本级数据吗?"), Answer::Yes);
    window.runCommand("miTdeleteOneJi");
    const int removed = starts[2] - starts[1];
    EXPECT_EQ(s.test.ReadingCount, readings - removed);
    EXPECT_EQ(model->rowCount(), 2 + readings - removed);
    EXPECT_TRUE(s.DataModified);
    window.runCommand("miEUndo");
    EXPECT_EQ(s.test.ReadingCount, readings);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
    EXPECT_TRUE(asker.done());
}

} // namespace
