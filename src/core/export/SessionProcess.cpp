// Starting a program in a session of its own and ending the whole session: at the caller's
// word, when the owner goes, and when the program exits while one runs.
#include "core/export/SessionProcess.h"

#include "core/export/EndingSignals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vrt {

namespace {

constexpr std::chrono::milliseconds PollStep(20);
// At exit there is no one to wait for the result: a short grace, and less waiting.
constexpr int ExitGraceMs = 500, ExitWaitMs = 2000;

struct ProcessState {
    char state = 0;
    pid_t session = 0;
};

// The state and session of process `pid` from /proc/PID/stat ("pid (name) S ppid pgrp session
// ..."; the name may hold spaces and parentheses, hence the last ')').
bool readProcessState(const char* pid, ProcessState& out) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[512];
    const ssize_t size = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (size <= 0) return false;
    text[size] = 0;
    const char* end = std::strrchr(text, ')');
    if (!end) return false;
    int parent = 0, group = 0, session = 0;
    if (std::sscanf(end + 1, " %c %d %d %d", &out.state, &parent, &group, &session) != 4)
        return false;
    out.session = session;
    return true;
}

// The processes of `session` that still run; `readable` tells whether /proc could be read.
std::vector<pid_t> sessionMembers(pid_t session, bool* readable = nullptr) {
    std::vector<pid_t> members;
    DIR* proc = ::opendir("/proc");
    if (readable) *readable = proc != nullptr;
    if (!proc) return members;
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        ProcessState state;
        if (readProcessState(entry->d_name, state) && state.session == session &&
            state.state != 'Z' && state.state != 'X')
            members.push_back(static_cast<pid_t>(std::atoi(entry->d_name)));
    }
    ::closedir(proc);
    return members;
}

// The signal goes to the session's process group and to any member that moved to another
// group of the session.
void signalSession(pid_t session, int signal) {
    ::kill(-session, signal);
    for (pid_t pid : sessionMembers(session)) ::kill(pid, signal);
}

// Waits until no process of `session` runs, at most `ms`; `step` waits one short step (and may
// reap the leader meanwhile).
template <class Step> bool waitUntilEnded(pid_t session, int ms, Step step) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (sessionAlive(session)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        step();
    }
    return true;
}

template <class Step> bool endSession(pid_t session, int graceMs, int waitMs, Step step) {
    if (!sessionAlive(session)) return true;
    signalSession(session, SIGTERM);
    if (waitUntilEnded(session, graceMs, step)) return true;
    signalSession(session, SIGKILL);
    return waitUntilEnded(session, waitMs, step);
}

// The sessions started and not yet ended, for the exit handler. Never freed: the handler may
// run after the static objects are gone.
struct RunningSessions {
    std::mutex lock;
    std::vector<pid_t> ids;
};

RunningSessions& runningSessions() {
    static RunningSessions* sessions = [] {
        auto* made = new RunningSessions;
        std::atexit(endEverySession);
        return made;
    }();
    return *sessions;
}

void forgetSession(pid_t session) {
    RunningSessions& running = runningSessions();
    const std::lock_guard<std::mutex> hold(running.lock);
    running.ids.erase(std::remove(running.ids.begin(), running.ids.end(), session),
                      running.ids.end());
}

} // namespace

// A program that exits while a conversion runs (exit() called from a callback, another thread)
// ends it too: the stack that owns the process is not unwound then. Quitting the application
// is not among them: the conversion is waited for in the main thread, and the event loop
// returns only after it. An ending signal comes here from the thread that handles it.
void endEverySession() {
    std::vector<pid_t> ids;
    {
        RunningSessions& running = runningSessions();
        const std::lock_guard<std::mutex> hold(running.lock);
        ids.swap(running.ids);
    }
    for (pid_t id : ids)
        endSession(id, ExitGraceMs, ExitWaitMs, [] { std::this_thread::sleep_for(PollStep); });
}

bool sessionAlive(pid_t session) {
    bool readable = false;
    const bool member = !sessionMembers(session, &readable).empty();
    if (readable) return member;
    // Without /proc only the group can be asked, and a zombie counts as running there.
    return ::kill(-session, 0) == 0 || errno != ESRCH;
}

SessionProcess::SessionProcess() {
    // In the child before the program starts: a new session (and group) led by the program,
    // which every process it starts inherits.
    process_.setChildProcessModifier([] { ::setsid(); });
}

SessionProcess::~SessionProcess() {
    endAll();
}

bool SessionProcess::start(const QString& program, const QStringList& arguments, int timeoutMs) {
    RunningSessions& running = runningSessions();
    {
        // The ending signal's thread takes the list under this lock: one that comes while the
        // program starts finds it in the list (it ran on in a session of its own when the
        // signal came between the start and the list).
        const std::lock_guard<std::mutex> hold(running.lock);
        process_.start(program, arguments);
        if (!process_.waitForStarted(timeoutMs)) return false;
        session_ = static_cast<pid_t>(process_.processId());
        running.ids.push_back(session_);
    }
    // The thread took the list before this session was in it: the program is being ended.
    if (endingSignalArrived()) {
        endAll(ExitGraceMs, ExitWaitMs);
        return false;
    }
    return true;
}

bool SessionProcess::endAll(int graceMs, int waitMs) {
    if (session_ == 0) return true;
    // The leader is reaped while waiting, so that it does not stay behind as a zombie.
    const bool ended = endSession(session_, graceMs, waitMs, [this] {
        if (process_.state() != QProcess::NotRunning)
            process_.waitForFinished(static_cast<int>(PollStep.count()));
        else
            std::this_thread::sleep_for(PollStep);
    });
    if (process_.state() != QProcess::NotRunning) process_.waitForFinished(1000);
    if (ended) {
        forgetSession(session_);
        session_ = 0;
    }
    return ended;
}

} // namespace vrt
