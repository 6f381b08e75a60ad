// A program started in a session of its own, so that it ends together with every process it
// started: LibreOffice's launcher leaves its worker running when only the launcher is killed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace vrt {

class SessionProcess {
public:
    SessionProcess();
    // Ends whatever of the session is still running, and waits for it (bounded).
    ~SessionProcess();
    SessionProcess(const SessionProcess&) = delete;
    SessionProcess& operator=(const SessionProcess&) = delete;

    // Starts `program` as the leader of a new session; false when it did not start within
    // `timeoutMs` (errorString() says why).
    bool start(const QString& program, const QStringList& arguments, int timeoutMs);
    // The started program itself (its exit, its output).
    QProcess& process() { return process_; }
    // The session's id, the started program's pid; 0 before a start.
    pid_t session() const { return session_; }

    // Ends every process of the session: SIGTERM, up to `graceMs` to finish, then SIGKILL; then
    // waits, at most `waitMs`, until none is left. True when none is left (also when none ran).
    bool endAll(int graceMs = 2000, int waitMs = 5000);

private:
    QProcess process_;
    pid_t session_ = 0;
};

// Ends every session started and not yet ended, with a short grace, and waits (bounded) until
// none of their processes runs: at exit, and when an ending signal ends the program.
void endEverySession();

// Whether any process of session `session` still runs (a zombie, which runs no more, does not
// count).
bool sessionAlive(pid_t session);

} // namespace vrt
