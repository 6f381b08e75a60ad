// The program started as the engineer starts it, on the data file given, ending as soon as its
// window has been painted with the test open. It writes "painted" on its standard output when
// the first paint is done: run and timed from outside by vrt_process_figures, that line gives
// the start-up figure, and the end of the process the figure with closing.
//
// vrt_startup_figure FILE
#include "ui/app/Startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// Ends the program after the window's first paint, once the paint in hand is done.
class EndAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !ending_) {
            ending_ = true;
            // Queued, so the line is written once the paint in hand is done.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool ending_ = false;
};

} // namespace

int main(int argc, char** argv) {
    EndAfterFirstPaint ending;
    return vrt::runProgram(argc, argv,
                           [&](QWidget& window) { window.installEventFilter(&ending); });
}
