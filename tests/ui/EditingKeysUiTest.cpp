// The keyboard's editing commands: the bar's "编辑" menu holds undo, redo, cut, copy and paste
// with the platform's standard keys, which act in the grid outside an editor; the menu key and
// Shift+F10 open the popup of the current cell.
#include "UiTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

// Qt's own way of offering a key press to the shortcuts first, as a key of the keyboard is.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

using namespace vrt;
using namespace vrt::uitests;

namespace editing_keys_tests {
namespace {

// Grid row 6 is the last reading of the first level (table row 4); column 4 is gauge 1#.
constexpr int Row = 6, TableRow = 4, Gauge1 = 4;

// A key as the keyboard sends it: to the shortcuts first, then to the widget with the focus.
void press(QWidget* target, QKeySequence keys) {
    const QKeyCombination combination = keys[0];
    const int code = combination.key();
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    if (qt_sendShortcutOverrideEvent(target, 0, code, mods, QString(), false, 1)) return;
    QKeyEvent down(QEvent::KeyPress, code, mods);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, code, mods);
    QApplication::sendEvent(target, &up);
}

QMenu* barMenu(MainWindow& window, const QString& caption) {
    for (QAction* a : window.menuBar()->actions())
        if (a->text() == caption) return a->menu();
    return nullptr;
}

float gauge1(MainWindow& window) {
    return window.session().test.RecordTable[TableRow].Values[Value::Gauge1];
}

TEST(EditingKeysUi, TheEditMenuHoldsTheEditingCommandsWithTheirStandardKeys) {
    OpenWindow open;
    QMenu* edit = barMenu(*open.window, QStringLiteral("编辑(&E)"));
    ASSERT_TRUE(edit);
    const std::pair<const char*, QKeySequence::StandardKey> items[] = {
        {"撤销(&U)", QKeySequence::Undo}, {"恢复(&R)", QKeySequence::Redo},
        {"剪切(&T)", QKeySequence::Cut},  {"复制(&C)", QKeySequence::Copy},
        {"粘贴(&P)", QKeySequence::Paste}};
    const QList<QAction*> actions = edit->actions();
    for (std::size_t i = 0; i < std::size(items); ++i) {
        ASSERT_LT(qsizetype(i), actions.size());
        EXPECT_EQ(actions[qsizetype(i)]->text(), QString::fromUtf8(items[i].first));
        EXPECT_TRUE(actions[qsizetype(i)]->shortcuts().contains(
            QKeySequence::keyBindings(items[i].second).value(0)))
            << items[i].first;
    }
    EXPECT_TRUE(actions[1]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // The keys belong to that menu alone: a key held by two actions would run neither.
    int holders = 0;
    for (QAction* a : open.window->findChildren<QAction*>())
        if (a->shortcuts().contains(QKeySequence(QKeySequence::Undo))) ++holders;
    EXPECT_EQ(holders, 1);
}

TEST(EditingKeysUi, UndoRedoCutCopyAndPasteByTheirKeysInTheGrid) {
    CancellingAsker asker; // writes down what it is asked; outlives the window
    OpenWindow open;
    MainWindow& window = *open.window;
    window.setAsker(asker);
    QApplication::setActiveWindow(&window); // the window's keys act in the active window
    auto* grid = window.findChild<GridView*>();
    ASSERT_TRUE(grid);
    const float before = gauge1(window);
    QLineEdit* editor = typeIntoCell(grid, Row, Gauge1, QStringLiteral("7.77"));
    ASSERT_TRUE(editor);
    key(editor, Qt::Key_Return);
    ASSERT_FLOAT_EQ(gauge1(window), 7.77f);
    grid->setFocus();

    press(grid, QKeySequence::Undo);
    EXPECT_FLOAT_EQ(gauge1(window), before);
    press(grid, QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_FLOAT_EQ(gauge1(window), 7.77f);

    // Whole rows by their numbers: copied, cut, pasted back before the row that took their place.
    QGuiApplication::clipboard()->clear();
    vrt::uitests::press(grid, Qt::LeftButton, Row, 0);
    press(grid, QKeySequence::Copy);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(u"7.77"));
    const int readings = window.session().test.ReadingCount;
    vrt::uitests::press(grid, Qt::LeftButton, Row, 0);
    press(grid, QKeySequence::Cut);
    EXPECT_EQ(window.session().test.ReadingCount, readings - 1);
    // Over the reading before it (a reading takes a reading's place).
    vrt::uitests::press(grid, Qt::LeftButton, Row - 1, 0);
    press(grid, QKeySequence::Paste);
    EXPECT_EQ(window.session().test.ReadingCount, readings - 1);
    EXPECT_FLOAT_EQ(window.session().test.RecordTable[TableRow - 1].Values[Value::Gauge1], 7.77f);
    press(grid, QKeySequence::Undo);
    press(grid, QKeySequence::Undo);
    EXPECT_EQ(window.session().test.ReadingCount, readings);
    EXPECT_FLOAT_EQ(gauge1(window), 7.77f);
    EXPECT_EQ(asker.log, QStringList());
}

TEST(EditingKeysUi, TheMenuKeyAndShiftF10OpenThePopupOfTheCurrentCell) {
    OpenWindow open;
    MainWindow& window = *open.window;
    auto* grid = window.findChild<GridView*>();
    ASSERT_TRUE(grid);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(Row, Gauge1));
        press(grid, keys);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup, barMenu(window, QStringLiteral("编辑(&E)")));
        popup->close();
    }
}

} // namespace
} // namespace editing_keys_tests
