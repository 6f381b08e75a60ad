// Opening a data file through its three entries: questions, messages, the swap of the open
// test, and what the window is told afterwards.
#include "core/files/OpenFile.h"
#include "core/files/DataFileFormats.h"
#include "core/files/RecentFiles.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using namespace vrt;

namespace {

// The exact texts the asker is to be shown: the file is missing, the file is empty, the open test
// is not saved, the offer to rename, and the title of the file dialog. Other wording in the
// program makes the tests below fail.
const QString NotFound = QStringLiteral("当前文件不存在，路径错误！");
const QString Empty = QStringLiteral("当前文件为空！");
const QString SaveFirst = QStringLiteral("文件没有保存！保存否？");
const QString Rename = QStringLiteral("数据文件后缀名为vrt..bin是否改为vrt？");
const QString OpenTitle = QStringLiteral("打开文件");

// Sets up a test that is already open, a recent-files list and a scripted asker. An open replaces
// the contents of *session in place, so the tests read the result through the same pointer that
// context was built from.
class Opening : public testing::Test {
protected:
    // The initialisers use members declared before them: store needs dir, recent needs store,
    // context needs session and asker. The order of the declarations below decides the order of
    // construction, not the order written here.
    Opening()
        : store(dir.filePath("recent.ini"), QSettings::IniFormat), recent(store),
          session(std::make_unique<Session>()), context{*session, asker, &recent, nullptr} {
        validateSettings(session->options.SettingsTable);
        // The test open before: recognisable, modified.
        session->CurrentFilePath = QStringLiteral("/previous/test.vrt");
        setHeaderText(session->test.RecordTable, 8, Field::A, u"PREVIOUS");
    }
    // QFile::copy carries the permissions of the source over, so a read-only fixture would give a
    // copy the tests could not rewrite. It does not replace an existing file either: use each name
    // once in a test.
    QString copy(const QString& fixture, const QString& as) {
        const QString path = dir.filePath(as);
        QFile::copy(Fixtures + fixture, path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }
    QString emptyFile(const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }
    // Checks the path and a cell of the table, since a half-done open could change one without the
    // other.
    bool previousStays() const {
        return session->CurrentFilePath == u"/previous/test.vrt" &&
               headerText(session->test.RecordTable, 8, Field::A) == u"PREVIOUS";
    }

    // Declared first so that it is destroyed last: store may still write its file into the
    // directory when it goes.
    QTemporaryDir dir;
    QSettings store;
    RecentFiles recent;
    ScriptedAsker asker;
    std::unique_ptr<Session> session;
    OpenContext context;
};

TEST_F(Opening, TheOpenCommandOpensTheChosenFile) {
    const QString path = copy("slow-test.vrt", "S12.vrt");
    asker.expectFile(OpenTitle, path);
    const OpenReport report = FileOpenDialog(context);
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(session->CurrentFilePath, path);
    EXPECT_EQ(report.caption, QStringLiteral("VRT 静力载荷数据处理软件 3.8.0 - ") + path);
    EXPECT_EQ(headerText(session->test.RecordTable, 8, Field::A), u"S-12");
    EXPECT_FALSE(session->DataModified);
    EXPECT_EQ(session->view.TableView, 1);
    EXPECT_EQ(session->derived.LevelCount(), 2);
    EXPECT_EQ(session->derived.MaxLoad, 800);
    EXPECT_FALSE(report.askProjectInformation);
    EXPECT_EQ(recent.entries(), QStringList{path});
    // The equipment waits for the next new test.
    EXPECT_EQ(session->test.RecordTableVmk[12].ItemC.text(), u"1");
}

// Takes the three answers in turn. Only No has a file scripted after it, so reaching the file
// dialog after Cancel or after a failed save would throw.
TEST_F(Opening, AModifiedTestIsSavedOrKeptBeforeAnythingElse) {
    session->DataModified = true;
    asker.expect(SaveFirst, Answer::Cancel);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Cancelled);
    EXPECT_TRUE(previousStays());
    EXPECT_TRUE(session->DataModified);

    int saves = 0;
    context.save = [&](Session&) {
        ++saves;
        return false; // the save failed: the open must not go on
    };
    asker.expect(SaveFirst, Answer::Yes);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Cancelled);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(previousStays());
    EXPECT_EQ(asker.lastButtons, Buttons::YesNoCancel);

    asker.expect(SaveFirst, Answer::No).expectFile(OpenTitle, copy("old-format.vmk", "a.vmk"));
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Opened);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(asker.done());
}

TEST_F(Opening, FailedOpensLeaveThePreviousTestAsItWas) {
    struct Case {
        QString path;
        OpenOutcome outcome;
        QString message;
    };
    const QString longFile = dir.filePath("long.vrt");
    {
        QFile f(longFile);
        f.open(QIODevice::WriteOnly);
        // 3302 records of 311 bytes, one more than the 3300 readings and the end mark a file may
        // hold. The braces close the file, which flushes it before the open looks at its length.
        f.write(QByteArray(3302 * 311, ' '));
    }
    const QString longHorizontal = dir.filePath("long.vwy");
    {
        // One 116-byte record more than a horizontal file holds.
        QFile f(longHorizontal);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(3001 * 116, ' '));
    }
    const QString oddSelfBalanced = dir.filePath("z.ZPH");
    {
        // A length of neither record of a self-balanced file.
        QFile f(oddSelfBalanced);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(500, ' '));
    }
    const Case cases[] = {
        {dir.filePath("missing.vrt"), OpenOutcome::NotFound, NotFound},
        {emptyFile("empty.vrt"), OpenOutcome::Empty, Empty},
        {longFile, OpenOutcome::TooLong, QStringLiteral("文件超长！")},
        {longHorizontal, OpenOutcome::TooLong, QStringLiteral("文件超长！")},
        {oddSelfBalanced, OpenOutcome::Unreadable, QStringLiteral("不是自平衡试验数据文件")},
        {copy("slow-test.vrt", "notes.txt"), OpenOutcome::Unknown, {}},
        {dir.path(), OpenOutcome::Empty, Empty}, // a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // No message is scripted, so the first one throws and its text is caught below. The open
        // stops at that point, which means previousStays sees the session as it was when the
        // message came up.
        ScriptedAsker told;
        OpenContext here{*session, told, &recent, nullptr};
        QString seen;
        try {
            FileOpenByName(here, c.path);
        } catch (const ScriptedAsker::Unexpected& e) {
            seen = QString::fromStdString(e.what());
        }
        EXPECT_TRUE(seen.startsWith(QStringLiteral("unexpected: ")));
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(seen.contains(c.message)) << seen.toStdString();
        }
        EXPECT_TRUE(previousStays());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.vrt"))); // checking never creates a file
    EXPECT_TRUE(recent.entries().isEmpty());
}

// n records of readings, one a minute, with the end marks in record `endMark` (none: -1).
QByteArray readingRecords(int n, int endMark) {
    QByteArray bytes(qsizetype(n) * RecordRow::DiskSize, '\0');
    for (int k = 0; k < n; ++k) {
        RecordRow row;
        const bool end = k == endMark;
        // The record at endMark carries marks in its three time fields instead of a time. The
        // others start at 08:00, and the hour wraps after twelve hours to stay valid: k = 719
        // gives 19:59 and k = 720 gives 08:00 again.
        row.Time.setAscii(end ? std::string("11111")
                              : QStringLiteral("%1:%2")
                                    .arg(8 + k / 60 % 12, 2, 10, QLatin1Char('0'))
                                    .arg(k % 60, 2, 10, QLatin1Char('0'))
                                    .toStdString());
        row.RawTime.setAscii(end ? "11111" : "");
        row.LsTime.setAscii(end ? "99999" : "");
        row.Values[Value::Load] = 100;
        row.pack(bytes.data() + qsizetype(k) * RecordRow::DiskSize);
    }
    return bytes;
}

TEST_F(Opening, DamagedFilesOpenWhatIsWholeOrSayWhyNot) {
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // Cut inside the 81st record: the 80 whole ones open, and the engineer is told.
    const QString cut = write("cut.vrt", readingRecords(81, 60).left(80 * 311 + 200));
    ReadOutcome read = openRecordFile(cut, *session, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    // Record 60, counted from 0, is the end mark, so the 60 records before it are the readings;
    // the 19 whole records after it do not count.
    EXPECT_EQ(read.session->test.ReadingCount, 60);
    EXPECT_EQ(read.notice(), partRecordLeftOutText(cut, 200, 311, 80));
    EXPECT_TRUE(read.notice().contains(u"200 字节"));
    // The notice comes back in the report and is not put to the asker, which has nothing scripted
    // here.
    EXPECT_EQ(FileOpenByName(context, cut).notice, read.notice());
    EXPECT_EQ(openRecordFile(copy("slow-test.vrt", "w.vrt"), *session, OpenEntry::ByName).notice(),
              QString()); // a whole file opens without a word

    struct Case {
        const char* name;
        QByteArray bytes;
        OpenOutcome outcome;
        const char* message; // its start
    };
    // full.vrt has as many records as the largest file that opens below; it is refused because
    // none of them is an end mark. abcvrt ends in the right letters but has no dot, so its sound
    // records do not help it.
    const Case cases[] = {
        {"half.vrt", QByteArray(200, 'x'), OpenOutcome::Unreadable, "文件 %1 不足一条完整的记录"},
        // Every row a reading leaves no row for the end mark: it could never be saved whole.
        {"full.vrt", readingRecords(3301, -1), OpenOutcome::TooLong,
         "文件超长！.vrt 文件最多容纳 3300 条读数（共 3301 条记录"},
        {"abcvrt", readingRecords(80, 60), OpenOutcome::Unknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        const ReadOutcome refused = openRecordFile(path, *session, OpenEntry::ByName);
        EXPECT_EQ(refused.outcome, c.outcome);
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty())
            EXPECT_TRUE(refused.message.isEmpty()); // told by its outcome
        else
            EXPECT_TRUE(
                refused.message.startsWith(message.contains(u"%1") ? message.arg(path) : message))
                << refused.message.toStdString();
        EXPECT_FALSE(refused.session);
    }
    // The largest test that opens: 3300 readings and the end mark, saved back byte for byte.
    const QByteArray largest = readingRecords(3301, 3300);
    const QString path = write("largest.vrt", largest);
    read = openRecordFile(path, *session, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_EQ(read.session->test.ReadingCount, 3300);
    const QString again = dir.filePath("again.vrt");
    ASSERT_EQ(saveTestAs(*read.session, again), std::nullopt);
    EXPECT_EQ(QFileInfo(again).size(), largest.size());
}

// Opening a pipe that has no writer would block, so the kind of file has to be checked before it
// is opened for reading. The file without permissions comes second because that part may be
// skipped.
TEST_F(Opening, FilesThatCannotBeReadSayWhy) {
    const QString fifo = dir.filePath("pipe.vrt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    asker.expect(cannotReadText(fifo, QStringLiteral("不是普通文件")));
    EXPECT_EQ(FileOpenByName(context, fifo).outcome, OpenOutcome::Unreadable); // and no wait
    EXPECT_TRUE(previousStays());

    const QString locked = copy("slow-test.vrt", "locked.vrt");
    QFile::setPermissions(locked, QFileDevice::Permissions{});
    // Permissions do not hold root back, so the refusal could not be seen. Trying the open itself
    // shows whether they apply to this user.
    if (QFile file(locked); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running as root, which reads a file of mode 000 all the same";
    asker.expect(QStringLiteral("无法读取文件 %1：没有权限。当前数据未作改动。").arg(locked));
    EXPECT_EQ(FileOpenByName(context, locked).outcome, OpenOutcome::Unreadable);
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(previousStays());
}

// The same message carries a different icon by entry: none for an open by name, an exclamation
// mark for one through the dialog.
TEST_F(Opening, EmptyFilesAreReportedWithTheEntrysIcon) {
    const QString path = emptyFile("empty.vrt");
    asker.expect(Empty);
    EXPECT_EQ(FileOpenByName(context, path).outcome, OpenOutcome::Empty);
    EXPECT_EQ(asker.lastIcon, Icon::None);
    asker.expectFile(OpenTitle, path).expect(Empty);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Empty);
    EXPECT_EQ(asker.lastIcon, Icon::Exclamation);
}

TEST_F(Opening, AFileEndingInVrtDotDotBinIsOfferedARename) {
    const QString refused = copy("slow-test.vrt", "a.vrt..bin");
    asker.expectFile(OpenTitle, refused).expect(Rename, Answer::No);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Cancelled);
    EXPECT_TRUE(QFile::exists(refused));
    EXPECT_TRUE(previousStays());

    // The ending is matched without regard to case and replaced as a whole by a lower-case one:
    // b.VRT..BIN becomes b.vrt on disk, and the test is opened under the new name.
    const QString upper = copy("slow-test.vrt", "b.VRT..BIN");
    asker.expectFile(OpenTitle, upper).expect(Rename, Answer::Yes);
    const OpenReport report = FileOpenDialog(context);
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_FALSE(QFile::exists(upper));
    EXPECT_EQ(session->CurrentFilePath, dir.filePath("b.vrt"));
    EXPECT_TRUE(report.caption.endsWith(u"b.vrt"));
}

TEST_F(Opening, AMissingRecentFileLeavesTheList) {
    const QString a = copy("slow-test.vrt", "a.vrt");
    for (const QString& p :
         {dir.filePath("gone.vrt"), a, dir.filePath("b.vrt"), dir.filePath("c.vrt")})
        recent.AddRecentFile(p);
    asker.expect(NotFound);
    FileOpenByName(context, dir.filePath("b.vrt"));
    // The list held c, b, a, gone. Only the path just tried is taken out; gone.vrt is missing too,
    // but it stays because nothing tried to open it.
    EXPECT_EQ(recent.entries(), (QStringList{dir.filePath("c.vrt"), a, dir.filePath("gone.vrt")}));
    EXPECT_EQ(FileOpenByName(context, a).outcome, OpenOutcome::Opened);
    EXPECT_EQ(recent.entries(), (QStringList{a, dir.filePath("c.vrt"), dir.filePath("gone.vrt")}));
}

TEST_F(Opening, ReadingsFromTheInstrumentAskForTheProjectData) {
    const QString path = copy("slow-test.vrt", "gg.vrt");
    {
        QFile f(path);
        // ReadWrite keeps the other bytes of the copy; WriteOnly alone would empty the file first.
        f.open(QIODevice::ReadWrite);
        f.seek(7 * 311 + 82); // row 7, field A
        f.write("gg                  ");
    }
    // The unchanged slow-test.vrt opens without asking for the project data, so the gg in row 7
    // makes the difference.
    EXPECT_TRUE(FileOpenByName(context, path).askProjectInformation);
}

TEST_F(Opening, TheBatchExportReadsItsFileAndFillsItsRow) {
    session->batch.BatchFilePath = copy("integer-loads.vhn", "any.name");
    session->batch.BatchResults.resize(2);
    session->batch.BatchIndex = 0;
    // The name of the file says nothing about its format; with this setting at 1 the batch reads
    // it as .vhn all the same.
    session->options.SettingsTable.setText(74, Field::A, u"1");
    const OpenReport report = openBatchFile(context);
    EXPECT_EQ(report.outcome, OpenOutcome::Opened); // read as a ".vhn" file
    EXPECT_EQ(session->test.RecordLayout, Layout::Vhn);
    EXPECT_EQ(session->batch.BatchResults[0].TestNumber, u"S-12");
    EXPECT_EQ(session->batch.BatchResults[0].MaxLoad, 1200);
    EXPECT_EQ(session->batch.BatchFilePath, dir.filePath("any.name")); // the batch goes on

    session->batch.BatchFilePath.clear();
    // An empty path ends quietly: no message is scripted, so showing one would throw.
    EXPECT_EQ(openBatchFile(context).outcome, OpenOutcome::Cancelled);
}

// Positions count from 0, newest first: once /e has pushed /a out, /c is at 2. Opening a listed
// path moves it to the front, opening the first one changes nothing, and a blank path is ignored.
TEST(RecentFileList, KeepsFourPathsNewestFirst) {
    QTemporaryDir dir;
    QSettings store(dir.filePath("r.ini"), QSettings::IniFormat);
    RecentFiles list(store);
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) list.AddRecentFile(QString::fromLatin1(p));
    EXPECT_EQ(list.entries(), (QStringList{"/e", "/d", "/c", "/b"}));
    EXPECT_EQ(list.FindRecentFile("/c"), 2);
    EXPECT_EQ(list.FindRecentFile("/a"), RecentFiles::NotListed);
    list.noteOpened("/c");
    EXPECT_EQ(list.entries(), (QStringList{"/c", "/e", "/d", "/b"}));
    list.noteOpened("/c");
    EXPECT_EQ(list.entries(), (QStringList{"/c", "/e", "/d", "/b"}));
    list.AddRecentFile("  ");
    EXPECT_EQ(list.entries().size(), 4);
    // Takes out /e and closes the gap.
    list.remove(1);
    EXPECT_EQ(list.entries(), (QStringList{"/c", "/d", "/b"}));
}

} // namespace
