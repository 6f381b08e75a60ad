// The GUI application the painting tests need (fonts and painters), made once a test program.
#pragma once

#include <QGuiApplication>

namespace vrt {

inline void guiTestApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

} // namespace vrt
