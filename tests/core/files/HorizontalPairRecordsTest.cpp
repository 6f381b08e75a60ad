// The two records of a horizontal row in the 311- and 267-byte pair layouts: an unloading record
// whose loading record holds a reading is that reading's, whatever its time and however little it
// holds (a cyclic test unloaded to 0 kN reads zeros there), while a row whose loading record a
// damaged block took, and a run of such rows, are named and left out of the levels.
#include "HorizontalLevelModel.h"
#include "support/DataFileBytes.h"
#include "support/GridTexts.h"

#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace horizontal_pair_records_tests {

namespace {

using namespace vrt;
using namespace vrt::testsupport;
using namespace horizontal_level_model;

// The bytes of a record that hold its reading (time, load, oil pressure, gauges, spare value and
// stroke), and where its values start.
int readingBytes(FileLayout layout) {
    return layout == FileLayout::OldPairs ? 65 : 77;
}
int recordSize(FileLayout layout) {
    return layout == FileLayout::OldPairs ? 267 : 311;
}
constexpr int ValuesAt = 5;
// The value a 311-byte record keeps the row's cycle in (gauge 12#).
constexpr int CycleValue = 13;

// What the damage does to the file, row by row (rows numbered from 0, two records each).
enum class Change {
    BlankUnloading, // the first reading of each 0-kN level: its second record's time left blank,
                    // nothing but zeros in it, as a writer unloading to 0 kN leaves it
    ZeroedLoading,  // one row's first record zeroed up to its texts
    BlankedLoading, // the same written over with blanks, as a block of blanks leaves it
    ZeroedRows,     // three rows' two records zeroed up to their texts
};

struct Case {
    const char* name;
    FileLayout layout;
    std::vector<int> loads;
    Change change;
    std::vector<RecordRun> named; // the records the open names, from 1
    int readings = 5;             // a level
};

void fillReading(QByteArray& bytes, FileLayout layout, int record, char fill = '\0') {
    std::fill_n(bytes.begin() + qsizetype(record) * recordSize(layout), readingBytes(layout), fill);
}

// The rows of the plan in file order, each with its level.
struct PlannedRow {
    std::size_t level;
    std::size_t reading;
};
std::vector<PlannedRow> plannedRows(const Plan& plan) {
    std::vector<PlannedRow> rows;
    for (std::size_t k = 0; k < plan.levels.size(); ++k)
        for (std::size_t j = 0; j < plan.levels[k].readings.size(); ++j) rows.push_back({k, j});
    return rows;
}

// The file of the case in `plan`'s layout; the rows a damaged block took, numbered from 0.
QByteArray damagedFile(const Case& c, Plan& plan, std::vector<int>& taken) {
    plan.layout = c.layout;
    // The 267-byte writer leaves every second record's time blank; the layout does not read it.
    plan.blankSecondTimes = c.layout == FileLayout::OldPairs;
    plan.levels = plannedLevels(c.loads, std::vector<int>(c.loads.size(), c.readings), true, true);
    const std::vector<PlannedRow> rows = plannedRows(plan);
    if (c.change == Change::BlankUnloading) {
        for (Level& level : plan.levels)
            if (level.load == 0)
                level.readings[0].upperUnloading = level.readings[0].lowerUnloading = 0;
    }
    QByteArray bytes = fileBytes(plan);
    const int size = recordSize(c.layout);
    switch (c.change) {
    case Change::BlankUnloading:
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (plan.levels[rows[r].level].load != 0 || rows[r].reading != 0) continue;
            const qsizetype second = qsizetype(2 * r + 1) * size;
            std::memset(bytes.data() + second, ' ', 5);
            // The cycle stands in the first record only.
            if (c.layout != FileLayout::OldPairs)
                qToLittleEndian(0.0f, bytes.data() + second + ValuesAt + 4 * CycleValue);
        }
        break;
    case Change::ZeroedLoading:
    case Change::BlankedLoading:
        fillReading(bytes, c.layout, 2 * 7, c.change == Change::ZeroedLoading ? '\0' : ' ');
        taken = {7};
        break;
    case Change::ZeroedRows:
        for (int r = 6; r <= 8; ++r) {
            fillReading(bytes, c.layout, 2 * r);
            fillReading(bytes, c.layout, 2 * r + 1);
        }
        taken = {6, 7, 8};
        break;
    }
    return bytes;
}

// The plan without the readings of the rows `taken`.
Plan withoutRows(Plan plan, const std::vector<int>& taken) {
    const std::vector<PlannedRow> rows = plannedRows(plan);
    for (auto t = taken.rbegin(); t != taken.rend(); ++t) {
        const PlannedRow& row = rows[std::size_t(*t)];
        auto& readings = plan.levels[row.level].readings;
        readings.erase(readings.begin() + std::ptrdiff_t(row.reading));
    }
    return plan;
}

// The cyclic table's rows: every row in its place, a row a damaged block took with the load of
// its level, no time, cycle 0 and no loading reading.
std::vector<std::string> expectedCycleLines(const Plan& plan, const std::vector<int>& taken) {
    std::vector<std::string> out;
    for (const CycleRow& r : expectedCycleRows(plan)) {
        const bool damaged = std::count(taken.begin(), taken.end(), int(out.size())) > 0;
        QStringList cells{QString::number(r.load), damaged ? QString() : r.time,
                          QString::number(damaged ? 0 : r.cycle),
                          millimetres(damaged ? 0 : r.upperLoading),
                          millimetres(damaged ? 0 : r.lowerLoading)};
        if (!damaged) cells << millimetres(r.upperUnloading) << millimetres(r.lowerUnloading);
        out.push_back(cells.join(u' ').toStdString());
    }
    return out;
}

std::vector<std::string> expectedLevelLines(const Plan& plan) {
    std::vector<std::string> out;
    for (const LevelEnd& end : expectedLevelEnds(plan))
        out.push_back(QStringLiteral("%1 %2 %3")
                          .arg(end.load)
                          .arg(millimetres(end.lowerLoading), millimetres(end.lowerUnloading))
                          .toStdString());
    return out;
}

} // namespace

TEST(HorizontalPairRecords, AnUnloadingRecordIsItsReadingsAndARowWithoutItsLoadingRecordIsNamed) {
    // clang-format off
    const Case cases[] = {
        {"311, 0 kN first", FileLayout::ProgramPairs, {0, 40, 80, 120}, Change::BlankUnloading, {}},
        {"311, 0 kN between", FileLayout::ProgramPairs, {40, 80, 0, 120}, Change::BlankUnloading, {}},
        {"311, 0 kN last", FileLayout::ProgramPairs, {40, 80, 120, 0}, Change::BlankUnloading, {}},
        {"311, 0 kN first and last", FileLayout::ProgramPairs, {0, 40, 80, 0},
         Change::BlankUnloading, {}},
        // As many unloading records blank as whole pairs.
        {"311, one reading a level, 0 kN first and last", FileLayout::ProgramPairs, {0, 40, 0},
         Change::BlankUnloading, {}, 1},
        {"267, one reading a level, 0 kN first and last", FileLayout::OldPairs, {0, 40, 0},
         Change::BlankUnloading, {}, 1},
        {"267, 0 kN first", FileLayout::OldPairs, {0, 40, 80, 120}, Change::BlankUnloading, {}},
        {"267, 0 kN between", FileLayout::OldPairs, {40, 80, 0, 120}, Change::BlankUnloading, {}},
        {"267, 0 kN last", FileLayout::OldPairs, {40, 80, 120, 0}, Change::BlankUnloading, {}},
        {"267, 0 kN first and last", FileLayout::OldPairs, {0, 40, 80, 0},
         Change::BlankUnloading, {}},
        {"311, a loading record zeroed", FileLayout::ProgramPairs, {40, 80, 120},
         Change::ZeroedLoading, {{15, 15}}},
        {"267, a loading record zeroed", FileLayout::OldPairs, {40, 80, 120},
         Change::ZeroedLoading, {{15, 15}}},
        {"311, a loading record blanked", FileLayout::ProgramPairs, {40, 80, 120},
         Change::BlankedLoading, {{15, 15}}},
        {"267, a loading record blanked", FileLayout::OldPairs, {40, 80, 120},
         Change::BlankedLoading, {{15, 15}}},
        {"311, three rows zeroed", FileLayout::ProgramPairs, {40, 80, 120}, Change::ZeroedRows,
         {{13, 18}}},
        {"267, three rows zeroed", FileLayout::OldPairs, {40, 80, 120}, Change::ZeroedRows,
         {{13, 18}}},
    };
    // clang-format on
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan;
        std::vector<int> taken;
        const QString path = writeDataFileBytes(
            dir.filePath(QStringLiteral("pairs%1.vwy").arg(++n)), damagedFile(c, plan, taken));
        ReadOutcome read = openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        ASSERT_TRUE(read.session);
        Session& s = *read.session;
        EXPECT_EQ(s.test.HorizontalFileLayout, c.layout == FileLayout::OldPairs
                                                   ? HorizontalFileLayout::OldPairs
                                                   : HorizontalFileLayout::Pairs);
        // What the save, the batch, the append and the comparison judge the file by.
        EXPECT_EQ(read.doubts.blankRuns, c.named);
        EXPECT_EQ(read.doubts.unlikeItsKind(), !c.named.empty());
        EXPECT_EQ(s.ReadWithBlankRecords, !c.named.empty());
        EXPECT_EQ(read.notice().toStdString(),
                  c.named.empty() ? std::string() : blankRecordsText(path, c.named).toStdString());

        std::vector<std::string> levels;
        for (const HorizontalLevelRow& level : s.derived.LevelSummarySP)
            levels.push_back(QStringLiteral("%1 %2 %3")
                                 .arg(double(level.Load))
                                 .arg(level.LowerLoading, level.LowerUnloading)
                                 .toStdString());
        EXPECT_EQ(levels, expectedLevelLines(withoutRows(plan, taken))) << "level summary";
        GridModel grid;
        ToolStates tools;
        ASSERT_TRUE(showLoadSettlementTable(s, {}, grid, tools).changed());
        std::vector<std::string> cyclic = gridLines(grid, {1, 2, 3, 4, 5, 6, 7});
        // What a damaged row shows of an unloading record is the damaged file's.
        for (const int t : taken)
            if (std::size_t(t) < cyclic.size())
                cyclic[std::size_t(t)] = gridLines(grid, {1, 2, 3, 4, 5})[std::size_t(t)];
        EXPECT_EQ(cyclic, expectedCycleLines(plan, taken)) << "cyclic";
    }
}

} // namespace horizontal_pair_records_tests
