// The settings file: reading, start-up validation, atomic writing, the shipped default.
#include "core/model/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrt;

namespace {

// A file that can't be opened reads the same as an empty one, so the tests compare the result with
// non-empty content or a size.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Returns void because the ASSERT macros need it; a failed open leaves only this helper, and the
// calling test goes on. The QFile closes at the end of the scope, so the bytes are in the file
// before the caller reads it.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// A file of n records whose record k holds "k" in every field.
QByteArray numberedRecords(int n) {
    QByteArray bytes;
    for (int k = 0; k < n; ++k) {
        // A record is 160 bytes: A at 0 (20 bytes), B at 20 (20 bytes), C at 40 (120 bytes). Each
        // replace swaps as many bytes as it puts in, so the length stays 160; record 200 gets
        // "200" at all three offsets and blanks elsewhere.
        QByteArray rec(160, ' ');
        const QByteArray text = QByteArray::number(k);
        rec.replace(0, text.size(), text);
        rec.replace(20, text.size(), text);
        rec.replace(40, text.size(), text);
        bytes += rec;
    }
    return bytes;
}

class SettingsFile : public testing::Test {
protected:
    // Made anew for each test and removed with its contents afterwards, so no test sees another's
    // files. path() only names a file in it and creates nothing.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("vrtfxcl2.dat")); }
};

TEST_F(SettingsFile, AnEmptyFileGivesTheOptionDefaults) {
    writeAll(path(), {});
    SettingsRecords s = readSettingsFile(path());
    validateSettings(s);
    for (int rec : {60, 70, 74, 79, 81, 86}) EXPECT_EQ(s.text(rec, Field::A), u"1") << rec;
    EXPECT_EQ(s.text(87, Field::A), u"12");
    EXPECT_EQ(s.text(88, Field::A), u"6");
    EXPECT_EQ(s.text(61, Field::B), u"15987699");
    EXPECT_EQ(s.text(61, Field::C), u"15987699");
    EXPECT_EQ(s.text(62, Field::B), u"15987699");
    EXPECT_EQ(s.text(90, Field::B), u"15987699");
    // Only the first pair spells out its type; the element type of the list is deduced from it,
    // and the braced entries after it convert to that type.
    for (auto [rec, field] : {std::pair{60, Field::B},
                              {60, Field::C},
                              {61, Field::A},
                              {63, Field::A},
                              {75, Field::B},
                              {78, Field::A},
                              {78, Field::B},
                              {89, Field::A},
                              {97, Field::A}})
        EXPECT_EQ(s.text(rec, field), u"0") << rec;
    // Records that are not validated stay as they were: never written, so zero bytes.
    EXPECT_EQ(s[0].B.view(), QByteArray(20, '\0'));
    EXPECT_EQ(s[100].C.view(), QByteArray(120, '\0'));
}

TEST_F(SettingsFile, NewTestDisplacementsNeverStartAtZero) {
    // "0.0" shows that zero is recognised by value, not by its spelling. Zero and text that is no
    // number both become 12, while 15 is kept.
    const std::pair<const char16_t*, const char16_t*> max87[] = {
        {u"0", u"12"}, {u"0.0", u"12"}, {u"abc", u"12"}, {u"15", u"15"}};
    const std::pair<const char16_t*, const char16_t*> final88[] = {
        {u"abc", u"6"}, {u"0", u"6"}, {u"9", u"9"}};
    for (auto [in, out] : max87) {
        // Fresh records for every input, so a value corrected in one round can't make the next one
        // pass.
        SettingsRecords s;
        s.setText(87, Field::A, QString::fromUtf16(in));
        validateSettings(s);
        EXPECT_EQ(s.text(87, Field::A), QString::fromUtf16(out));
    }
    for (auto [in, out] : final88) {
        SettingsRecords s;
        s.setText(88, Field::A, QString::fromUtf16(in));
        validateSettings(s);
        EXPECT_EQ(s.text(88, Field::A), QString::fromUtf16(out));
    }
}

// Padded with blanks as the program writes them, or with NULs as other writers do.
TEST_F(SettingsFile, NumericFieldsKeepTheirBytes) {
    for (const char padding : {' ', '\0'}) {
        SettingsRecords s;
        s[60].A.bytes.fill(padding);
        s[60].A.bytes[0] = '1';
        s[87].A.bytes.fill(padding);
        s[87].A.bytes[0] = '9';
        // Copied before validation, which changes the records in place. The comparison below is of
        // whole fields, so a "1" written back with other padding would fail although it reads the
        // same.
        const auto before = s[60].A, max = s[87].A;
        validateSettings(s);
        EXPECT_EQ(s[60].A, before) << int(padding);
        EXPECT_EQ(s[87].A, max) << int(padding);
        EXPECT_TRUE(s.flag(60, Field::A));
        EXPECT_EQ(s.number(87, Field::A), 9);
    }
}

TEST_F(SettingsFile, ReadsAtMost201RecordsAndAWriteKeepsTheRest) {
    // Records 0 to 200 are read; the 49 records from 201 on exist only in the file, and a write
    // has to carry them over from there.
    writeAll(path(), numberedRecords(250));
    SettingsRecords s = readSettingsFile(path());
    EXPECT_EQ(s.text(200, Field::C), u"200");
    // Text outside ASCII, to show that it survives being encoded into the field, written and read
    // back.
    s.setText(5, Field::B, QString::fromUtf8("报告"));
    ASSERT_TRUE(writeSettingsFile(s, path()).ok);
    const QByteArray after = readAll(path());
    ASSERT_EQ(after.size(), 250 * 160);
    // The tail starts at byte 201 * 160 = 32160 and runs to 40000, which is 49 records of 160
    // bytes.
    EXPECT_EQ(after.mid(201 * 160), numberedRecords(250).mid(201 * 160));
    EXPECT_EQ(readSettingsFile(path()), s);
    EXPECT_EQ(readSettingsFile(path()).text(5, Field::B), QString::fromUtf8("报告"));
}

TEST_F(SettingsFile, AShortFileLeavesTheMissingRecordsEmptyAndAWriteCompletesIt) {
    writeAll(path(), numberedRecords(10) + QByteArray(80, 'x')); // half a record at the end
    SettingsRecords s = readSettingsFile(path());
    EXPECT_EQ(s.text(9, Field::A), u"9");
    EXPECT_EQ(s[10].A.view(), QByteArray(20, 'x'));
    // The 80 bytes of 'x' fill A (20), B (20) and the first 40 bytes of C. The other 80 bytes of C
    // were not in the file and stay zero.
    EXPECT_EQ(s[10].C.view().sliced(40), QByteArray(80, '\0'));
    EXPECT_EQ(s[11], SettingsRecord{});
    ASSERT_TRUE(writeSettingsFile(s, path()).ok);
    EXPECT_EQ(readAll(path()).size(), 201 * 160);
}

TEST_F(SettingsFile, AFailedWriteIsReportedAndChangesNothing) {
    // A folder where the file should be: nothing can be written there.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // A regular file used as a parent folder makes the write fail for every user, root included,
    // which a folder without write permission would not.
    writeAll(blocked, "keep");
    const QString target = blocked + QStringLiteral("/vrtfxcl2.dat");
    const SettingsWriteResult r = writeSettingsFile(SettingsRecords{}, target);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(readAll(blocked), "keep");
}

TEST_F(SettingsFile, TheShippedDefaultSeedsAMissingFileOnce) {
    EXPECT_GT(QFile(defaultSettingsPath()).size(), 0);
    // Neither config nor config/vrt exists yet, so seeding has to create the folders as well.
    const QString target = dir.filePath(QStringLiteral("config/vrt/vrtfxcl2.dat"));
    ASSERT_TRUE(seedSettingsFile(target));
    // A copied file can take over a read-only mode from its source, and the options could then not
    // be saved to it.
    EXPECT_TRUE(QFile::permissions(target) & QFileDevice::WriteOwner);
    SettingsRecords seeded = readSettingsFile(target);
    SettingsRecords validated = seeded;
    validateSettings(validated);
    EXPECT_EQ(seeded, validated);           // the default already holds every option default
    EXPECT_FALSE(seedSettingsFile(target)); // an existing file is never replaced

    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    writeAll(empty, {});
    const QString other = dir.filePath(QStringLiteral("other/vrtfxcl2.dat"));
    // An empty source must not leave an empty target behind: that file would count as existing,
    // and later seeding would pass it over.
    EXPECT_FALSE(seedSettingsFile(other, empty));
    EXPECT_FALSE(QFile::exists(other));
    // The target is still absent here, so the refusal comes from the missing source and not from
    // an existing file.
    EXPECT_FALSE(seedSettingsFile(other, dir.filePath(QStringLiteral("missing.dat"))));
}

// A settings file kept elsewhere under a link (dotfiles in a repository) that is not there yet:
// seeded where the link leads, the link kept.
TEST_F(SettingsFile, ALinkToAFileNotYetThereIsSeededWhereItLeads) {
    const QString kept = dir.filePath(QStringLiteral("dotfiles/vrtfxcl2.dat"));
    // Only the folder of the linked file is made, so the link created below dangles until seeding
    // writes through it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
    const QString target = dir.filePath(QStringLiteral("config/vrt/vrtfxcl2.dat"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    ASSERT_EQ(::symlink(QFile::encodeName(kept).constData(), QFile::encodeName(target)), 0);
    ASSERT_TRUE(seedSettingsFile(target));
    // Catches a seeding that renames a new file over the link: the settings would be there, but as
    // a plain file cut off from the place they are kept.
    EXPECT_EQ(QFileInfo(target).symLinkTarget(), kept);
    EXPECT_EQ(QFileInfo(kept).size(), QFile(defaultSettingsPath()).size());
    EXPECT_TRUE(QFile::permissions(kept) & QFileDevice::WriteOwner);
}

TEST_F(SettingsFile, LoadingWithoutAnyFileGivesDefaultsInMemory) {
    const QString target = dir.filePath(QStringLiteral("none/vrtfxcl2.dat"));
    // Loading creates the missing folder and file on its way, so the records come from the seeded
    // copy.
    SettingsRecords s = loadSettings(target);
    EXPECT_EQ(s.text(87, Field::A), u"12");
    EXPECT_TRUE(QFile::exists(target)); // seeded from the shipped default
}

TEST_F(SettingsFile, AFileThatIsNoSaneSettingsFileGivesTheShippedDefaultAndSaysSo) {
    const QString fifo = dir.filePath(QStringLiteral("pipe.dat"));
    // Opening a pipe for reading normally waits until someone opens it for writing. A reader that
    // doesn't look at the file type first would hang this test, not fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.dat"));
    {
        QFile f(huge); // sparse: 4 GB that take no room on the disk
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 4 << 30 is 2^32, too large for a 32-bit int.
        ASSERT_TRUE(f.resize(qint64(4) << 30));
    }
    const QString justRight = dir.filePath(QStringLiteral("limit.dat"));
    // Exactly MaxSettingsFileSize bytes: 201 full records, then blanks up to the limit. A file of
    // this size is still accepted, so the limit itself is inside the allowed range.
    writeAll(justRight, numberedRecords(201) + QByteArray(MaxSettingsFileSize - 201 * 160, ' '));
    // Validated like the result of loadSettings it is compared with below.
    const SettingsRecords shipped = [] {
        SettingsRecords s = readSettingsFile(defaultSettingsPath());
        validateSettings(s);
        return s;
    }();

    // A pipe, an oversized file and a folder: each is refused by the plain read, by the load that
    // falls back to the default, and by the write.
    for (const QString& path : {fifo, huge, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        QString notice;
        EXPECT_EQ(readSettingsFile(path, &notice), SettingsRecords{}); // and returns at once
        EXPECT_TRUE(notice.startsWith(QStringLiteral("设置文件 %1 ").arg(path)))
            << notice.toStdString();
        EXPECT_EQ(loadSettings(path, &notice), shipped);
        EXPECT_TRUE(notice.endsWith(u"，已使用默认设置。")) << notice.toStdString();
        // Nor is it replaced by a write of the options.
        const SettingsWriteResult write = writeSettingsFile(shipped, path);
        EXPECT_FALSE(write.ok);
        EXPECT_TRUE(write.error.startsWith(QStringLiteral("设置文件 %1 ").arg(path)));
    }
    // Checked after the refused writes: the big file was neither cut short nor replaced, and the
    // pipe is still no regular file.
    EXPECT_EQ(QFileInfo(huge).size(), qint64(4) << 30);
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());

    // Starts with old text to show that a successful read clears the notice; a caller can reuse
    // one string for several calls. Seeding a missing file is not reported either.
    QString notice = QStringLiteral("stale");
    EXPECT_EQ(readSettingsFile(justRight, &notice).text(200, Field::C), u"200");
    EXPECT_TRUE(notice.isEmpty());
    loadSettings(dir.filePath(QStringLiteral("fresh/vrtfxcl2.dat")), &notice); // seeded
    EXPECT_TRUE(notice.isEmpty());
}

TEST_F(SettingsFile, AFileThatCannotBeReadSaysWhy) {
    writeAll(path(), numberedRecords(201));
    QFile::setPermissions(path(), QFileDevice::Permissions{});
    // Tries the open itself, since what decides is whether this process can read the file despite
    // its mode.
    if (QFile file(path()); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running as root, which reads a file of mode 000 all the same";
    QString notice;
    loadSettings(path(), &notice);
    EXPECT_EQ(notice,
              QStringLiteral("无法读取设置文件 %1：没有权限，已使用默认设置。").arg(path()));
}

// Each row gives the six texts of field B in records 2, 3, 4, 58, 76 and 77, then the expected
// code. With the fourth text "0", a start of 1, 1, 0 gives 3 and 1, 1, 1 gives 2; with the last
// three all "1", 1, 1, 0 gives 4. Empty texts and "x" count as off.
TEST(ChartLayout, CondensesTheChartSelection) {
    struct Case {
        const char* q;
        const char* t;
        const char* g;
        const char* single;
        const char* h1;
        const char* h2;
        int code;
    } cases[] = {
        {"1", "1", "0", "0", "0", "0", 3}, {"1", "1", "1", "0", "0", "0", 2},
        {"0", "0", "1", "0", "0", "0", 1}, {"0", "0", "0", "0", "0", "0", 0},
        {"1", "0", "1", "0", "0", "0", 4}, {"0", "1", "1", "0", "0", "0", 5},
        {"", "x", "", "", "", "", 0},      {"1", "0", "0", "1", "1", "1", 3},
        {"1", "1", "0", "1", "1", "1", 4}, {"0", "0", "0", "1", "0", "0", 0},
    };
    for (const auto& c : cases) {
        SettingsRecords s;
        s.setText(2, Field::B, QString::fromLatin1(c.q));
        s.setText(3, Field::B, QString::fromLatin1(c.t));
        s.setText(4, Field::B, QString::fromLatin1(c.g));
        s.setText(58, Field::B, QString::fromLatin1(c.single));
        s.setText(76, Field::B, QString::fromLatin1(c.h1));
        s.setText(77, Field::B, QString::fromLatin1(c.h2));
        // The six inputs are printed without gaps, so a failure of the first row shows "110000".
        EXPECT_EQ(reportChartLayout(s), c.code) << c.q << c.t << c.g << c.single << c.h1 << c.h2;
    }
}

} // namespace
