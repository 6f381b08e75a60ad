// A signal that ends the program while a save is under way: the save's temporary file beside its
// file goes with it, and the file stays as it was; after SIGKILL the next start removes it.
#include "core/base/SafeWrite.h"
#include "core/export/EndingSignals.h"
#include "core/export/WorkFolder.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vrt;

namespace {

// The file the stalled write makes once it is under way, so that the signal comes mid-write.
char underWayMark[4096];

// Writes half of the bytes, says so, and waits for the signal to end the program: a write that
// returned would remove its temporary file itself.
qint64 stallHalfWay(int fd, const QByteArray& bytes) {
    if (::write(fd, bytes.constData(), size_t(bytes.size() / 2)) <= 0) ::_exit(5);
    ::close(::open(underWayMark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    for (;;) ::sleep(60);
}

} // namespace

TEST(SignalDuringSave, TheSavesTemporaryFileGoesAndTheFileStaysAsItWas) {
    struct Case {
        const char* name;
        int signal;
        bool copy;        // copyFileSafely, else writeFileSafely
        const char* kept; // the file there before, or nullptr
    };
    const Case cases[] = {
        {"SIGTERM, a new file", SIGTERM, false, nullptr},
        {"SIGHUP, a copy over a file", SIGHUP, true, "old report"},
        {"SIGINT, a file replaced", SIGINT, false, "old test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QTemporaryDir marks;
        ASSERT_TRUE(dir.isValid() && marks.isValid());
        const QString target = dir.filePath(QStringLiteral("r.pdf"));
        const QString source = marks.filePath(QStringLiteral("made.pdf"));
        const QString mark = marks.filePath(QStringLiteral("under-way"));
        qstrncpy(underWayMark, QFile::encodeName(mark).constData(), sizeof underWayMark);
        const QByteArray bytes(300000, 'r');
        {
            QFile made(source);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly) && made.write(bytes) == bytes.size());
        }
        if (c.kept) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(c.kept) > 0);
        }
        const pid_t program = ::fork();
        if (program == 0) {
            for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
            installEndingSignalHandling();
            setSafeWriteStep(stallHalfWay);
            if (c.copy)
                copyFileSafely(target, source);
            else
                writeFileSafely(target, bytes);
            ::_exit(4);
        }
        ASSERT_GT(program, 0);
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(mark) && clock.elapsed() < 10000) QThread::msleep(10);
        ASSERT_TRUE(QFile::exists(mark));
        // The half-made file is there beside its file until the signal.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.kept ? 2 : 1);
        ASSERT_EQ(::kill(program, c.signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, c.kept ? QStringList{QStringLiteral("r.pdf")} : QStringList{})
            << left.join(u' ').toStdString();
        if (c.kept) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray(c.kept));
        }
    }
}

namespace {

// The folder's entries, hidden ones too, by name.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A program that saves `target` with `bytes`, its temporary folder `temporary`, and stalls half
// way; the parent waits until the write is under way.
pid_t stalledSave(const QString& target, const QByteArray& bytes, const QString& temporary,
                  const QString& mark) {
    qstrncpy(underWayMark, QFile::encodeName(mark).constData(), sizeof underWayMark);
    const pid_t program = ::fork();
    if (program == 0) {
        ::setenv("TMPDIR", QFile::encodeName(temporary).constData(), 1);
        setSafeWriteStep(stallHalfWay);
        writeFileSafely(target, bytes);
        ::_exit(4);
    }
    QElapsedTimer clock;
    clock.start();
    while (program > 0 && !QFile::exists(mark) && clock.elapsed() < 10000) QThread::msleep(10);
    return program;
}

void makeEveryEntryOld(const QString& folder) {
    const struct timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    for (const QString& name : entriesOf(folder))
        ::utimensat(AT_FDCWD, QFile::encodeName(QDir(folder).filePath(name)).constData(), old,
                    AT_SYMLINK_NOFOLLOW);
}

} // namespace

// No handler runs on SIGKILL: the save's temporary file stays beside its file. The next start
// removes it once no process holds the write, as it removes work folders, and nothing else: not
// the file saved, not a file of the user's that only looks like one, not the temporary file of a
// save another program still makes.
TEST(KilledDuringSave, TheNextStartRemovesTheTemporaryFileOfTheSaveAndNothingElse) {
    QTemporaryDir dir, marks, temporary;
    ASSERT_TRUE(dir.isValid() && marks.isValid() && temporary.isValid());
    const QString target = dir.filePath(QStringLiteral("r.vrt"));
    const QByteArray old("old test");
    for (const auto& [name, bytes] :
         {std::pair{QStringLiteral("r.vrt"), old},
          std::pair{QStringLiteral("r.vrt.a1B2c3"), QByteArray("mine")}}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QByteArray bytes(1 << 20, 'r');
    const pid_t killed =
        stalledSave(target, bytes, temporary.path(), marks.filePath(QStringLiteral("killed")));
    ASSERT_GT(killed, 0);
    ASSERT_TRUE(QFile::exists(marks.filePath(QStringLiteral("killed"))));
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    // Still saving, in another program.
    const pid_t running = stalledSave(dir.filePath(QStringLiteral("s.vrt")), bytes,
                                      temporary.path(), marks.filePath(QStringLiteral("running")));
    ASSERT_GT(running, 0);
    ASSERT_TRUE(QFile::exists(marks.filePath(QStringLiteral("running"))));

    const QStringList left = entriesOf(dir.path());
    ASSERT_EQ(left.size(), 4) << left.join(u' ').toStdString();
    QString killedTemporary, runningTemporary;
    for (const QString& name : left) {
        if (name.startsWith(QStringLiteral("r.vrt.")) && name != u"r.vrt.a1B2c3")
            killedTemporary = name;
        if (name.startsWith(QStringLiteral("s.vrt."))) runningTemporary = name;
    }
    ASSERT_FALSE(killedTemporary.isEmpty());
    ASSERT_FALSE(runningTemporary.isEmpty());
    EXPECT_EQ(QFileInfo(dir.filePath(killedTemporary)).size(), bytes.size() / 2);

    makeEveryEntryOld(temporary.path());
    EXPECT_EQ(removeStaleWorkFolders(temporary.path()), 1);
    EXPECT_EQ(entriesOf(dir.path()).join(u' ').toStdString(),
              (QStringLiteral("r.vrt r.vrt.a1B2c3 ") + runningTemporary).toStdString());
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);

    // Once that program is killed as well, its file goes at the next start too.
    ASSERT_EQ(::kill(running, SIGKILL), 0);
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    makeEveryEntryOld(temporary.path());
    EXPECT_EQ(removeStaleWorkFolders(temporary.path()), 1);
    EXPECT_EQ(entriesOf(dir.path()).join(u' ').toStdString(), "r.vrt r.vrt.a1B2c3");
    EXPECT_EQ(entriesOf(temporary.path()).join(u' ').toStdString(), "");
}
