// The load-settlement view's level delete: the rows go from the grid and from the test's
// load-settlement rows together, so that the rows that move up keep the values the test holds.
#include "core/tables/LoadSettlementLevelDelete.h"

#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridLevels.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RowCommandFrame.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr int FirstRow = 2;
constexpr int MinutesCol = 2;
const QString Hint = QStringLiteral("提示");

// Removes `count` rows at grid row `at` from the grid and from the test's load-settlement rows.
void closeRows(Session& s, GridModel& grid, int at, int count) {
    recordtable::removeLsRows(s, at - FirstRow, count, grid.rows() - FirstRow);
    for (int k = 0; k < count; ++k) grid.removeRow(at);
    renumberRows(grid, at);
}

} // namespace

CommandResult deleteLoadSettlementLevel(Session& s, GridModel& grid, Asker& asker) {
    if (grid.rows() < FirstRow + 1 || s.view.TableView != 2) return {};
    // With readings the rows are derived from them again: a delete here would not last.
    if (holdsReadings(s))
        return CommandResult::told(
            Hint, QStringLiteral("本试验有读数，荷载沉降表由数据记录表算出，不能在其中删除。"),
            Icon::Exclamation);
    const GridPosition before{grid.topRow(), grid.currentRow(), grid.currentCol()};
    if (asker.ask(Hint, QStringLiteral("将要删除本级数据，确认要删除？"), Buttons::YesNo,
                  Answer::No, Icon::Exclamation) != Answer::Yes)
        return {};
    const LevelColumn rows(grid, MinutesCol, QStringLiteral("0"));
    const int c = std::clamp(before.Row, FirstRow, rows.last());
    const int start = rows.startAtOrAbove(c).value_or(FirstRow);
    int end = start + 1;
    while (end <= rows.last() && !rows.isStart(end)) ++end;
    // A copy the test cannot take leaves the test as it was before the delete.
    StoredTest kept = s.test;
    closeRows(s, grid, start, end - start);
    return finishRowCommand(s, grid, RowView::LoadSettlement, std::move(kept), before);
}

} // namespace vrt
