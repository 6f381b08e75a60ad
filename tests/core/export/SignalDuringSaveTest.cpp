// A signal that ends the program while a save is under way: the save's temporary file beside its
// file goes with it, and the file stays as it was.
#include "core/base/SafeWrite.h"
#include "core/export/EndingSignals.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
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
