// The office conversion's time limit and its end: a converter that overruns is ended with every
// process it started, its folders stay removed, the Word export keeps the .docx and says why; a
// signal that ends the program ends the conversion and its folder first; and the limit scaled
// to the document.
#include "core/export/EndingSignals.h"
#include "core/export/OfficeConverter.h"
#include "core/export/WordExport.h"

#include "support/DocxEntries.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace vrt;

namespace {

// A converter made of a shell script: LibreOffice's launcher is a program that starts the
// worker and waits for it. The script finds the conversion's folders in `$out` and `$profile`.
QString overrunningOffice(const QTemporaryDir& dir, const QByteArray& body) {
    const QString path = dir.filePath(QStringLiteral("soffice"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) return {};
    script.write("#!/bin/sh\n"
                 "for a in \"$@\"; do\n"
                 "  case $a in -env:UserInstallation=file://*) "
                 "profile=${a#-env:UserInstallation=file://};; esac\n"
                 "  [ \"$prev\" = --outdir ] && out=$a; prev=$a\n"
                 "done\n" +
                 body);
    script.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
}

pid_t pidIn(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
}

// Whether `pid` has ended within two seconds. A zombie has ended: where no init reaps the
// orphans it stays in the table.
bool endsSoon(pid_t pid) {
    QElapsedTimer clock;
    clock.start();
    do {
        if (::kill(pid, 0) == -1 && errno == ESRCH) return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            if (text.mid(text.lastIndexOf(')') + 2, 1) == "Z") return true;
        }
        QThread::msleep(20);
    } while (clock.elapsed() < 2000);
    return false;
}

// A launcher that starts a worker that never finishes and waits for it, both writing their
// pids; `head` goes first (a trap, say).
struct LauncherAndWorker {
    QTemporaryDir dir;
    QString launcherPid = dir.filePath(QStringLiteral("launcher.pid"));
    QString workerPid = dir.filePath(QStringLiteral("worker.pid"));
    QString input = dir.filePath(QStringLiteral("report.docx"));
    OfficeProgram office;

    explicit LauncherAndWorker(const QByteArray& head = {}) {
        office = {OfficeProgram::Kind::LibreOffice,
                  overrunningOffice(dir, head + "echo $$ > '" + launcherPid.toUtf8() +
                                             "'\nsleep 300 &\necho $! > '" + workerPid.toUtf8() +
                                             "'\nwait\n")};
        QFile(input).open(QIODevice::WriteOnly);
    }
    ~LauncherAndWorker() {
        // A worker left running by a failed check goes with the test (its launcher waits for
        // it); by its name, so that a number taken by another process since is left alone.
        const pid_t worker = pidIn(workerPid);
        QFile name(QStringLiteral("/proc/%1/comm").arg(worker));
        if (worker > 0 && name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "sleep")
            ::kill(worker, SIGKILL);
    }
    ConversionResult convert(int timeoutMs, const std::function<void(int)>& waiting = {}) {
        return convertDocument(office, input, QStringLiteral("doc"),
                               dir.filePath(QStringLiteral("out")),
                               dir.filePath(QStringLiteral("profile")), timeoutMs, waiting);
    }
    void expectBothEnded() {
        const pid_t launcher = pidIn(launcherPid), worker = pidIn(workerPid);
        ASSERT_GT(launcher, 0);
        ASSERT_GT(worker, 0);
        EXPECT_TRUE(endsSoon(launcher));
        EXPECT_TRUE(endsSoon(worker));
    }
};

} // namespace

TEST(OfficeConversion, TimeOutEndsTheLauncherAndEveryProcessItStarted) {
    // A worker that ends on SIGTERM, and one that ignores it (the launcher too).
    for (const QByteArray& head : {QByteArray(), QByteArray("trap '' TERM\n")}) {
        SCOPED_TRACE(head.isEmpty() ? "ends on SIGTERM" : "ignores SIGTERM");
        LauncherAndWorker office(head);
        QElapsedTimer clock;
        clock.start();
        const ConversionResult result = office.convert(1000);
        EXPECT_LT(clock.elapsed(), 15000);
        EXPECT_TRUE(result.output.isEmpty());
        EXPECT_EQ(result.failure, QDir::toNativeSeparators(office.input) +
                                      QStringLiteral(" 的转换未能在 1 秒内完成，已中止。"));
        office.expectBothEnded();
    }
}

TEST(OfficeConversion, ConversionEndsWithItsCallerAndWithTheProgram) {
    {
        SCOPED_TRACE("the caller gives up");
        LauncherAndWorker office;
        const auto givingUp = [&office](int) {
            if (QFile::exists(office.workerPid)) throw std::runtime_error("given up");
        };
        EXPECT_THROW(office.convert(60000, givingUp), std::runtime_error);
        office.expectBothEnded();
    }
    {
        SCOPED_TRACE("the program exits");
        LauncherAndWorker office;
        const auto exiting = [&office](int) {
            if (QFile::exists(office.workerPid)) std::exit(3);
        };
        // In a process of its own, which exits from within the conversion: no stack is unwound
        // then.
        const pid_t program = ::fork();
        if (program == 0) {
            office.convert(60000, exiting);
            ::_exit(4);
        }
        ASSERT_GT(program, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        office.expectBothEnded();
    }
}

TEST(OfficeConversion, TimedOutWordExportKeepsTheDocxAndLeavesNoFolderBehind) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    // The worker writes its result into the conversion's folders two seconds in, as
    // LibreOffice does when it is done.
    WordExportTools tools;
    tools.office = {OfficeProgram::Kind::LibreOffice,
                    overrunningOffice(dir, "(sleep 2; mkdir -p \"$out\" \"$profile\"; "
                                           "echo late > \"$out/late.doc\") &\n"
                                           "sleep 300\n")};
    tools.conversionTimeoutMs = 1000;
    const QString doc = dir.filePath(QStringLiteral("report.doc"));
    const QString docx = dir.filePath(QStringLiteral("report.docx"));

    WordReportOutcome outcome;
    ASSERT_FALSE(writeWordReport(*s, doc, tools, nullptr, &outcome));
    ASSERT_FALSE(outcome.workFolder.isEmpty());
    // The closing message adds this to the name written.
    EXPECT_EQ(outcome.fallback,
              QStringLiteral("未能存为 .doc 文档（%1 的转换未能在 1 秒内完成，已中止。），"
                             "已改存为：%2")
                  .arg(QDir::toNativeSeparators(doc), QDir::toNativeSeparators(docx)));
    EXPECT_EQ(outcome.written, docx);
    EXPECT_TRUE(::testsupport::readDocxEntries(docx).count(QStringLiteral("word/document.xml")));
    EXPECT_FALSE(QFile::exists(doc));
    // Past the moment the worker would have written: nothing came back.
    QThread::msleep(2500);
    EXPECT_FALSE(QFileInfo::exists(outcome.workFolder)) << outcome.workFolder.toStdString();
}

// A program ended by a signal while it converts: the conversion's processes end first, the
// work folder goes, and the program ends with the signal itself. In a process of its own, which
// the signal ends.
TEST(OfficeConversion, ASignalThatEndsTheProgramEndsTheConversionAndRemovesItsFolder) {
    const std::pair<const char*, int> cases[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const auto& [name, signal] : cases) {
        SCOPED_TRACE(name);
        LauncherAndWorker office;
        QTemporaryDir work;
        work.setAutoRemove(false);
        QFile(work.filePath(QStringLiteral("report.docx"))).open(QIODevice::WriteOnly);
        const pid_t program = ::fork();
        if (program == 0) {
            for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
            installEndingSignalHandling();
            const RemovedOnEndingSignal held(work.path());
            office.convert(60000);
            ::_exit(4);
        }
        ASSERT_GT(program, 0);
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(office.workerPid) && clock.elapsed() < 10000) QThread::msleep(10);
        ASSERT_TRUE(QFile::exists(office.workerPid));
        ASSERT_EQ(::kill(program, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        office.expectBothEnded();
        EXPECT_FALSE(QFileInfo::exists(work.path()));
        QDir(work.path()).removeRecursively();
    }
}

// A ".doc" name as long as the system allows (255 bytes) is written: the working ".docx" has a
// short name of its own. When the conversion fails, the ".docx" beside it cannot be named, and
// the message says both why.
TEST(OfficeConversion, TheLongestDocNameIsWritten) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    WordExportTools tools;
    const QString doc = dir.filePath(QString(251, QLatin1Char('d')) + QStringLiteral(".doc"));
    for (const bool converts : {true, false}) {
        SCOPED_TRACE(converts);
        tools.office = {OfficeProgram::Kind::LibreOffice,
                        overrunningOffice(dir, converts ? "mkdir -p \"$out\"\n"
                                                          "echo converted > \"$out/report.doc\"\n"
                                                        : "echo broken >&2; exit 1\n")};
        WordReportOutcome outcome;
        const std::optional<QString> failure = writeWordReport(*s, doc, tools, nullptr, &outcome);
        if (converts) {
            ASSERT_FALSE(failure) << failure->toStdString();
            EXPECT_EQ(outcome.written, doc);
            QFile written(doc);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), QByteArray("converted\n"));
        } else {
            ASSERT_TRUE(failure);
            EXPECT_TRUE(failure->contains(QStringLiteral("转换 %1 失败").arg(doc)))
                << failure->toStdString();
            EXPECT_TRUE(failure->contains(QStringLiteral("文件名太长"))) << failure->toStdString();
        }
    }
}

TEST(OfficeConversion, TimeLimitGrowsWithTheDocumentsXml) {
    const qint64 mb = 1024 * 1024;
    const std::pair<qint64, int> limits[] = {
        {0, 120000},            // a small document: two minutes
        {-1, 120000},           // no size known
        {mb / 2, 300000},       // six minutes for each MB, in part too
        {mb, 480000},           //
        {11 * mb / 2, 2100000}, // the largest report (5.5 MB, its cells styled): 35 minutes
        {10 * mb, 3600000},     // an hour at most
        {10000 * mb, 3600000},  //
    };
    for (const auto& [bytes, ms] : limits) EXPECT_EQ(conversionTimeLimitMs(bytes), ms) << bytes;

    // The XML is what counts, unpacked; pictures do not.
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("report.docx"));
    WordExportTools tools;
    tools.encoder = [](const DisplayList&) {
        return EncodedPicture{QByteArray(200000, 'p'), QStringLiteral("png")};
    };
    WordReportOutcome outcome;
    ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, &outcome));
    ASSERT_GT(outcome.pictures, 0);
    qint64 xml = 0;
    for (const auto& [name, bytes] : ::testsupport::readDocxEntries(docx))
        if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")))
            xml += bytes.size();
    EXPECT_GT(xml, QFileInfo(docx).size()); // packed, the XML is smaller
    EXPECT_EQ(documentTextBytes(docx), xml);
}
