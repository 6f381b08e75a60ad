// A horizontal test whose first record a damaged block wrote over: in every layout the record is
// passed over by the levels, the first level keeps the load of the first reading held, and the
// open names the record once.
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/files/OpenFile.h"
#include "core/model/BlankRecords.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Session.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace vrt;

namespace horizontal_first_record {

using namespace vrt::testsupport;

namespace {

QByteArray fixtureBytes(const char* name) {
    return dataFileBytes(Fixtures + QString::fromLatin1(name));
}

// The averaged rows the curves are drawn from, without the rows that hold nothing.
std::vector<RecordRowSP> heldAverages(const StoredTest& test) {
    std::vector<RecordRowSP> rows;
    for (int r = 0; r < test.RowCountSP; ++r)
        if (!isBlankRecord(test.RecordTableSP[std::size_t(r)]))
            rows.push_back(test.AvgRecordTableSP[std::size_t(r)]);
    return rows;
}

int occurrences(const QString& text, const QString& part) {
    return int(text.count(part));
}

struct Case {
    const char* fixture;
    int recordSize;
    int readingsLost;            // rows of the whole file the blank record takes with it
    char fill = ' ';             // the byte the damaged block left: blanks, zeros, erased flash
    const char* other = nullptr; // a fixture whose first record stands in place of the blanks
    int span = 0;                // the bytes damaged from the record's start; 0: all of it
    // The first record kept but for its load and oil pressure, which read 0: another test's
    // start of a level at 0 kN.
    bool startAtNoLoad = false;
};

// Opens `c.fixture` whole and with its first record blanked, and compares the two.
void checkBlankFirstRecord(const Case& c, const QTemporaryDir& dir) {
    QByteArray bytes = fixtureBytes(c.fixture);
    ASSERT_GT(bytes.size(), c.recordSize) << c.fixture;
    const int span = c.span > 0 ? c.span : c.recordSize;
    if (c.startAtNoLoad)
        bytes.replace(5, 8, QByteArray(8, '\0'));
    else
        bytes.replace(0, span,
                      c.other ? fixtureBytes(c.other).left(span) : QByteArray(span, c.fill));
    const QString path = dir.filePath(QStringLiteral("%1-%2-%3-%4")
                                          .arg(int(uchar(c.fill)))
                                          .arg(QLatin1String(c.other ? c.other : ""))
                                          .arg(span)
                                          .arg(c.startAtNoLoad ? "0kN-" : "") +
                                      QString::fromLatin1(c.fixture));
    writeDataFileBytes(path, bytes);
    SCOPED_TRACE(path.toStdString());
    const ReadOutcome whole = openDataFileByName(Fixtures + QString::fromLatin1(c.fixture));
    const ReadOutcome read = openDataFileByName(path);
    ASSERT_EQ(whole.outcome, OpenOutcome::Opened);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();

    // The levels: the first at the whole file's load and displacements, its duration at most
    // the whole file's (less only the reading lost), every later one as the whole file's.
    const auto& was = whole.session->derived.LevelSummarySP;
    const auto& now = read.session->derived.LevelSummarySP;
    ASSERT_EQ(now.size(), was.size());
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now[0].Load, was[0].Load);
    EXPECT_EQ(now[0].LowerLoading, was[0].LowerLoading);
    EXPECT_EQ(now[0].LowerUnloading, was[0].LowerUnloading);
    ASSERT_TRUE(now[0].Duration && was[0].Duration);
    if (c.readingsLost == 0)
        EXPECT_EQ(*now[0].Duration, *was[0].Duration);
    else
        EXPECT_LT(*now[0].Duration, *was[0].Duration);
    for (std::size_t k = 1; k < was.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(now[k], was[k]);
    }

    // The averaged rows the curves are drawn from: the whole file's, less the lost reading.
    const std::vector<RecordRowSP> before = heldAverages(whole.session->test);
    const std::vector<RecordRowSP> after = heldAverages(read.session->test);
    ASSERT_EQ(after.size() + std::size_t(c.readingsLost), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        const RecordRowSP& a = after[k];
        const RecordRowSP& b = before[k + std::size_t(c.readingsLost)];
        EXPECT_EQ(a.Time.text(), b.Time.text());
        EXPECT_EQ(a.Load, b.Load);
        EXPECT_EQ(a.Cycle, b.Cycle);
        EXPECT_EQ(a.Gauges, b.Gauges);
    }

    // The ΔY0/ΔH-H chart: a point a level, each at the whole file's place.
    const auto wasPoints = horizontalRatioPoints(*whole.session, horizontalScales(*whole.session));
    const auto nowPoints = horizontalRatioPoints(*read.session, horizontalScales(*read.session));
    ASSERT_EQ(nowPoints.size(), wasPoints.size());
    for (std::size_t k = 0; k < wasPoints.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(nowPoints[k].x, wasPoints[k].x);
        EXPECT_EQ(nowPoints[k].y, wasPoints[k].y);
    }

    // The record is named once, as blank or damaged, not again as a reading of no clock time.
    const QString notice = read.notice();
    EXPECT_EQ(occurrences(notice, QStringLiteral("第 1 条记录")) +
                  occurrences(notice, QStringLiteral("第 1 至 2 条记录")),
              1)
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("为空白或损坏"))) << notice.toStdString();
}

} // namespace

TEST(HorizontalFirstRecord, ABlankFirstRecordLeavesTheLevelsOfTheReadingsHeld) {
    const Case cases[] = {
        {"horizontal-pairs.vwy", 311, 1},
        {"horizontal-single-cycle-pairs.vwy", 311, 1},
        {"horizontal-old-pairs.vwy", 267, 1},
        {"horizontal-rows.vwy", 116, 1},
        {"horizontal-old-rows.vwy", 112, 1},
        {"horizontal-maintained.vwy", 116, 1},
        // The instrument's first record starts the first level: no reading is lost with it.
        {"horizontal-instrument.vwy", 311, 0},
        {"horizontal-pairs.vwy", 311, 1, '\0'},
        {"horizontal-old-pairs.vwy", 267, 1, '\xff'},
        {"horizontal-rows.vwy", 116, 1, '\0'},
        {"horizontal-instrument.vwy", 311, 0, '\xff'},
        // Records of other files: a whole-number load misread, a record of another test.
        {"horizontal-instrument.vwy", 311, 0, ' ', "integer-loads.vhn"},
        {"horizontal-old-pairs.vwy", 267, 1, ' ', "integer-loads.vhn"},
        // A vertical test's level start, which no record of these pairs holds.
        {"horizontal-old-pairs.vwy", 267, 1, ' ', "old-format.vmk"},
        {"horizontal-pairs.vwy", 311, 1, ' ', "slow-test.vrt"},
        // Another test's level start in front of an instrument's readings, whose first level
        // starts at their load.
        {"horizontal-instrument.vwy", 311, 0, ' ', "long-test.vrt"},
        {"horizontal-instrument-no-cycles.vwy", 311, 0, ' ', "selfbalanced-311.zph"},
        // A pair file's first record, its mark of pairs with it, in front of an instrument's
        // readings; in front of another test's pairs, whose first row it disowns by its load.
        {"horizontal-instrument.vwy", 311, 0, ' ', "horizontal-pairs.vwy"},
        {"horizontal-instrument-no-cycles.vwy", 311, 0, ' ', "horizontal-pairs.vwy"},
        {"horizontal-instrument-next-level.vwy", 311, 0, ' ', "horizontal-pairs.vwy"},
        // A start at 0 kN in front of readings that hold half the next level's load: no
        // residual of a jack at no load, another test's record.
        {"horizontal-instrument.vwy", 311, 0, ' ', nullptr, 0, true},
        {"horizontal-instrument-no-cycles.vwy", 311, 0, ' ', nullptr, 0, true},
        {"horizontal-single-cycle-pairs.vwy", 311, 1, ' ', "horizontal-pairs.vwy"},
        {"horizontal-pairs.vwy", 311, 1, ' ', "horizontal-single-cycle-pairs.vwy"},
        // The first record's reading lost, its header items (the mark of pairs) kept.
        {"horizontal-single-cycle-pairs.vwy", 311, 1, '\0', nullptr, 5 + 18 * 4},
        {"horizontal-pairs.vwy", 311, 1, ' ', nullptr, 5 + 18 * 4},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) checkBlankFirstRecord(c, dir);
}

} // namespace horizontal_first_record
