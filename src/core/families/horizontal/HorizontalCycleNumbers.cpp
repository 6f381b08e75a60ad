// The cycle numbers that tell a horizontal test's levels apart: a level starts at cycle 1 and
// counts its readings up from there, and the load changes only between levels. The open, the
// restore and the cycle-numbering command keep the numbers a file gives (an instrument's level
// starts among them) wherever the loads agree with them; numbers that tell nothing, or that the
// loads contradict, give way to the levels the loads show, and the ΔY0/ΔH marks stay on the
// loads they were set at.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/base/VbNumber.h"
#include "core/families/horizontal/HorizontalLoadLevels.h"
#include "core/model/BlankRecords.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/RecordTable.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace vrt {

namespace {

constexpr int CyclesOfTheOldNumbering = 5; // 1 to 5 over and over, as the cyclic test reads
constexpr int RowOfTheFirstMark = 20;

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

std::vector<double> loadsOf(const StoredTest& test, const std::vector<int>& rows) {
    std::vector<double> out;
    for (const int r : rows) out.push_back(double(test.RecordTableSP[std::size_t(r)].Load));
    return out;
}

// The step the file itself gives (header item 6 B of the 311-byte records), 0 where none.
double fileLoadStep(const StoredTest& test) {
    if (test.HorizontalFileLayout != HorizontalFileLayout::Pairs) return 0;
    return headerNumber(test.RecordTable, HeaderItem::LoadStep).value_or(0);
}

// The numbers are cycle numbers that make levels: each from 1 to the most a level is read, some
// reading starts a level, and either they stay within the 1 to 5 of a cyclic test (as files
// have always been kept) or each level's numbers rise from 1 (a slow test read six or more times
// a level; a reading deleted leaves a gap, one inserted as a copy repeats its number).
bool numbersMakeLevels(const StoredTest& test, const std::vector<int>& rows) {
    if (rows.empty()) return false;
    bool start = false, withinFive = true, rises = cycleAt(test, rows.front()) == 1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int cycle = cycleAt(test, rows[k]);
        if (cycle < 1 || cycle > MostReadingsOfALevel) return false;
        start = start || cycle == 1;
        withinFive = withinFive && cycle <= CyclesOfTheOldNumbering;
        if (k > 0) rises = rises && (cycle == 1 || cycle >= cycleAt(test, rows[k - 1]));
    }
    return start && (withinFive || rises);
}

// The loads of the levels the numbers make, level by level (a reading of cycle 1 starts one).
std::vector<std::vector<double>> levelsOfNumbers(const StoredTest& test,
                                                 const std::vector<int>& rows) {
    std::vector<std::vector<double>> levels;
    for (const int r : rows) {
        if (levels.empty() || cycleAt(test, r) == 1) levels.emplace_back();
        levels.back().push_back(double(test.RecordTableSP[std::size_t(r)].Load));
    }
    return levels;
}

// The file carries no cycle numbers: every reading's is 0, or every one is 1 (how a 267-byte
// file without cycles reads: it stores the cycle less 1).
bool withoutNumbers(const StoredTest& test, const std::vector<int>& rows) {
    const auto all = [&](auto pred) {
        return std::all_of(rows.begin(), rows.end(), [&](int r) { return pred(cycleAt(test, r)); });
    };
    return all([](int c) { return c <= 0; }) ||
           (rows.size() > 1 && all([](int c) { return c == 1; }));
}

// Whether the file's numbers stand: they make levels and the loads agree with them. A level of
// one reading each stands only where the loads make every reading a level of its own (a file
// without cycles read as every reading at cycle 1 holds neighbours at one load); other levels
// stand unless the loads move to another level inside one and stay there.
bool numbersStand(const StoredTest& test, const std::vector<int>& rows) {
    if (!numbersMakeLevels(test, rows)) return false;
    const std::vector<std::vector<double>> levels = levelsOfNumbers(test, rows);
    const LoadScale scale = scaleOfLevels(levels, fileLoadStep(test));
    if (levels.size() == rows.size()) {
        if (rows.size() == 1) return true;
        const std::vector<bool> starts = levelStartsOfLoads(loadsOf(test, rows), scale);
        return std::all_of(starts.begin(), starts.end(), [](bool s) { return s; });
    }
    // Numbers within the 1 to 5 of a cyclic test, five readings a level at most, count cycles
    // reloaded to their level (a count that stays at 5, or at 2, makes levels of other readings).
    const bool cyclic =
        std::all_of(rows.begin(), rows.end(),
                    [&](int r) { return cycleAt(test, r) <= CyclesOfTheOldNumbering; }) &&
        std::all_of(levels.begin(), levels.end(), [](const std::vector<double>& level) {
            return level.size() <= std::size_t(CyclesOfTheOldNumbering);
        });
    return !loadsContradictLevels(levels, scale, cyclic);
}

// The first row of each level as the level summary takes them: a level runs while the load of
// its first cycle is carried on, so neighbouring levels at one load make one.
std::vector<int> summaryLevelFirstRows(const StoredTest& test, const std::vector<int>& rows) {
    std::vector<int> firsts;
    float carried = 0;
    for (const int r : rows) {
        if (firsts.empty()) {
            firsts.push_back(r);
            carried = horizontalLevelLoad(test, r);
            continue;
        }
        if (cycleAt(test, r) != 1) continue;
        const float load = horizontalLevelLoad(test, r);
        const bool same = load == carried || (std::isnan(load) && std::isnan(carried));
        if (!same || std::isnan(load)) firsts.push_back(r);
        carried = load;
    }
    return firsts;
}

// Each mark of the ΔY0/ΔH chart points at a level by its place among the levels: after the
// levels were numbered afresh it points at the level that now holds the first reading of the
// level it was set on, so that it stays at that load. The first level carries no mark: a mark
// whose level became part of it is cleared, and the marks cleared so are told.
// `moved` gives the row a level's first row now stands on, or none where the level went.
template <typename Moved>
MarksFollowed followMarks(StoredTest& test, const std::vector<int>& before,
                          const std::vector<int>& after, const Moved& moved) {
    MarksFollowed out;
    for (int mark = 0; mark < 2; ++mark) {
        RecordRowSP& row = test.RecordTableSP[std::size_t(RowOfTheFirstMark + mark)];
        const int point = toInt32(row.Number).value_or(0);
        if (point <= 0) continue;
        // A mark past the levels stands on no point, and stays past them.
        if (point >= int(before.size())) {
            row.Number = static_cast<float>(std::max(point, int(after.size())));
            continue;
        }
        const std::optional<int> first = moved(point);
        if (!first) {
            row.Number = 0;
            out.levelGone[std::size_t(mark)] = true;
            continue;
        }
        const auto holder = std::upper_bound(after.begin(), after.end(), *first);
        const int now = std::max(int(holder - after.begin()) - 1, 0);
        row.Number = static_cast<float>(now);
        out.joinedTheFirst[std::size_t(mark)] = now == 0;
    }
    return out;
}

std::array<bool, 2> keepMarksOnTheirLoads(StoredTest& test, const std::vector<int>& before,
                                          const std::vector<int>& after) {
    return followMarks(test, before, after,
                       [&before](int point) -> std::optional<int> {
                           return before[std::size_t(point)];
                       })
        .joinedTheFirst;
}

void numberFrom(StoredTest& test, const std::vector<int>& rows, const std::vector<bool>& starts) {
    int cycle = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        cycle = starts[k] ? 1 : std::min(cycle + 1, MostReadingsOfALevel);
        test.RecordTableSP[std::size_t(rows[k])].Cycle = static_cast<std::int16_t>(cycle);
    }
}

void numberByFives(StoredTest& test) {
    for (int r = 0; r < dataRows(test); ++r)
        test.RecordTableSP[std::size_t(r)].Cycle =
            static_cast<std::int16_t>(r % CyclesOfTheOldNumbering + 1);
}

} // namespace

NumberedLevels numberLevelsTheRowsLack(StoredTest& test) {
    const std::vector<int> rows = readingRows(test);
    if (dataRows(test) == 0 || rows.empty() || numbersStand(test, rows))
        return {LevelNumbering::Kept, 0};
    const std::vector<int> before = summaryLevelFirstRows(test, rows);
    const bool none = withoutNumbers(test, rows);
    const std::vector<double> loads = loadsOf(test, rows);
    const std::vector<bool> starts =
        levelStartsOfLoads(loads, scaleOfLoads(loads, fileLoadStep(test)));
    const int levels = int(std::count(starts.begin(), starts.end(), true));
    NumberedLevels out;
    if (levels > 1) {
        numberFrom(test, rows, starts);
        out = {none ? LevelNumbering::NoNumbersByLoads : LevelNumbering::ByLoads, levels};
    } else {
        numberByFives(test);
        out = {LevelNumbering::ByFives, 0};
    }
    // Numbers that make no levels (none at all, a count over the whole test) gave the marks no
    // level to point at but the ones the loads make, which they name by their places as they
    // stand.
    if (before.size() > 1 && !none)
        out.marksCleared =
            keepMarksOnTheirLoads(test, before, summaryLevelFirstRows(test, readingRows(test)));
    return out;
}

MarkedLevels::MarkedLevels(const StoredTest& test)
    : firsts_(summaryLevelFirstRows(test, readingRows(test))), rows_(dataRows(test)) {}

MarksFollowed MarkedLevels::follow(StoredTest& test, int at, int removed, int added) const {
    const std::vector<int> after = summaryLevelFirstRows(test, readingRows(test));
    return followMarks(test, firsts_, after, [&](int point) -> std::optional<int> {
        const int first = firsts_[std::size_t(point)];
        if (first < at) return first;
        if (first >= at + removed) return first - removed + added;
        // Its first row went: the level goes on at its next reading, unless every row of it went.
        const int end =
            std::size_t(point) + 1 < firsts_.size() ? firsts_[std::size_t(point) + 1] : rows_;
        if (end <= at + removed) return std::nullopt;
        return at + added;
    });
}

QString MarksFollowed::note() const {
    const auto named = [](const std::array<bool, 2>& which) {
        return which[0] && which[1] ? QStringLiteral("第一拐点和第二拐点")
               : which[0]           ? QStringLiteral("第一拐点")
                                    : QStringLiteral("第二拐点");
    };
    const auto thatMark = [](const std::array<bool, 2>& which) {
        return which[0] && which[1] ? QStringLiteral("这两个标记") : QStringLiteral("该标记");
    };
    QString out;
    if (levelGone[0] || levelGone[1])
        out += QStringLiteral("%1所在的级已删除，%2已清除。").arg(named(levelGone), thatMark(levelGone));
    if (joinedTheFirst[0] || joinedTheFirst[1])
        out += QStringLiteral("%1所在的级已并入第 1 级（第 1 级不能标记），%2已清除，请重新标记。")
                   .arg(named(joinedTheFirst), thatMark(joinedTheFirst));
    return out;
}

namespace {

QString levelsNote(const NumberedLevels& numbered) {
    switch (numbered.how) {
    case LevelNumbering::Kept:
        break;
    case LevelNumbering::ByLoads:
        return QStringLiteral("文件中的循环数与荷载不符（每级的循环数应从 1 开始依次编号，一级之内"
                              "荷载不变），已按荷载的变化分为 %1 级，每级从 1 开始编号。")
            .arg(numbered.levels);
    case LevelNumbering::NoNumbersByLoads:
        return QStringLiteral("文件中没有循环数，已按荷载的变化分为 %1 级，每级从 1 开始编号。")
            .arg(numbered.levels);
    case LevelNumbering::ByFives:
        return QStringLiteral("文件中的循环数和荷载都不能区分各级荷载（循环数每级应从 1 开始依次"
                              "编号），已按 1、2、3、4、5 依次重新编号。");
    }
    return QString();
}

} // namespace

QString clearedMarksNote(const NumberedLevels& numbered) {
    MarksFollowed followed;
    followed.joinedTheFirst = numbered.marksCleared;
    return followed.note();
}

QString levelNumberingNote(const NumberedLevels& numbered) {
    return levelsNote(numbered) + clearedMarksNote(numbered);
}

bool isLevelNumberingNote(const QString& line) {
    for (const LevelNumbering how :
         {LevelNumbering::ByLoads, LevelNumbering::NoNumbersByLoads, LevelNumbering::ByFives}) {
        // The notes of the loads differ only in the count of levels they made, and any marks
        // they cleared follow them.
        const QString note = levelsNote({how, 0, {}});
        const qsizetype count = note.indexOf(QStringLiteral("分为"));
        if (line.startsWith(count < 0 ? note : note.left(count))) return true;
    }
    return false;
}

} // namespace vrt
