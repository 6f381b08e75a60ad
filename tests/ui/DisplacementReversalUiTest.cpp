// "位移反向" and "在本级之后插入一级" carried out by the main window on the grid it shows.
#include "UiTestSupport.h"

#include "core/platform/Asker.h"
#include "core/tables/Retime.h"

#include <QAction>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// A reading row of the record table and its first gauge cell that shows a value other than 0.
std::optional<std::pair<int, int>> shownGaugeCell(const QAbstractItemModel& model, int timeCol) {
    for (int r = 2; r < model.rowCount(); ++r) {
        if (model.index(r, timeCol).data().toString() == u"--:--") continue;
        for (int c = timeCol + 1; c < timeCol + 5; ++c) {
            const QString text = model.index(r, c).data().toString();
            if (text != u"--" && text.toDouble() != 0) return std::make_pair(r, c);
        }
    }
    return std::nullopt;
}

TEST(DisplacementReversalUi, TheRecordTableShowsTheReversedReadingsAndUndoBringsThemBack) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCjlb");
    const Session& s = window.session();
    QAbstractItemModel* model = window.grid()->model();
    const auto cell = shownGaugeCell(*model, retimeSheetOf(s).timeCol);
    ASSERT_TRUE(cell);
    const auto [row, col] = *cell;
    const double shown = model->index(row, col).data().toString().toDouble();
    window.grid()->setCurrentIndex(model->index(row, col));

    window.runCommand("miTWYreverse");
    EXPECT_EQ(model->index(row, col).data().toString().toDouble(), -shown);
    EXPECT_TRUE(s.view.DataModified);
    EXPECT_EQ(window.grid()->currentIndex().row(), row);
    window.runCommand("miEUndo");
    EXPECT_EQ(model->index(row, col).data().toString().toDouble(), shown);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

TEST(DisplacementReversalUi, ALevelInsertWithTheOilPressureColumnIsNotYetAvailable) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCjlb");
    const int rows = window.grid()->model()->rowCount();
    ScriptedAsker asker;
    window.setAsker(&asker);
    asker.expect(QStringLiteral("数据记录表中插入一级本版本尚未提供。"));
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(window.grid()->model()->rowCount(), rows);
    EXPECT_FALSE(window.session().view.DataModified);
}

// Without the oil-pressure column the level is inserted after the question, as one undo step.
TEST(DisplacementReversalUi, ALevelInsertIntoAPlainRecordTableAsksFirst) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/integer-loads.vhn"));
    window.runCommand("miCjlb");
    const int rows = window.grid()->model()->rowCount();
    ScriptedAsker asker;
    window.setAsker(&asker);
    asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::No);
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(window.grid()->model()->rowCount(), rows);
    EXPECT_FALSE(window.session().view.DataModified);

    asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::Yes);
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    EXPECT_GT(window.grid()->model()->rowCount(), rows);
    EXPECT_TRUE(window.session().view.DataModified);
    window.runCommand("miEUndo");
    EXPECT_EQ(window.grid()->model()->rowCount(), rows);
}

} // namespace
