// Running a step that must not wait on a named pipe: should it open the pipe anyway (which
// waits for a writer for ever), a writer opens the pipe after two seconds, and again while the
// step waits, so that the test ends and says so.
#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

// Makes a named pipe at `path`; true when it was made.
inline bool makePipe(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Runs `step`; `waited` tells whether the pipe at `pipe` had to be opened to let it go on.
template <typename Step>
auto runWithoutWaitingOnPipe(const QString& pipe, bool& waited, Step step) {
    std::atomic<bool> done{false}, rescued{false};
    std::thread watchdog([&] {
        for (int i = 0; !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (i < 40 || done) continue;
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued = true;
                ::close(fd);
            }
        }
    });
    auto result = step();
    done = true;
    watchdog.join();
    waited = rescued;
    return result;
}

} // namespace testsupport
