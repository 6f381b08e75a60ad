// Writing a whole file safely: a file replaced whole, and failures that name the step and the
// system's reason and leave the old file as it was.
#include "core/base/SafeWrite.h"

#include "support/FileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileDevice>
#include <cerrno>
#include <sys/stat.h>

using namespace vrt;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SafeWrite, ReplacesTheWholeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    ASSERT_EQ(writeFileSafely(path, QByteArray(5000, 'x')), std::nullopt);
    ASSERT_EQ(writeFileSafely(path, "short"), std::nullopt);
    EXPECT_EQ(bytesOf(path), "short"); // nothing of the longer file is left behind
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.dat"});
}

TEST(SafeWrite, AFailureNamesItsStepAndReasonAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/a.dat"));
    const auto notOpened = writeFileSafely(missing, "data");
    ASSERT_TRUE(notOpened);
    EXPECT_EQ(notOpened->step, WriteFailure::Step::Open);
    EXPECT_FALSE(notOpened->reason.isEmpty());
    EXPECT_EQ(notOpened->text(),
              QStringLiteral("无法写入文件 %1：%2").arg(missing, notOpened->reason));
    EXPECT_FALSE(QFile::exists(missing));

    // A write broken off by the file size limit, for a file larger and one smaller than what a
    // buffered write holds back until the file is closed: the system's reason, not the cancel's,
    // and the bytes that reached the file.
    for (const int size : {100000, 10000}) {
        SCOPED_TRACE(size);
        const QString path = dir.filePath(QStringLiteral("b.dat"));
        ASSERT_EQ(writeFileSafely(path, "old"), std::nullopt);
        const auto cut = ::testsupport::underFileSizeLimit(
            4096, [&] { return writeFileSafely(path, QByteArray(size, 'y')); });
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->step, WriteFailure::Step::Write);
        EXPECT_TRUE(cut->reason.startsWith(u"文件超出系统允许的大小")) << cut->reason.toStdString();
        EXPECT_TRUE(cut->reason.contains(QStringLiteral("4096 / %1 字节").arg(size)))
            << cut->reason.toStdString();
        EXPECT_EQ(cut->text(), QStringLiteral("写入文件 %1 失败：%2").arg(path, cut->reason));
        EXPECT_EQ(bytesOf(path), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"b.dat"});
    }
}

TEST(SafeWrite, OnlyARegularFileOrANewNameIsReplaced) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.vrt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto ontoPipe = writeFileSafely(pipe, "data");
    ASSERT_TRUE(ontoPipe);
    EXPECT_EQ(ontoPipe->text(), QStringLiteral("无法写入文件 %1：这不是普通文件").arg(pipe));
    EXPECT_FALSE(QFileInfo(pipe).isFile()); // still the pipe

    const QString folder = dir.filePath(QStringLiteral("folder.vrt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto ontoFolder = writeFileSafely(folder, "data");
    ASSERT_TRUE(ontoFolder);
    EXPECT_EQ(ontoFolder->text(),
              QStringLiteral("无法写入文件 %1：这是文件夹，不是文件").arg(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The way a full disk shows: the system takes part of the bytes, Qt reports a short count and
// no error of its own, errno says why.
qint64 diskFillsHalfWay(int fd, const QByteArray& bytes) {
    const qint64 half = ::write(fd, bytes.constData(), size_t(bytes.size() / 2));
    errno = ENOSPC;
    return half;
}

TEST(SafeWrite, ADiskThatFillsPartWayIsNamedAndTheOldFileStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.vrt"));
    ASSERT_EQ(writeFileSafely(path, "old"), std::nullopt);
    setSafeWriteStep(diskFillsHalfWay);
    const auto full = writeFileSafely(path, QByteArray(6220, 'z'));
    setSafeWriteStep(nullptr);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->step, WriteFailure::Step::Write);
    EXPECT_EQ(full->text(),
              QStringLiteral("写入文件 %1 失败：磁盘已满（只写入了 3110 / 6220 字节）").arg(path));
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"c.vrt"});
}

// A file copied in pieces: every byte across the pieces, and a disk that fills in the second
// piece counts what went before it and leaves the old file.
int piecesWritten = 0;
qint64 secondPieceFillsTheDisk(int fd, const QByteArray& bytes) {
    if (++piecesWritten == 2) {
        const qint64 half = bytes.size() / 2;
        const qint64 n = ::write(fd, bytes.constData(), size_t(half));
        errno = ENOSPC;
        return n;
    }
    return ::write(fd, bytes.constData(), size_t(bytes.size()));
}

TEST(SafeWrite, AFileIsCopiedInPiecesOrNotAtAll) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("work.zip"));
    QByteArray bytes(3 * (1 << 20) + 123, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 % 251);
    ASSERT_EQ(writeFileSafely(source, bytes), std::nullopt);
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    ASSERT_EQ(writeFileSafely(path, "old"), std::nullopt);

    piecesWritten = 0;
    setSafeWriteStep(secondPieceFillsTheDisk);
    const auto full = copyFileSafely(path, source);
    setSafeWriteStep(nullptr);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->text(), QStringLiteral("写入文件 %1 失败：磁盘已满（只写入了 %2 / %3 字节）")
                                .arg(path)
                                .arg((1 << 20) + (1 << 19))
                                .arg(bytes.size()));
    EXPECT_EQ(bytesOf(path), "old");

    ASSERT_EQ(copyFileSafely(path, source), std::nullopt);
    EXPECT_EQ(bytesOf(path), bytes);
    const auto missing = copyFileSafely(path, dir.filePath(QStringLiteral("gone.zip")));
    ASSERT_TRUE(missing);
    EXPECT_EQ(bytesOf(path), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.docx", "work.zip"}));
}

TEST(SafeWrite, SystemErrorsAreNamedInTheProgramsWords) {
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "磁盘已满"},  {EDQUOT, "磁盘已满"},
        {EACCES, "没有权限"},  {EROFS, "磁盘只读"},
        {EIO, "磁盘读写错误"}, {EXDEV, "临时文件与目标文件不在同一个磁盘上，不能改名替换"},
        {0, "原因不明"},       {4000, "系统错误（错误号 4000）"},
    };
    for (const auto& [error, words] : cases)
        EXPECT_EQ(fileErrorReason(error), QString::fromUtf8(words)) << error;
    // Whatever the number, the words are the program's own: a number it has no words for is
    // named by its number, never by the system's English text.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (int error = 1; error < 140; ++error) {
        const QString words = fileErrorReason(error);
        EXPECT_FALSE(words.contains(latin)) << error << " " << words.toStdString();
        EXPECT_FALSE(words.isEmpty()) << error;
    }
}

} // namespace
