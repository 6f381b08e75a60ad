// What the safe write replaces: a read-only file never (for root too), and through a symbolic
// link the file the link names, the link staying a link.
#include "core/base/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrt;

namespace {

QByteArray bytesAtTarget(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void placeFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t permissionsOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The link's own text, empty when `path` is no link.
QByteArray textOfLink(const QString& path) {
    char text[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return n > 0 ? QByteArray(text, n) : QByteArray();
}

void placeLink(const QByteArray& text, const QString& at) {
    ASSERT_EQ(::symlink(text.constData(), QFile::encodeName(at).constData()), 0);
}

QStringList namesInFolder(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                  QDir::Name);
}

using SafeWriter = std::function<std::optional<WriteFailure>(const QString&, const QByteArray&)>;

// The two ways in: the bytes in memory, and a file copied (from a folder of its own, which
// is left out of the folder checks).
std::vector<std::pair<const char*, SafeWriter>> safeWriters(const QTemporaryDir& sources) {
    return {{"writeFileSafely", writeFileSafely},
            {"copyFileSafely", [&sources](const QString& path, const QByteArray& bytes) {
                 const QString source = sources.filePath(QStringLiteral("source.bin"));
                 QFile f(source);
                 if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                     return std::optional<WriteFailure>(WriteFailure{});
                 f.close();
                 return copyFileSafely(path, source);
             }}};
}

} // namespace

// A file without a write permission bit is read-only for every user, root included; the rename
// over it replaced it all the same.
TEST(SafeWriteTargets, AReadOnlyFileIsRefusedAndLeftAsItWas) {
    QTemporaryDir sources;
    for (const auto& [how, write] : safeWriters(sources))
        for (const mode_t mode : {0444, 0400, 0555}) {
            SCOPED_TRACE(std::string(how) + " mode " + std::to_string(mode));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("a.vrt"));
            placeFile(path, "the engineer's file", mode);
            const auto refused = write(path, "new bytes");
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->step, WriteFailure::Step::Open);
            EXPECT_EQ(refused->text(), QStringLiteral("无法写入文件 %1：文件只读").arg(path));
            EXPECT_EQ(bytesAtTarget(path), "the engineer's file");
            EXPECT_EQ(permissionsOf(path), mode);
            EXPECT_EQ(namesInFolder(dir.path()), QStringList{"a.vrt"});
        }
    // A file the user may write is replaced, its permissions kept.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.vrt"));
    placeFile(path, "old", 0640);
    ASSERT_EQ(writeFileSafely(path, "new"), std::nullopt);
    EXPECT_EQ(bytesAtTarget(path), "new");
    EXPECT_EQ(permissionsOf(path), 0640u);
}

// Through a link the file it names is replaced, wherever it is: the temporary file goes beside
// that file, the link stays the link it was.
TEST(SafeWriteTargets, ALinkIsFollowedToTheFileItNames) {
    struct Case {
        const char* name;
        QByteArray linkText;   // in "link/", over "files/"
        const char* target;    // the file that is written, in "files/"
        const char* otherLink; // a link the first one goes through, in "link/"
    };
    const Case cases[] = {
        {"a relative link into another folder", "../files/a.vrt", "a.vrt", nullptr},
        {"an absolute link", "", "a.vrt", nullptr},
        {"a link to a link", "second.vrt", "a.vrt", "second.vrt"},
        {"a dangling link", "../files/new.vrt", "new.vrt", nullptr},
    };
    QTemporaryDir sources;
    for (const auto& [how, write] : safeWriters(sources))
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how) + ": " + c.name);
            QTemporaryDir dir;
            const QString files = dir.filePath(QStringLiteral("files"));
            const QString links = dir.filePath(QStringLiteral("link"));
            ASSERT_TRUE(QDir().mkpath(files) && QDir().mkpath(links));
            const QString target = QDir(files).filePath(QString::fromLatin1(c.target));
            const bool existing = QByteArray(c.target) == "a.vrt";
            if (existing) placeFile(target, "old", 0640);
            const QByteArray first = c.linkText.isEmpty() ? QFile::encodeName(target) : c.linkText;
            const QString link = QDir(links).filePath(QStringLiteral("test.vrt"));
            placeLink(first, link);
            if (c.otherLink)
                placeLink("../files/a.vrt", QDir(links).filePath(QString::fromLatin1(c.otherLink)));
            const QStringList linksBefore = namesInFolder(links);

            ASSERT_EQ(write(link, "new bytes"), std::nullopt);
            EXPECT_EQ(bytesAtTarget(target), "new bytes");
            EXPECT_EQ(textOfLink(link), first);
            EXPECT_EQ(namesInFolder(links), linksBefore);
            EXPECT_EQ(namesInFolder(files), QStringList{QString::fromLatin1(c.target)});
            if (existing) {
                EXPECT_EQ(permissionsOf(target), 0640u);
            }
        }
}

TEST(SafeWriteTargets, ALinkThatLeadsNowhereWritableIsRefused) {
    QTemporaryDir dir;
    const QString files = dir.filePath(QStringLiteral("files"));
    ASSERT_TRUE(QDir().mkpath(files));
    const QString readOnly = QDir(files).filePath(QStringLiteral("kept.vrt"));
    placeFile(readOnly, "kept", 0444);
    const std::pair<const char*, QByteArray> cases[] = {
        {"文件只读", "files/kept.vrt"},
        {"文件或文件夹不存在", "no/such/folder/a.vrt"},
        {"这是文件夹，不是文件", "files"},
        {"符号链接层数过多", "loop.vrt"},
    };
    placeLink("loop.vrt", dir.filePath(QStringLiteral("loop.vrt")));
    for (const auto& [reason, text] : cases) {
        SCOPED_TRACE(reason);
        const QString link = dir.filePath(QStringLiteral("link.vrt"));
        QFile::remove(link);
        placeLink(text, link);
        const auto refused = writeFileSafely(link, "new bytes");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->text(),
                  QStringLiteral("无法写入文件 %1：%2").arg(link, QString::fromUtf8(reason)));
        EXPECT_EQ(textOfLink(link), text);
        EXPECT_EQ(bytesAtTarget(readOnly), "kept");
        EXPECT_EQ(permissionsOf(readOnly), 0444u);
        EXPECT_EQ(namesInFolder(dir.path()), (QStringList{"files", "link.vrt", "loop.vrt"}));
        EXPECT_EQ(namesInFolder(files), QStringList{"kept.vrt"});
    }
}
