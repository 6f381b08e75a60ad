// Names that are no UTF-8 (a GBK name from a Windows disk): carried through the program and
// back to the very same bytes, and files under them read and written as themselves.
#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"

#include "support/NativeTemporaryDir.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrt;

namespace {

const QByteArray GbkName("\xb2\xe2\xca\xd4.vrt"); // "测试.vrt" in GBK

// The names in `folder` as the system lists them.
std::set<std::string> entriesOf(const QString& folder) {
    std::set<std::string> names;
    DIR* dir = ::opendir(nativeBytesOfPath(folder).constData());
    while (const dirent* entry = dir ? ::readdir(dir) : nullptr)
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            names.insert(entry->d_name);
    if (dir) ::closedir(dir);
    return names;
}

} // namespace

TEST(NativePath, EveryNameComesBackToItsOwnBytes) {
    const QByteArray names[] = {
        "plain.vrt",
        "\xe6\xb5\x8b\xe8\xaf\x95.vrt", // UTF-8
        GbkName,
        "mixed-\xe6\xb5\x8b-\xb2\xe2.vrt",
        "\xff",
        "cut-\xe6\xb5",         // a character cut off at the end
        "\xed\xa0\x80",         // an encoded surrogate
        "\xc0\xaf",             // an overlong slash
        "\xf0\x9f\x98\x80.vrt", // a character past the first plane
    };
    for (const QByteArray& name : names) {
        const QString path = pathFromNativeBytes(name);
        EXPECT_EQ(nativeBytesOfPath(path), name) << name.toHex().toStdString();
        if (QString::fromUtf8(name).toUtf8() == name) {
            EXPECT_EQ(path, QString::fromUtf8(name));
        }
    }
}

TEST(NativePath, AFileUnderSuchANameIsReadAndReplacedAsItself) {
    ::testsupport::NativeTemporaryDir dir;
    const QString path = dir.filePath(pathFromNativeBytes(GbkName));
    EXPECT_FALSE(factsOfPath(path).exists());
    ASSERT_EQ(writeFileSafely(path, "first"), std::nullopt);
    ASSERT_EQ(writeFileSafely(path, "second"), std::nullopt);
    EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{GbkName.toStdString()});
    const PathFacts facts = factsOfPath(path);
    EXPECT_EQ(facts.kind, PathFacts::Kind::RegularFile);
    EXPECT_EQ(facts.size, 6);
    EXPECT_EQ(readFileStart(path, 100).bytes, QByteArray("second"));
    EXPECT_EQ(errorOpeningForReading(path), 0);
}

// The file dialog lists such a name with U+FFFD for each byte it cannot show: the one entry that
// shows so is the file meant; where two show alike, nothing is guessed.
TEST(NativePath, TheDialogsNameLeadsBackToTheFile) {
    ::testsupport::NativeTemporaryDir dir;
    const QString real = dir.filePath(pathFromNativeBytes(GbkName));
    ASSERT_EQ(writeFileSafely(real, "x"), std::nullopt);
    const QString shown = dir.filePath(QFile::decodeName(GbkName));
    ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(pathWithItsOwnBytes(shown), real);
    EXPECT_EQ(pathWithItsOwnBytes(dir.filePath(QStringLiteral("new.vrt"))),
              dir.filePath(QStringLiteral("new.vrt")));

    // Another name the dialog shows alike.
    ASSERT_EQ(writeFileSafely(dir.filePath(pathFromNativeBytes("\xb3\xe3\xca\xd4.vrt")), "y"),
              std::nullopt);
    ASSERT_EQ(QFile::decodeName("\xb3\xe3\xca\xd4.vrt"), QFile::decodeName(GbkName));
    EXPECT_EQ(pathWithItsOwnBytes(shown), shown);
}

// The rename that gives a transferred file its ".vrt" name never takes the place of what is
// there under the new name: a file (read-only or not), a link, a dangling link.
TEST(NativePath, ARenameNeverReplacesWhatIsThere) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("a.vrt..bin"));
    const QString to = dir.filePath(QStringLiteral("a.vrt"));
    const auto place = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const auto contentOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const std::pair<const char*, std::function<void()>> theres[] = {
        {"a file", [&] { ASSERT_TRUE(place(to, "there")); }},
        {"a read-only file",
         [&] {
             ASSERT_TRUE(place(to, "there"));
             ASSERT_EQ(::chmod(QFile::encodeName(to).constData(), 0444), 0);
         }},
        {"a link", [&] { ASSERT_EQ(::symlink("elsewhere.vrt", QFile::encodeName(to)), 0); }},
    };
    for (const auto& [what, makeIt] : theres) {
        SCOPED_TRACE(what);
        QFile::remove(to);
        ASSERT_TRUE(place(from, "transferred"));
        makeIt();
        const std::set<std::string> before = entriesOf(dir.path());
        EXPECT_EQ(renamePath(from, to), EEXIST);
        EXPECT_EQ(contentOf(from), "transferred");
        EXPECT_EQ(entriesOf(dir.path()), before);
    }
    QFile::remove(to);
    EXPECT_EQ(renamePath(from, to), 0);
    EXPECT_EQ(contentOf(to), "transferred");
    EXPECT_FALSE(QFile::exists(from));
}
