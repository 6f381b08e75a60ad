// The application and an opened main window for the window tests, keys sent as the keyboard
// sends them, and typing into the grid's cells.
#pragma once

#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/WidgetTestSupport.h"
#include "ui/app/MainWindow.h"
#include "ui/tables/GridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace vrt::uitests {

inline void key(QWidget* target, int code, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Types the text as the keyboard would: the first key opens the cell's editor, which is returned
// (none when the cell opened no editor).
inline QLineEdit* typeIntoCell(QTableView* grid, int row, int col, const QString& text) {
    grid->setCurrentIndex(grid->model()->index(row, col));
    key(grid, text[0].unicode(), text.left(1));
    auto* editor = grid->findChild<QLineEdit*>();
    if (!editor) return nullptr;
    for (const QChar c : text.mid(1)) key(editor, c.unicode(), QString(c));
    return editor;
}

// A press on the cell where the grid draws it: the data area, or its fixed rows and columns.
inline void press(QTableView* grid, Qt::MouseButton button, int row, int col) {
    const auto [widget, r] = dynamic_cast<GridView*>(grid)->cellArea(row, col);
    QMouseEvent down(QEvent::MouseButtonPress, r.center(), widget->mapToGlobal(r.center()), button,
                     button, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, r.center(), widget->mapToGlobal(r.center()), button,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

// The main window on a test of the fixtures (the slow maintained load test unless named), with
// its own settings folder so the recent files of the tests stay apart.
struct OpenWindow {
    explicit OpenWindow(const char* fixture = "slow-test.vrt") {
        ensureApp();
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        auto session = std::make_unique<Session>();
        validateSettings(session->options.SettingsTable);
        window = std::make_unique<MainWindow>(std::move(session));
        window->resize(1400, 900);
        window->show();
        window->openFile(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(fixture));
    }
    QTemporaryDir home;
    std::unique_ptr<MainWindow> window;
};

// Answers the questions and file choices of its script, and keeps every message told (an open's
// notice, whose paths vary) in its log without a script step.
struct NoticesLogged : ScriptedAsker {
    void tell(const QString&, const QString& text, Icon) override { log << text; }
};

// Writes down every question, message and file choice, and cancels each: a window that stays
// open, an open or export that ends before a file is chosen.
struct CancellingAsker : ScriptedAsker {
    Answer ask(const QString&, const QString& text, Buttons, Answer, Icon) override {
        log << text;
        return Answer::Cancel;
    }
    void tell(const QString&, const QString& text, Icon) override { log << text; }
    QString openFileName(const QString& title, const QString&, int) override {
        log << title;
        return {};
    }
    QString saveFileName(const QString& title, const QString&, const QString&, int, int*) override {
        log << title;
        return {};
    }
};

} // namespace vrt::uitests
