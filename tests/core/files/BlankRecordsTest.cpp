// A block of a data file zeroed or erased, as a damaged sector leaves it, in a file of each
// layout: the open names the records that hold nothing, and the levels are those of the test
// with those records taken out by the family's own row removal.
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/families/selfbalanced/SelfBalancedRows.h"
#include "core/files/OpenFile.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/tables/RecordGridStore.h"
#include "support/DamagedBlocks.h"
#include "support/FixtureFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vrt;
using namespace vrt::testsupport;

namespace blank_records_tests {

namespace {

ReadOutcome openPath(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openRecordFile(path, previous, OpenEntry::ByName);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

// The records `run` taken out of the test by the row removal of its family: the readings of a
// vertical or self-balanced test, the rows of a horizontal test whose time came from a record of
// the run (`recordsARow` records make a row); then everything worked out again.
void takeOut(Session& s, const RecordRun& run, int recordsARow) {
    const int first = run.first - 1, count = run.last - run.first + 1;
    StoredTest& t = s.test;
    if (t.DataKind == DataKindCode::SelfBalanced) {
        selfbalancedrows::removeRows(t, first, count);
    } else if (t.DataKind == DataKindCode::Horizontal) {
        const int firstRow = (first + recordsARow - 1) / recordsARow;
        const int rows = (first + count - 1) / recordsARow - firstRow + 1;
        for (int r = firstRow; r + rows < t.RowCountSP; ++r)
            t.RecordTableSP[std::size_t(r)].takeReadingOf(t.RecordTableSP[std::size_t(r + rows)]);
        endHorizontalRowsAt(t, t.RowCountSP - rows);
    } else {
        recordtable::removeReadings(s, first, count, t.ReadingCount);
    }
    recompute(s);
}

std::set<double> levelLoads(const Session& s) {
    std::set<double> loads;
    for (const LevelSummaryRow& level : s.derived.LevelSummary) loads.insert(level.Load);
    for (const HorizontalLevelRow& level : s.derived.LevelSummarySP) loads.insert(level.Load);
    return loads;
}

// Every level summary of the test, a level a line: load, settlements and durations exactly.
std::string levelsText(const Session& s) {
    QString out;
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    for (const auto* summary :
         {&s.derived.LevelSummary, &s.derived.UpwardLevelSummary, &s.derived.PileTopLevelSummary}) {
        for (const LevelSummaryRow& l : *summary)
            out += QStringList{number(l.Load),
                               number(l.LevelSettlement),
                               number(l.CumulativeSettlement),
                               number(l.Duration),
                               number(l.CumulativeDuration),
                               number(l.LoadChangeMinutes)}
                       .join(u' ') +
                   u'\n';
        out += u'\n';
    }
    for (const HorizontalLevelRow& l : s.derived.LevelSummarySP)
        out += QStringLiteral("%1 %2 %3 %4\n")
                   .arg(number(l.Load))
                   .arg(l.Duration ? QString::number(*l.Duration) : QStringLiteral("--"))
                   .arg(l.LowerLoading, l.LowerUnloading);
    return out.toStdString();
}

} // namespace

TEST(BlankRecords, ARunOfZeroedOrErasedRecordsIsNamedAndLeftOutOfTheLevels) {
    struct Case {
        const char* fixture;
        int recordSize;
        int recordsARow; // of a horizontal row
    };
    const Case cases[] = {
        {"long-test.vrt", 311, 1},
        {"old-format.vmk", 267, 1},
        {"integer-loads.vhn", 267, 1},
        {"horizontal-pairs.vwy", 311, 2},
        {"horizontal-old-pairs.vwy", 267, 2},
        {"horizontal-rows.vwy", 116, 1},
        {"horizontal-old-rows.vwy", 112, 1},
        {"selfbalanced-311.zph", 311, 1},
        {"selfbalanced-old.zph", 267, 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString genuine = Fixtures + QString::fromLatin1(c.fixture);
        SCOPED_TRACE(c.fixture);
        const ReadOutcome original = openPath(genuine);
        ASSERT_EQ(original.outcome, OpenOutcome::Opened);
        const std::set<double> originalLoads = levelLoads(*original.session);
        const QByteArray bytes = bytesOf(genuine);
        const std::vector<DamagedBlock> blocks =
            blocksInReadings(readingRecordsOf(*original.session), c.recordSize);
        // Zeros at each place, and every bit set in the middle.
        std::vector<std::pair<DamagedBlock, char>> damage;
        for (const DamagedBlock& block : blocks) damage.emplace_back(block, '\0');
        damage.emplace_back(blocks[1], '\xff');
        int n = 0;
        for (const auto& [block, fill] : damage) {
            const QString path = writeFile(dir.filePath(QStringLiteral("damaged-%1-").arg(++n) +
                                                        QString::fromLatin1(c.fixture)),
                                           overwritten(bytes, block, fill));
            SCOPED_TRACE(path.toStdString());
            ReadOutcome damaged = openPath(path);
            ASSERT_EQ(damaged.outcome, OpenOutcome::Opened) << damaged.message.toStdString();
            const std::vector<RecordRun> runs = namedRecordsOf(block, c.recordsARow == 2);
            EXPECT_EQ(damaged.doubts.blankRuns, runs);
            // A row of two records whose second record alone lost its reading keeps the first's:
            // every bit set there reads as no number, which a line of its own names.
            const QString named = blankRecordsText(path, runs);
            const QString notice = damaged.notice();
            if (fill == '\0')
                EXPECT_EQ(notice.toStdString(), named.toStdString());
            else
                EXPECT_TRUE(notice == named ||
                            (notice.startsWith(named + u'\n') && notice.count(u'\n') == 1 &&
                             notice.contains(u"个读数不是有效数值")))
                    << notice.toStdString();

            // No level of zeros or of no number enters the summary.
            for (const double load : levelLoads(*damaged.session))
                EXPECT_TRUE(originalLoads.count(load)) << load;
            ReadOutcome without = openPath(path);
            ASSERT_EQ(without.outcome, OpenOutcome::Opened);
            takeOut(*without.session, block.erased, c.recordsARow);
            EXPECT_EQ(levelsText(*damaged.session), levelsText(*without.session));
        }
    }
}

// The first records taken, which held the first level's start, and the last readings taken with
// the end mark after them, which leaves the rows past the readings (a blank time, no value)
// among them: the run reaches to the last record, and the levels are those of the rest. Where the
// first level's start was taken, the level starts at its first reading held, which stays a
// reading: the levels are those of the whole file without the readings taken.
TEST(BlankRecords, TheFirstRecordsOrTheEndMarkTakenLeaveTheLevelsOfTheRest) {
    struct Case {
        const char* fixture;
        DamagedBlock block;
        int recordsARow;
        bool startTaken; // the block took the first level's start from records of readings
    };
    constexpr qsizetype R = RecordRow::DiskSize, Row = RecordRowSP::DiskSize;
    const Case cases[] = {
        {"slow-test.vrt", {0, 3 * R + 10, {1, 4}}, 1, true},
        // The level start and two of the first level's three readings.
        {"selfbalanced-311.zph", {0, 2 * R + 10, {1, 3}}, 1, true},
        {"horizontal-rows.vwy", {0, 2 * Row + 10, {1, 3}}, 1, false},
        // Readings in records 1 to 15, the end mark in record 16, blank rows up to record 73.
        {"slow-test.vrt", {13 * R + 77, 3 * R, {15, 73}}, 1, false},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        const QString path =
            writeFile(dir.filePath(QStringLiteral("taken-%1-").arg(++n) + c.fixture),
                      overwritten(bytesOf(Fixtures + QString::fromLatin1(c.fixture)), c.block, 0));
        SCOPED_TRACE(path.toStdString());
        ReadOutcome damaged = openPath(path);
        ASSERT_EQ(damaged.outcome, OpenOutcome::Opened) << damaged.message.toStdString();
        EXPECT_EQ(damaged.notice().toStdString(),
                  blankRecordsText(path, {c.block.erased}).toStdString());
        ReadOutcome without =
            openPath(c.startTaken ? Fixtures + QString::fromLatin1(c.fixture) : path);
        ASSERT_EQ(without.outcome, OpenOutcome::Opened);
        takeOut(*without.session,
                c.startTaken ? RecordRun{c.block.erased.first + 1, c.block.erased.last}
                             : c.block.erased,
                c.recordsARow);
        EXPECT_FALSE(damaged.session->derived.LevelSummary.empty() &&
                     damaged.session->derived.LevelSummarySP.empty());
        EXPECT_EQ(levelsText(*damaged.session), levelsText(*without.session));
    }
}

// Blank records before the end mark and no reading: no level starts, and a save writes none.
TEST(BlankRecords, BlankRecordsBeforeTheEndMarkStartNoLevel) {
    constexpr qsizetype R = RecordRow::DiskSize;
    QByteArray bytes = bytesOf(Fixtures + QStringLiteral("slow-test.vrt"));
    for (int r = 0; r < 3; ++r) bytes.replace(r * R, 77, QByteArray(77, '\0'));
    bytes.replace(3 * R, 5, QByteArray("11111"));
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("no-readings.vrt")), bytes);
    ReadOutcome read = openPath(path);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_TRUE(read.notice().contains(u"第 1 至 3 条记录为空白或损坏"_qs)) << read.notice().toStdString();
    EXPECT_TRUE(read.session->derived.LevelSummary.empty());
    EXPECT_FALSE(read.session->test.RecordTable[0].Time.is(LevelStartMark));
}

} // namespace blank_records_tests
