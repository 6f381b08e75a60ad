// The raw data window opened from the main window on a fixture: its table and panel shown, the
// Esc key closing it, and the test, its flags and its modified state untouched.
#include "UiTestSupport.h"
#include "ui/tables/GridView.h"
#include "ui/tables/RawDataWindow.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

TEST(RawDataWindowUi, ShowsTheRawReadingsAndChangesNothing) {
    OpenWindow open;
    MainWindow& window = *open.window;
    Session& s = window.session();
    ASSERT_TRUE(window.action("mnuChart", "miCyssj")->isEnabled());
    // A first raw row of another time shows that the window reads a copy.
    s.test.RecordTable[0].RawTime.setAscii("08:00");
    const RowTable before = s.test.RecordTable;
    const auto flags = s.test.ChannelEnabled;
    const bool modified = s.DataModified;

    int rows = 0;
    QString firstTime, title, bore, jack;
    bool shown = false;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = dynamic_cast<RawDataWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->isVisible();
        title = dialog->windowTitle();
        rows = dialog->gridView()->model()->rowCount();
        firstTime = dialog->table().text(2, rawColumns(dialog->shape().layout, false).time);
        bore = dialog->panelLine(0)->text();
        jack = dialog->jackNumberBox()->toPlainText();
        key(dialog, Qt::Key_Escape);
    });
    window.runCommand("miCyssj");
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, u" 原始数据");
    EXPECT_GT(rows, 2);
    EXPECT_EQ(firstTime, u"--:--");
    EXPECT_FALSE(bore.isEmpty());
    EXPECT_TRUE(jack.startsWith(u"千斤顶编号："));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(s.test.RecordTable == before);
    EXPECT_EQ(s.test.ChannelEnabled, flags);
    EXPECT_EQ(s.DataModified, modified);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

TEST(RawDataWindowUi, NothingOpensWithoutAFile) {
    ensureApp();
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    bool opened = false;
    QTimer::singleShot(0, &window, [&] {
        if (auto* dialog = QApplication::activeModalWidget()) {
            opened = true;
            dialog->close();
        }
    });
    window.runCommand("miCyssj");
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}
