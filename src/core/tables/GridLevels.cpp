// Finding the load level around a grid row and its direction, for every command that re-times or
// removes a level.
#include "core/tables/GridLevels.h"

#include "core/base/VbNumber.h"
#include "core/platform/GridModel.h"
#include "core/tables/RecordTableColumns.h"

#include <cstdint>

namespace vrt {

namespace {

using recordtable::FirstDataRow;

constexpr int LoadCol = 1;

// Gives nothing when the text is no number or the value does not convert, so callers can tell a
// missing load from a load of 0.
std::optional<std::int32_t> wholeLoad(QStringView text) {
    const std::optional<double> value = toNumber(text);
    if (!value) return std::nullopt;
    return toInt32(*value);
}

// "a < b" on whole loads; a comparison that cannot be made counts as a rise.
bool rises(const std::optional<std::int32_t>& a, const std::optional<std::int32_t>& b) {
    return !a || !b || *a < *b;
}

} // namespace

// Keeps a reference to the grid, not a copy: the grid must outlive this object, and rows inserted
// or removed later show at once in last() and isStart().
LevelColumn::LevelColumn(GridModel& grid, int col, QString mark)
    : grid_(grid), col_(col), mark_(std::move(mark)) {}

int LevelColumn::last() const {
    return grid_.rows() - 1;
}
bool LevelColumn::isData(int row) const {
    return row >= FirstDataRow && row <= last();
}
bool LevelColumn::isStart(int row) const {
    return isData(row) && text(row) == mark_;
}
QString LevelColumn::text(int row) const {
    return grid_.text(row, col_);
}
QString LevelColumn::load(int row) const {
    return grid_.text(row, LoadCol);
}

std::optional<int> LevelColumn::startAtOrAbove(int row) const {
    // A row past the end is pulled back to the last row; a row above the first data row never
    // enters the loop and yields nothing.
    for (int r = std::min(row, last()); r >= FirstDataRow; --r)
        if (isStart(r)) return r;
    return std::nullopt;
}

int LevelColumn::nextStartOrLast(int row) const {
    // The bound is tested before the mark, so the last row comes back whether or not it starts a
    // level. Callers that need to know must ask isStart(last()) themselves.
    int n = std::min(row + 1, last());
    while (n < last() && !isStart(n)) ++n;
    return n;
}

std::optional<GridLevel> levelAround(const LevelColumn& rows, int r, double maxLoad,
                                     DirectionRules rules) {
    const std::optional<int> start = rows.startAtOrAbove(r);
    if (!start) return std::nullopt;
    const int last = rows.last();
    GridLevel lv;
    lv.start = *start;
    lv.load = rows.load(lv.start);
    const std::optional<std::int32_t> load = wholeLoad(lv.load);
    const std::optional<std::int32_t> roundedMax = toInt32(maxLoad);
    // With a maximum of 250.4, a load of 250 is at the rounded maximum but not at the exact one;
    // the rules choose where that counts.
    const bool atRoundedMax = load && roundedMax && *load == *roundedMax;

    // The previous level is only considered with at least two data rows above this one.
    bool hasPrevious = false;
    lv.loading = false;
    // With data from row 2, a level starting at row 3 has no previous level considered, even if
    // row 2 starts one.
    if (lv.start >= FirstDataRow + 2) {
        if (const std::optional<int> previous = rows.startAtOrAbove(lv.start - 1)) {
            hasPrevious = true;
            lv.loading = rises(wholeLoad(rows.load(*previous)), load) ||
                         (rules.roundedMaxBeforePrevious && atRoundedMax);
        } else {
            lv.loading = true; // no previous load to compare
        }
    }

    // Searching from r or from lv.start finds the same row, since startAtOrAbove left no start
    // between them.
    lv.next = rows.nextStartOrLast(r);
    // From here the verdict against the previous level is overwritten; it survives only when r is
    // one of the last two rows.
    if (r + 1 < last) {
        if (lv.next < last)
            lv.loading = rises(load, wholeLoad(rows.load(lv.next))) ||
                         (rules.roundedMaxBeforeNext && atRoundedMax);
        else
            lv.loading = !load || double(*load) > maxLoad ||
                         (rules.roundedMaxAtEnd ? atRoundedMax : double(*load) == maxLoad);
    }

    // These two overrides come last so that no comparison above can undo them.
    if (!load || double(*load) == maxLoad) lv.loading = true;
    if (!hasPrevious && lv.next == last) lv.loading = true;

    // The last row belongs to this level unless it starts one itself. With starts at rows 2 and 9
    // and row 9 last, the level at 2 ends at 8; if row 9 is a reading, it ends at 9.
    lv.end = lv.next < last || rows.isStart(last) ? lv.next - 1 : lv.next;
    return lv;
}

} // namespace vrt
