// Saving vertical tests: round trips through every layout, the record count, the header rows
// written, the layout by file name, Save As with its questions, and failed writes that leave
// the old file and the modified test as they were.
#include "core/files/SaveFile.h"

#include "core/base/LittleEndian.h"
#include "core/base/SafeWrite.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveLosses.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include "support/FileSizeLimit.h"
#include "support/PipeRescue.h"
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>

using namespace vrt;

namespace {

std::unique_ptr<Session> open(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return std::move(read.session);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixture(const char* name) {
    return QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name);
}

TEST(SaveFile, EveryFixtureRoundTripsThroughEveryLayout) {
    QTemporaryDir dir;
    auto path = [&](const char* stem, const char* ext) {
        return dir.filePath(QString::fromLatin1(stem) + u'.' + QString::fromLatin1(ext));
    };
    for (const char* name : {"slow-test.vrt", "old-format.vmk", "integer-loads.vhn"}) {
        for (const char* ext : {"vrt", "vmk", "vhn"}) {
            const auto first = open(fixture(name));
            ASSERT_EQ(saveTestAs(*first, path("first", ext)), std::nullopt) << name << " " << ext;
            EXPECT_FALSE(first->DataModified);
            EXPECT_EQ(first->CurrentFilePath, path("first", ext));
            // The readings come back as they were (whole loads in the integer layout).
            const auto reopened = open(path("first", ext));
            ASSERT_EQ(reopened->test.ReadingCount, first->test.ReadingCount);
            for (int r = 0; r < first->test.ReadingCount; ++r) {
                const RecordRow& a = first->test.RecordTable[r];
                const RecordRow& b = reopened->test.RecordTable[r];
                EXPECT_EQ(a.Time, b.Time);
                for (int k = Value::Gauge1; k < Value::Gauge1 + 12; ++k)
                    EXPECT_EQ(a.Values[k], b.Values[k]) << name << " " << ext << " row " << r;
                if (QByteArray(ext) != "vhn") {
                    EXPECT_EQ(a.Values[Value::Load], b.Values[Value::Load]);
                }
            }
            // Opening a file of an older layout completes its header once; from then on, open
            // and save give back the same bytes.
            ASSERT_EQ(saveTestAs(*reopened, path("once", ext)), std::nullopt);
            const auto again = open(path("once", ext));
            ASSERT_EQ(saveTestAs(*again, path("twice", ext)), std::nullopt);
            EXPECT_EQ(bytesOf(path("once", ext)), bytesOf(path("twice", ext)))
                << name << " " << ext;
        }
    }
}

TEST(SaveFile, TheRecordCountCoversEveryRowInUse) {
    struct Case {
        int readings, lsRows, raw, nameRows, creepRow, last;
    };
    const Case cases[] = {
        {10, 20, 5, 0, -1, 73},   // 74 records
        {60, 0, 0, 80, -1, 80},   // the long project name's rows
        {100, 0, 0, 80, -1, 100}, // ... also when the readings are longer
        {10, 0, 0, 0, 85, 85},    // creep times T1 and T2 of a later level
        {3300, 0, 0, 0, -1, 3300},
    };
    for (const Case& c : cases) {
        Session s;
        s.test.ReadingCount = c.readings;
        s.test.LsRowCount = c.lsRows;
        s.test.RawRowCount = c.raw;
        s.test.ProjectNameRows = c.nameRows;
        if (c.creepRow > 0) setHeaderText(s.test.RecordTable, c.creepRow, Field::B, u"10");
        EXPECT_EQ(lastSavedRow(s), c.last) << c.readings;
        EXPECT_EQ(recordBytes(s, SaveLayout::Vmk, lastSavedRow(s)).size(),
                  (c.last + 1) * RecordRowOld::DiskSize);
    }
}

TEST(SaveFile, IntegerLoadsRoundHalvesToEvenAndTheOtherLayoutsKeepThem) {
    Session s;
    const float loads[] = {100.5f, 101.5f, 102.7f};
    for (int r = 0; r < 3; ++r) s.test.RecordTable[r].Values[Value::Load] = loads[r];
    for (const auto& [layout, expected] :
         {std::pair{SaveLayout::Vhn, std::array<float, 3>{100, 102, 103}},
          std::pair{SaveLayout::Vmk, std::array<float, 3>{100.5f, 101.5f, 102.7f}}}) {
        const QByteArray bytes = recordBytes(s, layout, 2);
        for (int r = 0; r < 3; ++r) {
            const RecordRowOld row =
                RecordRowOld::unpack(bytes.constData() + r * RecordRowOld::DiskSize,
                                     layout == SaveLayout::Vhn ? OldLayout::Vhn : OldLayout::Vmk);
            EXPECT_EQ(row.Values[0], expected[std::size_t(r)]) << r;
        }
    }
    const QByteArray vrt = recordBytes(s, SaveLayout::Vrt, 2);
    EXPECT_EQ(RecordRow::unpack(vrt.constData() + RecordRow::DiskSize).Values[Value::Load], 101.5f);
}

TEST(SaveFile, HeaderRowsOfASaveUseAPointWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    Session s;
    s.test.ReadingCount = 12;
    s.test.StandardCode = 5;
    s.test.ManualAxes = true;
    s.test.AxisStepLoad = 200;
    s.test.AxisStepSettlement = 2.5f;
    setSaveHeaderRows(s);
    QLocale::setDefault(before);
    EXPECT_EQ(headerText(s.test.RecordTable, 70, Field::C), u"0");
    EXPECT_EQ(headerText(s.test.RecordTable, 31, Field::B), u"12");
    EXPECT_EQ(headerText(s.test.RecordTable, 69, Field::C), u"5");
    EXPECT_EQ(headerText(s.test.RecordTable, 38, Field::C), u"200");
    EXPECT_EQ(headerText(s.test.RecordTable, 39, Field::C), u"2.5");
    s.test.ManualAxes = false;
    setSaveHeaderRows(s);
    EXPECT_EQ(headerText(s.test.RecordTable, 38, Field::C), u"");
}

TEST(SaveFile, TheLayoutFollowsTheNamesEnding) {
    const std::pair<const char*, std::optional<SaveLayout>> cases[] = {
        {"/d/a.vrt", SaveLayout::Vrt}, {"/d/a.VRT", SaveLayout::Vrt}, {"/d/a.vmk", SaveLayout::Vmk},
        {"/d/a.VMK", SaveLayout::Vmk}, {"/d/a.vhn", SaveLayout::Vhn}, {"/d/a.Vrt", SaveLayout::Vrt},
        {"/d/a.vHn", SaveLayout::Vhn}, {"/d/a.txt", std::nullopt},    {"/d/avrt", std::nullopt},
    };
    for (const auto& [path, layout] : cases)
        EXPECT_EQ(saveLayoutOf(QString::fromLatin1(path)), layout) << path;
}

TEST(SaveFile, AFileOpenedUnderAnyLetterCaseIsSavedOntoItself) {
    QTemporaryDir dir;
    for (const char* name : {"x.Vrt", "y.vHN"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(
            fixture(QByteArray(name).endsWith("rt") ? "slow-test.vrt" : "integer-loads.vhn"),
            path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto s = open(path);
        s->test.RecordTable[1].Values[Value::Gauge1] = 7.25f;
        s->DataModified = true;
        ScriptedAsker asker;
        const CommandResult out = FileSave(*s, asker);
        EXPECT_TRUE(out.changed()) << out.message.text.toStdString();
        EXPECT_FALSE(s->DataModified);
        EXPECT_EQ(open(path)->test.RecordTable[1].Values[Value::Gauge1], 7.25f);
    }
}

// The integer fields of a ".vhn" record: load, load-settlement load, raw load.
constexpr int LoadAt = 5, RawLoadAt = 175;
qint32 wholeAt(const QByteArray& bytes, int row, int offset) {
    return getInt32(bytes.constData() + row * RecordRowOld::DiskSize + offset);
}

// The ".vhn" fixture with whole numbers that no single holds exactly in rows 4 and 5 (loads,
// 16,777,217 and 2,147,483,647) and 1 (raw load, -16,777,219), and one a single holds in row 6.
QString vhnWithLargeWholes(const QTemporaryDir& dir) {
    QByteArray bytes = bytesOf(fixture("integer-loads.vhn"));
    putInt32(bytes.data() + 4 * RecordRowOld::DiskSize + LoadAt, 16'777'217);
    putInt32(bytes.data() + 5 * RecordRowOld::DiskSize + LoadAt, 2'147'483'647);
    putInt32(bytes.data() + 6 * RecordRowOld::DiskSize + LoadAt, 16'777'216);
    putInt32(bytes.data() + 1 * RecordRowOld::DiskSize + RawLoadAt, -16'777'219);
    const QString path = dir.filePath(QStringLiteral("big.vhn"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(SaveFile, WholeNumbersOfAVhnFileAreWrittenAsTheFileHeldThem) {
    QTemporaryDir dir;
    auto s = open(vhnWithLargeWholes(dir));
    const QString back = dir.filePath(QStringLiteral("back.vhn"));
    ASSERT_EQ(saveTestAs(*s, back), std::nullopt);
    QByteArray saved = bytesOf(back);
    EXPECT_EQ(wholeAt(saved, 4, LoadAt), 16'777'217);
    EXPECT_EQ(wholeAt(saved, 5, LoadAt), 2'147'483'647);
    EXPECT_EQ(wholeAt(saved, 1, RawLoadAt), -16'777'219);

    // A value the engineer changed is written as it now is.
    s->test.RecordTable[4].Values[Value::Load] = 2000;
    ASSERT_EQ(saveTestAs(*s, back), std::nullopt);
    saved = bytesOf(back);
    EXPECT_EQ(wholeAt(saved, 4, LoadAt), 2000);
    EXPECT_EQ(wholeAt(saved, 5, LoadAt), 2'147'483'647);
}

// A ".vhn" file's whole numbers that no single holds exactly: a file of singles (".vmk", ".vrt")
// cannot keep them, and Save As names each kind of them, with the first, before it writes.
TEST(SaveFile, WholeNumbersNoSingleHoldsAreNamedBeforeASaveOfSingles) {
    QTemporaryDir dir;
    const QString path = vhnWithLargeWholes(dir);
    auto s = open(path);
    const QString loads = QStringLiteral(
        "荷载的精确值（2 个超出单精度数能精确保存的整数，如第 5 行的 16777217 存为 16777216）");
    const QString rawLoads =
        QStringLiteral("原始荷载的精确值（1 个超出单精度数能精确保存的整数，如第 2 行的 -16777219 "
                       "存为 -16777220）");
    for (const QString& extension : {QStringLiteral(".vmk"), QStringLiteral(".vrt")}) {
        SCOPED_TRACE(extension.toStdString());
        const QString target = dir.filePath(QStringLiteral("as") + extension);
        const QStringList parts = partsLeftOutBySave(*s, target);
        EXPECT_TRUE(parts.contains(loads)) << parts.join(u'\n').toStdString();
        EXPECT_TRUE(parts.contains(rawLoads)) << parts.join(u'\n').toStdString();
        // No writes nothing; Yes writes the singles and says what they lost.
        ScriptedAsker asker;
        asker.expectFile(QStringLiteral("当前数据保存为"), target);
        asker.expect(leftOutQuestion(extension, parts), Answer::No);
        EXPECT_FALSE(FileSaveAs(*s, asker).changed());
        EXPECT_FALSE(QFile::exists(target));
        asker.expectFile(QStringLiteral("当前数据保存为"), target);
        asker.expect(leftOutQuestion(extension, parts), Answer::Yes);
        const CommandResult saved = FileSaveAs(*s, asker);
        ASSERT_TRUE(saved.changed()) << saved.message.text.toStdString();
        EXPECT_TRUE(saved.message.text.contains(leftOutNote(extension, parts)))
            << saved.message.text.toStdString();
        EXPECT_TRUE(asker.done());
        s = open(path);
    }
    // Its own kind keeps them; a value changed since is no longer the file's number.
    for (const QString& part : partsLeftOutBySave(*s, dir.filePath(QStringLiteral("as.vhn"))))
        EXPECT_FALSE(part.contains(u"精确值")) << part.toStdString();
    s->test.RecordTable[4].Values[Value::Load] = 2000;
    s->test.RecordTable[1].Raw[0] = 5;
    const QStringList parts = partsLeftOutBySave(*s, dir.filePath(QStringLiteral("as.vrt")));
    EXPECT_TRUE(
        parts.contains(QStringLiteral("荷载的精确值（1 个超出单精度数能精确保存的整数，如第 6 "
                                      "行的 2147483647 存为 2147483648）")))
        << parts.join(u'\n').toStdString();
    EXPECT_EQ(parts.filter(QStringLiteral("精确值")).size(), 1);
}

TEST(SaveFile, AVhnFileTakesOnlyValuesThatHaveAWholeNumber) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("t.vhn"));
    struct Case {
        float load;
        const char* refusal; // empty: written
        const char* note;
    };
    const Case cases[] = {
        {3e9f, "第 5 行的荷载 3E+09 不能写成 .vhn 文件的整数（超出范围或不是数），文件未保存。",
         ""},
        {-3e9f, "第 5 行的荷载 -3E+09 不能写成 .vhn 文件的整数（超出范围或不是数），文件未保存。",
         ""},
        {std::numeric_limits<float>::infinity(), "第 5 行的荷载", ""},
        {std::numeric_limits<float>::quiet_NaN(), "第 5 行的荷载", ""},
        {1200.5f, "",
         "已按 .vhn 文件的整数格式保存：1 个带小数的荷载已取整（第 5 行的荷载 1200.5 记为 "
         "1200）。"},
        {2'000'000'000.0f, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        QFile::remove(target);
        auto s = open(fixture("slow-test.vrt"));
        // Nothing else the ".vhn" file has no place for, so that the note is the rounding's.
        for (int r = 0; r < s->test.ReadingCount; ++r)
            s->test.RecordTable[r].Values[Value::OilPressure] = 0;
        setHeaderText(s->test.RecordTable, HeaderItem::HeaderVersion, u"");
        s->test.RecordTable[4].Values[Value::Load] = c.load;
        s->CurrentFilePath = target;
        s->DataModified = true;
        ScriptedAsker asker;
        const CommandResult out = FileSave(*s, asker);
        if (*c.refusal) {
            EXPECT_FALSE(out.changed());
            EXPECT_TRUE(out.message.text.startsWith(QString::fromUtf8(c.refusal)))
                << out.message.text.toStdString();
            EXPECT_TRUE(s->DataModified);
            EXPECT_FALSE(QFile::exists(target));
            continue;
        }
        EXPECT_TRUE(out.changed());
        EXPECT_EQ(out.message.text, QString::fromUtf8(c.note));
        EXPECT_EQ(wholeAt(bytesOf(target), 4, LoadAt), qint32(std::nearbyint(c.load)));
    }
}

TEST(SaveFile, SaveAsStartsOnTheFilterOfTheTestsLayout) {
    const std::tuple<int, int, int> cases[] = {
        {DataKindCode::Ordinary, Layout::Vhn, 1},   {DataKindCode::Ordinary, Layout::Vmk, 2},
        {DataKindCode::Ordinary, Layout::Vrt, 3},   {DataKindCode::Ordinary, Layout::VrtOil, 3},
        {DataKindCode::Horizontal, Layout::Vrt, 4}, {DataKindCode::SelfBalanced, Layout::Vhn, 5},
    };
    for (const auto& [kind, layout, index] : cases) {
        Session s;
        s.test.DataKind = kind;
        s.test.RecordLayout = layout;
        EXPECT_EQ(saveAsFilterIndex(s), index) << kind << " " << layout;
    }
    Session s;
    s.test.RecordLayout = Layout::Vmk;
    s.CurrentFilePath = QStringLiteral("/d/a.vmk");
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("当前数据保存为"), QString());
    FileSaveAs(s, asker);
    EXPECT_EQ(asker.lastFilterIndex, 2);
}

TEST(SaveFile, SaveAsAddsTheExtensionAndAsksBeforeOverwriting) {
    QTemporaryDir dir;
    auto s = open(fixture("slow-test.vrt"));
    s->DataModified = true;
    const QString bare = dir.filePath(QStringLiteral("pile-7"));
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("当前数据保存为"), bare);
    ASSERT_TRUE(FileSaveAs(*s, asker).changed());
    EXPECT_EQ(s->CurrentFilePath, bare + QStringLiteral(".vrt"));
    EXPECT_TRUE(QFile::exists(bare + QStringLiteral(".vrt")));

    // An existing file is kept on No, which goes back to the names (cancelled here); an unknown
    // extension is refused with nothing written.
    s->DataModified = true;
    const QByteArray kept = bytesOf(bare + QStringLiteral(".vrt"));
    asker.expectFile(QStringLiteral("当前数据保存为"), bare + QStringLiteral(".vrt"));
    asker.expect(QStringLiteral("该文件已经存在！覆盖它？"), Answer::No);
    asker.expectFile(QStringLiteral("当前数据保存为"), QString());
    EXPECT_FALSE(FileSaveAs(*s, asker).changed());
    asker.expectFile(QStringLiteral("当前数据保存为"), dir.filePath(QStringLiteral("x.txt")));
    const CommandResult refused = FileSaveAs(*s, asker);
    EXPECT_FALSE(refused.changed());
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(bytesOf(bare + QStringLiteral(".vrt")), kept);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.txt"))));

    // An untitled test goes through Save As; Cancel there changes nothing.
    s->Untitled = true;
    asker.expectFile(QStringLiteral("当前数据保存为"), QString());
    EXPECT_FALSE(FileSave(*s, asker).changed());
    EXPECT_TRUE(s->Untitled);
    EXPECT_TRUE(asker.done());
}

// A name of a kind the test cannot be saved as is refused before any question, naming the kinds
// it can be saved as: the known kinds of other families as much as names of no kind.
TEST(SaveFile, AKindTheTestCannotBeSavedAsNamesTheKindsItCanBe) {
    QTemporaryDir dir;
    const struct {
        const char* fixture;
        const char* target;
        const char16_t* kinds;
    } cases[] = {{"slow-test.vrt", "x.vwy", u".vrt、.vmk 或 .vhn"},
                 {"slow-test.vrt", "x.zph", u".vrt、.vmk 或 .vhn"},
                 {"slow-test.vrt", "x.txt", u".vrt、.vmk 或 .vhn"},
                 {"horizontal-rows.vwy", "x.vrt", u".vwy"},
                 {"horizontal-rows.vwy", "x.zph", u".vwy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto s = open(fixture(c.fixture));
        s->DataModified = true;
        const QString target = dir.filePath(QString::fromLatin1(c.target));
        ScriptedAsker asker;
        asker.expectFile(QStringLiteral("当前数据保存为"), target);
        const CommandResult out = FileSaveAs(*s, asker);
        EXPECT_TRUE(asker.done());
        EXPECT_FALSE(out.changed());
        EXPECT_EQ(out.message.text, QStringLiteral("此试验只能保存为 %1 文件，不能保存为 %2。")
                                        .arg(QString::fromUtf16(c.kinds), target));
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_TRUE(s->DataModified);
    }
}

// Save As onto a pipe or a folder: refused with the reason, the pipe still a pipe, and the test
// still the modified one under its old name.
TEST(SaveFile, SaveAsOntoAnythingButARegularFileIsRefused) {
    QTemporaryDir dir;
    auto s = open(fixture("slow-test.vrt"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.vrt"));
    ASSERT_TRUE(::testsupport::makePipe(pipe));
    const QString folder = dir.filePath(QStringLiteral("folder.vrt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString target, reason;
    } cases[] = {{pipe, QStringLiteral("这不是普通文件")},
                 {folder, QStringLiteral("这是文件夹，不是文件")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        s->DataModified = true;
        const QString before = s->CurrentFilePath;
        ScriptedAsker asker;
        asker.expectFile(QStringLiteral("当前数据保存为"), c.target);
        asker.expect(QStringLiteral("该文件已经存在！覆盖它？"), Answer::Yes);
        bool waited = false;
        const CommandResult out = ::testsupport::runWithoutWaitingOnPipe(
            pipe, waited, [&] { return FileSaveAs(*s, asker); });
        EXPECT_FALSE(waited);
        EXPECT_FALSE(out.changed());
        EXPECT_TRUE(out.message.text.contains(c.reason)) << out.message.text.toStdString();
        EXPECT_TRUE(s->DataModified);
        EXPECT_EQ(s->CurrentFilePath, before);
    }
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileAndTheModifiedTest) {
    QTemporaryDir dir;
    auto s = open(fixture("slow-test.vrt"));
    const QString target = dir.filePath(QStringLiteral("pile.vrt"));
    ASSERT_EQ(saveTestAs(*s, target), std::nullopt);
    const QByteArray old = bytesOf(target);
    s->test.RecordTable[1].Values[Value::Gauge1] = 9.5f;
    s->DataModified = true;
    ScriptedAsker asker;

    // A folder that cannot be written to.
    s->CurrentFilePath = target + QStringLiteral("/inside-a-file.vrt");
    CommandResult out = FileSave(*s, asker);
    EXPECT_FALSE(out.changed());
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(s->CurrentFilePath, target + QStringLiteral("/inside-a-file.vrt"));

    // A write broken off after the temporary file was begun: the file size limit stops it.
    s->CurrentFilePath = target;
    out = ::testsupport::underFileSizeLimit(4096, [&] { return FileSave(*s, asker); });
    EXPECT_FALSE(out.changed());
    EXPECT_TRUE(out.message.text.startsWith(
        QStringLiteral("写入文件 %1 失败：文件超出系统允许的大小").arg(target)))
        << out.message.text.toStdString();
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(bytesOf(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pile.vrt"}); // no leftovers

    // A disk that fills part-way: named as such, never "Unknown error".
    setSafeWriteStep([](int fd, const QByteArray& bytes) {
        const qint64 part = ::write(fd, bytes.constData(), 1000);
        errno = ENOSPC;
        return part;
    });
    out = FileSave(*s, asker);
    setSafeWriteStep(nullptr);
    EXPECT_FALSE(out.changed());
    EXPECT_EQ(out.message.text,
              QStringLiteral("写入文件 %1 失败：磁盘已满（只写入了 1000 / %2 字节）")
                  .arg(target)
                  .arg(old.size()));
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(bytesOf(target), old);
}

} // namespace

// A test read from a file whose records did not look like its kind's is saved over that file only
// after the engineer says so: Save As is the proposed answer, Cancel changes nothing, No writes
// the file in the layout of its name. Once saved, the test is the program's own file and saves
// without the question.
TEST(SaveFile, SavingOverAFileTheOpenDoubtedAsksFirst) {
    QTemporaryDir dir;
    const QString horizontalAsVrt = dir.filePath(QStringLiteral("g2.vrt"));
    ASSERT_TRUE(QFile::copy(fixture("horizontal-pairs.vwy"), horizontalAsVrt));
    const QString vrtAsHorizontal = dir.filePath(QStringLiteral("v.vwy"));
    ASSERT_TRUE(QFile::copy(fixture("slow-test.vrt"), vrtAsHorizontal));
    // Files that end before their end: inside a record, and between records in each family.
    const auto cut = [&](const char* name, qsizetype length) {
        const QString path =
            dir.filePath(QStringLiteral("cut-%1-").arg(length) + QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytesOf(fixture(name)).left(length));
        return path;
    };
    const auto cutQuestion = [](const char* layout) {
        return QStringLiteral("此文件读入时不完整（文件的结尾已丢失），保存将按 %1 格式改写原"
                              "文件。要另存为新文件吗？")
            .arg(QString::fromLatin1(layout));
    };
    const struct {
        QString path, question;
    } cases[] = {
        {horizontalAsVrt,
         QStringLiteral(
             "此文件读入时记录不像 .vrt 格式，保存将按 .vrt 格式改写原文件。要另存为新文件吗？")},
        {vrtAsHorizontal,
         QStringLiteral(
             "此文件读入时记录不像 .vwy 格式，保存将按 .vwy 格式改写原文件。要另存为新文件吗？")},
        {cut("long-test.vrt", 80 * 311 + 100), cutQuestion(".vrt")},
        {cut("long-test.vrt", 80 * 311), cutQuestion(".vrt")},
        {cut("old-format.vmk", 40 * 267), cutQuestion(".vmk")},
        {cut("horizontal-rows.vwy", 8 * 116), cutQuestion(".vwy")},
        {cut("selfbalanced-311.zph", 30 * 311), cutQuestion(".zph")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray original = bytesOf(c.path);
        auto s = open(c.path);
        ASSERT_TRUE(s);
        s->DataModified = true;
        ScriptedAsker asker;
        asker.expect(c.question, Answer::Cancel);
        EXPECT_FALSE(FileSave(*s, asker).changed());
        EXPECT_EQ(asker.lastPreferred, Answer::Yes);
        EXPECT_EQ(asker.lastButtons, Buttons::YesNoCancel);
        EXPECT_EQ(bytesOf(c.path), original);
        EXPECT_TRUE(s->DataModified);

        // Yes: Save As, whose Cancel keeps the file too.
        asker.expect(c.question, Answer::Yes);
        asker.expectFile(QStringLiteral("当前数据保存为"), QString());
        EXPECT_FALSE(FileSave(*s, asker).changed());
        EXPECT_EQ(bytesOf(c.path), original);
        const QString copy = dir.filePath(QStringLiteral("copy-") + QFileInfo(c.path).fileName());
        asker.expect(c.question, Answer::Yes);
        asker.expectFile(QStringLiteral("当前数据保存为"), copy);
        EXPECT_TRUE(FileSave(*s, asker).changed());
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(s->CurrentFilePath, copy);
        EXPECT_EQ(bytesOf(c.path), original);

        // The file written is the program's own: a save over it asks nothing.
        s->DataModified = true;
        EXPECT_TRUE(FileSave(*s, asker).changed());
        EXPECT_TRUE(asker.done());
    }

    // No writes the doubted file in the layout of its name, as before.
    auto s = open(horizontalAsVrt);
    ASSERT_TRUE(s);
    s->DataModified = true;
    ScriptedAsker asker;
    asker.expect(cases[0].question, Answer::No);
    EXPECT_TRUE(FileSave(*s, asker).changed());
    EXPECT_FALSE(s->DataModified);
    EXPECT_TRUE(asker.done());
    EXPECT_NE(bytesOf(horizontalAsVrt), bytesOf(fixture("horizontal-pairs.vwy")));
}

// Save As after the question about a doubted file proposes a name that is not that file's, in
// the folder beside it; a No at "该文件已经存在！覆盖它？" goes back to the name dialog, where the
// engineer chooses another name (or cancels), and the doubted file stays as it was.
TEST(SaveFile, SaveAsAfterTheDoubtProposesAnotherNameAndNoAtTheOverwriteChoosesAgain) {
    QTemporaryDir dir;
    const QString doubted = dir.filePath(QStringLiteral("g2.vrt"));
    ASSERT_TRUE(QFile::copy(fixture("horizontal-pairs.vwy"), doubted));
    // A name the proposal must pass over too: it is taken already.
    const QString taken = dir.filePath(QStringLiteral("g2(1).vrt"));
    ASSERT_TRUE(QFile::copy(fixture("slow-test.vrt"), taken));
    const QByteArray original = bytesOf(doubted), takenBytes = bytesOf(taken);
    const QString question = QStringLiteral(
        "此文件读入时记录不像 .vrt 格式，保存将按 .vrt 格式改写原文件。要另存为新文件吗？");
    const QString overwrite = QStringLiteral("该文件已经存在！覆盖它？");
    const QString title = QStringLiteral("当前数据保存为");
    auto s = open(doubted);
    ASSERT_TRUE(s);
    s->DataModified = true;

    ScriptedAsker asker;
    asker.expect(question, Answer::Yes).expectFile(title, doubted).expect(overwrite, Answer::No);
    asker.expectFile(title, taken).expect(overwrite, Answer::No).expectFile(title, QString());
    EXPECT_FALSE(FileSave(*s, asker).changed());
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(asker.lastSuggested.toStdString(),
              dir.filePath(QStringLiteral("g2(2).vrt")).toStdString());
    EXPECT_EQ(bytesOf(doubted), original);
    EXPECT_EQ(bytesOf(taken), takenBytes);
    EXPECT_TRUE(s->DataModified);

    const QString copy = dir.filePath(QStringLiteral("copy.vrt"));
    asker.expect(question, Answer::Yes).expectFile(title, doubted).expect(overwrite, Answer::No);
    asker.expectFile(title, copy);
    EXPECT_TRUE(FileSave(*s, asker).changed());
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(s->CurrentFilePath, copy);
    EXPECT_EQ(bytesOf(doubted), original);

    // An ordinary Save As still proposes the test's own file, and a No there chooses again too.
    s->DataModified = true;
    asker.expectFile(title, copy).expect(overwrite, Answer::No).expectFile(title, QString());
    EXPECT_FALSE(FileSaveAs(*s, asker).changed());
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(asker.lastSuggested.toStdString(), copy.toStdString());
}
