// The row insertion of the record view: the new reading's load, time and gauges, and its store.
#include "core/tables/InsertRow.h"

#include "core/base/ClockText.h"
#include "core/base/UniformRandom.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/GridLevels.h"
#include "core/tables/LoadSettlementInsert.h"
#include "core/tables/OilPressure.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/Retime.h"
#include "core/tables/RowCommandFrame.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace vrt {

namespace {

using recordtable::FirstDataRow;
using recordtable::RecordColumns;

const QString LevelStartTime = QStringLiteral("--:--");
const QString NoReading = QStringLiteral("--");
constexpr int MinutesPerDay = 1440;

std::optional<double> wholeLoad(const QString& text) {
    const std::optional<double> v = toNumber(text);
    return v ? std::optional<double>(roundHalfEven(*v)) : std::nullopt;
}

// A level loads when its load is at least the previous level's and above 0; the first level,
// and a load that is no number, load.
bool isLoadingLevel(const LevelColumn& rows, int levelStart) {
    if (levelStart <= FirstDataRow) return true;
    const std::optional<int> previous = rows.startAtOrAbove(levelStart - 1);
    if (!previous) return true;
    const std::optional<double> load = wholeLoad(rows.load(levelStart));
    const std::optional<double> before = wholeLoad(rows.load(*previous));
    if (!load || !before) return true;
    return *load >= *before && *load > 0;
}

QString loadCellText(const SessionParts& s, float load) {
    // Forces shown per plate area without an area to divide by: the grid shows none.
    if (!std::isfinite(load)) return NoReading;
    const int layout = s.test.RecordLayout;
    if (layout != Layout::Vhn && s.derived.LoadDecimalsEdited) {
        if (s.derived.MaxLoad < 1000) return formatNumber(load, u"##0.00");
        if (s.derived.MaxLoad < 10000) return formatNumber(load, u"##0.0");
    }
    return formatNumber(roundHalfEven(double(load)), u"##0");
}

struct InsertPlace {
    int s = 0; // the current row; the new row is s + 1
    bool currentStart = false;
    bool atEnd = false;     // the current row is the last one
    bool nextStart = false; // the row below the current one starts a level
    bool loading = true;
    int levelStart = FirstDataRow;
};

// The load of a reading as the grid shows it: a pressure where instrument forces are shown per
// plate area.
float shownLoad(const SessionParts& s, int reading) {
    const double stored = s.test.RecordTable[reading].Values[Value::Load];
    return static_cast<float>(stored / recordtable::shownLoadScale(s));
}

float newLoad(const SessionParts& s, const InsertPlace& at, UniformSource& random) {
    const float cur = shownLoad(s, at.s - FirstDataRow);
    if (at.currentStart) return cur;
    double load = 0;
    if (at.atEnd || at.nextStart) {
        const double step = s.test.LoadStep;
        load = cur - std::floor(step / 5) + std::floor(random.next() * step / 4 + 1);
    } else {
        const float next = shownLoad(s, at.s - FirstDataRow + 1);
        const double d = std::fabs(double(next) - double(cur));
        load = (cur - d) + 2 * std::floor(d * random.next() + 1);
    }
    return static_cast<float>(std::fabs(load));
}

// The new reading's clock time: the last interval repeated. A level's first reading on the
// first data row has no interval above it (only the heading): it takes the schedule's first.
QString newTime(const SessionParts& s, const GridModel& grid, const InsertPlace& at, int timeCol) {
    const QString a = grid.text(at.s, timeCol);
    const bool aClock = a != LevelStartTime;
    const bool bClock = at.s - 1 >= FirstDataRow && grid.text(at.s - 1, timeCol) != LevelStartTime;
    const int ta = TimeToMinutes(a);
    const int tb = bClock ? TimeToMinutes(grid.text(at.s - 1, timeCol)) : 0;
    int t = 0;
    if (aClock && bClock) {
        int interval = ta - tb;
        if (ta < tb) interval += MinutesPerDay;
        t = ta + interval;
    } else if (aClock && at.s == FirstDataRow) {
        const RetimeSheet sheet = retimeSheetOf(s);
        const ReadingSchedule schedule{sheet.StandardCode, sheet.LoadReadIntervals,
                                       sheet.UnloadReadIntervals};
        t = ta + readingInterval(schedule, at.loading, grid.text(at.levelStart, 1), 1);
    } else if (aClock) {
        t = ta;
    } else if (bClock) {
        t = tb;
    }
    return MinutesToTime(t);
}

void writeGauges(const SessionParts& s, GridModel& grid, const InsertPlace& at,
                 const RecordColumns& cols, UniformSource& random) {
    const bool rock = isRockStandard(s.test.StandardCode);
    const QString pattern = rock ? QStringLiteral("##0.000") : QStringLiteral("##0.00");
    const int row = at.s + 1;
    const int last = grid.rows() - 1;
    for (int n = 1; n <= 4; ++n) {
        const int col = cols.gauge(n);
        if (s.test.ChannelEnabled[n - 1] != 1) {
            grid.setEditedText(row, col, NoReading);
            continue;
        }
        const QString curText = grid.text(at.s, col);
        const std::optional<double> cur = toNumber(curText);
        if (curText == NoReading || !cur) continue;
        const double r = random.next();
        // The reading below the new row, past a level start; the current one at the end.
        QString refText = curText;
        if (row < last) refText = grid.text(row + 1, col);
        if (refText == NoReading) refText = row + 2 <= last ? grid.text(row + 2, col) : curText;
        const double curT = roundHalfEven(*cur * 1000);
        const double nextT = roundHalfEven(toNumber(refText).value_or(*cur) * 1000);
        double spread = nextT - curT;
        if (spread <= 0) spread = 50;
        const float step = static_cast<float>((std::floor(spread * r / 2) + 3) / 1000);
        float value = static_cast<float>(*cur);
        if (at.loading)
            value += step;
        else if (nextT != curT)
            value -= step;
        // With the oil-pressure column a rock test's gauge 1# never reads below zero.
        if (rock && n == 1 && cols.oil() >= 0 && !(value > 0)) value = 0;
        grid.setEditedText(row, col, formatNumber(value, pattern));
    }
    const RecordRow& current = s.test.RecordTable[at.s - FirstDataRow];
    if (cols.twelveGauges())
        for (int n = 5; n <= 12; ++n)
            grid.setEditedText(row, cols.gauge(n),
                               s.test.ChannelEnabled[n - 1] == 1
                                   ? formatNumber(current.Values[Value::Gauge1 + n - 1], pattern)
                                   : NoReading);
    if (rock && cols.twelveGauges()) return; // the average stays as copied
    // The current reading's settlement, as the table shows it; a reading the average cannot
    // hold is neither summed nor counted.
    GaugeAverage average(s.test.StandardCode);
    for (int n = 1; n <= 4; ++n)
        if (s.test.ChannelEnabled[n - 1] == 1) average.add(current.Values[Value::Gauge1 + n - 1]);
    const std::optional<float> mean = average.rounded();
    grid.setText(row, cols.average(), mean ? formatNumber(*mean, pattern) : NoReading);
}

} // namespace

CommandResult insertRowCommand(Session& s, GridModel& grid, UniformSource& random) {
    if (const auto own = familyOf(s.test).records.insertOwnRow) return own(s, grid);
    const RowCommandStart start = startRowCommand(s, grid);
    if (start.end) return *start.end;
    if (start.view == RowView::LoadSettlement) return insertLoadSettlementRow(s, grid);
    const int readings = grid.rows() - FirstDataRow;
    if (readings >= readingCapacity())
        return CommandResult::told(QStringLiteral("提示"),
                                   QStringLiteral("数据记录表已有%1行，不能再插入。").arg(readings),
                                   Icon::Exclamation);

    const RecordColumns cols = recordtable::recordColumnsOf(s);
    const LevelColumn rows(grid, start.timeCol, LevelStartTime);
    InsertPlace at;
    at.s = start.saved.Row;
    at.currentStart = rows.isStart(at.s);
    at.atEnd = at.s == rows.last();
    at.nextStart = !at.atEnd && rows.isStart(at.s + 1);
    at.levelStart = rows.startAtOrAbove(at.s).value_or(FirstDataRow);
    at.loading = isLoadingLevel(rows, at.levelStart);

    // The new row starts as a copy of the current one.
    const int row = at.s + 1;
    grid.insertRow(row);
    for (int c = 1; c < grid.cols(); ++c) grid.setText(row, c, grid.text(at.s, c));
    renumberRows(grid, row);

    const QString load = loadCellText(s, newLoad(s, at, random));
    grid.setEditedText(row, RecordColumns::Load, load);
    if (cols.oil() >= 0)
        grid.setEditedText(row, cols.oil(), oilPressureFor(s, load, grid.text(row, cols.oil())));
    grid.setEditedText(row, start.timeCol, newTime(s, grid, at, start.timeCol));
    if (!at.nextStart) writeGauges(s, grid, at, cols, random);

    QString moved;
    if (s.options.SettingsTable.number(Setting::ClockWalk, 0) == 0) {
        const QStringList times = timeColumnOf(grid, start.timeCol);
        retimeAfterInsert(grid, at.s, retimeSheetOf(s),
                          at.currentStart && (at.atEnd || at.nextStart));
        moved = movedTimesNote(times, grid, start.timeCol, row);
    }

    StoredTest before = s.test;
    recordtable::openReadings(s, row - FirstDataRow, 1, readings);
    const RecordRow& from = s.test.RecordTable[at.s - FirstDataRow];
    RecordRow& to = s.test.RecordTable[row - FirstDataRow];
    to.Time = from.Time;
    for (int v = Value::Load; v <= Value::Stroke; ++v) to.Values[v] = from.Values[v];
    CommandResult out = finishRowCommand(s, grid, RowView::Record, std::move(before),
                                         GridPosition{start.saved.TopRow, row, start.saved.Col});
    // A message of its own (a refusal, a failed step) says more than the note.
    if (out.changed() && out.message.isEmpty() && !moved.isEmpty())
        out.message = {QString(), moved, Icon::None, CommandMessage::Place::StatusBar};
    return out;
}

} // namespace vrt
