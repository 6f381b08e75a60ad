// The generated rows of an inserted level: placement, loads, clock times, gauge readings and
// their average, and the later clock times of the readings that follow a mid-table level.
#include "core/tables/NewLevelRows.h"

#include "core/base/ClockText.h"
#include "core/base/UniformRandom.h"
#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <optional>

namespace vrt {

namespace {

using recordtable::RecordColumns;

// This text in the time column is what marks a row as a level start throughout the fill, so it
// must be compared before a row's time is overwritten.
const QString StartTime = QStringLiteral("--:--");
const QString NoReading = QStringLiteral("--");
constexpr int MinutesPerDay = 1440;

int clockMinutes(const QString& text) {
    return text == StartTime ? 0 : TimeToMinutes(text);
}

// Takes off one day at most: 1450 becomes 10, but 2880 or more would stay out of range, and a
// negative value passes through unchanged.
int wrapDay(int minutes) {
    return minutes >= MinutesPerDay ? minutes - MinutesPerDay : minutes;
}

std::optional<float> singleOf(const QString& text) {
    const std::optional<double> v = toNumber(text);
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

// Differs from levelStartLoadText in the whole-number case, where a varied load is first rounded
// half to even (2.5 gives 2). The decimals follow the test's maximum load, not this row's load.
QString readingLoadText(const NewLevelRules& rules, double load) {
    if (rules.loadDecimals && rules.maxLoad < 1000) return formatNumber(load, u"##0.00");
    if (rules.loadDecimals && rules.maxLoad < 10000) return formatNumber(load, u"##0.0");
    return formatNumber(roundHalfEven(load), u"##0");
}

// Working values of one insertion, carried from row to row.
struct FillState {
    // A working copy: the gauge texts in it become the running base of the next row, and its times
    // are replaced by those of the new unloading level.
    NewLevelPlan plan;
    NewLevelRules rules;
    // Counts the unloading readings already timed; 0 means unloadClock has no starting value yet.
    int unloadReadings = 0;
    int unloadClock = 0;
};

int gaugeCount(const RecordColumns& cols) {
    return cols.twelveGauges() ? 12 : 4;
}

void writeStartRow(GridModel& grid, const RecordColumns& cols, int row, const QString& load) {
    grid.setEditedText(row, RecordColumns::Load, load);
    // A level start has no oil pressure; the grid shows it as "--" whatever the test holds.
    if (cols.oil() >= 0) grid.setText(row, cols.oil(), NoReading);
    grid.setEditedText(row, cols.time(), StartTime);
    for (int g = 1; g <= gaugeCount(cols); ++g) grid.setEditedText(row, cols.gauge(g), NoReading);
    grid.setEditedText(row, cols.average(), NoReading);
}

void writeLoad(GridModel& grid, const RecordColumns& cols, FillState& st, int row,
               UniformSource& random) {
    const double load = toNumber(st.plan.newLoad).value_or(0);
    QString text = levelStartLoadText(st.rules, load);
    // The first reading under a level start shows the full new load. Readings after it vary, and a
    // random number is drawn for the load just in that case.
    const bool laterReading = row > 0 && grid.text(row, cols.time()) != StartTime &&
                              grid.text(row - 1, cols.time()) != StartTime;
    if (laterReading) {
        double x = toNumber(text).value_or(load);
        const double step = st.rules.loadStep;
        const double r = random.next();
        // With a step of 25 and r = 0.5, the fine form lowers the load by 2.5 - 1.25 = 1.25, the
        // whole-unit form by 2 - 1 = 1.
        if (st.rules.fineVariation || st.plan.placement == LevelPlacement::BeforeBareEnd)
            x = x - step / 10 + r * step / 10;
        else
            x = x - std::floor(step / 10) + std::floor(r * step / 10);
        // Near a new load of 0 the variation goes below zero; the absolute value keeps the shown
        // load from being negative.
        text = readingLoadText(st.rules, std::fabs(x));
    }
    grid.setEditedText(row, RecordColumns::Load, text);
    // The pressure is worked out from the load text as shown, so the two cells agree. An empty
    // function must not be called, hence the test.
    if (cols.oil() >= 0 && st.rules.oilPressure)
        grid.setEditedText(row, cols.oil(), st.rules.oilPressure(toNumber(text).value_or(0)));
}

// A loading reading keeps the spacing of the copied level: a copied time of 570 minutes with a
// duration of 120 becomes 691. Unloading readings ignore their copied times and run on one clock
// from the current level's first reading.
void writeTime(GridModel& grid, const RecordColumns& cols, FillState& st, int row) {
    const NewLevelPlan& plan = st.plan;
    if (plan.loading) {
        const int m = clockMinutes(grid.text(row, cols.time())) + plan.levelDuration + 1;
        grid.setEditedText(row, cols.time(), MinutesToTime(wrapDay(m)));
        return;
    }
    if (st.unloadReadings == 0)
        st.unloadClock = wrapDay(clockMinutes(plan.firstReadingTime) + plan.levelDuration + 1);
    const int c = st.unloadReadings;
    // The first reading adds no interval. Intervals of 10, 20 and 30 put the next ones 10, 30 and
    // 60 minutes after it; from the eighth reading on, the seventh interval repeats.
    if (c >= 1) st.unloadClock += st.rules.unloadIntervals[std::min(c - 1, 6)];
    ++st.unloadReadings;
    st.unloadClock = wrapDay(st.unloadClock);
    grid.setEditedText(row, cols.time(), MinutesToTime(st.unloadClock));
}

// The reading that gauge `col` of the copied level shows next: the row below, past a level
// start, or the row's own reading at the end of the grid.
QString nextGaugeText(const GridModel& grid, int row, int col) {
    // Rows are filled from top to bottom, so the row below still holds its copied reading when
    // this is asked.
    const int last = grid.rows() - 1;
    if (row >= last) return grid.text(row, col);
    if (grid.text(row + 1, col) == NoReading)
        return row + 1 >= last ? grid.text(row, col) : grid.text(row + 2, col);
    return grid.text(row + 1, col);
}

// Moves each gauge in use from its running base by a random amount in thousandths, then averages
// the cells just written. Gauges with no channel or no usable base get "--" and draw no random
// number.
void writeGauges(GridModel& grid, const RecordColumns& cols, FillState& st, int row,
                 UniformSource& random) {
    const bool rock = isRockStandard(st.rules.standardCode);
    const QString pattern = rock ? QStringLiteral("##0.000") : QStringLiteral("##0.00");
    const NewLevelPlan& plan = st.plan;
    const bool last = plan.isLastLevel;
    for (int g = 1; g <= gaugeCount(cols); ++g) {
        const int col = cols.gauge(g);
        if (st.rules.channels[g - 1] == 0) {
            grid.setEditedText(row, col, NoReading);
            continue;
        }
        // A reference into the plan copy, so the value stored at the end of the loop is where the
        // next row starts.
        QString& base =
            last ? st.plan.lastReadingValues[g - 1] : st.plan.rowBeforeNextValues[g - 1];
        // A base that is no number: the copied reading carries on; with none, no reading.
        std::optional<float> b = singleOf(base);
        if (!b) b = singleOf(grid.text(row, col));
        if (!b) {
            grid.setEditedText(row, col, NoReading);
            continue;
        }
        double d = 0;
        if (last) {
            const std::optional<float> cur = singleOf(grid.text(row, col));
            const std::optional<float> next = singleOf(nextGaugeText(grid, row, col));
            // In the last level the copied readings set the size of the movement: 1.20 followed by
            // 1.45 gives about 250.
            if (cur && next) d = roundHalfEven(double(*next * 1000.0f)) - double(*cur * 1000.0f);
        } else {
            const std::optional<double> from = toNumber(plan.lastReadingValues[g - 1]);
            const std::optional<double> to = toNumber(plan.rowBeforeNextValues[g - 1]);
            if (from && to) d = (*from - *to) * 1000 / (plan.nextRow - plan.levelStart);
        }
        if (g == 4) d = roundHalfEven(d);
        // No rise between the readings, or none that can be computed, falls back to a fixed range,
        // so the new readings still move.
        if (d <= 0) d = last && !plan.loading ? 500 : 50;
        const double r = random.next();
        float v = *b;
        // With r = 0.5 and d = 50, unloading lowers the base by (25 + 10) / 1000 = 0.035, while
        // loading before another level raises it by 0.028. The added 10 and 3 give a movement even
        // when r is 0.
        if (!plan.loading)
            v = static_cast<float>(*b - (std::floor(r * d) + 10) / 1000);
        else if (last)
            v = static_cast<float>(*b + (std::floor(r * d / 2) + 3) / 1000);
        else
            v = static_cast<float>(*b + (std::floor(r * d) + 3) / 1000);
        if (v < 0) v = 0;
        // The formatted text is carried on, so the next row starts from the value shown, not from
        // the unrounded one.
        base = formatNumber(v, pattern);
        grid.setEditedText(row, col, base);
    }
    // The settlement's mean of the new cells; a reading the average cannot hold is neither
    // summed nor counted.
    GaugeAverage average(st.rules.standardCode);
    // Gauges 5 to 12 never enter the mean, and a channel must be exactly 1 here, although any
    // nonzero channel gets a reading above.
    for (int g = 1; g <= 4; ++g) {
        const QString text = grid.text(row, cols.gauge(g));
        if (st.rules.channels[g - 1] != 1 || text == NoReading) continue;
        if (const std::optional<float> v = singleOf(text)) average.add(*v);
    }
    // An average without a value is written as zero, not as "--".
    grid.setEditedText(row, cols.average(), formatNumber(average.rounded().value_or(0), pattern));
}

// The load must be written before the time, because it reads the row's copied time, and the random
// numbers are drawn for the load before the gauges.
void fillNewLevelRows(GridModel& grid, const RecordColumns& cols, FillState& st, int first,
                      int last, UniformSource& random) {
    const double load = toNumber(st.plan.newLoad).value_or(0);
    for (int row = first; row <= last; ++row) {
        if (grid.text(row, cols.time()) == StartTime) {
            writeStartRow(grid, cols, row, levelStartLoadText(st.rules, load));
            continue;
        }
        writeLoad(grid, cols, st, row, random);
        writeTime(grid, cols, st, row);
        // The first and last times of the new unloading level replace those of the current one;
        // retimeFollowingRows takes their difference as the span. The clock was already set from
        // the old first time, so this does not disturb it.
        if (!st.plan.loading && st.unloadReadings == 1)
            st.plan.firstReadingTime = grid.text(row, cols.time());
        if (!st.plan.loading && row == last)
            st.plan.rowBeforeNextTime = grid.text(row, cols.time());
        writeGauges(grid, cols, st, row, random);
    }
}

// The readings below a level inserted mid-table come later by the new level's span.
void retimeFollowingRows(GridModel& grid, const RecordColumns& cols, const NewLevelPlan& plan,
                         int from) {
    // When the last reading is also the row above the next level, a loading shift is the duration
    // plus 1, the same as writeTime adds to the new rows.
    int shift = 0;
    if (plan.loading) {
        shift = plan.levelDuration + clockMinutes(plan.lastReadingTime) -
                clockMinutes(plan.rowBeforeNextTime);
    } else if (clockMinutes(plan.rowBeforeNextTime) > 0) {
        shift = clockMinutes(plan.rowBeforeNextTime) - clockMinutes(plan.firstReadingTime);
    }
    // A span over midnight comes out negative: from 1430 to 20 is -1410, which becomes 30.
    if (shift < 0) shift += MinutesPerDay;
    const int extra = plan.loading ? 1 : 2;
    for (int row = from; row < grid.rows(); ++row) {
        const QString time = grid.text(row, cols.time());
        if (time == StartTime) continue;
        grid.setMovedTime(row, cols.time(),
                          MinutesToTime(wrapDay(clockMinutes(time) + shift + extra)));
    }
}

} // namespace

NewLevelRowsAt newLevelRows(const GridModel& grid, int timeCol, const NewLevelPlan& plan) {
    NewLevelRowsAt where;
    const int l = plan.levelStart, k = plan.nextRow;
    switch (plan.placement) {
    case LevelPlacement::BeforeNext: {
        // Heading rows and level starts are no material for readings: a copied level start
        // would become a second start of the new level, or a reading without a time.
        std::vector<int> readings;
        // Collected upwards and then reversed into grid order: with the next level at row 12 and
        // three readings wanted from rows 9 to 11, the sources are 12, 9, 10, 11. Row 12 supplies
        // the level start.
        for (int r = k - 1;
             r >= recordtable::FirstDataRow && int(readings.size()) < plan.readingRows; --r)
            if (grid.text(r, timeCol) != StartTime) readings.push_back(r);
        where.at = k;
        where.sources.push_back(k);
        where.sources.insert(where.sources.end(), readings.rbegin(), readings.rend());
        break;
    }
    case LevelPlacement::AfterLastReading:
        where.at = k + 1;
        for (int r = l; r <= k; ++r) where.sources.push_back(r);
        break;
    case LevelPlacement::BeforeBareEnd:
        where.at = k;
        // The bare row k is not copied; it moves down and still ends the table.
        for (int r = l; r < k; ++r) where.sources.push_back(r);
        break;
    case LevelPlacement::BareCopy:
        where.at = grid.rows();
        where.sources.push_back(grid.rows() - 1);
        break;
    }
    return where;
}

// A maximum load of 800 gives two decimals, 5000 gives one, and 10000 or more gives none.
QString levelStartLoadText(const NewLevelRules& rules, double load) {
    if (rules.loadDecimals && rules.maxLoad < 1000) return formatNumber(load, u"##0.00");
    if (rules.loadDecimals && rules.maxLoad < 10000) return formatNumber(load, u"##0.0");
    return formatNumber(load, u"##0");
}

// The rows are first copied from existing ones and then overwritten, because the fill reads the
// copied times and gauge values. The plan is taken by value since the fill changes it.
void placeNewLevel(GridModel& grid, const RecordColumns& cols, NewLevelPlan plan,
                   const NewLevelRules& rules, const NewLevelRowsAt& where, UniformSource& random) {
    const int count = int(where.sources.size());
    for (int k = 0; k < count; ++k) grid.insertRow(where.at);
    for (int k = 0; k < count; ++k) {
        // Sources are numbered as before the insertion. With four rows inserted at 12, source 12
        // now stands at 16, while source 11 has not moved.
        const int src = where.sources[k] >= where.at ? where.sources[k] + count : where.sources[k];
        const int row = where.at + k;
        // Column 0 is not copied, and a cell keeps its edited or plain state along with its text.
        for (int c = 1; c < grid.cols(); ++c) {
            if (grid.edited(src, c))
                grid.setEditedText(row, c, grid.text(src, c));
            else
                grid.setText(row, c, grid.text(src, c));
        }
    }
    const int first = where.at, last = where.at + count - 1;
    if (plan.placement == LevelPlacement::BareCopy) {
        writeStartRow(grid, cols, first,
                      levelStartLoadText(rules, toNumber(plan.newLoad).value_or(0)));
        return;
    }
    FillState st{std::move(plan), rules};
    // The intervals of two standards depend on the unloaded load; this insertion alone uses them.
    const bool toZero = toNumber(st.plan.newLoad).value_or(0) == 0;
    if (inFamily(rules.standardCode, StandardFamily::ShortNewLevelUnloading))
        st.rules.unloadIntervals.fill(toZero ? 10 : 5);
    // Tested second, so it would win if a standard were in both families. A load that is no number
    // counts as unloading to zero.
    if (inFamily(rules.standardCode, StandardFamily::StagedSchedule)) {
        if (toZero)
            st.rules.unloadIntervals = {10, 20, 30, 60, 60, 60, 60};
        else
            st.rules.unloadIntervals.fill(10);
    }
    // Must run before the re-timing below, which needs the first and last times the fill leaves in
    // st.plan.
    fillNewLevelRows(grid, cols, st, first, last, random);
    if (st.plan.placement == LevelPlacement::BeforeNext)
        retimeFollowingRows(grid, cols, st.plan, last + 1);
}

} // namespace vrt
