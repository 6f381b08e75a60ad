// Inserting a load level into a horizontal test's record table: a copy of the current level
// with half a load step more, timed after the level it copies ends, put after it in the test's
// own rows.
#include "core/families/horizontal/HorizontalRecordCommands.h"

#include "core/app/CommandResult.h"
#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/tables/InsertedLevelNote.h"
#include "core/tables/OilPressure.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace levelinsert {

constexpr int HeadingRows = 2;    // the rows above hold the headings
constexpr int LaterBy = 36;       // minutes the new level and the levels after it move on at least
constexpr int NextLevelAfter = 6; // minutes from a level's end to the next one's first reading
constexpr int MinutesPerDay = 1440;
constexpr int NearEndRows = 7; // a new level this near the end shows the last row
const QString Hint = QStringLiteral("提示");

bool startsOwnLevel(const StoredTest& test, int r) {
    return test.RecordTableSP[std::size_t(r)].Cycle == 1;
}

// A reading's time moved on by `minutes`, past midnight into the next day. A row without a
// time keeps it: moving it would invent a reading's time.
void moveOn(RecordRowSP& row, int minutes) {
    const QString t = row.Time.text().trimmed();
    if (t.isEmpty() || t == u"--:--" || !t.contains(u':')) return;
    std::int32_t m = TimeToMinutes(t) + minutes;
    if (m >= MinutesPerDay) m -= MinutesPerDay;
    row.Time.setText(MinutesToTime(m));
}

// The new load as the record table shows it: two decimals below a maximum load of 1000 kN, one
// below 10000, else a whole number (halves to even); whole when no load has a fraction.
QString newLoadText(double load, const DerivedResults& derived) {
    const double top = derived.MaxLoad;
    if (derived.LoadDecimalsEdited && top < 1000) return formatNumber(load, u"##0.00");
    if (derived.LoadDecimalsEdited && top < 10000) return formatNumber(load, u"##0.0");
    return formatNumber(roundHalfEven(load), u"##0");
}

// Where the copy of the level goes.
struct Placement {
    int first = 0;             // the level's first row (table rows)
    int count = 0;             // its rows
    int at = 0;                // the first row of the copy
    int k = 0;                 // the next level's first row, or the last row
    bool levelFollows = false; // a level starts at k, after the copy
};

Placement placementOf(const StoredTest& test, int rows, int current) {
    Placement p;
    const int last = rows - 1;
    p.first = current;
    while (p.first > 0 && !startsOwnLevel(test, p.first)) --p.first;
    p.k = current;
    if (current < last) {
        p.k = current + 1;
        while (p.k < last && !startsOwnLevel(test, p.k)) ++p.k;
    }
    p.levelFollows = p.k > current && startsOwnLevel(test, p.k);
    if (p.levelFollows) {
        p.count = p.k - p.first;
        p.at = p.k;
    } else {
        p.count = rows - p.first;
        p.at = rows;
    }
    return p;
}

// How far the copy and the levels after it move on: the copy starts after the level it copies
// ends, as a level of five cycles six minutes apart is followed 36 minutes on. Moved on by 36
// alone, the copy of a longer level (six or seven cycles, any single-cycle level) started
// before that level ended. The level's hold time is the summary's, of the level that holds the
// copied level's last row; one without a clock time moves on by 36.
int laterBy(const DerivedResults& derived, const Placement& p) {
    const int last = p.first + p.count - 1;
    const std::vector<int>& ends = derived.LevelLastRowsSP;
    const std::vector<HorizontalLevelRow>& levels = derived.LevelSummarySP;
    for (std::size_t k = 0; k < ends.size() && k < levels.size(); ++k) {
        if (ends[k] < last) continue;
        if (!levels[k].Duration) break;
        return int(std::max<std::int64_t>(LaterBy, *levels[k].Duration + NextLevelAfter));
    }
    return LaterBy;
}

} // namespace levelinsert

CommandResult insertHorizontalLevel(Session& s, GridModel& grid, Asker& asker) {
    using namespace levelinsert;
    StoredTest& test = s.test;
    const int capacity = int(test.RecordTableSP.size()) - 1; // the end mark takes the last row
    const int rows = std::clamp(test.RowCountSP, 0, capacity);
    const int current = grid.currentRow() - HeadingRows;
    if (s.view.TableView != 1 || grid.rows() <= HeadingRows || current < 0 || current >= rows)
        return {};
    const Placement p = placementOf(test, rows, current);
    if (rows + p.count > capacity)
        return CommandResult::told(Hint,
                                   QStringLiteral("数据记录表已有%1行，最多%2行，不能再插入%3行。")
                                       .arg(rows)
                                       .arg(capacity)
                                       .arg(p.count),
                                   Icon::Exclamation);
    const float levelLoad = test.RecordTableSP[std::size_t(p.first)].Load;
    if (!std::isfinite(levelLoad) || levelLoad == RecordRowSP::EmptyLoad)
        return CommandResult::told(
            Hint, QStringLiteral("本级的荷载不是数字，算不出新一级的荷载，不能插入一级。"),
            Icon::Exclamation);
    if (asker.ask(Hint, QStringLiteral("要在本级之后插入一级吗？"), Buttons::YesNo, Answer::No,
                  Icon::Exclamation) != Answer::Yes)
        return {};

    const GridPosition saved{grid.topRow(), grid.currentRow(), grid.currentCol()};
    const int later = laterBy(s.derived, p);
    const double raised = std::max(0.0, double(levelLoad) + double(test.LoadStep) / 2);
    const QString load = newLoadText(raised, s.derived);
    const float newLoad = float(toNumber(load).value_or(raised));
    const bool oilColumn = test.RecordLayout == Layout::VrtOil;
    // The new load's pressure by the jack calibration, as an edited load's; without one the
    // copy keeps the pressures of the level it copies, as it keeps its displacements, and the
    // note says so (a 0.00 would read as a pressure measured).
    const std::optional<float> oil = oilColumn ? calibratedOilPressure(s, newLoad) : std::nullopt;
    InsertedLevel level;
    level.load = load;
    level.unit = QStringLiteral("kN");
    level.rows = p.count;
    // A row's time once moved on, none for a row without a clock time.
    const auto timeOf = [&](int r) -> std::optional<QString> {
        RecordRowSP row = test.RecordTableSP[std::size_t(r)];
        const QString t = row.Time.text().trimmed();
        if (t.isEmpty() || t == u"--:--" || !t.contains(u':')) return std::nullopt;
        moveOn(row, later);
        return row.Time.text().trimmed();
    };
    for (int j = 0; j < p.count; ++j)
        if (const auto t = timeOf(p.first + j)) {
            if (!level.firstTime) level.firstTime = t;
            level.lastTime = t;
        }
    if (p.levelFollows)
        for (int r = p.at; r < rows; ++r)
            if (const auto t = timeOf(r)) {
                level.laterWas = test.RecordTableSP[std::size_t(r)].Time.text().trimmed();
                level.laterIs = t;
                level.laterMinutes = later;
                break;
            }
    if (oilColumn && !oil)
        level.more = QStringLiteral("新荷载的油压无法按千斤顶参数换算，油压是所复制那一级的");
    const QString note = insertedLevelNote(level);

    // The rows from the copy's place on move down, the fixed rows' header texts staying where
    // they are and the marks on their levels; the copy then takes their place.
    const MarkedLevels marked(test);
    for (int r = rows - 1; r >= p.at; --r)
        test.RecordTableSP[std::size_t(r + p.count)].takeReadingOf(
            test.RecordTableSP[std::size_t(r)]);
    for (int j = 0; j < p.count; ++j) {
        // The level's rows lie before the copy's place: none of them has moved.
        RecordRowSP& row = test.RecordTableSP[std::size_t(p.at + j)];
        row.takeReadingOf(test.RecordTableSP[std::size_t(p.first + j)]);
        row.Load = newLoad;
        if (oil) row.OilPressure = *oil;
        moveOn(row, later);
    }
    // Every later level moves on with the new one, the one on the last row included.
    if (p.levelFollows)
        for (int r = p.at + p.count; r < rows + p.count; ++r)
            moveOn(test.RecordTableSP[std::size_t(r)], later);
    endHorizontalRowsAt(test, rows + p.count);

    const QString marks = marked.follow(test, p.at, 0, p.count).note();
    CommandResult out = horizontalRowsChanged(s);
    out.table = 1;
    out.message = {Hint, note + marks, Icon::None, CommandMessage::Place::StatusBar};
    // The grid rows: the copy's first row, or on the level's last row when the copy lies near
    // the end, with the last row in view.
    const int k = p.k + HeadingRows;
    const int lastGridRow = test.RowCountSP + HeadingRows - 1;
    if (k < lastGridRow + 1 - NearEndRows)
        out.gridPosition = GridPosition{saved.TopRow, k, saved.Col};
    else
        out.gridPosition = GridPosition{std::max(saved.TopRow, lastGridRow - NearEndRows),
                                        std::min(k + 1, lastGridRow), saved.Col};
    return out;
}

} // namespace vrt
