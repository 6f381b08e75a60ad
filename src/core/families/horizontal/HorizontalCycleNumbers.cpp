// The cycle numbers that tell a horizontal test's levels apart: a level starts at cycle 1 and
// counts its readings up from there, and the load changes only between levels. The open and the
// restore keep the numbers a file gives where they do so; otherwise the rows are numbered from
// the changes of their loads, and only where the loads make one level 1 to 5 over and over.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/model/BlankRecords.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vrt {

namespace {

constexpr int CyclesOfTheOldNumbering = 5; // 1 to 5 over and over, as the cyclic test reads

int dataRows(const StoredTest& test) {
    return std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()) - 1);
}

// The rows that hold a reading: a zeroed or erased record carries no cycle and no load of the
// file's, and keeps what it holds.
std::vector<int> readingRows(const StoredTest& test) {
    std::vector<int> out;
    for (int r = 0; r < dataRows(test); ++r)
        if (!isBlankRecord(test.RecordTableSP[std::size_t(r)])) out.push_back(r);
    return out;
}

std::int16_t cycleAt(const StoredTest& test, int r) {
    return test.RecordTableSP[std::size_t(r)].Cycle;
}

float loadAt(const StoredTest& test, int r) {
    return test.RecordTableSP[std::size_t(r)].Load;
}

// The load a level is held at varies from reading to reading as an instrument reads it (and as
// the new-test generator draws cycles, up to 10 kN), by less than half a step; a new level changes
// it by a step. A load further than half a step from its level's is the next level's. The step is
// the smallest positive load of the readings, leaving out those below a fiftieth of their median: a
// 0-kN level reads a little above and below 0.
float levelTolerance(const StoredTest& test, const std::vector<int>& rows) {
    std::vector<float> positive;
    for (const int r : rows)
        if (const float load = loadAt(test, r); std::isfinite(load) && load > 0)
            positive.push_back(load);
    if (positive.empty()) return 0;
    std::sort(positive.begin(), positive.end());
    const float median = positive[positive.size() / 2];
    const auto step = std::find_if(positive.begin(), positive.end(),
                                   [median](float load) { return load >= median / 50; });
    return *step / 2;
}

// The reading rows where a load leaves the level the loads before it are held at (a load that
// is no number tells nothing and continues its level). None when the loads do not tell the
// levels apart: they all make one level.
std::vector<bool> levelStartsByLoads(const StoredTest& test, const std::vector<int>& rows) {
    if (rows.empty()) return {};
    const float tolerance = levelTolerance(test, rows);
    std::vector<bool> starts(rows.size(), false);
    starts.front() = true;
    bool several = false;
    float level = loadAt(test, rows.front());
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const float load = loadAt(test, rows[k]);
        if (!std::isfinite(load)) continue;
        if (!std::isfinite(level)) {
            level = load;
        } else if (std::fabs(load - level) > tolerance) {
            starts[k] = several = true;
            level = load;
        }
    }
    if (!several) return {};
    return starts;
}

// 1 to 5 over and over from the first reading, as older saves wrote back whatever the levels
// (counted over the readings, or over the rows where some hold nothing).
bool numberedOverAndOver(const StoredTest& test, const std::vector<int>& rows) {
    bool byReading = true, byRow = true;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int cycle = cycleAt(test, rows[k]);
        byReading = byReading && cycle == int(k) % CyclesOfTheOldNumbering + 1;
        byRow = byRow && cycle == rows[k] % CyclesOfTheOldNumbering + 1;
    }
    return byReading || byRow;
}

// The loads start the levels where 1 to 5 over and over does: every change of the load at a
// reading of cycle 1 is larger than every change within the cycles it counts (a cyclic test's
// loads vary from cycle to cycle, by less than a step). A level of six readings changes the load
// at a reading of cycle 2 and keeps it at the next reading of cycle 1.
bool loadsChangeWhereCyclesStart(const StoredTest& test, const std::vector<int>& rows) {
    float leastAtStart = std::numeric_limits<float>::infinity(), mostWithin = 0;
    float before = std::numeric_limits<float>::quiet_NaN();
    for (const int r : rows) {
        const float load = loadAt(test, r);
        if (!std::isfinite(load)) continue;
        if (std::isfinite(before)) {
            const float change = std::fabs(load - before);
            if (cycleAt(test, r) == 1)
                leastAtStart = std::min(leastAtStart, change);
            else
                mostWithin = std::max(mostWithin, change);
        }
        before = load;
    }
    return mostWithin <= leastAtStart;
}

// The numbers tell the levels apart: each is a cycle number, some reading starts a level, and
// either they stay within the 1 to 5 of a cyclic test (as files have always been kept) or each
// level's numbers rise from 1 (a slow test read six or more times a level; a reading deleted
// leaves a gap, one inserted as a copy repeats its number). Every reading at cycle 1 is no
// numbering where neighbours are held at one load: that is how a 267-byte file without cycles
// reads (it stores the cycle less 1). Nor is 1 to 5 over and over, which says nothing of the
// levels, where the loads change within the cycles it counts.
bool numbersTellLevels(const StoredTest& test, const std::vector<int>& rows) {
    if (rows.empty()) return false;
    bool start = false, withinFive = true, rises = cycleAt(test, rows.front()) == 1;
    bool allFirst = true;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int cycle = cycleAt(test, rows[k]);
        if (cycle < 1 || cycle > MostReadingsOfALevel) return false;
        start = start || cycle == 1;
        withinFive = withinFive && cycle <= CyclesOfTheOldNumbering;
        allFirst = allFirst && cycle == 1;
        if (k > 0) rises = rises && (cycle == 1 || cycle >= cycleAt(test, rows[k - 1]));
    }
    if (!start || !(withinFive || rises)) return false;
    if (allFirst) {
        // Each reading a level of its own, as its load says.
        const std::vector<bool> byLoads = levelStartsByLoads(test, rows);
        if (byLoads.empty()) return rows.size() == 1;
        return std::all_of(byLoads.begin(), byLoads.end(), [](bool s) { return s; });
    }
    return !numberedOverAndOver(test, rows) || loadsChangeWhereCyclesStart(test, rows);
}

bool numberByLoads(StoredTest& test, const std::vector<int>& rows) {
    const std::vector<bool> starts = levelStartsByLoads(test, rows);
    if (starts.empty()) return false;
    int cycle = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        cycle = starts[k] ? 1 : std::min(cycle + 1, MostReadingsOfALevel);
        test.RecordTableSP[std::size_t(rows[k])].Cycle = static_cast<std::int16_t>(cycle);
    }
    return true;
}

void numberByFives(StoredTest& test) {
    for (int r = 0; r < dataRows(test); ++r)
        test.RecordTableSP[std::size_t(r)].Cycle =
            static_cast<std::int16_t>(r % CyclesOfTheOldNumbering + 1);
}

} // namespace

LevelNumbering numberLevelsTheRowsLack(StoredTest& test) {
    const std::vector<int> rows = readingRows(test);
    if (dataRows(test) == 0 || numbersTellLevels(test, rows)) return LevelNumbering::Kept;
    return renumberLevelsOfRows(test);
}

LevelNumbering renumberLevelsOfRows(StoredTest& test) {
    if (numberByLoads(test, readingRows(test))) return LevelNumbering::ByLoads;
    numberByFives(test);
    return LevelNumbering::ByFives;
}

QString levelNumberingNote(LevelNumbering numbering) {
    switch (numbering) {
    case LevelNumbering::Kept:
        break;
    case LevelNumbering::ByLoads:
        return QStringLiteral("文件中的循环数不能区分各级荷载（每级应从 1 开始依次编号），"
                              "已按荷载的变化重新编号，每级从 1 开始。");
    case LevelNumbering::ByFives:
        return QStringLiteral("文件中的循环数和荷载都不能区分各级荷载（循环数每级应从 1 开始依次"
                              "编号），已按 1、2、3、4、5 依次重新编号。");
    }
    return QString();
}

} // namespace vrt
