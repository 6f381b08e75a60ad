// The application and an opened main window for the window tests, and keys sent as the keyboard
// sends them.
#pragma once

#include "core/model/Session.h"
#include "support/WidgetTestSupport.h"
#include "ui/app/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <memory>

namespace vrt::uitests {

inline void key(QWidget* target, int code, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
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

} // namespace vrt::uitests
