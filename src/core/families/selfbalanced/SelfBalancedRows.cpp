// The rows of a self-balanced test's record table for its row and level commands: levels,
// whole-reading moves with their raw readings and status, and the shared end of a change.
#include "core/families/selfbalanced/SelfBalancedRows.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"

#include "core/base/ClockText.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include <algorithm>

namespace vrt::selfbalancedrows {

namespace {

constexpr int LastRow = RowTable::RowCount - 1;

// A row past both ends: the end marks of an empty table, no reading, no raw reading.
void clearReading(RecordRow& row) {
    row.Time.setAscii(ReadingEndMark);
    row.StatusTime.fillBlank();
    for (int v = Value::Load; v <= Value::Stroke; ++v) row.Values[std::size_t(v)] = 0;
    row.RawTime.setAscii(ReadingEndMark);
    row.Raw.fill(0);
    row.Status.fillBlank();
}

// The raw readings, which line up with the readings row by row and may run on past them.
int rawRowsOf(const StoredTest& test) {
    return std::clamp(test.RawRowCount, 0, LastRow);
}

void markEnds(StoredTest& test) {
    test.RecordTable[test.ReadingCount].Time.setAscii(ReadingEndMark);
    test.RecordTable[test.RawRowCount].RawTime.setAscii(ReadingEndMark);
    if (test.ReadingCount == 0) {
        // No readings: no load-settlement rows either.
        test.LsRowCount = 0;
        test.RecordTable[0].LsTime.setAscii(LsEndMark);
    }
}

} // namespace


bool startsLevel(const StoredTest& test, int row) {
    return test.RecordTable[row].Time.is(LevelStartMark);
}

bool holdsClockTime(const StoredTest& test, int row) {
    const QString t = test.RecordTable[row].Time.text().trimmed();
    return !t.isEmpty() && t != QLatin1String(LevelStartMark) && t.contains(u':');
}

void moveTime(StoredTest& test, int row, int minutes) {
    RecordRow& reading = test.RecordTable[row];
    const std::int32_t m = TimeToMinutes(reading.Time.text().trimmed()) + minutes;
    setMovedTime(reading, MinutesToTime(m));
}

std::optional<int> currentReading(const SessionParts& s, const GridModel& grid) {
    const int readings = selfBalancedReadingCount(s.test);
    if (!s.isOpen() || s.view.TableView != RecordView || grid.rows() != readings + HeadingRows)
        return std::nullopt;
    const int row = grid.currentRow() - HeadingRows;
    if (row < 0 || row >= readings) return std::nullopt;
    return row;
}

LevelRows levelAround(const StoredTest& test, int row) {
    LevelRows level{row, row + 1};
    while (level.first > 0 && !startsLevel(test, level.first)) --level.first;
    const int readings = selfBalancedReadingCount(test);
    while (level.end < readings && !startsLevel(test, level.end)) ++level.end;
    return level;
}

void copyReading(StoredTest& test, int from, int to) {
    const RecordRow& source = test.RecordTable[from];
    RecordRow& row = test.RecordTable[to];
    row.Time = source.Time;
    row.StatusTime = source.StatusTime;
    for (int v = Value::Load; v <= Value::Stroke; ++v)
        row.Values[std::size_t(v)] = source.Values[std::size_t(v)];
    row.RawTime = source.RawTime;
    row.Raw = source.Raw;
    row.Status = source.Status;
}

void openRows(StoredTest& test, int at, int count) {
    const int readings = selfBalancedReadingCount(test);
    const int raws = rawRowsOf(test);
    // Down to the later of the two end marks, so that neither list loses a row; raw readings
    // pushed past the table's last row are dropped.
    const int last = std::min(std::max(readings, raws), LastRow - count);
    for (int r = last; r >= at; --r) copyReading(test, r, r + count);
    test.ReadingCount = readings + count;
    if (raws >= at) test.RawRowCount = std::min(raws + count, LastRow);
    markEnds(test);
}

void removeRows(StoredTest& test, int first, int count) {
    const int readings = selfBalancedReadingCount(test);
    const int raws = rawRowsOf(test);
    const int last = std::max(readings, raws);
    for (int r = first; r + count <= last; ++r) copyReading(test, r + count, r);
    for (int r = std::max(first, last - count + 1); r <= last; ++r)
        clearReading(test.RecordTable[r]);
    test.ReadingCount = readings - count;
    if (raws >= first + count)
        test.RawRowCount = raws - count;
    else if (raws > first)
        test.RawRowCount = first; // its end mark was among the rows removed
    markEnds(test);
}

CommandResult rowsChanged(Session& s, GridPosition at) {
    CommandResult out = recomputeChangedTest(s);
    out.table = RecordView;
    const int lastRow = std::max(HeadingRows - 1, selfBalancedReadingCount(s.test) + HeadingRows - 1);
    at.Row = std::min(at.Row, lastRow);
    at.TopRow = std::min(at.TopRow, lastRow);
    out.gridPosition = at;
    return out;
}

} // namespace vrt::selfbalancedrows
