// The displacement reversal of both grid views, made in the stored test itself.
#include "core/tables/ReverseDisplacement.h"

#include "core/family/Family.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr int FirstDataRow = 2;
const QString Hint = QStringLiteral("提示");

// Zero keeps its bytes: a reversed file holds no "-0".
void negate(float& v) {
    if (v != 0) v = -v;
}

CommandResult reversed(Session& s, int table, GridPosition at) {
    recompute(s);
    s.DataModified = true;
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Table | Refresh::Curve;
    out.table = table;
    out.gridPosition = at;
    return out;
}

} // namespace

CommandResult ReverseDisplacement(Session& s, const GridModel& grid) {
    if (const auto own = familyOf(s.test).records.reverseOwnDisplacements) return own(s, grid);
    if (grid.rows() < FirstDataRow + 1) return {};
    // Records of a family's own are reversed by its hook; these steps would misread them.
    if (!familyOf(s.test).records.ordinaryRecords) return {};
    const int last = grid.rows() - 1;
    const int start = grid.currentRow();
    if (s.view.TableView == 1) {
        const int readings = std::min(s.test.ReadingCount, RowTable::RowCount);
        for (int r = 0; r < readings; ++r) {
            RecordRow& row = s.test.RecordTable[r];
            if (row.Time.is(ReadingEndMark)) break;
            for (int g = 0; g < 12; ++g)
                if (s.test.ChannelEnabled[std::size_t(g)] == 1)
                    negate(row.Values[Value::Gauge1 + g]);
        }
        // On one of the last two rows the grid shows the last row.
        const GridPosition at = start < grid.rows() - 2
                                    ? GridPosition{grid.topRow(), start, grid.currentCol()}
                                    : GridPosition{grid.topRow(), last, grid.currentCol()};
        return reversed(s, 1, at);
    }
    if (s.view.TableView == 2) {
        // The load-settlement rows of a test with readings are derived from them again.
        if (holdsReadings(s))
            return CommandResult::told(
                Hint,
                QStringLiteral(
                    "本试验有读数，荷载沉降表由数据记录表算出，请在数据记录表中使用位移反向。"),
                Icon::Exclamation);
        const int rows = std::min(s.test.LsRowCount, RowTable::RowCount);
        for (int r = 0; r < rows; ++r) {
            RecordRow& row = s.test.RecordTable[r];
            if (row.LsTime.is(LsEndMark)) break;
            negate(row.Values[Value::LsDisplacement]);
        }
        return reversed(s, 2,
                        GridPosition{grid.topRow(), std::min(start, last), grid.currentCol()});
    }
    return {};
}

} // namespace vrt
