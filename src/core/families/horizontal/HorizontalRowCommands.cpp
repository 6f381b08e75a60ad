// The row commands of a horizontal test's record table: a copy of the current row put below it,
// or the current row taken out, in the test's own rows so that every other row keeps its full
// precision; the table is then shown again from the test.
#include "core/families/horizontal/HorizontalRowCommands.h"

#include "core/app/CommandResult.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include <algorithm>
#include <optional>

namespace vrt {

namespace rowcommands {

constexpr int HeadingRows = 2;
constexpr int RecordView = 1;

// The test's rows, the end mark not counted.
int rowsOf(const StoredTest& test) {
    return std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()) - 1);
}

// The test's row under the grid's current row, while the record table is shown; none on a
// heading row or past the rows.
std::optional<int> currentTestRow(const Session& s, const GridModel& grid) {
    if (!s.isOpen() || s.view.TableView != RecordView) return std::nullopt;
    const int row = grid.currentRow();
    if (row < HeadingRows || row >= grid.rows() || row - HeadingRows >= rowsOf(s.test))
        return std::nullopt;
    return row - HeadingRows;
}

CommandResult changedRows(Session& s, GridPosition at, const MarkedLevels& marked, int row,
                          int removed, int added) {
    CommandResult out = horizontalRowsChanged(s, marked, row, removed, added);
    out.table = RecordView;
    out.gridPosition = at;
    return out;
}

} // namespace rowcommands

CommandResult insertHorizontalRow(Session& s, const GridModel& grid) {
    using namespace rowcommands;
    const std::optional<int> at = currentTestRow(s, grid);
    if (!at) return {};
    StoredTest& test = s.test;
    const int rows = rowsOf(test);
    // The row after the last holds the end mark: a full table has no room for another row.
    const int capacity = int(test.RecordTableSP.size()) - 1;
    if (rows >= capacity)
        return CommandResult::told(QStringLiteral("提示"),
                                   QStringLiteral("数据表已有%1行，不能再插入。").arg(rows),
                                   Icon::Exclamation);
    // The readings below the new one move down; the header texts of the fixed rows stay where
    // they are, and the marks on their levels.
    const MarkedLevels marked(test);
    for (int r = rows; r > *at + 1; --r)
        test.RecordTableSP[std::size_t(r)].takeReadingOf(test.RecordTableSP[std::size_t(r - 1)]);
    test.RecordTableSP[std::size_t(*at + 1)].takeReadingOf(test.RecordTableSP[std::size_t(*at)]);
    endHorizontalRowsAt(test, rows + 1);
    return changedRows(s, GridPosition{grid.topRow(), grid.currentRow() + 1, grid.currentCol()},
                       marked, *at + 1, 0, 1);
}

CommandResult deleteHorizontalRow(Session& s, const GridModel& grid) {
    using namespace rowcommands;
    const std::optional<int> at = currentTestRow(s, grid);
    if (!at) return {};
    StoredTest& test = s.test;
    const int rows = rowsOf(test);
    // A level's first reading taken out leaves the level to its next reading: its later readings
    // are no part of the level before, whose load the averages would carry on to them.
    const bool levelStart = test.RecordTableSP[std::size_t(*at)].Cycle == 1;
    const MarkedLevels marked(test);
    for (int r = *at; r + 1 < rows; ++r)
        test.RecordTableSP[std::size_t(r)].takeReadingOf(test.RecordTableSP[std::size_t(r + 1)]);
    endHorizontalRowsAt(test, rows - 1);
    if (RecordRowSP& next = test.RecordTableSP[std::size_t(*at)];
        levelStart && *at < rows - 1 && next.Cycle > 1)
        next.Cycle = 1;
    // The row that took the deleted one's place is current; the window keeps it within the rows.
    return changedRows(s, GridPosition{grid.topRow(), grid.currentRow(), grid.currentCol()},
                       marked, *at, 1, 0);
}

} // namespace vrt
