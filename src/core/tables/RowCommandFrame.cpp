// Guards, way and end of the row and level commands.
#include "core/tables/RowCommandFrame.h"

#include "core/family/Family.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"
#include <algorithm>

namespace vrt {

using recordtable::FirstDataRow;

RowCommandStart startRowCommand(const SessionParts& s, const GridModel& grid) {
    RowCommandStart start;
    const auto quiet = [&] {
        start.end = CommandResult{};
        return start;
    };
    if (grid.rows() < FirstDataRow + 1 || grid.currentRow() < FirstDataRow ||
        grid.currentRow() >= grid.rows())
        return quiet();
    // A family with records of its own takes these commands through its own hooks; the
    // ordinary ones would misread its rows.
    if (!familyOf(s.test).records.ordinaryRecords) return quiet();
    if (s.view.TableView == 2) {
        if (holdsReadings(s)) return quiet();
        start.view = RowView::LoadSettlement;
    } else if (s.view.TableView != 1) {
        return quiet();
    }
    start.saved = GridPosition{grid.topRow(), grid.currentRow(), grid.currentCol()};
    start.timeCol = s.test.RecordLayout == Layout::VrtOil ? 3 : 2;
    return start;
}

CommandResult finishRowCommand(Session& s, const GridModel& grid, RowView view, StoredTest before,
                               GridPosition position) {
    const std::optional<QString> refused =
        view == RowView::Record ? storeRecordGrid(s, grid) : storeLoadSettlementGrid(s, grid);
    if (refused) {
        s.test = std::move(before);
        CommandResult out =
            CommandResult::told(QStringLiteral("提示"), *refused, Icon::Exclamation);
        // The grid shows the edit the test did not take: it shows the test again.
        out.refresh = Refresh::Table;
        return out;
    }
    CommandResult out = recomputeChangedTest(s);
    out.table = view == RowView::Record ? 1 : 2;
    const int last = std::max(0, grid.rows() - 1);
    position.Row = std::min(position.Row, last);
    position.TopRow = std::min(position.TopRow, last);
    out.gridPosition = position;
    return out;
}

void renumberRows(GridModel& grid, int from) {
    for (int r = std::max(from, FirstDataRow); r < grid.rows(); ++r)
        grid.setText(r, recordtable::RecordColumns::Number, QString::number(r - FirstDataRow + 1));
}

int readingCapacity() {
    return RowTable::RowCount - 1;
}

} // namespace vrt
