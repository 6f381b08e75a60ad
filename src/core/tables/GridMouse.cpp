// The decisions of a mouse press on the main grid.
#include "core/tables/GridMouse.h"

#include "core/model/Recompute.h"
#include "core/model/SessionParts.h"
#include "core/platform/ToolStates.h"

namespace vrt {

namespace {

constexpr int FirstDataRow = 2; // rows 0 and 1 are headings
constexpr int RecordView = 1;
constexpr int LoadSettlementView = 2;

bool overDataRow(int row, int rowCount) {
    return row >= FirstDataRow && row < rowCount;
}

// The row commands act on one row: they are offered only while the selection lies in one row.
// A single selected cell follows the press, so the commands act on the row clicked.
void openTableMenu(ToolStates& tools, int row, int col, const GridSelection& selection,
                   MouseDownOutcome& out) {
    const bool oneRow = selection.firstRow == selection.lastRow;
    const QString band = QStringLiteral("mnuTable");
    tools.setEnabled(band, QStringLiteral("miTinsertOne"), oneRow);
    tools.setEnabled(band, QStringLiteral("miTdeleteOne"), oneRow);
    if (oneRow && selection.firstCol == selection.lastCol) out.selectCell = {row, col};
    out.contextMenu = band;
}

} // namespace

MouseDownOutcome pressOnGrid(const SessionParts& s, GridMouseState& state, ToolStates& tools, int button,
                             int row, int col, int rowCount, GridSelection selection) {
    MouseDownOutcome out;
    state.MouseColumn = col;
    const bool readings = holdsReadings(s);

    if (s.view.TableView == RecordView) {
        // Whole rows are cut, copied and pasted; that needs readings to act on.
        if (button == MouseLeft && readings) {
            const bool rowNumber = col == 0 && overDataRow(row, rowCount);
            out.wholeRows = rowNumber;
            out.selectionModeSet = true;
            state.RowSelectMode = rowNumber;
        }
        out.refresh = Refresh::Menus;
    } else {
        out.wholeRows = false;
        out.selectionModeSet = true;
    }

    if (button != MouseRight || col < 0 || !overDataRow(row, rowCount)) return out;
    if (col == 0) {
        // The number cell of whole selected rows offers what the rows' data cells offer.
        if (s.view.TableView == RecordView && state.RowSelectMode)
            out.contextMenu = QStringLiteral("mnuEdit");
        return out;
    }
    if (!readings && s.view.TableView == LoadSettlementView) {
        // A test without readings edits its load-settlement rows directly.
        openTableMenu(tools, row, col, selection, out);
    } else if (s.view.TableView == RecordView) {
        if (state.RowSelectMode)
            out.contextMenu = QStringLiteral("mnuEdit");
        else
            openTableMenu(tools, row, col, selection, out);
    }
    return out;
}

} // namespace vrt
