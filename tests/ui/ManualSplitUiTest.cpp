// The manual split dialog from the keyboard: Enter walks from the first box to the second and
// to "确定", and a second Enter there presses it.
#include "UiTestSupport.h"
#include "ui/files/ManualSplitDialog.h"

#include "support/OpenedFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A key pressed and let go where the focus is, as the keyboard gives it.
void pressSplitKey(int key, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST(ManualSplitUi, EnterWalksTheBoxesAndPressesOk) {
    uitests::OpenWindow w;
    MainWindow& window = *w.window;
    uitests::CancellingAsker asker;
    window.setAsker(asker);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<ManualSplitDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        QApplication::setActiveWindow(dialog);
        // The first box has the focus as the dialog opens.
        EXPECT_EQ(QApplication::focusWidget(), dialog->firstBox());
        pressSplitKey(Qt::Key_1, QStringLiteral("1"));
        pressSplitKey(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(QApplication::focusWidget(), dialog->lastBox());
        pressSplitKey(Qt::Key_5, QStringLiteral("5"));
        pressSplitKey(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(QApplication::focusWidget(), dialog->okButton());
        EXPECT_EQ(dialog->firstBox()->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog->lastBox()->text(), QStringLiteral("5"));
        EXPECT_TRUE(asker.log.isEmpty());
        // The second Enter presses "确定": the records are checked and a file is asked for.
        pressSplitKey(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_FALSE(asker.log.isEmpty());
        dialog->reject();
    });
    window.runCommand(QStringLiteral("miThandZhuang"));
    EXPECT_TRUE(shown);
}
