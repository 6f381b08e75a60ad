// The program started as the engineer starts it, on the data file given, ending as soon as its
// window has been painted with the test open: run and timed from outside by
// vrt_process_figures, it gives the start-up figure of a whole process.
//
// vrt_startup_figure FILE
#include "ui/app/Startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Ends the program after the window's first paint, once the paint in hand is done.
class EndAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !ending_) {
            ending_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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
