// Writing a run of readings into a new file: the records written for each run, the three
// layouts, the dialog's checks and questions, and failed writes.
#include "core/files/SplitRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/SafeWrite.h"
#include "core/charts/CurveCompare.h"
#include "core/export/BatchComposition.h"
#include "core/files/AppendFile.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ReportDocument.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"

#include "support/FileSizeLimit.h"
#include "support/FixtureFiles.h"
#include "support/ReadBack.h"
#include "support/TestAsSeen.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace vrt;

namespace {

const QString SaveTitle = QStringLiteral("当前数据保存为");
const QString Invalid = QStringLiteral("输入数据非法！");
const QString Order = QStringLiteral("记录号输入错误！");
const QString Exists = QStringLiteral("该文件已经存在！覆盖它？");

QString clock(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60 % 24, 2, 10, QChar('0'))
        .arg(minutes % 60, 2, 10, QChar('0'));
}

// A test of `readings` readings whose every row can be told apart: reading r at clock r minutes
// after 08:00 with load 1000 + r + 0.5 and gauge 1# r / 100; a header item on every row naming
// the row; a level start every ten readings; load-settlement rows up to row 20.
std::unique_ptr<Session> numberedTest(int readings, int layout = Layout::Vrt) {
    auto s = std::make_unique<Session>();
    s->test.RecordLayout = layout;
    s->test.ReadingCount = s->test.RawRowCount = readings;
    for (int r = 0; r < RowTable::RowCount; ++r) {
        RecordRow& row = s->test.RecordTable[r];
        if (r < readings) {
            row.Time.setText(r % 10 == 0 ? QString::fromLatin1(LevelStartMark) : clock(480 + r));
            row.RawTime = row.Time;
            row.Values[Value::Load] = row.Raw[0] = 1000 + r + 0.5f;
            row.Values[Value::OilPressure] = 3 + r;
            row.Values[Value::Gauge1] = r / 100.0f;
        }
        if (r < 20) row.LsTime.setText(QString::number(r * 5));
        row.ItemA.setText(QStringLiteral("A%1").arg(r));
        row.ItemB.setText(QStringLiteral("B%1").arg(r));
        row.ItemC.setText(QStringLiteral("C%1").arg(r));
        row.ItemD.setText(QStringLiteral("D%1").arg(r));
        row.ItemE.setText(QStringLiteral("E%1").arg(r));
    }
    s->test.RecordTable[0].ItemC.setText(u"某某大厦桩基检测");
    s->test.RecordTable[69].ItemC.setText(u"5");
    s->test.RecordTable[31].ItemB.setText(QString::number(readings));
    return s;
}

QByteArray splitFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<RecordRow> vrtRecords(const QByteArray& bytes) {
    std::vector<RecordRow> rows;
    for (qsizetype at = 0; at + RecordRow::DiskSize <= bytes.size(); at += RecordRow::DiskSize)
        rows.push_back(RecordRow::unpack(bytes.constData() + at));
    return rows;
}

std::vector<RecordRowOld> oldRecords(const QByteArray& bytes, OldLayout layout) {
    std::vector<RecordRowOld> rows;
    for (qsizetype at = 0; at + RecordRowOld::DiskSize <= bytes.size();
         at += RecordRowOld::DiskSize)
        rows.push_back(RecordRowOld::unpack(bytes.constData() + at, layout));
    return rows;
}

class SplitRecordsDialog : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // "确定" with the two texts, the file chosen as `name`.
    SplitDialog::OkOutcome split(const QString& first, const QString& last, const QString& name) {
        asker.expectFile(SaveTitle, path(name));
        return dialog.pressOk(first, last, asker);
    }

    QTemporaryDir dir;
    std::unique_ptr<Session> s = numberedTest(200);
    SplitDialog dialog{*s};
    ScriptedAsker asker;
};

// For each run: how many records the file holds, the readings it carries (header item 31 B)
// and where the end marks stand.
TEST_F(SplitRecordsDialog, WritesTheRunWithTheHeaderOnItsOwnRows) {
    struct Case {
        int first, last;
        int records;  // records in the file
        int readings; // readings the file holds: rows 0 on until "11111"
        int endRow;   // the row with the end marks written after the run, -1 when past the file
    };
    const Case cases[] = {
        {3, 12, 73, 10, 10},     // ten readings: the end marks in record 11
        {1, 73, 73, 73, -1},     // exactly 73: no end-mark record
        {51, 150, 100, 100, -1}, // a hundred readings, a hundred records
        {1, 200, 200, 200, -1},  // every reading of the test
        {199, 200, 73, 2, 2},    // its last two readings
    };
    const RowTable before = s->test.RecordTable;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
        const QString name = QStringLiteral("run%1-%2.vrt").arg(c.first).arg(c.last);
        const SplitDialog::OkOutcome out =
            split(QString::number(c.first), QString::number(c.last), name);
        ASSERT_TRUE(out.close);
        EXPECT_EQ(out.written, path(name));
        const QByteArray bytes = splitFileBytes(path(name));
        ASSERT_EQ(bytes.size(), qsizetype(c.records) * RecordRow::DiskSize);
        const std::vector<RecordRow> rows = vrtRecords(bytes);
        for (int r = 0; r < c.readings; ++r) {
            const RecordRow& source = before[r + c.first - 1];
            // The reading moves with every field but the header items, ItemD included.
            EXPECT_EQ(rows[r].Time, source.Time) << r;
            EXPECT_EQ(rows[r].Values, source.Values) << r;
            EXPECT_EQ(rows[r].Raw, source.Raw) << r;
            EXPECT_EQ(rows[r].RawTime, source.RawTime) << r;
            EXPECT_EQ(rows[r].ItemD, source.ItemD) << r;
        }
        if (c.readings < c.records) {
            EXPECT_TRUE(rows[c.readings].Time.is(ReadingEndMark));
        }
        if (c.endRow >= 0) {
            EXPECT_TRUE(rows[c.endRow].Time.is(ReadingEndMark));
            EXPECT_TRUE(rows[c.endRow].RawTime.is(ReadingEndMark));
        }
        if (c.endRow < 0 && c.readings == c.records) {
            for (const RecordRow& row : rows) EXPECT_FALSE(row.Time.is(ReadingEndMark));
        }
        // No load-settlement rows: they are derived again when the file is opened.
        EXPECT_TRUE(rows[0].LsTime.is(LsEndMark));
        // Every header item stays on its own row with the test's value, 31 B excepted.
        for (int r = 0; r < c.records; ++r) {
            EXPECT_EQ(rows[r].ItemA, before[r].ItemA) << r;
            EXPECT_EQ(rows[r].ItemC, before[r].ItemC) << r;
            EXPECT_EQ(rows[r].ItemE, before[r].ItemE) << r;
            if (r != 31) {
                EXPECT_EQ(rows[r].ItemB, before[r].ItemB) << r;
            }
        }
        EXPECT_EQ(rows[31].ItemB.text(), QString::number(c.readings));
    }
    EXPECT_EQ(s->test.RecordTable, before); // the open test is only read
    EXPECT_EQ(s->test.ReadingCount, 200);
    EXPECT_TRUE(asker.done());
}

TEST_F(SplitRecordsDialog, WritesTheOlderLayoutsOfTheTest) {
    for (const int layout : {Layout::Vhn, Layout::Vmk, Layout::VrtOil}) {
        SCOPED_TRACE(layout);
        auto test = numberedTest(30, layout);
        SplitDialog here(*test);
        const QString name = QStringLiteral("layout%1").arg(layout);
        asker.expectFile(SaveTitle, path(name));
        ASSERT_TRUE(here.pressOk("5", "8", asker).close);
        const QByteArray bytes = splitFileBytes(path(name));
        if (layout == Layout::VrtOil) {
            // Any name: the layout is the test's own.
            ASSERT_EQ(bytes.size(), 73 * RecordRow::DiskSize);
            EXPECT_EQ(vrtRecords(bytes)[0].Values[Value::OilPressure], 7);
            continue;
        }
        ASSERT_EQ(bytes.size(), 73 * RecordRowOld::DiskSize);
        const OldLayout old = layout == Layout::Vhn ? OldLayout::Vhn : OldLayout::Vmk;
        const std::vector<RecordRowOld> rows = oldRecords(bytes, old);
        // Reading 5 is row 4: load 1004.5, a whole number (halves to even) in ".vhn" files.
        EXPECT_EQ(rows[0].Time.text(), clock(484));
        EXPECT_EQ(rows[0].Values[0], layout == Layout::Vhn ? 1004.0f : 1004.5f);
        EXPECT_EQ(rows[1].Values[0], layout == Layout::Vhn ? 1006.0f : 1005.5f);
        EXPECT_EQ(rows[3].Values[1], 0.07f); // gauge 1#
        EXPECT_TRUE(rows[4].Time.is(ReadingEndMark));
        EXPECT_TRUE(rows[4].RawTime.is(ReadingEndMark));
        EXPECT_TRUE(rows[0].LsTime.is(LsEndMark));
        EXPECT_EQ(rows[0].ItemC.text(), u"某某大厦桩基检测");
        EXPECT_EQ(rows[69].ItemC.text(), u"5");
        EXPECT_EQ(rows[31].ItemB.text(), u"4");
        EXPECT_EQ(rows[7].ItemA.text(), u"A7");
    }
}

TEST_F(SplitRecordsDialog, WholeNumbersOfAVhnFileAreWrittenAsTheFileHeldThem) {
    QByteArray bytes = splitFileBytes(QStringLiteral(VRT_FIXTURES "/files/integer-loads.vhn"));
    putInt32(bytes.data() + 4 * RecordRowOld::DiskSize + 5, 16'777'217);
    putInt32(bytes.data() + 5 * RecordRowOld::DiskSize + 5, 2'147'483'647);
    const QString source = path("big.vhn");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(source, previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    // Readings 5 and 6 become records 2 and 3.
    const QByteArray written = splitRecordBytes(*read.session, 4, 6);
    EXPECT_EQ(getInt32(written.constData() + 1 * RecordRowOld::DiskSize + 5), 16'777'217);
    EXPECT_EQ(getInt32(written.constData() + 2 * RecordRowOld::DiskSize + 5), 2'147'483'647);
}

TEST_F(SplitRecordsDialog, AVhnLoadWithNoWholeNumberIsRefusedNotWrittenAsZero) {
    auto test = numberedTest(30, Layout::Vhn);
    test->test.RecordTable[5].Values[Value::Load] = std::numeric_limits<float>::infinity();
    SplitDialog here(*test);
    const QString refusal = checkWholeNumbers(*test, 7).refusal;
    ASSERT_TRUE(refusal.contains(QStringLiteral("不能写成 .vhn 文件的整数")));
    asker.expect(refusal);
    EXPECT_FALSE(here.pressOk("5", "8", asker).close);
    EXPECT_TRUE(asker.done()); // told before any file was asked for
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SplitRecordsDialog, RoundsTheRecordNumbersHalvesToEven) {
    ASSERT_TRUE(split("2.5", "10", "a.vrt").close); // first 2: reading 2 comes first
    EXPECT_EQ(vrtRecords(splitFileBytes(path("a.vrt")))[0].Time.text(), clock(481));
    ASSERT_TRUE(split(" 1 ", "3.5", "b.vrt").close); // last 4: four readings
    const std::vector<RecordRow> rows = vrtRecords(splitFileBytes(path("b.vrt")));
    EXPECT_TRUE(rows[4].Time.is(ReadingEndMark));
    EXPECT_EQ(rows[31].ItemB.text(), u"4");
}

TEST_F(SplitRecordsDialog, RefusesRecordNumbersItCannotTake) {
    struct Case {
        const char* first;
        const char* last;
        QString message;
        Icon icon;
        bool focusLast;
    };
    const Case cases[] = {
        {"", "10", Invalid + QString::fromUtf16(u"起始记录号应为 1 至 200 之间的数字。"),
         Icon::Stop, false},
        {"abc", "10", Invalid + QString::fromUtf16(u"起始记录号应为 1 至 200 之间的数字。"),
         Icon::Stop, false},
        {"1", "", Invalid + QString::fromUtf16(u"终止记录号应为 1 至 200 之间的数字。"), Icon::Stop,
         false},
        {"5", "5",
         Order + QString::fromUtf16(u"终止记录号（5）应大于起始记录号（5），记录号为 1 至 200。"),
         Icon::Stop, true},
        {"10", "2",
         Order + QString::fromUtf16(u"终止记录号（2）应大于起始记录号（10），记录号为 1 至 200。"),
         Icon::Stop, true},
        {"4.5", "3.5",
         Order + QString::fromUtf16(u"终止记录号（4）应大于起始记录号（4），记录号为 1 至 200。"),
         Icon::Stop, true},
        {"0", "10", Invalid + QString::fromUtf16(u"起始记录号（0）应在 1 至 200 之间。"),
         Icon::None, false},
        // The range is the readings the test has, not the rows a file can hold.
        {"1", "500", Invalid + QString::fromUtf16(u"终止记录号（500）应在 1 至 200 之间。"),
         Icon::None, false},
        {"195", "204", Invalid + QString::fromUtf16(u"终止记录号（204）应在 1 至 200 之间。"),
         Icon::None, false},
        {"250", "260", Invalid + QString::fromUtf16(u"起始记录号（250）应在 1 至 200 之间。"),
         Icon::None, false},
        // Judged by value, not cut to 16 bits.
        {"40000", "70000", Invalid + QString::fromUtf16(u"起始记录号（40000）应在 1 至 200 之间。"),
         Icon::None, false},
        {"-70000", "5", Invalid + QString::fromUtf16(u"起始记录号（-70000）应在 1 至 200 之间。"),
         Icon::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " / " << c.last);
        asker.expect(c.message);
        const SplitDialog::OkOutcome out = dialog.pressOk(c.first, c.last, asker);
        EXPECT_FALSE(out.close);
        EXPECT_EQ(out.focusLast, c.focusLast);
        EXPECT_EQ(asker.lastIcon, c.icon);
        EXPECT_EQ(asker.log.last(), QStringLiteral("警告！: ") + c.message);
    }
    EXPECT_TRUE(asker.done()); // no file was asked for
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SplitRecordsDialog, AsksBeforeWritingOverAFileThatHoldsSomething) {
    const QString target = path("full.vrt");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    asker.expectFile(SaveTitle, target).expect(Exists, Answer::No);
    EXPECT_FALSE(dialog.pressOk("1", "10", asker).close);
    EXPECT_EQ(asker.lastIcon, Icon::Stop);
    EXPECT_EQ(splitFileBytes(target), "old content");
    EXPECT_EQ(dialog.chosenPath(), target); // offered again next time

    // Cancelling the file choice after the No writes nothing either.
    asker.expectFile(SaveTitle, QString());
    EXPECT_FALSE(dialog.pressOk("1", "10", asker).close);
    EXPECT_EQ(splitFileBytes(target), "old content");

    asker.expectFile(SaveTitle, target).expect(Exists, Answer::Yes);
    EXPECT_TRUE(dialog.pressOk("1", "10", asker).close);
    EXPECT_EQ(splitFileBytes(target).size(), 73 * RecordRow::DiskSize);

    // An empty file is written over without a question.
    const QString empty = path("empty.vrt");
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_TRUE(split("1", "10", "empty.vrt").close);
    EXPECT_EQ(splitFileBytes(empty).size(), 73 * RecordRow::DiskSize);
    EXPECT_TRUE(asker.done());
}

// Takes messages unscripted: a failure's text carries the system's own reason.
class TellingAsker : public ScriptedAsker {
public:
    void tell(const QString& title, const QString& text, Icon icon) override {
        told << title + ": " + text;
        lastIcon = icon;
    }
    QStringList told;
};

TEST_F(SplitRecordsDialog, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    TellingAsker told;
    // A folder that does not exist: nothing is created, the dialog stays open.
    const QString nowhere = path("missing/run.vrt");
    told.expectFile(SaveTitle, nowhere);
    EXPECT_FALSE(dialog.pressOk("1", "10", told).close);
    ASSERT_EQ(told.told.size(), 1);
    EXPECT_TRUE(told.told[0].startsWith(u"提示: ") && told.told[0].contains(nowhere));
    EXPECT_EQ(told.lastIcon, Icon::Exclamation);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A write broken off after it began, over a file that held a test: the file size limit
    // stops it. The old file keeps its bytes and no temporary file is left.
    const QString target = path("pile.vrt");
    told.expectFile(SaveTitle, target);
    ASSERT_TRUE(dialog.pressOk("1", "10", told).close);
    const QByteArray old = splitFileBytes(target);
    told.expectFile(SaveTitle, target).expect(Exists, Answer::Yes);
    const SplitDialog::OkOutcome out =
        ::testsupport::underFileSizeLimit(4096, [&] { return dialog.pressOk("1", "100", told); });
    EXPECT_FALSE(out.close);
    EXPECT_EQ(told.told.size(), 2);
    EXPECT_EQ(splitFileBytes(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pile.vrt"});
    EXPECT_TRUE(told.done());
}

// A hand-made test of three levels: its last two levels, written apart, open as a test of
// their own.
TEST_F(SplitRecordsDialog, TheNewFileOpensAsATestOfItsOwn) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                      OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    const std::unique_ptr<Session> opened = std::move(read.session);
    const Session& whole = *opened;
    ASSERT_EQ(whole.test.ReadingCount, 15);
    SplitDialog here(whole);
    asker.expectFile(SaveTitle, path("levels-2-3.vrt"));
    ASSERT_TRUE(here.pressOk("6", "15", asker).close);

    read = openRecordFile(path("levels-2-3.vrt"), previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    const Session& run = *read.session;
    EXPECT_EQ(run.test.ReadingCount, 10);
    EXPECT_EQ(headerText(run.test.RecordTable, 31, Field::B), u"10");
    EXPECT_EQ(headerText(run.test.RecordTable, 0, Field::C), u"某某大厦桩基检测工程");
    EXPECT_EQ(run.test.StandardCode, 5);
    ASSERT_EQ(run.derived.LevelCount(), 1);
    EXPECT_EQ(run.derived.LevelSummary[0].Load, 800);
    EXPECT_EQ(run.derived.LevelSummary[1].Load, 400);
    EXPECT_EQ(run.test.RecordTable[1].Time.text(), u"08:35");
    // The reading recorded by hand keeps its status.
    EXPECT_EQ(run.test.RecordTable[2].Status, whole.test.RecordTable[7].Status);
}

namespace {

std::unique_ptr<Session> openedFile(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return std::move(read.session);
}

// The record that ends the readings, as a writer that ends every file with it writes it.
QByteArray endRecord(int recordSize, OldLayout old) {
    QByteArray bytes(recordSize, '\0');
    if (recordSize == RecordRow::DiskSize) {
        RecordRow row;
        row.Time.setAscii(ReadingEndMark);
        row.RawTime.setAscii(ReadingEndMark);
        row.pack(bytes.data());
    } else {
        RecordRowOld row;
        row.Time.setAscii(ReadingEndMark);
        row.RawTime.setAscii(ReadingEndMark);
        row.pack(bytes.data(), old);
    }
    return bytes;
}

// `s` saved in each of the three layouts and opened again.
std::vector<std::unique_ptr<Session>> inEachLayout(Session& s, const QTemporaryDir& dir,
                                                   const QString& name) {
    std::vector<std::unique_ptr<Session>> tests;
    for (const char* extension : {".vrt", ".vmk", ".vhn"}) {
        const QString path = dir.filePath(name + QLatin1String(extension));
        EXPECT_EQ(saveTestAs(s, path), std::nullopt);
        tests.push_back(openedFile(path));
    }
    return tests;
}

} // namespace

// A split of any length, in each of the three layouts, of tests with and without the oil-pressure
// column and of an anchor test, holds the readings its header counts: read by the open, the
// append, the comparison and the batch it is whole, with the tables of the same file ended by the
// readings' end mark, and a save over it asks nothing and changes nothing. Cut before its last
// reading, it is named as cut wherever it is read.
TEST(SplitRecordsFile, HoldsTheReadingsItCountsWhereverItIsRead) {
    QTemporaryDir dir;
    for (const char* source : {"vertical-simple.vrt", "long-test.vrt", "anchor-cycles.vrt"}) {
        std::unique_ptr<Session> vrt = openedFile(Fixtures + QString::fromLatin1(source));
        ASSERT_TRUE(vrt);
        const int all = vrt->test.ReadingCount;
        std::vector<std::pair<int, int>> runs;
        for (const auto& run : {std::pair{1, 1},
                                {5, 6},
                                {1, 72},
                                {1, 73},
                                {2, 75},
                                {1, 119},
                                {all - 118, all},
                                {1, all}})
            if (run.first >= 1 && run.second <= all &&
                std::find(runs.begin(), runs.end(), run) == runs.end())
                runs.push_back(run);
        const std::vector<std::unique_ptr<Session>> tests =
            inEachLayout(*vrt, dir, QStringLiteral("whole"));
        for (const auto& test : tests) {
            const Session& s = *test;
            const QString extension = QFileInfo(s.CurrentFilePath).suffix().prepend(u'.');
            const int recordSize = formatOfPath(s.CurrentFilePath)->recordSize;
            const OldLayout old = extension == u".vhn" ? OldLayout::Vhn : OldLayout::Vmk;
            for (const auto& [first, last] : runs) {
                const int count = last - first + 1;
                const QString path =
                    dir.filePath(QStringLiteral("run-%1-%2%3").arg(first).arg(last).arg(extension));
                SCOPED_TRACE(std::string(source) + ", " + path.toStdString());
                const QByteArray bytes = splitRecordBytes(s, first, last);
                ASSERT_EQ(writeFileSafely(path, bytes), std::nullopt);

                QByteArray ended = bytes;
                if (bytes.size() == qsizetype(count) * recordSize)
                    ended += endRecord(recordSize, old);
                const QString endedPath = dir.filePath(QStringLiteral("ended") + extension);
                ASSERT_EQ(writeFileSafely(endedPath, ended), std::nullopt);
                std::unique_ptr<Session> endedRun = openedFile(endedPath);
                ASSERT_TRUE(endedRun);
                EXPECT_EQ(endedRun->test.ReadingCount, count);
                EXPECT_EQ(endedRun->test.RecordTable[count - 1].Time,
                          s.test.RecordTable[last - 1].Time);

                const QStringList wrong =
                    vrt::testsupport::readBackDifferences(*endedRun, path, {});
                EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
            }
            if (all < 119) continue;

            // Cut after its 100th record, a split of 119 readings lacks 19 of them.
            const QString cut = dir.filePath(QStringLiteral("cut") + extension);
            ASSERT_EQ(writeFileSafely(cut, splitRecordBytes(s, 1, 119).left(100 * recordSize)),
                      std::nullopt);
            SCOPED_TRACE(cut.toStdString());
            const vrt::testsupport::ReadSays says = vrt::testsupport::whatIsSaid(cut);
            const QString named = QStringLiteral("文件 %1 不完整，缺少读数的结尾").arg(cut);
            EXPECT_TRUE(says.open.startsWith(named)) << says.open.toStdString();
            EXPECT_TRUE(says.open.contains(QStringLiteral("文件在第 100 条记录之后就结束了")))
                << says.open.toStdString();
            EXPECT_TRUE(says.open.contains(
                QStringLiteral("（文件保存时有 119 条读数，读入的只有 100 条）")))
                << says.open.toStdString();
            EXPECT_TRUE(says.append.contains(named)) << says.append.toStdString();
            EXPECT_TRUE(says.compare.startsWith(named)) << says.compare.toStdString();
            EXPECT_TRUE(says.batch.contains(named)) << says.batch.toStdString();
            EXPECT_EQ(
                says.saveQuestion,
                QStringLiteral("提示: 此文件读入时不完整（文件的结尾已丢失），保存将按 "
                               "%1 格式改写原文件。要另存为新文件吗？")
                    .arg(extension));
        }
    }
}

// The rows of a long project name lie after the test's readings: a split of a few readings or of
// all of them writes those rows too, and opens whole with the whole name.
TEST(SplitRecordsFile, KeepsTheRowsOfALongProjectName) {
    QTemporaryDir dir;
    std::unique_ptr<Session> vrt = openedFile(Fixtures + QStringLiteral("vertical-simple.vrt"));
    ASSERT_TRUE(vrt);
    const QString name = QStringLiteral("某某大厦") + QString(60, QChar(0x6865));
    ASSERT_TRUE(storeProjectName(*vrt, name));
    const int all = vrt->test.ReadingCount;
    for (const auto& test : inEachLayout(*vrt, dir, QStringLiteral("named"))) {
        ASSERT_EQ(ProjectName(*test), name);
        for (const int last : {10, all}) {
            const QString path =
                dir.filePath(QStringLiteral("named-1-%1").arg(last) +
                             QFileInfo(test->CurrentFilePath).suffix().prepend(u'.'));
            SCOPED_TRACE(path.toStdString());
            ASSERT_EQ(writeFileSafely(path, splitRecordBytes(*test, 1, last)), std::nullopt);
            Session previous;
            validateSettings(previous.options.SettingsTable);
            const ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
            ASSERT_EQ(read.outcome, OpenOutcome::Opened);
            EXPECT_EQ(read.notice().toStdString(), "");
            EXPECT_EQ(read.session->test.ReadingCount, last);
            EXPECT_EQ(ProjectName(*read.session), name);
        }
    }
}

TEST(SplitRecordsCommand, OpensTheDialogOnlyOverReadings) {
    auto s = numberedTest(5);
    EXPECT_FALSE(ManualPileSplit(*s, 2).showDialog); // no data row shown: nothing at all
    EXPECT_TRUE(ManualPileSplit(*s, 2).result.message.isEmpty());
    EXPECT_TRUE(ManualPileSplit(*s, 8).showDialog);

    s->test.RecordTable[0].Time.setAscii(ReadingEndMark);
    const SplitCommandOutcome out = ManualPileSplit(*s, 8);
    EXPECT_FALSE(out.showDialog);
    EXPECT_EQ(out.result.message.title, u"警告！");
    EXPECT_EQ(out.result.message.text, u"无数据记录表！");
    EXPECT_EQ(out.result.message.icon, Icon::None);
}

} // namespace

// The save dialog opens on the test's own kind of file, the entry after "All files".
TEST(SplitRecordsSaveDialog, PreselectsTheTestsOwnKindOfFile) {
    struct FilterAsker : ScriptedAsker {
        QString saveFileName(const QString&, const QString& filter, const QString&, int index,
                             int*) override {
            filters << filter;
            indexes << index;
            return {};
        }
        QStringList filters;
        QList<int> indexes;
    };
    for (const auto& [layout, entry] :
         {std::pair{Layout::Vhn, u"vhn"}, std::pair{Layout::Vmk, u"vmk"},
          std::pair{Layout::Vrt, u"vrt"}, std::pair{Layout::VrtOil, u"vrt"}}) {
        SCOPED_TRACE(layout);
        auto test = numberedTest(30, layout);
        SplitDialog dialog(*test);
        FilterAsker asker;
        EXPECT_FALSE(dialog.pressOk("5", "8", asker).close);
        ASSERT_EQ(asker.indexes.size(), 1);
        const QStringList parts = asker.filters.front().split(u'|');
        ASSERT_GE(parts.size(), 4);
        EXPECT_EQ(asker.indexes.front(), 2);
        EXPECT_EQ(parts[2], QString::fromUtf16(entry));
    }
}
