// What the widget tests share: one application object for the whole test program, and the
// text a table view shows in a cell.
#pragma once

#include <QApplication>
#include <QString>
#include <QTableView>

// The first widget test that runs makes the application; the others use it.
inline void ensureApp() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

inline QString cell(QTableView* view, int row, int col) {
    return view->model()->index(row, col).data().toString();
}
