// Ending the program on SIGTERM, SIGINT and SIGHUP with what it started: the handler wakes a
// thread through a pipe, and that thread ends the conversions, removes the work folders and the
// temporary files of the saves under way, and raises the signal again.
#include "core/export/EndingSignals.h"

#include "core/base/WritesInProgress.h"
#include "core/export/SessionProcess.h"

#include <QDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vrt {

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

int wakeRead = -1, wakeWrite = -1;
pid_t handlingProcess = 0;
std::atomic<bool> arrived{false};

// The folders to remove. Never freed: a signal may come while static objects are destroyed.
struct HeldFolders {
    std::mutex lock;
    std::vector<QString> paths;
};

HeldFolders& heldFolders() {
    static HeldFolders* folders = new HeldFolders;
    return *folders;
}

// Only what is safe in a handler: the pipe's write end never blocks, errno is kept.
void onEndingSignal(int signal) {
    const int saved = errno;
    if (::getpid() != handlingProcess) {
        // A child between its fork and its exec (LibreOffice's launcher on its way): the
        // signal is its own, and ends it as it would have.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    } else {
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &number, 1);
    }
    errno = saved;
}

[[noreturn]] void endWith(int signal) {
    arrived = true;
    endEverySession();
    std::vector<QString> paths;
    {
        HeldFolders& held = heldFolders();
        const std::lock_guard<std::mutex> hold(held.lock);
        paths = held.paths;
    }
    for (const QString& path : paths) QDir(path).removeRecursively();
    removeTemporariesOfWritesInProgress();
    // The default action, from this thread, which blocks every signal until now.
    ::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::raise(signal);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::_exit(128 + signal); // not reached: the default action of these signals ends the program
}

void waitForEndingSignals() {
    for (;;) {
        unsigned char number = 0;
        const ssize_t got = ::read(wakeRead, &number, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1) return;
        endWith(number);
    }
}

} // namespace

void installEndingSignalHandling() {
    if (handlingProcess != 0) return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    wakeRead = ends[0];
    wakeWrite = ends[1];
    handlingProcess = ::getpid();
    heldFolders();
    // The thread starts with every signal blocked, so that the handler runs in the others.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    std::thread(waitForEndingSignals).detach();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);

    for (const int signal : EndingSignals) {
        struct sigaction now {
        }, old{};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        now.sa_handler = onEndingSignal;
        sigemptyset(&now.sa_mask);
        now.sa_flags = SA_RESTART;
        ::sigaction(signal, &now, nullptr);
    }
}

bool endingSignalArrived() {
    return arrived;
}

void waitForTheEnd() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

RemovedOnEndingSignal::RemovedOnEndingSignal(QString path) : path_(std::move(path)) {
    HeldFolders& held = heldFolders();
    const std::lock_guard<std::mutex> hold(held.lock);
    held.paths.push_back(path_);
}

RemovedOnEndingSignal::~RemovedOnEndingSignal() {
    HeldFolders& held = heldFolders();
    const std::lock_guard<std::mutex> hold(held.lock);
    const auto at = std::find(held.paths.begin(), held.paths.end(), path_);
    if (at != held.paths.end()) held.paths.erase(at);
}

} // namespace vrt
