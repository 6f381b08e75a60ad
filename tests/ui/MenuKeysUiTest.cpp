// Access keys of the window's menus: no two menus of the bar share one, no two commands of a menu
// share one, whatever test is open, and Alt+E opens the menu the bar shows as "编辑".
#include "UiTestSupport.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

// Qt's own way of offering a key press to the shortcuts first, as a key of the keyboard is.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

using namespace vrt;
using namespace vrt::uitests;

namespace {

// The access-key markers of a caption: "&" before a character other than "&".
int accessKeyMarks(const QString& text) {
    int marks = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') ++marks;
        ++i;
    }
    return marks;
}

// Every key held by two actions of `actions`, with the two captions.
QStringList sharedKeys(const QList<QAction*>& actions) {
    QStringList shared;
    std::map<QKeySequence, QString> owner;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        if (accessKeyMarks(a->text()) > 1) shared << a->text() + QStringLiteral(" (two keys)");
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        if (key.isEmpty()) continue;
        const auto [at, fresh] = owner.emplace(key, a->text());
        if (!fresh) shared << at->second + QStringLiteral(" / ") + a->text();
    }
    return shared;
}

void expectNoSharedKeys(MainWindow& window, const char* test) {
    SCOPED_TRACE(test);
    const QList<QAction*> menus = window.menuBar()->actions();
    EXPECT_EQ(sharedKeys(menus), QStringList());
    for (QAction* m : menus) {
        ASSERT_TRUE(m->menu());
        EXPECT_EQ(sharedKeys(m->menu()->actions()), QStringList()) << m->text().toStdString();
    }
}

TEST(MenuKeysUi, NoTwoMenusNorTwoCommandsOfAMenuShareAnAccessKey) {
    ensureApp();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    window.show();
    expectNoSharedKeys(window, "no test");
    // Tests of several kinds, whose menu states caption and show other commands.
    for (const char* file : {"slow-test.vrt", "anchor-cycles.vrt", "plate-rebound.vrt",
                             "old-format.vmk", "horizontal-rows.vwy", "selfbalanced-311.zph"}) {
        window.openFile(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(file));
        ASSERT_TRUE(window.windowTitle().endsWith(QString::fromLatin1(file)));
        expectNoSharedKeys(window, file);
        // The curve items the rules reword keep their keys; the zoom items have their own.
        const std::pair<const char*, char> keyed[] = {{"miCQS", 'Q'},  {"miClgQ", 'S'},
                                                      {"miClgt", 'T'}, {"miCfd", 'I'},
                                                      {"miCsx", 'U'},  {"miChsym", 'P'}};
        for (const auto& [item, key] : keyed) {
            const QString caption = window.action("mnuCurve", item)->text();
            EXPECT_EQ(QKeySequence::mnemonic(caption), QKeySequence(Qt::ALT | Qt::Key(key)))
                << file << " " << caption.toStdString();
        }
        // Every command of the menus that work on the grid's rows, its popup menus, can be
        // reached by its key.
        const QAction* rowCommands[] = {window.action("mnuEdit", "miEPasteCR"),
                                        window.action("mnuTable", "miTinsertOne")};
        for (QAction* m : window.menuBar()->actions()) {
            const QList<QAction*> items = m->menu()->actions();
            if (std::none_of(std::begin(rowCommands), std::end(rowCommands),
                             [&](const QAction* a) { return items.contains(a); }))
                continue;
            for (QAction* a : items) {
                if (a->isSeparator() || !a->isVisible()) continue;
                EXPECT_EQ(accessKeyMarks(a->text()), 1) << file << " " << a->text().toStdString();
            }
        }
    }
}

TEST(MenuKeysUi, AltEOpensTheRowAndLevelMenu) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QApplication::setActiveWindow(&window); // the bar's keys act in the active window
    QAction* rows = window.action(QStringLiteral("mnuMain"), QStringLiteral("mnuTable"));
    ASSERT_TRUE(rows && rows->isVisible() && rows->isEnabled());
    QMenu* opened = nullptr;
    // The menu runs a loop of its own while it is open: look at it from there and close it.
    QTimer::singleShot(200, [&] {
        opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened) opened->close();
    });
    QTimer::singleShot(1000, [] { // should the key open nothing, the loop below ends too
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    if (!qt_sendShortcutOverrideEvent(target, 0, Qt::Key_E, Qt::AltModifier, QStringLiteral("e"),
                                      false, 1)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::AltModifier, QStringLiteral("e"));
        QApplication::sendEvent(target, &press);
    }
    QEventLoop loop;
    QTimer::singleShot(1200, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened, rows->menu());
}

} // namespace
