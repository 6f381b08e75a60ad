// Work folders left by a program ended by SIGKILL are removed at the next start, and only those:
// a folder of a process still running, one whose lock is held, one of another name, a link in a
// folder's place, and what a link in a stale folder names all stay.
#include "core/export/WorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrt;

namespace {

// The number of a process that has ended.
qint64 endedProcess() {
    QProcess done;
    done.start(QStringLiteral("true"), {});
    EXPECT_TRUE(done.waitForStarted());
    const qint64 pid = done.processId();
    EXPECT_TRUE(done.waitForFinished());
    return pid;
}

// A folder as a work folder leaves it, with its lock file and a file in a folder of its own,
// last changed two minutes ago.
QString leftFolder(const QDir& in, const QString& name, bool withLock = true) {
    const QString path = in.filePath(name);
    EXPECT_TRUE(QDir().mkpath(path + QStringLiteral("/profile/user")));
    QFile(path + QStringLiteral("/profile/user/registry.xcd")).open(QIODevice::WriteOnly);
    if (withLock) QFile(path + QStringLiteral("/.lock")).open(QIODevice::WriteOnly);
    return path;
}

void makeOld(const QString& path) {
    const struct timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, AT_SYMLINK_NOFOLLOW),
              0);
}

TEST(WorkFolder, IsNamedForItsProcessLockedWhileInUseAndRemovedAtItsEnd) {
    QString path;
    {
        WorkFolder folder("word");
        ASSERT_TRUE(folder.isValid()) << folder.error();
        path = folder.path();
        EXPECT_TRUE(QDir(path).dirName().startsWith(
            QStringLiteral("vrt-word-%1-").arg(QCoreApplication::applicationPid())))
            << path.toStdString();
        EXPECT_EQ(
            QDir(path).dirName().size(),
            QStringLiteral("vrt-word-%1-XXXXXX").arg(QCoreApplication::applicationPid()).size());
        const int lock =
            ::open(QFile::encodeName(folder.filePath(QStringLiteral(".lock"))), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        EXPECT_NE(::flock(lock, LOCK_EX | LOCK_NB), 0); // held
        ::close(lock);
        QFile(folder.filePath(QStringLiteral("document.docx"))).open(QIODevice::WriteOnly);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(WorkFolder, OnlyTheFoldersTheirProgramsLeftAreRemovedAtStart) {
    QTemporaryDir temporary;
    const QDir in(temporary.path());
    const qint64 ended = endedProcess();
    const QString stale = leftFolder(in, QStringLiteral("vrt-word-%1-a1B2c3").arg(ended));
    const QString unlocked =
        leftFolder(in, QStringLiteral("vrt-batch-%1-zz9Z9z").arg(ended), false);
    // In use elsewhere: its lock is held (by a program whose number means another process here).
    const QString locked = leftFolder(in, QStringLiteral("vrt-excel-%1-LOCKED").arg(ended));
    // Of a program still running.
    const QString running = leftFolder(in, QStringLiteral("vrt-word-%1-abcdef").arg(::getppid()));
    // Not the program's own naming.
    const QString other = leftFolder(in, QStringLiteral("vrt-word-%1-abc").arg(ended));
    const QString older = leftFolder(in, QStringLiteral("vrt-word-Xy12Ab"));
    // Being made right now: its lock comes next.
    const QString young = leftFolder(in, QStringLiteral("vrt-word-%1-YOUNG1").arg(ended), false);
    // A link in a folder's place, and one inside a stale folder: neither is followed.
    const QString target = in.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(target));
    QFile(target + QStringLiteral("/report.docx")).open(QIODevice::WriteOnly);
    const QString link = in.filePath(QStringLiteral("vrt-word-%1-LINKED").arg(ended));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(QFile::link(target, stale + QStringLiteral("/profile/kept")));
    for (const QString& path : {stale, unlocked, locked, running, other, older, link})
        makeOld(path);

    const int held = ::open(QFile::encodeName(locked + QStringLiteral("/.lock")), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // While this process runs, its own work folder stays too.
    const bool temporarySet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray temporaryBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    WorkFolder own("batch");
    if (temporarySet)
        qputenv("TMPDIR", temporaryBefore);
    else
        qunsetenv("TMPDIR");
    ASSERT_TRUE(own.isValid());
    ASSERT_EQ(QFileInfo(own.path()).absolutePath(), temporary.path());

    EXPECT_EQ(removeStaleWorkFolders(temporary.path()), 2);
    ::close(held);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(unlocked));
    for (const QString& path : {locked, running, other, older, young})
        EXPECT_TRUE(QFileInfo(path).isDir()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/report.docx")));
    EXPECT_TRUE(QFileInfo(own.path()).isDir());
    // The lock once let go, the folder is stale as well.
    EXPECT_EQ(removeStaleWorkFolders(temporary.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(locked));
}

} // namespace
