// The level commands of a self-balanced test's record table: a copy of the current load level
// put after it at a new load and new times, and the current level taken out, in the test's own
// rows; each is one undo step.
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"
#include "core/families/selfbalanced/SelfBalancedRows.h"

#include "core/app/CommandResult.h"
#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/tables/InsertedLevelNote.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace selfbalancedlevels {

using namespace selfbalancedrows;

constexpr int MinutesPerDay = 1440;
constexpr float FallbackLoadStep = 100; // a test that names no load step of its own
const QString Hint = QStringLiteral("提示");

int minutesOf(const StoredTest& test, int row) {
    return TimeToMinutes(test.RecordTable[row].Time.text().trimmed());
}

// The minutes from `from` to `to` on the 24-hour clock, 0 to 1439.
int minutesBetween(int from, int to) {
    return ((to - from) % MinutesPerDay + MinutesPerDay) % MinutesPerDay;
}

// The first reading with a clock time in rows [first, end), if any.
std::optional<int> firstTimedRow(const StoredTest& test, int first, int end) {
    for (int r = first; r < end; ++r)
        if (holdsClockTime(test, r)) return r;
    return std::nullopt;
}

std::optional<int> lastTimedRow(const StoredTest& test, int first, int end) {
    for (int r = end - 1; r >= first; --r)
        if (holdsClockTime(test, r)) return r;
    return std::nullopt;
}

// Every reading with a clock time in rows [first, end) moved by `minutes`.
void moveTimes(StoredTest& test, int first, int end, int minutes) {
    if (minutes == 0) return;
    for (int r = first; r < end; ++r)
        if (holdsClockTime(test, r)) moveTime(test, r, minutes);
}

double wholeLoad(const StoredTest& test, int row) {
    return roundHalfEven(double(test.RecordTable[row].Values[Value::Load]));
}

// The test's load step: its own, else the header's, else the step the table used to take.
float loadStepOf(const StoredTest& test) {
    if (test.LoadStep > 0) return test.LoadStep;
    if (const auto step = headerNumber(test.RecordTable, HeaderItem::LoadStep); step && *step > 0)
        return float(*step);
    return FallbackLoadStep;
}

// Where the copy of the current level goes, in the rows of the test (L the last reading):
// A an inner level, followed by the next level's start at `next`; B the last level, ending in
// a reading; C the level before a final bare level start; D that final level start itself.
enum class Place { Inner, Last, BeforeBareStart, BareStart };

struct LevelCopy {
    Place place = Place::Last;
    int first = 0; // the level's first row
    int next = 0;  // the next level's start, or the last reading
    int count = 0; // rows copied
    int at = 0;    // the copy's first row
};

LevelCopy levelCopyOf(const StoredTest& test, int r) {
    const int last = selfBalancedReadingCount(test) - 1;
    LevelCopy c;
    c.first = levelAround(test, r).first;
    c.next = last;
    for (int b = r + 1; b < last; ++b)
        if (startsLevel(test, b)) {
            c.next = b;
            break;
        }
    if (c.next < last) {
        c.place = Place::Inner;
        c.count = c.next - c.first;
        c.at = c.next;
    } else if (!startsLevel(test, last)) {
        c.place = Place::Last;
        c.count = last - c.first + 1;
        c.at = last + 1;
    } else if (r < last) {
        c.place = Place::BeforeBareStart;
        c.count = last - c.first;
        c.at = last;
    } else {
        c.place = Place::BareStart;
        c.first = last;
        c.count = 1;
        c.at = last + 1;
    }
    return c;
}

// The copy's load: between the level's and the next level's for a level that has one after it,
// else a load step on from the level's in its direction, never below 0; a whole number.
float newLevelLoad(const StoredTest& test, const LevelCopy& c) {
    const double load = wholeLoad(test, c.first);
    double value = 0;
    if (c.place == Place::Inner || c.place == Place::BeforeBareStart) {
        value = (load + wholeLoad(test, c.next)) / 2;
    } else {
        const bool loading = c.first == 0 || load > wholeLoad(test, c.first - 1);
        const double step = loadStepOf(test);
        value = loading ? load + step : load - step;
    }
    if (!std::isfinite(value)) return test.RecordTable[c.first].Values[Value::Load];
    return float(std::max(0.0, roundHalfEven(value)));
}

// The copy's clock times, with the rows of the test as they stood before the copy: in an
// inner level the copy starts at the next level's first reading and keeps the distances of
// the level's readings, and the readings after it move on by the copy's time and the gap after
// the level; elsewhere the copy starts a minute after the level's last reading. A level
// without a reading gives a copy without one, and nothing else moves; a next level without a
// reading of its own gives way to the first reading after it.
struct CopyTimes {
    int copyBy = 0;  // minutes the copy's readings move from the level's
    int laterBy = 0; // minutes the readings after the copy move
};

CopyTimes copyTimesOf(const StoredTest& test, const LevelCopy& c) {
    const std::optional<int> first = firstTimedRow(test, c.first, c.first + c.count);
    if (!first) return {};
    const int firstMinutes = minutesOf(test, *first);
    const int lastMinutes = minutesOf(test, *lastTimedRow(test, c.first, c.first + c.count));
    if (c.place == Place::Inner)
        if (const auto next = firstTimedRow(test, c.next, selfBalancedReadingCount(test))) {
            const int nextMinutes = minutesOf(test, *next);
            const int span = minutesBetween(firstMinutes, nextMinutes);
            return {span, minutesBetween(lastMinutes, nextMinutes + span)};
        }
    return {minutesBetween(firstMinutes, lastMinutes) + 1, 0};
}

// What the status bar says the insert did: the new level's load and times, and how far the
// readings after it moved, named by the first of them ("原 10:31 的读数现为 11:03"). Worked out
// from the rows as they stood before the copy.
QString copyNote(const StoredTest& test, const LevelCopy& c, float load, const CopyTimes& times) {
    const auto clock = [](int minutes) {
        return MinutesToTime(((minutes % MinutesPerDay) + MinutesPerDay) % MinutesPerDay);
    };
    InsertedLevel level;
    level.load = singleText(load);
    level.unit = QStringLiteral("kN");
    level.rows = c.count;
    if (const auto first = firstTimedRow(test, c.first, c.first + c.count)) {
        level.firstTime = clock(minutesOf(test, *first) + times.copyBy);
        level.lastTime =
            clock(minutesOf(test, *lastTimedRow(test, c.first, c.first + c.count)) + times.copyBy);
    }
    if (const auto next = firstTimedRow(test, c.at, selfBalancedReadingCount(test))) {
        const int was = minutesOf(test, *next);
        level.laterWas = clock(was);
        level.laterIs = clock(was + times.laterBy);
        level.laterMinutes = times.laterBy;
    }
    return insertedLevelNote(level);
}

bool confirmed(Asker& asker, const QString& question) {
    return asker.ask(Hint, question, Buttons::YesNo, Answer::No, Icon::Exclamation) == Answer::Yes;
}

// In time-edit modes 2 and 3 the readings after a removed level move back by the time from its
// first reading to the next level's first reading, which so takes the removed level's time.
int laterMoveBack(const Session& s, const LevelRows& level) {
    const auto mode = static_cast<int>(s.options.SettingsTable.number(Setting::TimeEditMode, 0));
    if (mode != 2 && mode != 3) return 0;
    const std::optional<int> removed = firstTimedRow(s.test, level.first, level.end);
    const std::optional<int> next =
        firstTimedRow(s.test, level.end, selfBalancedReadingCount(s.test));
    if (!removed || !next) return 0;
    return minutesBetween(minutesOf(s.test, *removed), minutesOf(s.test, *next));
}

} // namespace selfbalancedlevels

CommandResult insertSelfBalancedLevel(Session& s, GridModel& grid, Asker& asker) {
    using namespace selfbalancedlevels;
    const std::optional<int> r = currentReading(s, grid);
    if (!r) return {};
    StoredTest& test = s.test;
    const LevelCopy c = levelCopyOf(test, *r);
    const int readings = selfBalancedReadingCount(test);
    if (readings + c.count > ReadingCapacity)
        return CommandResult::told(Hint,
                                   QStringLiteral("数据记录表已有%1行，最多%2行，不能再插入%3行。")
                                       .arg(readings)
                                       .arg(ReadingCapacity)
                                       .arg(c.count),
                                   Icon::Exclamation);
    // The question the other families ask: the copy moves the later readings' times.
    if (!confirmed(asker, QStringLiteral("要在本级之后插入一级吗？"))) return {};
    const float load = newLevelLoad(test, c);
    const CopyTimes times = copyTimesOf(test, c);
    const QString note = copyNote(test, c, load, times);

    // The rows from the copy's place on move down whole; the level's rows lie before it, so
    // none of them has moved.
    openRows(test, c.at, c.count);
    for (int j = 0; j < c.count; ++j) {
        copyReading(test, c.first + j, c.at + j);
        test.RecordTable[c.at + j].Values[Value::Load] = load;
    }
    moveTimes(test, c.at, c.at + c.count, times.copyBy);
    moveTimes(test, c.at + c.count, selfBalancedReadingCount(test), times.laterBy);
    CommandResult out =
        rowsChanged(s, GridPosition{grid.topRow(), grid.currentRow(), grid.currentCol()});
    if (out.message.isEmpty())
        out.message = {QStringLiteral("提示"), note, Icon::None, CommandMessage::Place::StatusBar};
    return out;
}

CommandResult deleteSelfBalancedLevel(Session& s, GridModel& grid, Asker& asker) {
    using namespace selfbalancedlevels;
    const std::optional<int> r = currentReading(s, grid);
    if (!r) return {};
    // The first level's start row asks the question of the row delete; any other row the
    // question of the level delete.
    const QString question = *r == 0 && startsLevel(s.test, 0)
                                 ? QStringLiteral("删除本行将要删除本级数据，确认要删除吗？")
                                 : QStringLiteral("确定要删除本级数据吗?");
    if (!confirmed(asker, question)) return {};
    const LevelRows level = levelAround(s.test, *r);
    const int back = laterMoveBack(s, level);
    removeRows(s.test, level.first, level.end - level.first);
    moveTimes(s.test, level.first, selfBalancedReadingCount(s.test), -back);
    return rowsChanged(s, GridPosition{grid.topRow(), grid.currentRow(), grid.currentCol()});
}

} // namespace vrt
