// The project information dialog through its widgets: an entry reaches the header panel as one
// undo step, "退 出" leaves the records byte for byte, and readings just transferred open it by
// themselves.
#include "UiTestSupport.h"
#include "ui/info/ProjectInfoDialog.h"

#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "support/OpenedFixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// Drives the project dialog while it is on screen: each test starts a command through
// withInfoDialog, whose timer callback fills boxes, presses buttons and notes what it sees, and
// the session is checked once the call has returned. A callback has to leave the dialog closed, by
// an accepted OK or by cancel, since a modal opening call holds the test until then. Packing the
// whole record table before and after lets a test prove that no field of any row moved, not just
// the ones it names.
QByteArray infoPackedRows(const Session& s) {
    // pack writes through a raw pointer, so the buffer must hold a full DiskSize slot for each
    // row: row 3 starts at 3 * DiskSize.
    QByteArray bytes(qsizetype(RowTable::RowCount) * RecordRow::DiskSize, '\0');
    for (int r = 0; r < RowTable::RowCount; ++r)
        s.test.RecordTable[r].pack(bytes.data() + qsizetype(r) * RecordRow::DiskSize);
    return bytes;
}

// Runs `open` and hands the project dialog it shows to `use`; false when none was shown.
bool withInfoDialog(const std::function<void()>& open,
                    const std::function<void(ProjectInfoDialog&)>& use) {
    bool shown = false;
    // The poll belongs to this call: no timer outlives it to reach its locals afterwards.
    QTimer poll;
    poll.setInterval(10);
    // The lambda holds `use` and the locals by reference, which is sound only while this call is
    // running.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shown) return;
        // With no modal widget, or one of another type, the cast gives null and the next tick
        // tries again 10 ms later.
        if (auto* dialog = dynamic_cast<ProjectInfoDialog*>(QApplication::activeModalWidget())) {
            // The flag is set and the timer stopped before `use` runs, because `use` may itself
            // process events; a tick arriving then would otherwise start it a second time on the
            // same dialog.
            shown = true;
            poll.stop();
            use(*dialog);
        }
    });
    // The timer must run before open(): a modal dialog keeps open() from returning, so the
    // callback can only be reached from the dialog's own event loop.
    poll.start();
    open();
    // A loaded machine may take a while to show it; the wait ends as soon as it is shown.
    QElapsedTimer waited;
    waited.start();
    // If the dialog was already handled inside open(), this loop is skipped. Otherwise events are
    // pumped in passes of up to 20 ms, and after 10 seconds without a dialog the result is false.
    while (!shown && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    return shown;
}

TEST(ProjectInfoUi, AnEntryReachesTheHeaderPanelAsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QString numberBefore = headerText(window.session().test.RecordTable, 8, Field::A);
    ASSERT_TRUE(window.action("mnuParameter", "miPprojectInfo")->isEnabled());
    ASSERT_TRUE(withInfoDialog([&] { window.runCommand(QStringLiteral("miPprojectInfo")); },
                               [](ProjectInfoDialog& d) {
                                   EXPECT_EQ(d.windowTitle(), u"工程信息");
                                   d.box(NumberRow)->setText(QStringLiteral("SZ-17"));
                                   d.nameBox()->setPlainText(QString(31, u'工'));
                                   d.pressOk();
                               }));
    // A reference to the live session, so the checks after the undo read the new state and not a
    // copy.
    const Session& s = window.session();
    EXPECT_TRUE(s.DataModified);
    EXPECT_TRUE(window.headerLabel(3)->text().endsWith(u"SZ-17"));
    EXPECT_EQ(window.headerLabel(0)->toolTip(), QString(31, u'工'));
    // The expected value is one more than the larger of the reading count and 73: 40 readings give
    // 74, 100 readings give 101.
    EXPECT_EQ(s.test.ProjectNameRows, std::max(s.test.ReadingCount, 73) + 1);

    // OK stored both a number and a name, yet the command is run just once; the number must be
    // back in the record and gone from the label.
    window.runCommand(QStringLiteral("miEUndo"));
    EXPECT_EQ(headerText(s.test.RecordTable, 8, Field::A), numberBefore);
    EXPECT_FALSE(window.headerLabel(3)->text().endsWith(u"SZ-17"));
}

TEST(ProjectInfoUi, ADateThatIsNoDayIsRefusedAndTheDialogStaysOnItsBox) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QByteArray opened = infoPackedRows(window.session());
    ScriptedAsker asker;
    // The message is queued before the command runs, as the refusal comes while the dialog is
    // still open.
    asker.expect(QStringLiteral(
        "检测日期：日期输入错误，请重新输入！（检测日期应为实有的日期，如 2026-03-01）"));
    window.setAsker(asker);
    bool stayed = false, focused = false;
    ASSERT_TRUE(withInfoDialog([&] { window.runCommand(QStringLiteral("miPprojectInfo")); },
                               [&](ProjectInfoDialog& d) {
                                   // Well formed as year, month and day, but there is no month 13
                                   // and no day 45, so the calendar check is what has to catch it.
                                   d.box(DateRow)->setText(QStringLiteral("2026-13-45"));
                                   d.pressOk();
                                   // Visibility and focus are noted here because the dialog is
                                   // closed by the time the command returns.
                                   stayed = d.isVisible();
                                   focused = d.focusWidget() == d.box(DateRow);
                                   // The refused OK left the dialog open, so the callback has to
                                   // close it.
                                   d.cancelButton()->click();
                               }));
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(infoPackedRows(window.session()), opened);
    EXPECT_FALSE(window.session().DataModified);
}

// The project name is one line of the header: Enter moves on to the date (no line break goes
// into the file, whose next open would name the name damaged), and a line break pasted into it is
// refused in words, the dialog staying on the name. A box too small for its text says which box
// and how much it holds.
TEST(ProjectInfoUi, TheProjectNameTakesOneLineAndWhatAFieldCannotHoldIsRefusedInWords) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QByteArray opened = infoPackedRows(window.session());
    ScriptedAsker asker;
    // The two refusals are queued in the order of the two OK presses below: first the name, then
    // the number.
    asker.expect(QStringLiteral("工程名称：不能含有换行、制表符等控制字符，请写成一行，不要回车。"));
    asker.expect(QStringLiteral("试桩编号：输入内容太长，这一项最多 20 个字节（10 个汉字），请缩短！"));
    window.setAsker(asker);
    QString typed;
    bool movedOn = false, stayed = false, onName = false, onNumber = false;
    ASSERT_TRUE(withInfoDialog([&] { window.runCommand(QStringLiteral("miPprojectInfo")); },
                               [&](ProjectInfoDialog& d) {
                                   d.nameBox()->setFocus();
                                   d.nameBox()->setPlainText(QStringLiteral("某某工程"));
                                   d.nameBox()->moveCursor(QTextCursor::End);
                                   key(d.nameBox(), Qt::Key_Return);
                                   typed = d.nameBox()->toPlainText();
                                   movedOn = d.focusWidget() == d.box(DateRow);
                                   // Setting the text directly puts the line break in without a
                                   // key press, so the check made on OK is tested apart from the
                                   // handling of Enter.
                                   d.nameBox()->setPlainText(QStringLiteral("某某\n工程"));
                                   d.pressOk();
                                   stayed = d.isVisible();
                                   onName = d.focusWidget() == d.nameBox();
                                   // The name is made valid again so that the second OK can get as
                                   // far as the number box.
                                   d.nameBox()->setPlainText(QStringLiteral("某某工程"));
                                   // Eleven characters of two bytes each in GBK make 22 bytes,
                                   // just over the limit of 20.
                                   d.box(NumberRow)->setText(QString(11, u'桩'));
                                   d.pressOk();
                                   onNumber = d.focusWidget() == d.box(NumberRow);
                                   d.cancelButton()->click();
                               }));
    EXPECT_EQ(typed, u"某某工程");
    EXPECT_TRUE(movedOn);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(onName);
    EXPECT_TRUE(onNumber);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(infoPackedRows(window.session()), opened);
}

TEST(ProjectInfoUi, LeavingOrAnUnchangedConfirmationKeepsTheRecordsByteForByte) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QByteArray opened = infoPackedRows(window.session());
    // Both passes use one window and one snapshot, so the cancelled edit must leave nothing behind
    // for the confirmation that follows.
    for (bool confirm : {false, true}) {
        ASSERT_TRUE(withInfoDialog([&] { window.runCommand(QStringLiteral("miPprojectInfo")); },
                                   [confirm](ProjectInfoDialog& d) {
                                       if (confirm) {
                                           d.pressOk();
                                           return;
                                       }
                                       d.box(NumberRow)->setText(QStringLiteral("X"));
                                       d.cancelButton()->click();
                                   }));
        EXPECT_EQ(infoPackedRows(window.session()), opened);
        EXPECT_FALSE(window.session().DataModified);
        // Unchanged bytes are not enough: an empty undo step would still enable this action.
        EXPECT_FALSE(window.action("mnuEdit", "miEUndo")->isEnabled());
    }
}

TEST(ProjectInfoUi, ReadingsJustTransferredOpenTheDialogByThemselves) {
    std::unique_ptr<Session> fresh = openFixture("slow-test.vrt");
    ASSERT_TRUE(fresh);
    // Set before the save so that the file on disk carries the value; the last check finds it
    // still there after the dialog is cancelled.
    setHeaderText(fresh->test.RecordTable, 7, Field::A, u"gg");
    OpenWindow w;
    const QString path = w.home.filePath(QStringLiteral("transferred.vrt"));
    // An empty result means the save succeeded; a value would be its error.
    ASSERT_FALSE(saveTestAs(*fresh, path).has_value());
    QString caption;
    // Opening the file is the whole trigger here, with no menu command run.
    EXPECT_TRUE(withInfoDialog([&] { w.window->openFile(path); },
                               [&caption](ProjectInfoDialog& d) {
                                   caption = d.caption(NumberRow)->text();
                                   d.cancelButton()->click();
                               }));
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_EQ(headerText(w.window->session().test.RecordTable, 7, Field::A), u"gg");
}

} // namespace
