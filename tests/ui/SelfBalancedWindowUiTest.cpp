// A self-balanced test in the main window: its file opens with the record table, the summary and
// the record table show in turn, an edit of a reading recomputes the level summaries, and a file
// saved under a new name opens again to the same bytes.
#include "UiTestSupport.h"

#include "core/platform/Asker.h"

#include <QFile>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

QByteArray bytesOfFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Save as `path` through the window's own command, the file dialog answered by the script, which
// the window keeps as its asker.
void saveAs(MainWindow& window, ScriptedAsker& asker, const QString& path) {
    asker.expectFile(QStringLiteral("当前数据保存为"), path);
    window.setAsker(asker);
    window.runCommand("miFSaveAs");
    EXPECT_TRUE(asker.done());
}

TEST(SelfBalancedWindow, OpensShowsItsTablesRecomputesAnEditAndSavesTheSameBytesAgain) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("pile.zph"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-oil.zph"), copy));
    ScriptedAsker asker; // outlives the window, which keeps it after the first save
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(copy);
    ASSERT_EQ(window.session().CurrentFilePath, copy);
    QTableView* grid = window.grid();

    // The record table with the oil-pressure column: the first level start, then a reading.
    EXPECT_EQ(cell(grid, 0, 5), u"各表读数(mm)");
    EXPECT_EQ(cell(grid, 1, 9), u"向下");
    EXPECT_EQ(cell(grid, 2, 3), u"--:--");
    EXPECT_EQ(cell(grid, 3, 3), u"08:30");
    EXPECT_EQ(cell(grid, 3, 5), u"0.40");

    window.runCommand("miChzb");
    EXPECT_EQ(cell(grid, 0, 4), u"向下位移(mm)");
    EXPECT_EQ(cell(grid, 0, 8), u"桩顶位移(mm)"); // gauges 5# and 6# are in use
    EXPECT_EQ(cell(grid, 2, 1), u"800");
    const QString firstLevelDownward = cell(grid, 2, 5);

    window.runCommand("miCjlb");
    EXPECT_EQ(cell(grid, 3, 3), u"08:30");
    // The last reading of the first level (row 5, 09:30) closes its level: raising both downward
    // gauges by 1 mm raises the level's cumulative downward displacement by 1 mm.
    ASSERT_EQ(cell(grid, 5, 3), u"09:30");
    const double before = window.session().derived.LevelSummary[0].CumulativeSettlement;
    for (const int col : {5, 6}) {
        const float reading = window.session().test.RecordTable[3].Values[Value::Gauge1 + col - 5];
        QLineEdit* editor =
            typeIntoCell(grid, 5, col, QString::number(double(reading) + 1.0, 'f', 2));
        ASSERT_NE(editor, nullptr);
        key(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(window.session().DataModified);
    EXPECT_NEAR(window.session().derived.LevelSummary[0].CumulativeSettlement, before + 1.0,
                0.0051);
    window.runCommand("miChzb");
    EXPECT_NE(cell(grid, 2, 5), firstLevelDownward);

    const QString first = dir.filePath(QStringLiteral("first.zph"));
    saveAs(window, asker, first);
    EXPECT_FALSE(window.session().DataModified);
    EXPECT_EQ(window.session().CurrentFilePath, first);
    window.openFile(first);
    ASSERT_EQ(window.session().CurrentFilePath, first);
    EXPECT_NEAR(window.session().derived.LevelSummary[0].CumulativeSettlement, before + 1.0,
                0.0051);
    const QString second = dir.filePath(QStringLiteral("second.zph"));
    saveAs(window, asker, second);
    const QByteArray firstBytes = bytesOfFile(first);
    EXPECT_EQ(firstBytes.size(), 74 * 311);
    EXPECT_EQ(bytesOfFile(second), firstBytes);
}

// 在本级之后插入一级 asks first, as for the other families; No changes nothing, and Yes tells in
// the status bar what the new level holds and how far the later readings moved.
TEST(SelfBalancedWindow, ALevelInsertAsksFirstAndSaysWhatMoved) {
    OpenWindow w("selfbalanced-oil.zph");
    MainWindow& window = *w.window;
    window.runCommand("miCjlb");
    QTableView* grid = window.grid();
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, 6);
    grid->setCurrentIndex(grid->model()->index(3, 1));
    ScriptedAsker asker;
    window.setAsker(asker);
    asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::No);
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_FALSE(window.session().DataModified);

    asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::Yes);
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    EXPECT_GT(grid->model()->rowCount(), rows);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(u"已在本级之后插入一级："))
        << window.statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(u"时间"));
}

} // namespace
