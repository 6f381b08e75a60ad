// The insert-level command of the record view: the current level and its neighbours, the
// question, the new load, the placement, and the one end the row commands share.
#include "core/tables/InsertLevel.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/standards/LevelReadings.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/InsertedLevelNote.h"
#include "core/tables/OilPressure.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RowCommandFrame.h"

#include <cmath>

namespace vrt {

namespace {

using recordtable::FirstDataRow;
using recordtable::RecordColumns;

const QString StartTime = QStringLiteral("--:--");
const QString Hint = QStringLiteral("提示");
constexpr int MinutesPerDay = 1440;

std::optional<double> loadOf(const GridModel& grid, int row) {
    return toNumber(grid.text(row, RecordColumns::Load));
}

// Whole loads round halves to even, so 112.5 and 112 compare as equal. Otherwise the value is
// narrowed to float, the precision newLevelLoad also works in.
std::optional<double> comparedLoadOf(const GridModel& grid, int row, bool whole) {
    const std::optional<double> v = loadOf(grid, row);
    if (!v) return std::nullopt;
    return whole ? roundHalfEven(*v) : double(float(*v));
}

// The level-start mark counts as minute 0, so a level without a clock time adds nothing to the
// duration arithmetic.
int clockMinutes(const QString& text) {
    return text == StartTime ? 0 : TimeToMinutes(text);
}

// The first row of [from, end) whose time is a clock time (not a level start's "--:--").
std::optional<int> firstClockTime(const RowTable& t, int from, int end) {
    // Both ends are clamped to the table, so a range reaching past its capacity reads no row that
    // does not exist.
    for (int r = std::max(from, 0); r < std::min(end, RowTable::RowCount); ++r) {
        const QString time = t[r].Time.text().trimmed();
        if (time.contains(u':') && time != u"--:--") return r;
    }
    return std::nullopt;
}

} // namespace

// Reads the grid only and changes nothing. One pass over all level starts counts the rises, then
// walks up and down from the current row find the neighbouring levels. Loads that are no number
// make the comparisons come out false.
LevelSurroundings levelSurroundings(const GridModel& grid, int timeCol, int current,
                                    bool wholeLoads) {
    LevelSurroundings at;
    const int last = grid.rows() - 1;
    auto isStart = [&](int r) { return grid.text(r, timeCol) == StartTime; };

    // A level counts as rising when its load is above the positive load of the level before.
    std::optional<double> previous = -1;
    // The count begins at 1 for the first level, and the initial -1 keeps that level from being
    // counted again. Loads of 50, 100, 150 give 3; loads of 0, 50, 100 give 2, because a rise from
    // 0 does not count.
    for (int r = FirstDataRow; r <= last; ++r) {
        if (!isStart(r)) continue;
        const std::optional<double> load = loadOf(grid, r);
        if (previous && load && float(*previous) < float(*load) && float(*previous) > 0)
            ++at.risingLevels;
        // A load that is no number is stored too, so the level after it is not counted as a rise
        // either.
        previous = load;
    }

    // The walk stops at the first data row even if that row carries no start mark, so a table that
    // opens with a clock time still has a first level.
    at.levelStart = current;
    while (!isStart(at.levelStart) && at.levelStart > FirstDataRow) --at.levelStart;
    if (at.levelStart == FirstDataRow) {
        at.prevLevelStart = FirstDataRow;
        at.loading = true;
    } else {
        int p = at.levelStart - 1;
        while (p > FirstDataRow && !isStart(p)) --p;
        at.prevLevelStart = p;
        const std::optional<double> load = comparedLoadOf(grid, at.levelStart, wholeLoads);
        // When the walk up ended on a row that starts no level, the load is compared with itself,
        // which leaves only the test for a load above 0.
        const std::optional<double> before =
            isStart(p) ? comparedLoadOf(grid, p, wholeLoads) : load;
        // An equal load still counts as loading; a load of 0 counts as unloading.
        at.loading = load && before && *load >= *before && *load > 0;
    }

    at.nextRow = current < last ? current + 1 : current;
    if (at.nextRow < last) {
        while (!isStart(at.nextRow)) {
            if (at.nextRow >= last) {
                // The walk reached the last row without meeting a start: the current level runs to
                // the end of the table, and nextRow is its last reading rather than another level.
                at.isLastLevel = true;
                break;
            }
            ++at.nextRow;
        }
        const std::optional<double> next = comparedLoadOf(grid, at.nextRow, wholeLoads);
        const std::optional<double> cur = comparedLoadOf(grid, at.levelStart, wholeLoads);
        // The start test matters when the walk ended on the current level's own last reading,
        // whose load says nothing about a following level.
        at.higherLevelFollows = isStart(at.nextRow) && next && cur && *next > *cur && *next > 0;
    } else if (at.nextRow == last) {
        at.isLastLevel = true;
    }
    return at;
}

bool offersUnloading(const LevelSurroundings& at, int storedTestType, int standardCode,
                     int testTypeCode) {
    // The count is of rising levels, so the question comes only after at least eight of them, or
    // seven for plate tests under the standards of that family, and only while no higher level
    // follows.
    int threshold = 8;
    if (isPlateCategory(storedTestType) &&
        inFamily(standardCode, StandardFamily::EarlyUnloadingQuestion))
        threshold = 7;
    return at.loading && at.risingLevels >= threshold && !at.higherLevelFollows &&
           isSingleCycleVerticalCategory(testTypeCode);
}

// Past the last level the load moves by the step, one up or two down: 100 with a step of 25 gives
// 125 or 50. Between two levels it is the mean: 100 and 200 give 150.
std::optional<float> newLevelLoad(bool loading, bool isLastLevel, std::optional<double> cur,
                                  std::optional<double> next, float loadStep) {
    if (!cur) return std::nullopt;
    const float c = float(*cur);
    if (isLastLevel) {
        if (loading) return c + loadStep;
        const float down = c - 2 * loadStep;
        // Unloading stops at zero: 40 with a step of 25 would be -10 and becomes 0.
        return down < 0 ? 0.0f : down;
    }
    if (!next) return std::nullopt;
    const float n = float(*next);
    // A loading level followed by an equal or lower one is the peak, so the new level goes above
    // it instead of halfway down.
    if (loading && !(n > c)) return c + loadStep;
    return (c + n) / 2;
}

// Works in two halves. Up to the snapshot of the test, it only reads, asks and plans, so each
// return there leaves the test and its readings as they were. After it, the stored readings are
// opened, the grid is filled, and finishRowCommand ends the command with the snapshot.
CommandResult insertLevelCommand(Session& s, GridModel& grid, Asker& asker, UniformSource& random) {
    if (const auto own = familyOf(s.test).records.insertOwnLevel) return own(s, grid, asker);
    const RowCommandStart start = startRowCommand(s, grid);
    if (start.end) return *start.end;
    if (start.view != RowView::Record) return {};
    const int timeCol = start.timeCol;
    const int saved = start.saved.Row;
    const bool oilColumn = s.test.RecordLayout == Layout::VrtOil;
    const LevelSurroundings at = levelSurroundings(grid, timeCol, saved, !oilColumn);

    const std::optional<double> storedType =
        headerNumber(s.test.RecordTable, HeaderItem::TestCategory);
    const int storedTestType = storedType ? int(*storedType) : 1;
    bool loading = at.loading;
    if (offersUnloading(at, storedTestType, s.test.StandardCode, s.test.TestTypeCode)) {
        // Both Yes and No insert a level (unloading data or a further loading level): Yes,
        // the usual next step after the last loading level, is the default; Cancel inserts none.
        const Answer a = asker.ask(Hint, QStringLiteral("要在本级之后插入卸载数据吗？"),
                                   Buttons::YesNoCancel, Answer::Yes, Icon::Exclamation);
        if (a == Answer::Cancel) return {};
        if (a == Answer::Yes) loading = false;
    } else if (asker.ask(Hint, QStringLiteral("要在本级之后插入一级吗？"), Buttons::YesNo,
                         Answer::No, Icon::Exclamation) != Answer::Yes) {
        return {};
    }

    const std::optional<double> cur = loadOf(grid, at.levelStart);
    const std::optional<double> next = loadOf(grid, at.nextRow);
    float loadStep = s.test.LoadStep;
    // Without a stored step, the distance to the previous level stands in: loads of 100 and then
    // 150 give 50. The first level has none before it and uses the next row's load.
    if (loadStep == 0) {
        const std::optional<double> other =
            at.levelStart > at.prevLevelStart ? loadOf(grid, at.prevLevelStart) : next;
        if (cur && other) loadStep = std::fabs(float(*other) - float(*cur));
    }
    const std::optional<float> load = newLevelLoad(loading, at.isLastLevel, cur, next, loadStep);
    if (!load)
        return CommandResult::told(
            Hint,
            QStringLiteral("本级或相邻一级的荷载不是数字，算不出新一级的荷载，不能插入一级。"),
            Icon::Exclamation);

    NewLevelPlan plan;
    plan.levelStart = at.levelStart;
    plan.nextRow = at.nextRow;
    plan.isLastLevel = at.isLastLevel;
    plan.loading = loading;
    // Nine significant digits are enough to carry any float through text unchanged.
    plan.newLoad = QString::number(double(*load), 'g', 9);
    const int last = grid.rows() - 1;
    const RecordColumns cols = recordtable::recordColumnsOf(s);
    auto timeOf = [&](int r) { return grid.text(r, timeCol); };
    const int l = at.levelStart, k = at.nextRow;
    // Three sources in order: the start row itself if it carries a clock time, the reading
    // directly below it, or, for a level with no reading, the nearest clock time further up.
    if (timeOf(l) != StartTime) {
        plan.firstReadingTime = timeOf(l);
    } else if (l < last && timeOf(l + 1) != StartTime) {
        plan.firstReadingTime = timeOf(l + 1);
    } else if (l < last) {
        int r = l - 1;
        while (r >= FirstDataRow && timeOf(r) == StartTime) --r;
        if (r >= FirstDataRow) plan.firstReadingTime = timeOf(r);
    }
    const int gauges = cols.twelveGauges() ? 12 : 4;
    // nextRow is either the level's own last reading or a start row. In the second case the row
    // above it is the last reading, unless that is a start as well; then -1 leaves the plan's last
    // reading unset.
    int lastReading = -1;
    if (timeOf(k) != StartTime)
        lastReading = k;
    else if (k - 1 >= FirstDataRow && timeOf(k - 1) != StartTime)
        lastReading = k - 1;
    if (lastReading >= 0) {
        plan.lastReadingTime = timeOf(lastReading);
        for (int g = 1; g <= gauges; ++g)
            plan.lastReadingValues[g - 1] = grid.text(lastReading, cols.gauge(g));
    }
    if (k - 1 >= FirstDataRow) {
        plan.rowBeforeNextTime = timeOf(k - 1);
        if (!at.isLastLevel)
            for (int g = 1; g <= gauges; ++g)
                plan.rowBeforeNextValues[g - 1] = grid.text(k - 1, cols.gauge(g));
    }
    if (clockMinutes(plan.lastReadingTime) > 0) {
        plan.levelDuration =
            clockMinutes(plan.lastReadingTime) - clockMinutes(plan.firstReadingTime);
        // A level that runs over midnight comes out negative: 23:30 to 00:30 is 30 - 1410 = -1380,
        // and adding 1440 gives 60 minutes.
        if (plan.levelDuration < 0) plan.levelDuration += MinutesPerDay;
    }
    const int forNewLevel = readingsForNewLevel(s.test.StandardCode, plan.newLoad);

    if (k != last) {
        plan.placement = LevelPlacement::BeforeNext;
        // The rows between the two starts: starts at 10 and 15 leave 4 readings. A loading level
        // takes over that number, then the previous level's, then the standard's, at least 2.
        int n = k - l - 1;
        if (loading) {
            if (n <= 0) n = l - at.prevLevelStart - 1;
            if (n <= 0)
                n = std::max(2, readingsPerLoadingLevel(s.test.StandardCode, s.test.TestTypeCode));
        } else if (n > forNewLevel || n <= 1) {
            n = forNewLevel;
        }
        // The remaining cases have nextRow on the last row. They differ in whether that row is a
        // reading or a bare level start, and in whether the cursor stands on that bare start.
        plan.readingRows = n;
    } else if (timeOf(k) != StartTime) {
        plan.placement = LevelPlacement::AfterLastReading;
    } else if (saved != last) {
        plan.placement = LevelPlacement::BeforeBareEnd;
    } else {
        plan.placement = LevelPlacement::BareCopy;
    }

    // Each entry of sources is the grid row a new row copies, so its size is the number of rows to
    // insert; where.at is the grid row they go in at. Both use the numbering before the insertion.
    const NewLevelRowsAt where = newLevelRows(grid, timeCol, plan);
    const int count = int(where.sources.size());
    if (plan.placement == LevelPlacement::BeforeNext && count < 2)
        return CommandResult::told(
            Hint, QStringLiteral("本级及之前各级都没有读数，无法生成新一级的读数，不能插入一级。"),
            Icon::Exclamation);
    // Every reading of the new level needs its oil pressure: jack data that are missing are
    // named before anything changes.
    if (oilColumn && plan.placement != LevelPlacement::BareCopy) {
        const OilResult oil = checkedOilPressure(s, *load);
        if (oil.calibrationMissing)
            return CommandResult::told(Hint, oil.message + QStringLiteral("不能插入一级。"),
                                       Icon::Exclamation);
    }
    const int readings = grid.rows() - FirstDataRow;
    // Must come before the table is opened, since the new rows push the later readings down by
    // count.
    if (readings + count > readingCapacity())
        return CommandResult::told(
            Hint, QStringLiteral("数据记录表已有%1行，不能再插入%2行。").arg(readings).arg(count),
            Icon::Exclamation);

    NewLevelRules rules;
    rules.loadStep = loadStep;
    rules.loadDecimals = s.test.RecordLayout != Layout::Vhn && s.derived.LoadDecimalsEdited;
    rules.maxLoad = s.derived.MaxLoad;
    rules.standardCode = s.test.StandardCode;
    rules.channels = s.test.ChannelEnabled;
    rules.unloadIntervals = s.test.UnloadReadIntervals;
    rules.fineVariation = oilColumn;
    if (oilColumn)
        rules.oilPressure = [&s](double load) { return checkedOilPressure(s, load).text; };

    // Taken before the load step and the test category are written, so that the snapshot holds
    // their old values too.
    StoredTest before = s.test;
    s.test.LoadStep = loadStep;
    if (!storedType) setHeaderText(s.test.RecordTable, HeaderItem::TestCategory, u"1");
    // The stored values of the new readings start as those of the rows they copy, as the grid
    // does; the readings from the insertion on move down.
    const int first = where.at - FirstDataRow;
    recordtable::openReadings(s, first, count, readings);
    for (int j = 0; j < count; ++j) {
        // Sources were numbered before the gap was opened, so those at or below the insertion have
        // moved. With first 10 and count 4, source 12 is now at 16, while source 7 stays.
        int src = where.sources[j] - FirstDataRow;
        if (src >= first) src += count;
        const RecordRow& from = s.test.RecordTable[src];
        RecordRow& to = s.test.RecordTable[first + j];
        to.Time = from.Time;
        for (int v = Value::Load; v <= Value::Stroke; ++v) to.Values[v] = from.Values[v];
    }
    placeNewLevel(grid, cols, plan, rules, where, random);
    renumberRows(grid, FirstDataRow);
    const int cursor = std::min(at.nextRow, grid.rows() - 1);
    // Both lookups must precede the move of the snapshot into finishRowCommand. They remember the
    // first clock time below the insertion, for comparison with its time afterwards.
    const std::optional<int> later = firstClockTime(before.RecordTable, first, before.ReadingCount);
    const QString laterWas = later ? before.RecordTable[*later].Time.text().trimmed() : QString();
    CommandResult out = finishRowCommand(s, grid, RowView::Record, std::move(before),
                                         GridPosition{start.saved.TopRow, cursor, start.saved.Col});
    // When the command did not change the test, or already has something to say, that result
    // stands and no note replaces it.
    if (out.change != Change::Test || !out.message.isEmpty()) return out;
    InsertedLevel level;
    level.load = grid.text(where.at, RecordColumns::Load);
    level.unit = s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
    level.rows = count;
    // Rows without a clock time, such as the new level's start, are passed over. The first time is
    // set once, the last is overwritten until the loop ends.
    for (int r = first; r < first + count; ++r)
        if (firstClockTime(s.test.RecordTable, r, r + 1)) {
            if (!level.firstTime) level.firstTime = s.test.RecordTable[r].Time.text().trimmed();
            level.lastTime = s.test.RecordTable[r].Time.text().trimmed();
        }
    if (later) {
        level.laterWas = laterWas;
        // The index comes from the table before the insertion; the same reading now lies count
        // rows further down.
        level.laterIs = s.test.RecordTable[*later + count].Time.text().trimmed();
        level.laterMinutes = minutesMoved(*level.laterWas, *level.laterIs);
    }
    out.message = {Hint, insertedLevelNote(level), Icon::None, CommandMessage::Place::StatusBar};
    return out;
}

} // namespace vrt
