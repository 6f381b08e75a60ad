// Re-timing of record-grid readings by the reading schedule: the three time-edit modes and the
// re-timing an insert starts.
#include "core/tables/Retime.h"

#include "core/base/ClockText.h"
#include "core/family/Family.h"
#include "core/model/Schedule.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridLevels.h"
#include "core/tables/RecordEditRules.h"
#include "core/tables/RecordTableColumns.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vrt {

namespace {

using recordtable::FirstDataRow;

constexpr int MinutesPerDay = 1440;
const QString LevelStartTime = QStringLiteral("--:--");

// The record grid seen through its time column.
class Rows : public LevelColumn {
public:
    Rows(GridModel& grid, const RetimeSheet& sheet)
        : LevelColumn(grid, sheet.timeCol, LevelStartTime) {}
    std::int64_t minutes(int row) const { return TimeToMinutes(text(row)); }
    // A count that does not fit a clock text is a failed step: the cell keeps its text.
    void setMinutes(int row, std::int64_t minutes) const {
        if (!isData(row) || minutes < std::numeric_limits<std::int32_t>::min() ||
            minutes > std::numeric_limits<std::int32_t>::max())
            return;
        const QString text = MinutesToTime(static_cast<std::int32_t>(minutes));
        // A time worked out from the engineer's edit: the copy into the test takes it, and the
        // reading moved keeps its status.
        if (!text.isEmpty()) grid().setMovedTime(row, col(), text);
    }
};

ReadingSchedule scheduleOf(const RetimeSheet& sheet) {
    return {sheet.StandardCode, sheet.LoadReadIntervals, sheet.UnloadReadIntervals};
}

// Every reading of the level from `base` by the schedule; the first one gets `base` itself.
void retimeReadings(const Rows& rows, const GridLevel& lv, std::int64_t base,
                    const RetimeSheet& sheet) {
    const ReadingSchedule schedule = scheduleOf(sheet);
    std::int64_t t = base;
    for (int row = lv.start + 1, k = 0; row <= lv.end; ++row, ++k) {
        t += readingInterval(schedule, lv.loading, lv.load, k);
        rows.setMinutes(row, t);
    }
}

// The start time of a level whose only reading was just inserted: the nearest reading above the
// level (not the first data row), else the first reading below it, else the inserted reading's
// own time.
std::int64_t baseAfterInsert(const Rows& rows, const GridLevel& lv) {
    int up = lv.start;
    while (up > FirstDataRow && rows.isStart(up)) --up;
    if (up > FirstDataRow && !rows.isStart(up)) return rows.minutes(up);
    int down = lv.next;
    while (down < rows.last() && rows.isStart(down)) ++down;
    if (!rows.isStart(down)) return rows.minutes(down);
    return rows.minutes(lv.start + 1);
}

struct FollowingOutcome {
    std::optional<GridLevel> level;
    int shift = 0; // minutes the level's last reading moved, 0 to 1439
};

// The level re-timed as the modes that move later readings do it; the shift is left at 0 after
// an insert, which moves nothing else.
FollowingOutcome retimeLevelFollowing(const Rows& rows, int r, const RetimeSheet& sheet,
                                      DirectionRules rules) {
    FollowingOutcome out;
    out.level = levelAround(rows, r, sheet.MaxLoad, rules);
    if (!out.level || !out.level->hasReadings()) return out;
    const GridLevel& lv = *out.level;
    const std::int64_t oldLast = rows.minutes(lv.next - 1);
    const bool insertedFirst = sheet.InsertedRowIndex == -1;
    retimeReadings(rows, lv, insertedFirst ? baseAfterInsert(rows, lv) : rows.minutes(lv.start + 1),
                   sheet);
    if (sheet.InsertedRowIndex != 0) return out;
    std::int64_t shift = (rows.minutes(lv.next - 1) - oldLast) % MinutesPerDay;
    if (shift < 0) shift += MinutesPerDay;
    out.shift = static_cast<int>(shift);
    return out;
}

bool oilLayout(const RetimeSheet& sheet) {
    return sheet.RecordLayout == Layout::VrtOil;
}

RetimeOutcome outcomeOf(const FollowingOutcome& done, int savedGridRow) {
    return {done.level.has_value(), savedGridRow, done.shift};
}

} // namespace

RetimeSheet retimeSheetOf(const SessionParts& s) {
    RetimeSheet sheet;
    sheet.timeCol =
        editRulesOf(familyOf(s.test).records).timeColumn(s.test.RecordLayout, s.test.StandardCode);
    sheet.RecordLayout = s.test.RecordLayout;
    sheet.StandardCode = s.test.StandardCode;
    sheet.MaxLoad = s.derived.MaxLoad;
    sheet.LoadReadIntervals = s.test.LoadReadIntervals;
    sheet.UnloadReadIntervals = s.test.UnloadReadIntervals;
    return sheet;
}

QString noLevelStartMessage() {
    return QStringLiteral("本行之上没有级的起始行（时间为“--:--”的行），时间未按规范修改。");
}

RetimeOutcome RetimeLevel(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    const Rows rows(grid, sheet);
    if (!rows.isData(savedGridRow)) return {true, savedGridRow, 0};
    const std::optional<GridLevel> lv = levelAround(rows, savedGridRow, sheet.MaxLoad);
    if (!lv) return {false, savedGridRow, 0};
    if (lv->hasReadings()) retimeReadings(rows, *lv, rows.minutes(lv->start + 1), sheet);
    return {true, savedGridRow, 0};
}

RetimeOutcome RetimeFollowing(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    const Rows rows(grid, sheet);
    if (!rows.isData(savedGridRow)) return {true, savedGridRow, 0};
    DirectionRules rules;
    rules.roundedMaxBeforeNext = oilLayout(sheet);
    const FollowingOutcome done = retimeLevelFollowing(rows, savedGridRow, sheet, rules);
    if (done.shift != 0)
        for (int row = done.level->next + 1; row <= rows.last(); ++row)
            if (!rows.isStart(row)) rows.setMinutes(row, rows.minutes(row) + done.shift);
    return outcomeOf(done, savedGridRow);
}

RetimeOutcome RetimeByStandard(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    const Rows rows(grid, sheet);
    if (!rows.isData(savedGridRow)) return {true, savedGridRow, 0};
    // A row just made a level start is judged against its neighbours without the rounded
    // maximum, except at the end of an oil-pressure table.
    DirectionRules rules;
    if (rows.isStart(savedGridRow))
        rules.roundedMaxAtEnd = oilLayout(sheet);
    else
        rules.roundedMaxBeforePrevious = rules.roundedMaxBeforeNext = true;
    const FollowingOutcome done = retimeLevelFollowing(rows, savedGridRow, sheet, rules);
    RetimeOutcome out = outcomeOf(done, savedGridRow);
    if (!done.level || sheet.InsertedRowIndex != 0) return out;
    // Each later level that has readings starts from its own first reading moved by the shift,
    // even when the shift is 0: this mode puts every later level back on the schedule.
    const int last = rows.last();
    for (int r = done.level->next + 1; r <= last; ++r) {
        if (!rows.isStart(r - 1) || rows.isStart(r)) continue;
        retimeLaterLevel(grid, r, done.shift, sheet);
        out.savedGridRow = r;
    }
    return out;
}

void retimeLaterLevel(GridModel& grid, int firstReadingRow, int retimeShift,
                      const RetimeSheet& sheet) {
    const Rows rows(grid, sheet);
    if (!rows.isData(firstReadingRow)) return;
    DirectionRules rules;
    rules.roundedMaxBeforeNext = true;
    const std::optional<GridLevel> lv = levelAround(rows, firstReadingRow, sheet.MaxLoad, rules);
    if (lv && lv->hasReadings())
        retimeReadings(rows, *lv, rows.minutes(lv->start + 1) + retimeShift, sheet);
}

QStringList timeColumnOf(const GridModel& grid, int timeCol) {
    QStringList times;
    for (int r = 0; r < grid.rows(); ++r) times << grid.text(r, timeCol);
    return times;
}

QString movedTimesNote(const QStringList& before, const GridModel& grid, int timeCol, int newRow) {
    const auto clock = [](const QString& text) {
        return text.size() == 5 && text[2] == u':' && text != LevelStartTime;
    };
    std::vector<int> later, earlier;
    const int rows = std::min(static_cast<int>(before.size()), grid.rows());
    for (int r = FirstDataRow; r < rows; ++r) {
        const QString after = grid.text(r, timeCol);
        if (r == newRow || after == before[r] || !clock(after) || !clock(before[r])) continue;
        // On the 24-hour clock: a move of more than half a day is one the other way.
        int move = (TimeToMinutes(after) - TimeToMinutes(before[r])) % MinutesPerDay;
        if (move < 0) move += MinutesPerDay;
        if (move == 0) continue;
        if (move > MinutesPerDay / 2)
            earlier.push_back(MinutesPerDay - move);
        else
            later.push_back(move);
    }
    const auto minutes = [](std::vector<int> moves) {
        const auto [low, high] = std::minmax_element(moves.begin(), moves.end());
        return *low == *high ? QString::number(*low)
                             : QStringLiteral("%1 至 %2").arg(*low).arg(*high);
    };
    const auto count = static_cast<qsizetype>(later.size() + earlier.size());
    if (count == 0) return {};
    const QString head = QStringLiteral("本级及以后的 %1 条记录时间").arg(count);
    if (earlier.empty()) return head + QStringLiteral("已后移 %1 分钟").arg(minutes(later));
    if (later.empty()) return head + QStringLiteral("已前移 %1 分钟").arg(minutes(earlier));
    return head + QStringLiteral("已改动：%1 条后移 %2 分钟，%3 条前移 %4 分钟")
                      .arg(later.size())
                      .arg(minutes(later))
                      .arg(earlier.size())
                      .arg(minutes(earlier));
}

RetimeOutcome retimeAfterInsert(GridModel& grid, int savedGridRow, RetimeSheet sheet,
                                bool insertedFirstReading) {
    sheet.InsertedRowIndex = insertedFirstReading ? -1 : 0;
    return RetimeFollowing(grid, savedGridRow, sheet);
}

} // namespace vrt
