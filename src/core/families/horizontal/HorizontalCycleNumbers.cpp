// The cycle numbers that tell a horizontal test's levels apart: a level starts at cycle 1 and
// counts its readings up from there, and the load changes only between levels. The open and the
// restore keep the numbers a file gives where they do so; otherwise the rows are numbered from
// the changes of their loads, and only where the loads tell nothing either 1 to 5 over and over.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/model/BlankRecords.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>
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

// The numbers tell the levels apart: each is a cycle number, some reading starts a level, and
// either they stay within the 1 to 5 of a cyclic test (as files have always been kept) or each
// level counts its readings from 1 up (a slow test read six or more times a level; a reading
// inserted as a copy repeats its number). Every reading at cycle 1 is no numbering where
// neighbours share a load: that is how a 267-byte file without cycles reads (it stores the
// cycle less 1).
bool numbersTellLevels(const StoredTest& test, const std::vector<int>& rows) {
    if (rows.empty()) return false;
    bool start = false, withinFive = true, countsUp = cycleAt(test, rows.front()) == 1;
    bool allFirst = true, neighboursShareLoad = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int cycle = cycleAt(test, rows[k]);
        if (cycle < 1 || cycle > MostReadingsOfALevel) return false;
        start = start || cycle == 1;
        withinFive = withinFive && cycle <= CyclesOfTheOldNumbering;
        allFirst = allFirst && cycle == 1;
        if (k == 0) continue;
        const int before = cycleAt(test, rows[k - 1]);
        countsUp = countsUp && (cycle == 1 || cycle == before || cycle == before + 1);
        neighboursShareLoad =
            neighboursShareLoad || loadAt(test, rows[k]) == loadAt(test, rows[k - 1]);
    }
    if (allFirst && neighboursShareLoad) return false;
    return start && (withinFive || countsUp);
}

// The levels the loads make: the reading rows where a load differs from the one before (a load
// that is no number tells nothing and continues its level). None when the loads do not tell the
// levels apart: all of them equal, or two neighbouring levels of one reading each, as loads read
// by an instrument that vary from reading to reading give.
std::vector<bool> levelStartsByLoads(const StoredTest& test, const std::vector<int>& rows) {
    std::vector<bool> starts(rows.size(), false);
    if (rows.empty()) return {};
    starts.front() = true;
    std::vector<int> lengths{0};
    float level = loadAt(test, rows.front());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const float load = loadAt(test, rows[k]);
        if (std::isfinite(load) && std::isfinite(level) && load != level && k > 0) {
            starts[k] = true;
            lengths.push_back(0);
        }
        if (std::isfinite(load)) level = load;
        ++lengths.back();
    }
    if (lengths.size() < 2) return {};
    for (std::size_t k = 1; k < lengths.size(); ++k)
        if (lengths[k - 1] == 1 && lengths[k] == 1) return {};
    return starts;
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
