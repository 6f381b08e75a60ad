// The inspection tool ended by a signal while LibreOffice converts its ".doc": LibreOffice ends
// with it, its work folder goes, and the exit status tells the signal.
#include "core/export/OfficeConverter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace vrt;

namespace {

struct ProcessFacts {
    pid_t pid = 0, parent = 0, session = 0;
    char state = 0;
};

// Every process as /proc tells it ("pid (name) S ppid pgrp session ...").
std::vector<ProcessFacts> everyProcess() {
    std::vector<ProcessFacts> all;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 4) continue;
        all.push_back({pid, fields[1].toInt(), fields[3].toInt(), fields[0].at(0)});
    }
    return all;
}

std::vector<pid_t> runningInSession(pid_t session) {
    std::vector<pid_t> members;
    for (const ProcessFacts& p : everyProcess())
        if (p.session == session && p.state != 'Z' && p.state != 'X') members.push_back(p.pid);
    return members;
}

// The session of the conversion the tool `tool` started: its child that leads a session.
pid_t conversionSessionOf(pid_t tool) {
    for (const ProcessFacts& p : everyProcess())
        if (p.parent == tool && p.session == p.pid) return p.pid;
    return 0;
}

// The tool's environment: the test's, with its temporary folder (and Qt's runtime folder) in
// `folder`'s "tmp" and no display.
std::vector<std::string> toolEnvironment(const QTemporaryDir& folder) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("TMPDIR=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 &&
            entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("TMPDIR=" + folder.filePath(QStringLiteral("tmp")).toStdString());
    environment.push_back("XDG_RUNTIME_DIR=" + folder.path().toStdString());
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    return environment;
}

// Starts the tool with the three signals at their default action, whatever this test's are.
pid_t startTool(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment) {
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    return failed ? 0 : pid;
}

// The tool's status once it has ended, within `ms`; nullopt (and the tool killed) otherwise.
std::optional<int> endOf(pid_t tool, int ms) {
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (clock.elapsed() < ms) {
        if (::waitpid(tool, &status, WNOHANG) == tool) return status;
        QThread::msleep(20);
    }
    ::kill(tool, SIGKILL);
    ::waitpid(tool, &status, 0);
    return std::nullopt;
}

} // namespace

TEST(EndingSignalsOffice, ASignalDuringADocConversionEndsLibreOfficeAndRemovesItsFolder) {
    if (!findOfficeProgram().converts()) GTEST_SKIP() << "LibreOffice is not installed";
    const std::pair<const char*, int> cases[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const auto& [name, signal] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        const QString temporary = folder.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(temporary));
        const pid_t tool = startTool({VRT_DUMP_TOOL, "--report", "docx",
                                      folder.filePath(QStringLiteral("report.doc")).toStdString(),
                                      VRT_FIXTURES "/files/slow-test.vrt"},
                                     toolEnvironment(folder));
        ASSERT_GT(tool, 0);

        // Under way: LibreOffice leads a session of its own and has made its profile in the
        // export's work folder.
        pid_t session = 0;
        bool converting = false;
        QElapsedTimer clock;
        clock.start();
        while (!converting && clock.elapsed() < 60000) {
            if (!session) session = conversionSessionOf(tool);
            for (const QString& work :
                 QDir(temporary).entryList({QStringLiteral("vrt-word-*")}, QDir::Dirs))
                converting =
                    converting || (session && QFileInfo::exists(QDir(temporary).filePath(
                                                  work + QStringLiteral("/profile/user"))));
            if (!converting) QThread::msleep(20);
        }
        ASSERT_TRUE(converting) << "the conversion did not start";
        ASSERT_EQ(::kill(tool, signal), 0);

        const std::optional<int> status = endOf(tool, 30000);
        ASSERT_TRUE(status) << "the tool did not end";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << *status;
        const std::vector<pid_t> left = runningInSession(session);
        EXPECT_TRUE(left.empty()) << left.size() << " processes of the conversion still run";
        for (const pid_t p : left) ::kill(p, SIGKILL);
        EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                            QDir::System),
                  QStringList());
        // Nothing written under the name asked for, nor the ".docx" kept when a conversion fails.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}
