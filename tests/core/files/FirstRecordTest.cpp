// The first record of a file written over with blanks, or replaced by a record of another file:
// the open names it in every kind and layout, and the readings after it are read as they were
// written.
#include "core/files/FirstRecord.h"
#include "core/files/OpenFile.h"
#include "core/files/ReadDoubts.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace first_record {

using namespace vrt::testsupport;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    return writeDataFileBytes(dir.filePath(name), bytes);
}

// `fixture` with its first record of `size` bytes taken from `other` (blanks when empty).
QByteArray withFirstRecord(const char* fixture, int size, const char* other) {
    QByteArray bytes = dataFileBytes(Fixtures + QString::fromLatin1(fixture));
    const QByteArray first = *other
                                 ? dataFileBytes(Fixtures + QString::fromLatin1(other)).left(size)
                                 : QByteArray(size, ' ');
    return bytes.replace(0, size, first);
}

// `fixture` with its first level started at 0 kN and read at `load`: its first record's load
// 0, and the load of each of the 311-byte records after it up to the next level start `load`.
QByteArray startedAtNoLoad(const char* fixture, float load) {
    QByteArray bytes = dataFileBytes(Fixtures + QString::fromLatin1(fixture));
    const auto setLoad = [&bytes](int record, float value) {
        bytes.replace(record * 311 + 5, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
    };
    setLoad(0, 0);
    for (int r = 1; bytes.mid(r * 311, 5) != "--:--"; ++r) setLoad(r, load);
    return bytes;
}

} // namespace

// A record of blanks, or of another layout's whole-number load, in place of the first: named as
// blank or damaged, in the file's own layout (the pairs of a horizontal pair file in step).
TEST(FirstRecord, ABlankOrMisreadFirstRecordIsNamedAsDamaged) {
    struct Case {
        const char* fixture;
        int size;
        const char* other; // "" for blanks
        RecordRun named;
    };
    const Case cases[] = {
        {"slow-test.vrt", 311, "", {1, 1}},
        {"old-format.vmk", 267, "", {1, 1}},
        {"integer-loads.vhn", 267, "", {1, 1}},
        {"selfbalanced-311.zph", 311, "", {1, 1}},
        {"selfbalanced-old.zph", 267, "", {1, 1}},
        {"horizontal-rows.vwy", 116, "", {1, 1}},
        {"horizontal-old-rows.vwy", 112, "", {1, 1}},
        {"horizontal-old-pairs.vwy", 267, "", {1, 1}},
        // The partner of the first record pairs with nothing: the two are no reading.
        {"horizontal-pairs.vwy", 311, "", {1, 2}},
        {"horizontal-pairs.vwy", 311, "slow-test.vrt", {1, 2}},
        {"horizontal-pairs.vwy", 311, "selfbalanced-311.zph", {1, 2}},
        {"horizontal-single-cycle-pairs.vwy", 311, "anchor-cycles.vrt", {1, 2}},
        // A .vhn load is a whole number; read as a single it is no load.
        {"selfbalanced-old.zph", 267, "integer-loads.vhn", {1, 1}},
        {"old-format.vmk", 267, "integer-loads.vhn", {1, 1}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("%1-").arg(++n) + c.fixture,
                                       withFirstRecord(c.fixture, c.size, c.other));
        SCOPED_TRACE(path.toStdString());
        const ReadOutcome whole = openDataFileByName(Fixtures + QString::fromLatin1(c.fixture));
        const ReadOutcome read = openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
        EXPECT_TRUE(read.notice().contains(blankRecordsText(path, {c.named})))
            << read.notice().toStdString();
        EXPECT_TRUE(read.doubts.unlikeItsKind());
        const StoredTest& t = read.session->test;
        EXPECT_EQ(t.DataKind, whole.session->test.DataKind);
        EXPECT_EQ(t.HorizontalFileLayout, whole.session->test.HorizontalFileLayout);
        // The first level is the first reading's, not the blank's; where the first record held
        // the first level's start alone, the levels are the whole file's, the first reading kept
        // as a reading (its time too, through a save).
        if (t.DataKind != DataKindCode::Horizontal) {
            EXPECT_EQ(t.LoadStep, whole.session->test.LoadStep);
            ASSERT_FALSE(read.session->derived.LevelSummary.empty());
            EXPECT_EQ(read.session->derived.LevelSummary, whole.session->derived.LevelSummary);
            EXPECT_EQ(read.session->derived.UpwardLevelSummary,
                      whole.session->derived.UpwardLevelSummary);
            EXPECT_EQ(t.RecordTable[1].Time.text(), whole.session->test.RecordTable[1].Time.text());
            const QString saved = dir.filePath(QStringLiteral("saved-%1-").arg(n) + c.fixture);
            ASSERT_EQ(saveTestAs(*read.session, saved), std::nullopt);
            const ReadOutcome again = openDataFileByName(saved);
            ASSERT_TRUE(again.session);
            EXPECT_EQ(again.session->test.RecordTable[1].Time.text(),
                      whole.session->test.RecordTable[1].Time.text());
            EXPECT_EQ(again.session->derived.LevelSummary, whole.session->derived.LevelSummary);
        }
    }
}

// A horizontal pair file whose first record a vertical test's replaced: the rows after the first
// are read in step, each as the whole file holds it.
TEST(FirstRecord, PairsBehindAReplacedFirstRecordAreReadInStep) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("replaced.vwy"),
                                   withFirstRecord("horizontal-pairs.vwy", 311, "slow-test.vrt"));
    const ReadOutcome whole = openDataFileByName(Fixtures + QStringLiteral("horizontal-pairs.vwy"));
    const ReadOutcome read = openDataFileByName(path);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    const StoredTest& was = whole.session->test;
    const StoredTest& now = read.session->test;
    ASSERT_EQ(now.RowCountSP, was.RowCountSP - 1);
    for (int k = 0; k < now.RowCountSP; ++k) {
        SCOPED_TRACE(k);
        const RecordRowSP& a = now.RecordTableSP[std::size_t(k)];
        const RecordRowSP& b = was.RecordTableSP[std::size_t(k + 1)];
        EXPECT_EQ(a.Time.text(), b.Time.text());
        EXPECT_EQ(a.Load, b.Load);
        EXPECT_EQ(a.OilPressure, b.OilPressure);
        EXPECT_EQ(a.Cycle, b.Cycle);
        EXPECT_EQ(a.Gauges, b.Gauges);
    }
    EXPECT_EQ(now.LoadStep, was.LoadStep);
}

// A record of the same layout from another test starts the first level at a load none of its
// readings carries: named, in every family whose records start levels. The instrument's
// readings, which no program edits, pass it over as another file's record.
TEST(FirstRecord, AFirstLevelStartUnlikeItsReadingsIsNamed) {
    struct Case {
        const char* fixture;
        int size;
        const char* other;
        const char* line; // the loads the line names; empty: none
        bool passedOver = false;
    };
    const Case cases[] = {
        {"selfbalanced-old.zph", 267, "old-format.vmk",
         "荷载为 500，而该级的 3 个读数的荷载都是 800"},
        {"selfbalanced-311.zph", 311, "slow-test.vrt",
         "荷载为 400，而该级的 3 个读数的荷载都是 800"},
        {"slow-test.vrt", 311, "selfbalanced-311.zph",
         "荷载为 800，而该级的 4 个读数的荷载都是 400"},
        {"horizontal-instrument.vwy", 311, "slow-test.vrt", "", true},
        // Its own first record, and one of another test at the same load: nothing to tell.
        {"slow-test.vrt", 311, "slow-test.vrt", ""},
        {"long-test.vrt", 311, "slow-test.vrt", ""},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("%1-").arg(++n) + c.fixture,
                                       withFirstRecord(c.fixture, c.size, c.other));
        SCOPED_TRACE(path.toStdString());
        const ReadOutcome read = openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        const QString line = firstLevelStartText(path, read.session->test);
        if (!*c.line) {
            EXPECT_EQ(line, QString());
            EXPECT_EQ(read.notice().contains(u"第 1 条记录为空白或损坏"_qs), c.passedOver)
                << read.notice().toStdString();
            continue;
        }
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.line))) << line.toStdString();
        EXPECT_TRUE(read.notice().contains(line)) << read.notice().toStdString();
    }
}

// A first level started at 0 kN whose readings hold what the jack keeps at no load is the file's
// own start; readings at half the next level's load or more are no residual.
TEST(FirstRecord, ALevelStartedAtNoLoadIsTheFilesOwnBeforeAResidual) {
    struct Case {
        const char* fixture;
        float load;       // of the first level's readings; the next level's is twice the first's
        const char* line; // the loads the line names; empty: none
    };
    const Case cases[] = {
        {"slow-test.vrt", 12, ""},
        {"slow-test.vrt", 399, ""},
        {"slow-test.vrt", 400, "荷载为 0，而该级的 4 个读数的荷载都是 400"},
        {"selfbalanced-311.zph", 3, ""},
        {"selfbalanced-311.zph", 800, "荷载为 0，而该级的 3 个读数的荷载都是 800"},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("%1-").arg(++n) + c.fixture,
                                       startedAtNoLoad(c.fixture, c.load));
        SCOPED_TRACE(path.toStdString());
        const ReadOutcome read = openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        const QString notice = read.notice();
        if (!*c.line) {
            EXPECT_FALSE(notice.contains(u"第 1 条记录"_qs)) << notice.toStdString();
            continue;
        }
        EXPECT_TRUE(notice.contains(QString::fromUtf8(c.line))) << notice.toStdString();
    }
}

} // namespace first_record
