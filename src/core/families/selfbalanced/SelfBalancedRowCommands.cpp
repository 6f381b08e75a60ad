// The row commands of a self-balanced test's record table: a copy of the current reading put
// below it and its level re-timed, the current row (or the first level) taken out, and
// the displacements reversed, each in the test's own rows and each one undo step.
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"
#include "core/families/selfbalanced/SelfBalancedRows.h"

#include "core/app/CommandResult.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/Retime.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace selfbalancedrowcommands {

using namespace selfbalancedrows;

constexpr int LoadCol = 1;
constexpr int TimeCol = 2;
constexpr int FirstGauge = Value::Gauge1;
constexpr int LastGauge = Value::Gauge1 + 7; // gauges 1# to 8#

// A load as the re-timing reads it: a whole load as a whole number (an unloading to "0" has a
// schedule of its own), any other at full precision.
QString loadText(float load) {
    const double v = load;
    return QString::number(v, 'f', std::floor(v) == v ? 0 : 6);
}

// The loads and times of the readings in a grid of their own, as the shared re-timing reads
// them: the load in column 1, the time in column 2.
GridModel timesGrid(const StoredTest& test) {
    GridModel grid;
    const int readings = selfBalancedReadingCount(test);
    grid.setRows(HeadingRows + readings);
    grid.setCols(TimeCol + 1);
    for (int r = 0; r < readings; ++r) {
        const RecordRow& row = test.RecordTable[r];
        grid.setText(HeadingRows + r, LoadCol, loadText(row.Values[Value::Load]));
        grid.setText(HeadingRows + r, TimeCol, row.Time.text());
    }
    return grid;
}

// The level holding `row` re-timed by its reading schedule from its first reading, and every
// later reading moved by as much as the level's last reading moved; the note on what moved
// (the new reading after `row` not counted).
QString retimeLevelOf(Session& s, int row) {
    GridModel grid = timesGrid(s.test);
    RetimeSheet sheet = retimeSheetOf(s);
    sheet.timeCol = TimeCol;
    sheet.InsertedRowIndex = 0; // the new reading is an ordinary one: later levels move
    const QStringList before = timeColumnOf(grid, TimeCol);
    RetimeFollowing(grid, HeadingRows + row, sheet);
    for (int r = 0; r + HeadingRows < grid.rows(); ++r)
        if (grid.edited(HeadingRows + r, TimeCol) &&
            grid.text(HeadingRows + r, TimeCol) != s.test.RecordTable[r].Time.text())
            setMovedTime(s.test.RecordTable[r], grid.text(HeadingRows + r, TimeCol));
    return movedTimesNote(before, grid, TimeCol, HeadingRows + row + 1);
}

GridPosition positionOf(const GridModel& grid, int row) {
    return GridPosition{grid.topRow(), row, grid.currentCol()};
}

// Zero keeps its bytes: a reversed file holds no "-0".
bool negated(float& v) {
    if (v == 0) return false;
    v = -v;
    return true;
}

} // namespace selfbalancedrowcommands

CommandResult insertSelfBalancedRow(Session& s, const GridModel& grid) {
    using namespace selfbalancedrowcommands;
    const std::optional<int> at = currentReading(s, grid);
    if (!at) return {};
    const int readings = selfBalancedReadingCount(s.test);
    if (readings >= ReadingCapacity)
        return CommandResult::told(QStringLiteral("提示"),
                                   QStringLiteral("数据记录表已有%1行，不能再插入。").arg(readings),
                                   Icon::Exclamation);
    // The new reading is a copy of the current one at full precision, with its raw reading
    // and status; the readings below move down whole.
    openRows(s.test, *at + 1, 1);
    copyReading(s.test, *at, *at + 1);
    const QString moved = retimeLevelOf(s, *at);
    CommandResult out = rowsChanged(s, positionOf(grid, grid.currentRow() + 1));
    if (out.changed() && out.message.isEmpty() && !moved.isEmpty())
        out.message = {QString(), moved, Icon::None, CommandMessage::Place::StatusBar};
    return out;
}

CommandResult deleteSelfBalancedRow(Session& s, const GridModel& grid, Asker& asker) {
    using namespace selfbalancedrowcommands;
    const std::optional<int> at = currentReading(s, grid);
    if (!at) return {};
    int count = 1;
    // A level start goes alone, so that its readings join the level above: the one step that
    // merges two levels. The first level has none above it and goes whole, and a bare level
    // start at the end is a level of its own; both ask first.
    const bool last = *at + 1 == selfBalancedReadingCount(s.test);
    if (startsLevel(s.test, *at) && (*at == 0 || last)) {
        if (!confirmLevelRemoval(asker)) return {};
        count = levelAround(s.test, *at).end - *at;
    }
    removeRows(s.test, *at, count);
    return rowsChanged(s, positionOf(grid, grid.currentRow()));
}

CommandResult reverseSelfBalancedDisplacements(Session& s, const GridModel& grid) {
    using namespace selfbalancedrowcommands;
    if (!s.isOpen() || grid.rows() < HeadingRows + 1) return {};
    StoredTest& test = s.test;
    const int readings = selfBalancedReadingCount(test);
    bool changed = false;
    for (int r = 0; r < readings; ++r) {
        RecordRow& row = test.RecordTable[r];
        // Level starts turn as well, and the gauges out of use: switched on again, they read as
        // the others do. The raw readings stay as the instrument gave them.
        for (int v = FirstGauge; v <= LastGauge; ++v)
            changed = negated(row.Values[std::size_t(v)]) || changed;
    }
    if (!changed) return {};
    // The record table is shown afterwards, whichever table was; on one of its last two rows
    // the cursor goes to the last.
    const bool fromRecordTable = s.view.TableView == RecordView;
    const int rows = readings + HeadingRows;
    const int current = std::max(grid.currentRow(), HeadingRows);
    return rowsChanged(s, GridPosition{fromRecordTable ? grid.topRow() : 0,
                                       current < rows - 2 ? current : rows - 1, grid.currentCol()});
}

} // namespace vrt
