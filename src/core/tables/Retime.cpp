// Re-timing of record-grid readings: finding a level and its direction, its reading schedule,
// and the three time-edit modes.
#include "core/tables/Retime.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/RecordTableColumns.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

namespace vrt {

namespace {

using recordtable::FirstDataRow;

constexpr int LoadCol = 1;
constexpr int MinutesPerDay = 1440;

// The level-finding rules differ in one point between the level-only re-timing and the
// re-timings that move later readings (see levelOf).
enum class Variant { LevelOnly, Following };

struct Level {
    int start = 0; // the level-start row
    int next = 0;  // the next level's start row, or the last row of the grid
    int end = 0;   // the last row re-timed
    QString load;
    bool loading = true;
    bool hasReadings() const { return end > start; }
};

// The grid seen through the record table's time and load columns.
class Rows {
public:
    Rows(GridModel& grid, const RetimeSheet& sheet) : grid_(grid), col_(sheet.timeCol) {}
    int last() const { return grid_.rows() - 1; }
    bool isData(int row) const { return row >= FirstDataRow && row <= last(); }
    QString time(int row) const { return grid_.text(row, col_); }
    QString load(int row) const { return grid_.text(row, LoadCol); }
    bool isLevelStart(int row) const { return time(row) == u"--:--"; }
    std::int64_t minutes(int row) const { return TimeToMinutes(time(row)); }
    // A count that does not fit a clock text is a failed step: the cell keeps its text.
    void setMinutes(int row, std::int64_t minutes) {
        if (minutes < std::numeric_limits<std::int32_t>::min() ||
            minutes > std::numeric_limits<std::int32_t>::max())
            return;
        const QString text = MinutesToTime(static_cast<std::int32_t>(minutes));
        // A time worked out from the engineer's edit: the copy into the test takes it.
        if (!text.isEmpty()) grid_.setEditedText(row, col_, text);
    }

    // The nearest level start at or above `from`. Rows 0 and 1 are headings: when no level start
    // lies below them, row 2 stands for the level start. It is the place of the table's first
    // level start, so the readings under it are re-timed as a level while row 2 itself, like any
    // level start, keeps its text, and the walk never reads or writes a heading.
    int levelStartAtOrAbove(int from) const {
        int row = from;
        while (row > FirstDataRow && !isLevelStart(row)) --row;
        return row;
    }

private:
    GridModel& grid_;
    int col_;
};

// A load as a whole number, halves to even; nothing for a text that is no number.
std::optional<std::int32_t> wholeLoad(QStringView text) {
    const std::optional<double> value = toNumber(text);
    if (!value) return std::nullopt;
    return toInt32(*value);
}

// "a < b" on whole loads; a comparison that cannot be made counts as a rise (a loading level).
bool rises(const std::optional<std::int32_t>& a, const std::optional<std::int32_t>& b) {
    return !a || !b || *a < *b;
}

Level levelOf(const Rows& rows, int r, const RetimeSheet& sheet, Variant variant) {
    const int last = rows.last();
    Level lv;
    lv.start = rows.levelStartAtOrAbove(r);
    lv.load = rows.load(lv.start);
    const std::optional<std::int32_t> load = wholeLoad(lv.load);

    // The previous level is only considered with at least two data rows above this one.
    const bool hasPrevious = lv.start >= FirstDataRow + 2;
    lv.loading = false;
    if (hasPrevious) {
        const int previous = rows.levelStartAtOrAbove(lv.start - 1);
        lv.loading = rises(wholeLoad(rows.load(previous)), load);
    }

    lv.next = r == last ? r : r + 1;
    if (lv.next < last) {
        while (lv.next < last && !rows.isLevelStart(lv.next)) ++lv.next;
        if (lv.next < last) {
            lv.loading = rises(load, wholeLoad(rows.load(lv.next)));
            if (variant == Variant::Following && sheet.RecordLayout == Layout::VrtOil &&
                (!load || load == toInt32(sheet.MaxLoad)))
                lv.loading = true;
        } else {
            lv.loading = !load || double(*load) >= sheet.MaxLoad;
        }
    }

    if (!load || double(*load) == sheet.MaxLoad) lv.loading = true;
    if (!hasPrevious && lv.next == last) lv.loading = true;

    lv.end = lv.next < last || rows.isLevelStart(last) ? lv.next - 1 : lv.next;
    return lv;
}

// Minutes from the k-th reading of the level (k >= 1) to the one before it.
int interval(const Level& lv, int k, const RetimeSheet& sheet) {
    if (k <= 0) return 0;
    const bool staged = inFamily(sheet.StandardCode, StandardFamily::StagedSchedule);
    if (lv.loading) {
        if (k <= 7) return sheet.LoadReadIntervals[k - 1];
        if (!staged) return sheet.LoadReadIntervals[6];
        return k <= 10 ? 15 : 30;
    }
    if (staged && wholeLoad(lv.load) == 0) {
        static constexpr int finalUnload[] = {10, 20, 30};
        return k <= 3 ? finalUnload[k - 1] : 60;
    }
    const std::array<int, 7>& u = sheet.UnloadReadIntervals;
    switch (k) {
    case 1:
    case 2:
    case 3:
        return u[k - 1];
    case 4:
        return lv.load == u"0" ? u[3] : u[5];
    case 5:
        return u[4];
    default:
        return u[5];
    }
}

// Every reading of the level from `base` by the schedule; the first one gets `base` itself.
void retimeReadings(Rows& rows, const Level& lv, std::int64_t base, const RetimeSheet& sheet) {
    std::int64_t t = base;
    for (int row = lv.start + 1, k = 0; row <= lv.end; ++row, ++k) {
        t += interval(lv, k, sheet);
        rows.setMinutes(row, t);
    }
}

// The start time of a level whose only reading was just inserted: the nearest reading above the
// level (row 2, the place of the first level start, does not count), else the first reading
// below it, else the inserted reading's own time.
std::int64_t baseAfterInsert(const Rows& rows, const Level& lv) {
    int up = lv.start;
    while (up > FirstDataRow && rows.isLevelStart(up)) --up;
    if (up > FirstDataRow && !rows.isLevelStart(up)) return rows.minutes(up);
    int down = lv.next;
    while (down < rows.last() && rows.isLevelStart(down)) ++down;
    if (!rows.isLevelStart(down)) return rows.minutes(down);
    return rows.minutes(lv.start + 1);
}

struct FollowingOutcome {
    Level level;
    std::int64_t shift = 0; // minutes the level's last reading moved, 0 to 1439
};

// The level re-timed as the modes that move later readings do it; the shift is left at 0 after
// an insert, which moves nothing else.
FollowingOutcome retimeLevelFollowing(Rows& rows, int r, const RetimeSheet& sheet) {
    FollowingOutcome out;
    out.level = levelOf(rows, r, sheet, Variant::Following);
    const Level& lv = out.level;
    if (!lv.hasReadings()) return out;
    const std::int64_t oldLast = rows.minutes(lv.next - 1);
    const bool insertedFirst = sheet.InsertedRowIndex == -1;
    retimeReadings(rows, lv, insertedFirst ? baseAfterInsert(rows, lv) : rows.minutes(lv.start + 1),
                   sheet);
    if (sheet.InsertedRowIndex != 0) return out;
    out.shift = rows.minutes(lv.next - 1) - oldLast;
    if (out.shift < 0) out.shift += MinutesPerDay;
    return out;
}

} // namespace

RetimeSheet retimeSheetOf(const Session& s) {
    RetimeSheet sheet;
    const bool ownLayout = s.test.DataKind == DataKindCode::SelfBalanced &&
                           inFamily(s.test.StandardCode, StandardFamily::SelfBalancedOwnLayout);
    sheet.timeCol = s.test.RecordLayout == Layout::VrtOil || ownLayout ? 3 : 2;
    sheet.RecordLayout = s.test.RecordLayout;
    sheet.StandardCode = s.test.StandardCode;
    sheet.MaxLoad = s.derived.MaxLoad;
    sheet.LoadReadIntervals = s.test.LoadReadIntervals;
    sheet.UnloadReadIntervals = s.test.UnloadReadIntervals;
    return sheet;
}

void RetimeLevel(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    Rows rows(grid, sheet);
    if (!rows.isData(savedGridRow)) return;
    const Level lv = levelOf(rows, savedGridRow, sheet, Variant::LevelOnly);
    if (lv.hasReadings()) retimeReadings(rows, lv, rows.minutes(lv.start + 1), sheet);
}

void RetimeFollowing(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    Rows rows(grid, sheet);
    if (!rows.isData(savedGridRow)) return;
    const FollowingOutcome done = retimeLevelFollowing(rows, savedGridRow, sheet);
    if (done.shift == 0) return;
    for (int row = done.level.next + 1; row <= rows.last(); ++row)
        if (!rows.isLevelStart(row)) rows.setMinutes(row, rows.minutes(row) + done.shift);
}

int RetimeByStandard(GridModel& grid, int savedGridRow, const RetimeSheet& sheet) {
    Rows rows(grid, sheet);
    if (!rows.isData(savedGridRow)) return savedGridRow;
    const FollowingOutcome done = retimeLevelFollowing(rows, savedGridRow, sheet);
    if (sheet.InsertedRowIndex != 0) return savedGridRow;
    int current = savedGridRow;
    // Each later level that has readings starts from its own first reading moved by the shift,
    // even when the shift is 0: this mode puts every later level back on the schedule.
    for (int row = done.level.next; row < rows.last(); ++row) {
        if (!rows.isLevelStart(row) || rows.isLevelStart(row + 1)) continue;
        const int first = row + 1;
        const Level lv = levelOf(rows, first, sheet, Variant::LevelOnly);
        retimeReadings(rows, lv, rows.minutes(first) + done.shift, sheet);
        current = first;
    }
    return current;
}

} // namespace vrt
