// The signals that end the program (SIGTERM, SIGINT, SIGHUP) end it as they would, but only after
// the office conversions it started are ended, the exports' work folders removed and the
// temporary files of the saves under way: LibreOffice runs in a session of its own, which no
// signal to the program reaches, and no code of the program runs once the signal's default
// action has ended it.
#pragma once

#include <QString>

namespace vrt {

// Installs the handling, once, early in main (before other threads start). The handler only
// writes the signal's number into a pipe; a thread of its own reads it and, in plain context,
// ends every conversion session, removes every folder a RemovedOnEndingSignal holds and the
// temporary file of every safe write under way (base/WritesInProgress), and raises the signal
// again with its default action, so that the exit status tells the signal. A signal the program
// was started to ignore (nohup) stays ignored.
void installEndingSignalHandling();

// True once an ending signal has arrived: the program is being ended.
bool endingSignalArrived();
// Waits until the program is ended: a caller that finds an ending signal arrived stops here
// rather than writing a file the end would leave half made.
[[noreturn]] void waitForTheEnd();

// While it lives, the folder at `path` is removed when an ending signal ends the program.
class RemovedOnEndingSignal {
public:
    explicit RemovedOnEndingSignal(QString path);
    ~RemovedOnEndingSignal();
    RemovedOnEndingSignal(const RemovedOnEndingSignal&) = delete;
    RemovedOnEndingSignal& operator=(const RemovedOnEndingSignal&) = delete;

private:
    QString path_;
};

} // namespace vrt
