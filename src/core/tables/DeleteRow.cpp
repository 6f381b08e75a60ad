// The row delete of the record and load-settlement views: which rows go, and their store.
#include "core/tables/DeleteRow.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridLevels.h"
#include "core/tables/LoadSettlementRetime.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/Retime.h"
#include "core/tables/RowCommandFrame.h"

#include <optional>

namespace vrt {

namespace {

using recordtable::FirstDataRow;

constexpr int MinutesCol = 2;

// Anything but an explicit Yes counts as a refusal.
bool confirmedRemoval(Asker& asker, const QString& question) {
    return asker.ask(QStringLiteral("提示"), question, Buttons::YesNo, Answer::No,
                     Icon::Exclamation) == Answer::Yes;
}

// Record view: the rows to remove from `s`, or 0 when the engineer said No.
int recordRowsToRemove(const LevelColumn& rows, int s, Asker& asker) {
    if (!rows.isStart(s)) return 1;
    if (!confirmLevelRemoval(asker)) return 0;
    if (s == rows.last()) return 1;
    // The level's first row takes its readings with it: a level start alone would leave them
    // under the level above, with its load.
    int count = 1;
    while (s + count <= rows.last() && !rows.isStart(s + count)) ++count;
    // With a level start in row 5, readings in 6 to 8 and the next start in row 9, the count grows
    // from 1 to 4 and stops there.
    return count;
}

bool startsLsLevel(const GridModel& grid, int row) {
    const std::optional<double> minutes = toNumber(grid.text(row, MinutesCol));
    // Text that is no number never starts a level; minutes are rounded half to even first, so 0.5
    // still counts as 0 while 0.6 becomes 1.
    return minutes && roundHalfEven(*minutes) == 0;
}

CommandResult deleteRecordRow(Session& s, GridModel& grid, const RowCommandStart& start,
                              Asker& asker) {
    const LevelColumn rows(grid, start.timeCol, QStringLiteral("--:--"));
    const int at = start.saved.Row;
    // Counted before any row goes, because the store needs the old number of readings.
    const int readings = grid.rows() - FirstDataRow;
    const int count = recordRowsToRemove(rows, at, asker);
    if (count == 0) return {};
    // The index stays the same because each removal moves the rows below up by one.
    for (int i = 0; i < count; ++i) grid.removeRow(at);
    renumberRows(grid, at);
    // The test is still unchanged here; the copy must be taken before the store removes the
    // readings, as it is the state handed on as the one before the command.
    StoredTest before = s.test;
    recordtable::removeReadings(s, at - FirstDataRow, count, readings);
    return finishRowCommand(s, grid, RowView::Record, std::move(before), start.saved);
}

CommandResult deleteLsRow(Session& s, GridModel& grid, const RowCommandStart& start, Asker& asker) {
    const int at = start.saved.Row;
    const int rowsBefore = grid.rows() - FirstDataRow;
    const int last = grid.rows() - 1;
    bool retime = false;
    int count = 1;
    // The last row has nothing below it to take along or re-time, and the branches below may look
    // at the row after this one.
    if (at == last) {
        if (grid.text(at, MinutesCol) == u"0" &&
            !confirmedRemoval(asker, QStringLiteral("删除本行就要本级，确定要删除本级数据？")))
            return {};
    } else if (startsLsLevel(grid, at)) {
        if (!confirmedRemoval(asker, QStringLiteral("删除本行就要本级，确定要删除本级数据？")))
            return {};
        while (at + count <= last && grid.text(at + count, MinutesCol) != u"0") ++count;
    } else {
        // Re-timing is needed only when the next row belongs to the same level; if it starts a
        // level, the removed row was the last of its own.
        retime = !startsLsLevel(grid, at + 1);
    }
    for (int i = 0; i < count; ++i) grid.removeRow(at);
    renumberRows(grid, at);
    StoredTest before = s.test;
    recordtable::removeLsRows(s, at - FirstDataRow, count, rowsBefore);
    // After the removal this index holds the row that followed the deleted one, so re-timing
    // begins there.
    if (retime) FixAfterDeleteRow(grid, at, retimeSheetOf(s));
    return finishRowCommand(s, grid, RowView::LoadSettlement, std::move(before), start.saved);
}

} // namespace

bool confirmLevelRemoval(Asker& asker) {
    return confirmedRemoval(asker, QStringLiteral("删除本行将要删除本级数据，确认要删除吗？"));
}

CommandResult deleteRowCommand(Session& s, GridModel& grid, Asker& asker) {
    // A family's own delete runs before the shared start checks, so it has to do its own.
    if (const auto own = familyOf(s.test).records.deleteOwnRow) return own(s, grid, asker);
    const RowCommandStart start = startRowCommand(s, grid);
    if (start.end) return *start.end;
    return start.view == RowView::Record ? deleteRecordRow(s, grid, start, asker)
                                         : deleteLsRow(s, grid, start, asker);
}

} // namespace vrt
