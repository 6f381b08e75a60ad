// The record table after its rows are written: the final row count, the end of the table in
// view, the row colours by loading and unloading or by level, the manual readings and the
// point dragged on the chart. Every decision is taken from the test, never from cell texts.
#include "core/model/SessionParts.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/RowColours.h"

#include <optional>
#include <vector>

namespace vrt::recordtable {

namespace {

// The rows shown, as the test holds them.
class ShownReadings {
public:
    ShownReadings(const SessionParts& s, int shown) : s_(s) {
        levels_.reserve(static_cast<std::size_t>(shown));
        int level = -1; // rows above the first level start belong to no level
        for (int r = 0; r < shown; ++r) {
            if (levelStart(r)) ++level;
            levels_.push_back(level);
        }
    }
    int count() const { return static_cast<int>(levels_.size()); }
    bool levelStart(int r) const { return s_.test.RecordTable[r].Time.is(LevelStartMark); }
    // The level a row belongs to, counted from 0 by the level starts from the top.
    int level(int r) const { return levels_[static_cast<std::size_t>(r)]; }

private:
    const SessionParts s_;
    std::vector<int> levels_;
};

struct DraggedRows {
    std::optional<int> level; // the level start of the dragged level
    std::optional<int> point; // the dragged reading
};

// The s-lgt curve names its level and, separately, its point among the readings that are not
// the first of their level (those are the curve's points).
DraggedRows findTimeCurvePoint(const ShownReadings& rows, const TableContext& context) {
    DraggedRows found;
    for (int r = 0; r < rows.count() && !found.level; ++r)
        if (rows.levelStart(r) && rows.level(r) == context.DragLevel) found.level = r;
    int counted = 0;
    for (int r = 0; r < rows.count(); ++r) {
        if (rows.levelStart(r) || (r > 0 && rows.levelStart(r - 1))) continue;
        if (counted++ == context.HoverPointIndex) {
            found.point = r;
            break;
        }
    }
    return found;
}

// The other curves name a level; its point is the level's last reading.
DraggedRows findLevelPoint(const ShownReadings& rows, const TableContext& context) {
    DraggedRows found;
    for (int r = 0; r < rows.count(); ++r) {
        const int level = rows.level(r);
        if (level > context.DragLevelSaved) break;
        if (level != context.DragLevelSaved) continue;
        if (rows.levelStart(r))
            found.level = r;
        else
            found.point = r;
    }
    return found;
}

// A point that has no row in the table moves nothing and marks nothing.
void markDraggedPoint(const SessionParts& s, const TableContext& context, const RecordColumns& cols,
                      const ShownReadings& rows, GridModel& grid) {
    const DraggedRows found =
        s.view.CurveView == 3 ? findTimeCurvePoint(rows, context) : findLevelPoint(rows, context);
    if (found.level) grid.setTopRow(FirstDataRow + *found.level);
    if (found.point) {
        const int g = FirstDataRow + *found.point;
        grid.setCurrent(g, cols.average());
        grid.setForeground(g, cols.average(), Colour::fromValue(255));
        grid.setBold(g, cols.average(), true);
    }
}

} // namespace

void finishRecordTable(const SessionParts& s, const TableContext& context, const RecordColumns& cols,
                       int shown, GridModel& grid, RecordTableResult& result) {
    // Exactly the headings and the readings shown: no empty rows after an early end mark.
    grid.setRows(FirstDataRow + shown);
    if (shown > 0) grid.setTopRow(grid.rows() - 1); // the end of the table in view

    if (s.test.ReadingCount > 0) {
        // The grid's current cell ends on the last cell coloured.
        const auto last =
            paintRowColours(s.options.SettingsTable, recordRowColourPlan(s, shown), grid);
        if (last) grid.setCurrent(*last, grid.cols() - 1);
    }

    if (context.PointDragging) {
        markDraggedPoint(s, context, cols, ShownReadings(s, shown), grid);
        result.FocusGrid = true;
    }
}

} // namespace vrt::recordtable
