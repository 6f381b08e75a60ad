// Horizontal tests' ".vwy" files: the four record layouts open to the same test, keep every row
// and the file's cycle numbers, take a load step above 0 and marks within the rows, replace the
// whole previous test, and are saved back in the layout they came in, byte for byte.
#include "core/files/ChannelChoice.h"
#include "core/files/DataFileFormats.h"
#include "core/files/HeaderPanel.h"
#include "core/files/LayoutPlausibility.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/files/SaveLosses.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/UndoHistory.h"
#include "support/ReadBack.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace vrt;

// Named apart from the other files built in the same unit.
namespace horizontal_file_tests {

namespace {

QString fixture(const char* name) {
    return QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::unique_ptr<Session> openWith(const QString& path, const Session& previous) {
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened)
        << path.toStdString() << " " << read.message.toStdString();
    return std::move(read.session);
}

std::unique_ptr<Session> open(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openWith(path, previous);
}

void put32(char* at, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) at[i] = char((u >> (8 * i)) & 0xff);
}

// One row of a 116-byte file, laid out here from the record's offsets.
struct Row {
    QByteArray time;
    float load;
    int cycle;
    float gauge = 0.5f;
    float mark = 0;
};

QByteArray rowsFile(const std::vector<Row>& rows, int records) {
    QByteArray b(qsizetype(records) * 116, ' ');
    for (int r = 0; r < records; ++r) {
        char* rec = b.data() + qsizetype(r) * 116;
        const Row row = r < int(rows.size()) ? rows[std::size_t(r)] : Row{"", 99999, 0};
        std::memcpy(rec, row.time.constData(), std::size_t(row.time.size()));
        put32(rec + 10, row.load);
        put32(rec + 14, 0);
        rec[18] = char(row.cycle & 0xff);
        rec[19] = char((row.cycle >> 8) & 0xff);
        for (int g = 0; g < 8; ++g) put32(rec + 20 + 4 * g, row.gauge);
        put32(rec + 72, row.mark);
    }
    return b;
}

// Levels of `cycles` rows each from `first` kN up by `step`.
std::vector<Row> levels(int count, float first, float step, int cycles) {
    std::vector<Row> rows;
    for (int level = 0; level < count; ++level)
        for (int c = 1; c <= cycles; ++c) {
            const int minute = 8 * 60 + 6 * int(rows.size());
            rows.push_back({QStringLiteral("%1:%2")
                                .arg(minute / 60 % 24, 2, 10, QLatin1Char('0'))
                                .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1(),
                            first + step * float(level), c, 0.1f * float(rows.size())});
        }
    return rows;
}

std::vector<int> cyclesOf(const StoredTest& test) {
    std::vector<int> out;
    for (int r = 0; r < test.RowCountSP; ++r)
        out.push_back(test.RecordTableSP[std::size_t(r)].Cycle);
    return out;
}

struct FileCase {
    const char* file;
    int recordLayout;
    int fileLayout;
    float oilOfRow5; // 80 kN: 4 MPa where the layout keeps oil pressures
};
const FileCase Layouts[] = {
    {"horizontal-rows.vwy", 0, HorizontalFileLayout::Rows, 4},
    {"horizontal-old-rows.vwy", 0, HorizontalFileLayout::Rows, 0},
    {"horizontal-pairs.vwy", 3, HorizontalFileLayout::Pairs, 4},
    {"horizontal-old-pairs.vwy", 1, HorizontalFileLayout::OldPairs, 0},
};

} // namespace

TEST(HorizontalFile, EveryLayoutOpensToTheSameTest) {
    const std::vector<int> fileCycles{1, 2, 3, 4, 5, 1, 2, 3, 1, 2, 3, 4, 5};
    for (const FileCase& l : Layouts) {
        SCOPED_TRACE(l.file);
        const auto s = open(fixture(l.file));
        ASSERT_TRUE(s);
        const StoredTest& t = s->test;
        EXPECT_EQ(t.DataKind, DataKindCode::Horizontal);
        EXPECT_EQ(t.RecordLayout, l.recordLayout);
        EXPECT_EQ(t.HorizontalFileLayout, l.fileLayout);
        EXPECT_EQ(t.RowCountSP, 13);
        EXPECT_EQ(t.ReadingCount, 13);
        // The file's cycle numbers, not a renumbering 1 to 5 from the first row.
        EXPECT_EQ(cyclesOf(t), fileCycles);
        EXPECT_EQ(t.RecordTableSP[5].Load, 80);
        EXPECT_EQ(t.RecordTableSP[5].OilPressure, l.oilOfRow5);
        EXPECT_FLOAT_EQ(t.RecordTableSP[7].Gauges[7], 0.83f / 8 + 0.01f);
        EXPECT_TRUE(t.RecordTableSP[13].isEmpty());
        // The first two level loads, 40 and 80 kN, give the step.
        EXPECT_EQ(t.LoadStep, 40);
        // The test's maximum load is its largest level load; the load axis reaches ten steps.
        EXPECT_EQ(s->derived.MaxLoad, 120);
        EXPECT_EQ(s->derived.LoadAxisTopSP, 400);
        EXPECT_EQ(s->derived.LoadStepsSP, 10);
        EXPECT_EQ(t.StandardCode, 62);
        EXPECT_EQ(t.TestTypeCode, TestType::HorizontalMultiCycle);
        EXPECT_EQ(t.GaugeSpacingSP, 600);
        EXPECT_EQ(t.RecordTableSP[0].Text2.text(), u"水平试验工程");
        EXPECT_EQ(t.RecordTableSP[2].Text2.text(), u"2024-05-06");
        EXPECT_EQ(t.RecordTableSP[20].Number, 3);
        EXPECT_EQ(t.RecordTableSP[20].Text2.text(), u"拐点1");
        // Averages and levels: 40 kN held 09:00 to 09:24 and 6 minutes more.
        ASSERT_EQ(s->derived.LevelSummarySP.size(), 3u);
        EXPECT_EQ(s->derived.LevelSummarySP[0].Load, 40);
        EXPECT_EQ(s->derived.LevelSummarySP[0].Duration, 30);
        EXPECT_EQ(s->derived.LevelSummarySP[1].Load, 80);
        EXPECT_EQ(s->derived.LevelSummarySP[1].Duration, 18);
        EXPECT_EQ(t.AvgRecordTableSP[6].Load, 80);
        EXPECT_FALSE(s->DataModified);
        // The window's header panel reads the test's own header rows, not the empty items of
        // the vertical table.
        const HeaderPanel panel = headerPanelOf(*s);
        EXPECT_EQ(panel.captions[0], u"工程名称: 水平试验工程");
        EXPECT_EQ(panel.captions[1], u"检测日期: 2024-05-06");
        EXPECT_TRUE(panel.captions[2].startsWith(u"上下表距: ")) << panel.captions[2].toStdString();
    }
}

TEST(HorizontalFile, SavedInTheLayoutItCameInAndReadBackAsSaved) {
    QTemporaryDir dir;
    struct Saved {
        const char* file;
        qint64 size;
        bool sameAsFixture; // the hand-made file is what the program writes
    };
    const Saved cases[] = {
        {"horizontal-rows.vwy", 3000 * 116, true},
        {"horizontal-old-rows.vwy", 3000 * 116, false}, // written as 116-byte records
        {"horizontal-pairs.vwy", 73 * 311, true},       // the header rows kept
        {"horizontal-old-pairs.vwy", 3000 * 267, true},
    };
    for (const Saved& c : cases) {
        SCOPED_TRACE(c.file);
        const auto s = open(fixture(c.file));
        const QString first = dir.filePath(QStringLiteral("first.vwy"));
        const QString second = dir.filePath(QStringLiteral("second.vwy"));
        ASSERT_EQ(saveTestAs(*s, first), std::nullopt);
        EXPECT_EQ(s->CurrentFilePath, first);
        EXPECT_FALSE(s->DataModified);
        const QByteArray written = bytesOf(first);
        EXPECT_EQ(written.size(), c.size);
        const QByteArray original = bytesOf(fixture(c.file));
        if (c.sameAsFixture) {
            EXPECT_TRUE(written.startsWith(original));
        }

        const auto again = open(first);
        EXPECT_TRUE(again->test.RecordTableSP == s->test.RecordTableSP);
        EXPECT_EQ(again->test.RowCountSP, 13);
        EXPECT_EQ(again->test.HorizontalFileLayout, s->test.HorizontalFileLayout);
        ASSERT_EQ(saveTestAs(*again, second), std::nullopt);
        EXPECT_EQ(bytesOf(second), written);
    }
}

TEST(HorizontalFile, EveryRowUpToTheEmptyRowMarkIsKept) {
    QTemporaryDir dir;
    struct Case {
        int rows;
        int records;
    };
    // 200 rows and their mark in a file of 3000 records; a full file of 3000 rows without one.
    for (const Case c : {Case{200, 3000}, Case{3000, 3000}, Case{200, 201}}) {
        SCOPED_TRACE(c.rows);
        const QString path = dir.filePath(QStringLiteral("many.vwy"));
        writeBytes(path, rowsFile(levels(c.rows / 5, 10, 10, 5), c.records));
        const auto s = open(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->test.RowCountSP, c.rows);
        EXPECT_EQ(s->test.RecordTableSP[std::size_t(c.rows - 1)].Load, 10 + 10 * (c.rows / 5 - 1));
        EXPECT_EQ(s->test.AvgRecordTableSP[std::size_t(c.rows - 1)].Gauges[0],
                  s->test.RecordTableSP[std::size_t(c.rows - 1)].Gauges[0]);
        EXPECT_EQ(s->derived.LevelSummarySP.size(), std::size_t(c.rows / 5));
    }
}

// A reading whose load is the empty-row mark ends the rows: the open says at which row and how
// many readings after it were not read; a file whose rows after the mark are empty says nothing.
TEST(HorizontalFile, AnEmptyRowMarkAmongTheReadingsIsNamedWhereItStopsTheRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marked.vwy"));
    std::vector<Row> rows = levels(4, 10, 10, 5);
    rows[7].load = 99999;
    writeBytes(path, rowsFile(rows, 3000));
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_EQ(read.session->test.RowCountSP, 7);
    EXPECT_EQ(read.notice(),
              QStringLiteral("文件 %1 的读数在第 8 行中断（该行标为空行）：只读入了"
                             "前 7 行读数，其后的 12 行读数未读入（第 9 至 20 行）。")
                  .arg(path));

    rows.resize(7);
    writeBytes(path, rowsFile(rows, 3000));
    read = openRecordFile(path, previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_EQ(read.session->test.RowCountSP, 7);
    EXPECT_EQ(read.notice(), QString());
}

TEST(HorizontalFile, TheLoadStepIsAlwaysAboveZero) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::vector<Row> rows;
        float step;
    };
    const Case cases[] = {
        {"40 then 80", levels(3, 40, 40, 5), 40},
        {"no level above the first", levels(1, 100, 0, 5), 100},
        {"falling level loads", {{"08:00", 100, 1}, {"08:06", 40, 1}, {"08:12", 60, 1}}, 100},
        {"first load 0", {{"08:00", 0, 1}, {"08:06", 0, 2}, {"08:12", 0, 1}}, 1},
        {"zero, then a level above", {{"08:00", 0, 1}, {"08:06", 50, 1}}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("step.vwy"));
        writeBytes(path, rowsFile(c.rows, 40));
        const auto s = open(path);
        EXPECT_EQ(s->test.LoadStep, c.step);
        EXPECT_GE(s->derived.LoadStepsSP, 10);
        EXPECT_GE(s->derived.LoadAxisTopSP, 10 * c.step);
    }
}

TEST(HorizontalFile, MarkPointsOutsideTheRowsAreNoMarks) {
    QTemporaryDir dir;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float stored;
        float read;
    };
    for (const Case c : {Case{3, 3}, Case{25, 25}, Case{26, 0}, Case{-1, 0}, Case{2.5f, 0},
                         Case{1e30f, 0}, Case{nan, 0}}) {
        SCOPED_TRACE(c.stored);
        std::vector<Row> rows = levels(5, 40, 40, 5); // 25 rows: row 20 is a reading
        rows[20].mark = c.stored;
        const QString path = dir.filePath(QStringLiteral("mark.vwy"));
        writeBytes(path, rowsFile(rows, 40));
        const auto s = open(path);
        EXPECT_EQ(s->test.RecordTableSP[20].Number, c.read);
    }
    // A mark of the vertical layouts is a text: a number beyond the rows is no mark either.
    QByteArray pairs = bytesOf(fixture("horizontal-pairs.vwy"));
    std::memcpy(pairs.data() + 20 * 311 + 122, "1e9 ", 4);
    const QString path = dir.filePath(QStringLiteral("pairs.vwy"));
    writeBytes(path, pairs);
    EXPECT_EQ(open(path)->test.RecordTableSP[20].Number, 0);
}

TEST(HorizontalFile, OpeningReplacesEveryPartOfThePreviousTest) {
    auto previous = open(fixture("horizontal-pairs.vwy"));
    previous->test.LongProjectName = true;
    previous->test.ProjectNameFull = QStringLiteral("一个很长的工程名称");
    previous->test.RecordTableSP[2000].Load = 5;
    const auto s = openWith(fixture("horizontal-old-rows.vwy"), *previous);
    for (int r = 0; r < 3001; ++r) {
        EXPECT_EQ(s->test.RecordTableSP[std::size_t(r)].OilPressure, 0) << r;
        if (r >= s->test.RowCountSP) {
            EXPECT_TRUE(s->test.RecordTableSP[std::size_t(r)].isEmpty()) << r;
        }
    }
    EXPECT_FALSE(s->test.LongProjectName);
    EXPECT_TRUE(s->test.ProjectNameFull.isEmpty());
    // The vertical records of the previous file are gone too.
    EXPECT_TRUE(s->test.RecordTable[0].Time.is(ReadingEndMark));
    EXPECT_EQ(s->test.HorizontalFileLayout, HorizontalFileLayout::Rows);
}

TEST(HorizontalFile, UndoKeepsTheFileCycleNumbersAndRecomputes) {
    const auto s = open(fixture("horizontal-rows.vwy"));
    const std::vector<int> cycles = cyclesOf(s->test);
    const auto levelsBefore = s->derived.LevelSummarySP;
    UndoRing ring;
    ToolStates tools;
    ResetHistory(ring, *s, {}, tools);
    // An edit: the last level's load raised, recomputed and stored as a step.
    for (int r = 8; r < 13; ++r) s->test.RecordTableSP[std::size_t(r)].Load = 200;
    recompute(*s);
    EXPECT_EQ(s->derived.LevelSummarySP.back().Load, 200);
    PushSnapshot(ring, *s, {}, tools);
    ASSERT_TRUE(Undo(ring, *s, tools));
    EXPECT_EQ(cyclesOf(s->test), cycles);
    EXPECT_EQ(s->derived.LevelSummarySP, levelsBefore);
    EXPECT_EQ(s->derived.MaxLoad, 120);
    EXPECT_EQ(s->derived.LoadAxisTopSP, 400);
    ASSERT_TRUE(Redo(ring, *s, tools));
    EXPECT_EQ(s->derived.LevelSummarySP.back().Load, 200);
    EXPECT_EQ(s->derived.MaxLoad, 200);
    EXPECT_EQ(cyclesOf(s->test), cycles);
}

TEST(HorizontalFile, SavedOnlyAsItsOwnKindOfFile) {
    QTemporaryDir dir;
    const auto s = open(fixture("horizontal-rows.vwy"));
    s->DataModified = true;
    for (const char* name : {"a.vrt", "a.vmk", "a.zph", "a.txt"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const auto refusal = saveTestAs(*s, path);
        ASSERT_TRUE(refusal) << name;
        EXPECT_TRUE(refusal->contains(u".vwy")) << refusal->toStdString();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(s->DataModified);
    }
}

TEST(HorizontalFile, InstrumentReadingsBecomeRows) {
    const auto s = open(fixture("horizontal-instrument.vwy"));
    const StoredTest& t = s->test;
    // Six readings paired loading with unloading; the manual reading at the end has no partner.
    EXPECT_EQ(t.RowCountSP, 6);
    EXPECT_EQ(cyclesOf(t), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(t.RecordTableSP[3].Load, 100);
    EXPECT_EQ(t.RecordTableSP[3].OilPressure, 4);
    EXPECT_FLOAT_EQ(t.RecordTableSP[3].Gauges[4], 1.6f);
    // Only the upper gauges were in use: their readings stand in for the lower ones.
    EXPECT_EQ(t.ChannelEnabled[0], 0);
    EXPECT_EQ(t.ChannelEnabled[2], 1);
    EXPECT_FLOAT_EQ(t.RecordTableSP[0].Gauges[2], 1.1f);
    EXPECT_EQ(t.LoadStep, 50);     // the level starts at 50 and 100 kN
    EXPECT_EQ(t.StandardCode, 62); // from the standard's name
    EXPECT_EQ(t.RecordTableSP[0].Text2.text(), u"仪器水平工程");
    EXPECT_EQ(headerText(t.RecordTable, HeaderItem::ProjectName), u"仪器水平工程");
    EXPECT_EQ(t.RecordLayout, 3);
}

} // namespace horizontal_file_tests

namespace horizontal_file_tests {

TEST(HorizontalFile, AFileCutOffInsideARecordKeepsItsWholeRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.vwy"));
    writeBytes(path, bytesOf(fixture("horizontal-rows.vwy")) + QByteArray("12345"));
    Session previous;
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_EQ(read.session->test.RowCountSP, 13);
    EXPECT_EQ(read.session->test.HorizontalFileLayout, HorizontalFileLayout::Rows);
    EXPECT_TRUE(read.notice().contains(u"5")) << read.notice().toStdString();

    writeBytes(path, QByteArray(100, ' ')); // not one whole record
    EXPECT_EQ(openRecordFile(path, previous, OpenEntry::ByName).outcome, OpenOutcome::Unreadable);
}

TEST(HorizontalFile, ReadInTheLayoutItsRecordsShow) {
    QTemporaryDir dir;
    Session previous;
    validateSettings(previous.options.SettingsTable);
    // The first 5000 bytes of a file of 311-byte pairs: 16 whole records, 24 bytes left out; no
    // other record divides the length, and a 116-byte reading made rows of the header texts.
    const QString cut = dir.filePath(QStringLiteral("cut-pairs.vwy"));
    writeBytes(cut, bytesOf(fixture("horizontal-pairs.vwy")).left(5000));
    ReadOutcome read = openRecordFile(cut, previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    const StoredTest& pairs = read.session->test;
    EXPECT_EQ(pairs.HorizontalFileLayout, HorizontalFileLayout::Pairs);
    EXPECT_EQ(pairs.RowCountSP, 8);
    EXPECT_EQ(pairs.RecordTableSP[7].Time.text(), u"09:42");
    EXPECT_EQ(pairs.RecordTableSP[7].Load, 80);
    EXPECT_EQ(pairs.RecordTableSP[0].Text2.text(), u"水平试验工程");
    EXPECT_EQ(read.notice(), partRecordLeftOutText(cut, 24, 311, 16));
    EXPECT_TRUE(read.notice().contains(u"只读入了其前的 16 条记录"));
    EXPECT_TRUE(
        read.notice().contains(u"文件在第 17 条记录的中间结束，每条记录 311 字节，略去了 24 字节"));

    // 311 records of 116 bytes: a length of 311-byte pairs too, whose records are no pairs.
    QByteArray rows = bytesOf(fixture("horizontal-rows.vwy"));
    const QByteArray empty = rows.right(RecordRowSP::DiskSize);
    while (rows.size() < 311 * RecordRowSP::DiskSize) rows += empty;
    const QString both = dir.filePath(QStringLiteral("rows-311.vwy"));
    writeBytes(both, rows);
    read = openRecordFile(both, previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_EQ(read.session->test.HorizontalFileLayout, HorizontalFileLayout::Rows);
    EXPECT_EQ(read.session->test.RowCountSP, 13);
    EXPECT_EQ(read.notice(), QString());

    // Records of no layout: read as the length calls for, and told.
    QByteArray noise(40 * RecordRowSP::DiskSize, '\0');
    for (int k = 0; k < noise.size(); ++k) noise[k] = char((k * 7919 + 13) % 251);
    const QString random = dir.filePath(QStringLiteral("noise.vwy"));
    writeBytes(random, noise);
    read = openRecordFile(random, previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    // Its first line; noise also holds floats that are no number, named on a line of their own.
    EXPECT_EQ(read.notice().section(u'\n', 0, 0),
              foreignLayoutText(random, u".vwy", RecordRowSP::DiskSize));
}

} // namespace horizontal_file_tests

namespace horizontal_file_tests {

// A gauge the engineer takes out of use comes back out of use from the files of pairs, which keep
// the gauges' flags (the older pairs kept those their file was read with), and reads the same
// on every path; a file of rows has no place for them, which the save names before it writes.
TEST(HorizontalFile, AGaugeOutOfUseComesBackOrIsNamedBeforeTheSave) {
    QTemporaryDir dir;
    for (const char* file :
         {"horizontal-pairs.vwy", "horizontal-old-pairs.vwy", "horizontal-rows.vwy"}) {
        SCOPED_TRACE(file);
        const auto s = open(fixture(file));
        ASSERT_TRUE(s);
        ChannelChoice choice = loadChannelChoice(*s).choice;
        choice.gauges[1] = false; // upper gauge 2
        ASSERT_TRUE(applyChannelChoice(*s, choice).changed());
        const QString path = dir.filePath(QString::fromLatin1(file));
        const QStringList lost = partsLeftOutBySave(*s, path);
        if (s->test.HorizontalFileLayout != HorizontalFileLayout::Rows) {
            EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
            const QStringList wrong =
                vrt::testsupport::saveAndReadBack(*s, vrt::testsupport::ownLayoutOf(*s), path);
            EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(lost, QStringList{QStringLiteral(
                            "位移计的选择：上表2 不使用（再次打开时四个位移计都按使用中读取）")});
        ASSERT_EQ(saveTestAs(*s, path), std::nullopt);
        EXPECT_EQ(open(path)->test.ChannelEnabled[1], 1);
    }
}

} // namespace horizontal_file_tests
