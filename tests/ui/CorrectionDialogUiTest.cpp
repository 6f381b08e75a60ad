// The displacement correction run from the main window through its dialog's widgets: the
// readings of a level multiplied, the load-settlement table following them, and one undo step
// that brings the readings back as they were.
#include "UiTestSupport.h"
#include "ui/tables/DisplacementCorrectionDialog.h"
#include "ui/tables/GridView.h"

#include "core/platform/Asker.h"
#include "core/tables/LevelTableCommon.h"
#include "core/tables/RecordGridStore.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <vector>

using namespace vrt;
using namespace vrt::uitests;

namespace {

std::vector<char> correctionPackedRows(const Session& s) {
    std::vector<char> bytes(std::size_t(s.test.FileRowCount) * RecordRow::DiskSize);
    for (int r = 0; r < s.test.FileRowCount; ++r)
        s.test.RecordTable[r].pack(bytes.data() + std::size_t(r) * RecordRow::DiskSize);
    return bytes;
}

void correctionLeftPress(QTableView* grid, int row, int col) {
    const auto [widget, r] = dynamic_cast<GridView*>(grid)->cellArea(row, col);
    QMouseEvent down(QEvent::MouseButtonPress, r.center(), widget->mapToGlobal(r.center()),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, r.center(), widget->mapToGlobal(r.center()),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

QString gridText(MainWindow& window, int row, int col) {
    return window.grid()->model()->index(row, col).data().toString();
}

QStringList gridColumn(MainWindow& window, int col) {
    QStringList texts;
    for (int r = 0; r < window.grid()->model()->rowCount(); ++r) texts << gridText(window, r, col);
    return texts;
}

TEST(CorrectionDialogUi, AFactorOnTheCurrentLevelChangesItsReadingsAndIsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const Session& s = window.session();
    ASSERT_TRUE(window.action("mnuTable", "miTWYmodify")->isEnabled());
    window.runCommand("miChzcjb");
    const QStringList lsBefore = gridColumn(window, 3);
    window.runCommand("miCjlb");
    ASSERT_EQ(s.view.TableView, 1);
    const std::vector<char> opened = correctionPackedRows(s);
    const recordtable::RecordColumns cols = recordtable::recordColumnsOf(s);
    const int gauge = cols.gauge(1);

    // The second level: from its start row to the row before the next start.
    const QStringList times = gridColumn(window, cols.time());
    std::vector<int> starts;
    for (int r = 2; r < times.size(); ++r)
        if (times[r] == u"--:--") starts.push_back(r);
    ASSERT_GE(starts.size(), 3u);
    const int first = starts[1], end = starts[2];
    const QStringList gaugeBefore = gridColumn(window, gauge);
    const QString averageBefore = gridText(window, first + 2, cols.average());
    correctionLeftPress(window.grid(), first + 2, gauge);
    ASSERT_EQ(window.mouseState().MouseColumn, gauge);

    ScriptedAsker asker;
    asker.expect(QStringLiteral("请输入数字！"));
    window.setAsker(asker);
    QStringList seen;
    window.setCorrectionDialogHook([&](DisplacementCorrectionDialog& dialog) {
        seen << QString::number(dialog.scopeBox(0)->isChecked()) << dialog.valueBox()->text();
        dialog.multiplyOption()->click();
        dialog.scopeBox(3)->click(); // the current level; the others clear
        seen << QString::number(dialog.scopeBox(0)->isChecked());
        dialog.pressOk(); // an empty box is no number: the dialog stays open
        seen << QString::number(dialog.isVisible());
        for (const QChar c : QStringLiteral("2x")) key(dialog.valueBox(), c.unicode(), QString(c));
        seen << dialog.valueBox()->text();
        dialog.pressOk();
    });
    window.runCommand("miTWYmodify");
    EXPECT_EQ(seen, (QStringList{"1", "", "0", "1", "2"}));
    EXPECT_TRUE(asker.done());

    const QStringList gaugeAfter = gridColumn(window, gauge);
    int doubled = 0;
    for (int r = 0; r < gaugeAfter.size(); ++r) {
        const auto v = toNumber(gaugeBefore[r]);
        if (r >= first && r < end && v) {
            EXPECT_EQ(gaugeAfter[r], leveltable::displacementText(*v * 2, s.test.StandardCode))
                << r;
            doubled += *v != 0;
        } else {
            EXPECT_EQ(gaugeAfter[r], gaugeBefore[r]) << r;
        }
    }
    EXPECT_GT(doubled, 0);
    EXPECT_NE(gridText(window, first + 2, cols.average()), averageBefore);
    EXPECT_TRUE(s.DataModified);
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());

    window.runCommand("miChzcjb");
    const QStringList lsAfter = gridColumn(window, 3);
    EXPECT_NE(lsAfter, lsBefore);
    EXPECT_EQ(lsAfter.mid(0, 4), lsBefore.mid(0, 4)); // the first level stays

    window.runCommand("miEUndo");
    EXPECT_EQ(correctionPackedRows(s), opened);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

TEST(CorrectionDialogUi, LeavingTheDialogChangesNothing) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const std::vector<char> opened = correctionPackedRows(window.session());
    correctionLeftPress(window.grid(), 4, recordtable::recordColumnsOf(window.session()).gauge(1));
    window.setCorrectionDialogHook([](DisplacementCorrectionDialog& dialog) {
        dialog.valueBox()->setText(QStringLiteral("5"));
        dialog.reject();
    });
    window.runCommand("miTWYmodify");
    EXPECT_FALSE(window.session().DataModified);
    EXPECT_EQ(correctionPackedRows(window.session()), opened);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

} // namespace
