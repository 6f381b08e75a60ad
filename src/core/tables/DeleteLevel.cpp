// The level delete of the record view: finding the level's rows, removing them, moving the later
// readings back, and storing the shorter grid into the test as one undo step.
#include "core/tables/DeleteLevel.h"

#include "core/base/ClockText.h"
#include "core/family/Family.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridLevels.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/Retime.h"
#include "core/tables/RowCommandFrame.h"

#include <algorithm>
#include <cstdint>

namespace vrt {

namespace {

using recordtable::FirstDataRow;

constexpr std::int64_t MinutesPerDay = 1440;
const QString Hint = QStringLiteral("提示");
const QString LevelStartTime = QStringLiteral("--:--");

struct LevelBounds {
    int f = 0; // the level-start row
    int e = 0; // the next level's start row, or the last row
};

std::optional<LevelBounds> boundsOf(const LevelColumn& rows, int s) {
    const std::optional<int> f = rows.startAtOrAbove(s);
    if (!f) return std::nullopt;
    return LevelBounds{*f, rows.nextStartOrLast(s)};
}

RemovedLevelRows removeRows(GridModel& grid, int first, int count) {
    for (int i = 0; i < count; ++i) grid.removeRow(first);
    return {true, first, count};
}

// The first reading at or below `row`, if any.
std::optional<int> readingAtOrBelow(const LevelColumn& rows, int row) {
    for (int r = row; r <= rows.last(); ++r)
        if (!rows.isStart(r)) return r;
    return std::nullopt;
}

RemovedLevelRows removeLevel(GridModel& grid, const LevelColumn& rows, int s, LevelBounds b,
                             bool moveTimes) {
    const int last = rows.last();
    if (b.e == last) {
        // No level follows: the level runs to the end, or to a last row that starts a level.
        if (grid.rows() == FirstDataRow + 1) return removeRows(grid, s, 1);
        if (s == last && rows.isStart(s)) return removeRows(grid, s, 1);
        if (rows.isStart(last)) return removeRows(grid, b.f, last - b.f);
        return removeRows(grid, b.f, last + 1 - b.f);
    }
    if (b.e == s + 1 && rows.isStart(s)) return removeRows(grid, s, 1);
    // The next level takes the removed level's first time: its first reading is the first one
    // below the removed rows (a next level without readings has none of its own).
    const std::optional<int> nextReading = readingAtOrBelow(rows, b.e + 1);
    const std::int64_t t1 = TimeToMinutes(rows.text(b.f + 1));
    const std::int64_t t2 = nextReading ? TimeToMinutes(rows.text(*nextReading)) : t1;
    const RemovedLevelRows removed = removeRows(grid, b.f, b.e - b.f);
    if (!moveTimes) return removed;
    const std::int64_t d = ((t2 - t1) % MinutesPerDay + MinutesPerDay) % MinutesPerDay;
    if (d == 0) return removed;
    for (int i = b.f; i <= rows.last(); ++i) {
        if (rows.isStart(i)) continue;
        std::int64_t m = (TimeToMinutes(rows.text(i)) - d) % MinutesPerDay;
        if (m < 0) m += MinutesPerDay;
        grid.setMovedTime(i, rows.col(), MinutesToTime(static_cast<std::int32_t>(m)));
    }
    return removed;
}

bool confirmed(Asker& asker, const QString& question) {
    return asker.ask(Hint, question, Buttons::YesNo, Answer::No, Icon::Exclamation) == Answer::Yes;
}

} // namespace

RemovedLevelRows DeleteLevel(GridModel& grid, int savedGridRow, int timeCol, int timeEditMode,
                             Asker& asker) {
    const LevelColumn rows(grid, timeCol, LevelStartTime);
    if (!rows.isData(savedGridRow)) return {true, 0, 0};
    const std::optional<LevelBounds> b = boundsOf(rows, savedGridRow);
    if (!b) return {false, 0, 0};
    if (!confirmed(asker, QStringLiteral("确定要删除本级数据吗?"))) return {true, 0, 0};
    return removeLevel(grid, rows, savedGridRow, *b, timeEditMode == 2 || timeEditMode == 3);
}

CommandResult deleteLevelCommand(Session& s, GridModel& grid, Asker& asker) {
    if (const auto own = familyOf(s.test).records.deleteOwnLevel) return own(s, grid, asker);
    const RowCommandStart start = startRowCommand(s, grid);
    if (start.end) return *start.end;
    if (start.view != RowView::Record) return {};
    const int timeCol = retimeSheetOf(s).timeCol;
    const int saved = start.saved.Row;
    const int readings = grid.rows() - FirstDataRow;
    const int mode = static_cast<int>(s.options.SettingsTable.number(Setting::TimeEditMode, 0));
    RemovedLevelRows removed;
    if (saved == FirstDataRow && grid.text(saved, timeCol) == LevelStartTime) {
        // The first level's own start row asks its own question; the later times then move by
        // the time-edit mode as they do when the level is deleted from one of its readings, so
        // the result does not depend on the row the engineer happened to stand on.
        const LevelColumn rows(grid, timeCol, LevelStartTime);
        if (!confirmed(asker, QStringLiteral("删除本行将要删除本级数据，确认要删除吗？")))
            return {};
        removed = removeLevel(grid, rows, saved, *boundsOf(rows, saved), mode == 2 || mode == 3);
    } else {
        removed = DeleteLevel(grid, saved, timeCol, mode, asker);
    }
    if (!removed.levelFound)
        return CommandResult::told(
            Hint, QStringLiteral("本行之上没有级的起始行（时间为“--:--”的行），未删除数据。"),
            Icon::Exclamation);
    if (removed.count == 0) return {};

    renumberRows(grid, FirstDataRow);
    StoredTest before = s.test;
    recordtable::removeReadings(s, removed.first - FirstDataRow, removed.count, readings);
    return finishRowCommand(s, grid, RowView::Record, std::move(before), start.saved);
}

} // namespace vrt
