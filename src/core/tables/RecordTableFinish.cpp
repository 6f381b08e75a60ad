// The record table after its rows are written: the final row count, the end of the table in
// view, the row colours by loading and unloading or by level, the manual readings and the
// point dragged on the chart. Every decision is taken from the test, never from cell texts.
#include "base/VbNumber.h"
#include "model/Session.h"
#include "tables/RecordTableColumns.h"
#include "tables/TableSettings.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace vrt::recordtable {

namespace {

// The rows shown, as the test holds them.
class ShownReadings {
public:
    ShownReadings(const Session& s, int shown) : s_(s) {
        levels_.reserve(static_cast<std::size_t>(shown));
        int level = -1; // rows above the first level start belong to no level
        for (int r = 0; r < shown; ++r) {
            if (levelStart(r)) ++level;
            levels_.push_back(level);
        }
    }
    int count() const { return static_cast<int>(levels_.size()); }
    bool levelStart(int r) const { return s_.RecordTable[r].Time.is(LevelStartMark); }
    // The level a row belongs to, counted from 0 by the level starts from the top.
    int level(int r) const { return levels_[static_cast<std::size_t>(r)]; }
    const RecordRow& row(int r) const { return s_.RecordTable[r]; }

private:
    const Session& s_;
    std::vector<int> levels_;
};

class RowPainter {
public:
    explicit RowPainter(GridModel& grid) : grid_(grid) {}
    // Columns 1 to the last; the number column keeps its look. A colour that the settings do
    // not hold leaves the row as it was.
    void paint(int tableRow, const std::optional<Colour>& colour) {
        if (!colour) return;
        const int g = FirstDataRow + tableRow;
        for (int c = 1; c < grid_.cols(); ++c) grid_.setBackground(g, c, colour);
        lastRow_ = g;
    }
    // The grid's current cell ends on the last cell coloured.
    void settleCurrentCell() {
        if (lastRow_ >= 0) grid_.setCurrent(lastRow_, grid_.cols() - 1);
    }

private:
    GridModel& grid_;
    int lastRow_ = -1;
};

// The level of the maximum load, when the level summary names one.
std::optional<int> maxLoadLevel(const Session& s) {
    if (s.MaxLoadLevel < 0 || s.MaxLoadLevel > s.LevelCount()) return std::nullopt;
    return s.MaxLoadLevel;
}

void colourRows(const Session& s, const ShownReadings& rows, RowPainter& painter) {
    const SettingsRecords& settings = s.SettingsTable;
    const std::optional<Colour> first = settingsColour(settings, 61, Field::B);
    const std::optional<Colour> second = settingsColour(settings, 61, Field::C);
    const bool byLevel = settings.number(61, Field::A, 0) != 0;
    const std::optional<int> maxLevel = maxLoadLevel(s);
    for (int r = 0; r < rows.count(); ++r) {
        const int level = rows.level(r);
        // Odd and even are told as people count levels: the first level is odd.
        const bool useFirst =
            byLevel ? level >= 0 && level % 2 == 0 : !maxLevel || level <= *maxLevel;
        painter.paint(r, useFirst ? first : second);
    }
}

// A reading keeps its manual mark while its time and its load as a whole number are those
// the instrument transferred.
std::string manualKey(std::string_view time, float load) {
    const auto whole = toInt32(load);
    return whole ? std::string(time) + '|' + std::to_string(*whole) : std::string();
}

void markManualReadings(const Session& s, const ShownReadings& rows, RowPainter& painter) {
    const std::optional<Colour> colour = settingsColour(s.SettingsTable, 62, Field::B);
    std::unordered_set<std::string> keys;
    for (const FlaggedReading& f : s.FlaggedReadings1) {
        if (f.RawTime.is(ReadingEndMark)) break;
        if (std::string key = manualKey(f.RawTime.trimmedBytes(), f.RawLoad); !key.empty())
            keys.insert(std::move(key));
    }
    if (keys.empty()) return;
    // The first row of the table is always a level start and is never marked.
    for (int r = 1; r < rows.count(); ++r) {
        const RecordRow& row = rows.row(r);
        if (keys.count(manualKey(row.Time.trimmedBytes(), row.Values[Value::Load])))
            painter.paint(r, colour);
    }
}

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
void markDraggedPoint(const Session& s, const TableContext& context, const RecordColumns& cols,
                      const ShownReadings& rows, GridModel& grid) {
    const DraggedRows found =
        s.CurveView == 3 ? findTimeCurvePoint(rows, context) : findLevelPoint(rows, context);
    if (found.level) grid.setTopRow(FirstDataRow + *found.level);
    if (found.point) {
        const int g = FirstDataRow + *found.point;
        grid.setCurrent(g, cols.average());
        grid.setForeground(g, cols.average(), Colour::fromValue(255));
        grid.setBold(g, cols.average(), true);
    }
}

} // namespace

void finishRecordTable(const Session& s, const TableContext& context, const RecordColumns& cols,
                       int shown, GridModel& grid, RecordTableResult& result) {
    // Exactly the headings and the readings shown: no empty rows after an early end mark.
    grid.setRows(FirstDataRow + shown);
    if (shown > 0) grid.setTopRow(grid.rows() - 1); // the end of the table in view

    const ShownReadings rows(s, shown);
    if (s.ReadingCount > 0) {
        RowPainter painter(grid);
        colourRows(s, rows, painter);
        if (s.SettingsTable.flag(62, Field::A)) markManualReadings(s, rows, painter);
        painter.settleCurrentCell();
    }

    if (context.PointDragging) {
        markDraggedPoint(s, context, cols, rows, grid);
        result.FocusGrid = true;
    }
}

} // namespace vrt::recordtable
