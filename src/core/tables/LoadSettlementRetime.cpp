// The load-settlement view's level re-timing: the record view's schedule and level finder on the
// elapsed-minutes column.
#include "core/tables/LoadSettlementRetime.h"

#include "core/model/Schedule.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridLevels.h"

namespace vrt {

namespace {

constexpr int MinutesCol = 2;

// A saved row that is not a data row counts as nothing to re-time and returns true, while a data
// row with no level around it returns false. Both exits come before the first write, so the grid
// stays untouched.
bool retimeLoadSettlementLevel(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    const LevelColumn rows(grid, MinutesCol, QStringLiteral("0"));
    if (!rows.isData(savedGridRow)) return true;
    const std::optional<GridLevel> lv = levelAround(rows, savedGridRow, sheet.MaxLoad);
    if (!lv) return false;
    const ReadingSchedule schedule{sheet.StandardCode, sheet.LoadReadIntervals,
                                   sheet.UnloadReadIntervals};
    long long minutes = 0;
    // The level's first row keeps its text, so k = 1 belongs to the row below it; intervals of 5,
    // 10 and 15 would give 5, 15 and 30.
    for (int row = lv->start + 1, k = 1; row <= rows.last() && !rows.isStart(row); ++row, ++k) {
        minutes += readingInterval(schedule, lv->loading, lv->load, k);
        grid.setEditedText(row, MinutesCol, QString::number(minutes));
    }
    return true;
}

} // namespace

bool FixAfterInsertRow(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    return retimeLoadSettlementLevel(grid, savedGridRow, sheet);
}

bool FixAfterDeleteRow(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    return retimeLoadSettlementLevel(grid, savedGridRow, sheet);
}

} // namespace vrt
