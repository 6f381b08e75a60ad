// The load-settlement view's row and level insertion: room made in the grid and in the test's
// load-settlement rows together, so that the rows that move keep the values the test holds.
#include "core/tables/LoadSettlementInsert.h"

#include "core/base/VbNumber.h"
#include "core/model/Recompute.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridLevels.h"
#include "core/tables/LevelTableCommon.h"
#include "core/tables/LoadSettlementRetime.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RowCommandFrame.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr int FirstRow = 2;
constexpr int LoadCol = 1, MinutesCol = 2, DisplacementCol = 3;
// Load-settlement rows the test holds: the row after the last one carries the end mark.
constexpr int MaxLsRows = RowTable::RowCount - 1;
const QString Hint = QStringLiteral("提示");

// The command is for tests without readings: otherwise the view is derived from the readings
// and shown read-only.
std::optional<CommandResult> refusal(const SessionParts& s, const GridModel& grid, int added) {
    if (grid.rows() < FirstRow + 1 || s.view.TableView != 2) return CommandResult{};
    if (holdsReadings(s))
        return CommandResult::told(
            Hint, QStringLiteral("本试验有读数，荷载沉降表由数据记录表算出，不能在其中插入。"),
            Icon::Exclamation);
    if (grid.rows() - FirstRow + added > MaxLsRows)
        return CommandResult::told(Hint,
                                   QStringLiteral("荷载沉降表最多%1行，已有%2行，不能再插入%3行。")
                                       .arg(MaxLsRows)
                                       .arg(grid.rows() - FirstRow)
                                       .arg(added),
                                   Icon::Exclamation);
    return std::nullopt;
}

// Opens `count` rows at grid row `at` in the grid and at the same place in the test's
// load-settlement rows; rows below move down with their edited marks and stored values.
void openRows(Session& s, GridModel& grid, int at, int count) {
    recordtable::openLsRows(s, at - FirstRow, count, grid.rows() - FirstRow);
    for (int k = 0; k < count; ++k) grid.insertRow(at);
    renumberRows(grid, at);
}

QString newLoadText(const SessionParts& s, double load) {
    const int layout = s.test.RecordLayout;
    const double maxLoad = s.derived.MaxLoad;
    if (layout >= 1 && layout <= 3 && maxLoad < 1000) return formatNumber(load, u"##0.00");
    if (layout >= 1 && layout <= 3 && maxLoad < 10000) return formatNumber(load, u"##0.0");
    return formatNumber(roundHalfEven(load), u"##0");
}

// Loads compared as whole numbers, halves to even; a load that is no number counts as a rise.
bool loadsAtLeast(const QString& load, const QString& previous) {
    const std::optional<double> a = toNumber(load);
    const std::optional<double> b = toNumber(previous);
    return !a || !b || roundHalfEven(*a) >= roundHalfEven(*b);
}

} // namespace

CommandResult insertLoadSettlementRow(Session& s, GridModel& grid) {
    if (auto refused = refusal(s, grid, 1)) return *refused;
    const int c = std::clamp(grid.currentRow(), FirstRow, grid.rows() - 1);
    const GridPosition before{grid.topRow(), c, grid.currentCol()};
    const bool levelStart = grid.text(c, MinutesCol) == u"0";
    StoredTest kept = s.test; // put back whole if the test cannot take the grid
    openRows(s, grid, c + 1, 1);
    // The new row takes the current row's load as the test holds it; "1" keeps it from
    // starting a level until the re-timing gives it its time.
    const RecordRow& current = s.test.RecordTable[c - FirstRow];
    RecordRow& added = s.test.RecordTable[c + 1 - FirstRow];
    added.Values[Value::LsLoad] = current.Values[Value::LsLoad];
    added.Values[Value::LsDisplacement] = 0;
    grid.setText(c + 1, LoadCol, grid.text(c, LoadCol));
    grid.setEditedText(c + 1, MinutesCol,
                       levelStart ? QStringLiteral("1") : grid.text(c, MinutesCol));
    grid.setText(c + 1, DisplacementCol, leveltable::displacementText(0, s.test.StandardCode));
    FixAfterInsertRow(grid, c, retimeSheetOf(s));
    return finishRowCommand(s, grid, RowView::LoadSettlement, std::move(kept),
                            GridPosition{before.TopRow, c + 1, before.Col});
}

CommandResult insertLoadSettlementLevel(Session& s, GridModel& grid, Asker& asker) {
    if (grid.rows() < FirstRow + 1 || s.view.TableView != 2) return {};
    const LevelColumn rows(grid, MinutesCol, QStringLiteral("0"));
    const int c = std::clamp(grid.currentRow(), FirstRow, rows.last());
    const int start = rows.startAtOrAbove(c).value_or(FirstRow);
    const int previous =
        start == FirstRow ? FirstRow : rows.startAtOrAbove(start - 1).value_or(FirstRow);
    // A last row that reads "0" is a level of its own.
    int next = c + 1;
    while (next <= rows.last() && !rows.isStart(next)) ++next;
    const int count = next - start;
    if (auto refused = refusal(s, grid, count)) return *refused;
    if (asker.ask(Hint, QStringLiteral("要在本级之后插入一级吗？"), Buttons::YesNo, Answer::No,
                  Icon::Exclamation) != Answer::Yes)
        return {};
    const GridPosition before{grid.topRow(), c, grid.currentCol()};
    const QString loadText = rows.load(start);
    const std::optional<double> load = toNumber(loadText);
    if (!load)
        return CommandResult::told(
            Hint, QStringLiteral("本级荷载“%1”不是数字，不能插入一级。").arg(loadText),
            Icon::Exclamation);
    const bool loading = loadsAtLeast(loadText, rows.load(previous));
    const double step = s.test.LoadStep;
    const double newLoad = loading ? *load + step : std::max(*load - 2 * step, 0.0);
    const QString newText = newLoadText(s, newLoad);
    const ReadingSchedule schedule{s.test.StandardCode, s.test.LoadReadIntervals,
                                   s.test.UnloadReadIntervals};
    const QString zero = leveltable::displacementText(0, s.test.StandardCode);

    StoredTest kept = s.test; // put back whole if the test cannot take the grid
    openRows(s, grid, next, count);
    long long minutes = 0;
    for (int k = 0; k < count; ++k) {
        minutes += readingInterval(schedule, loading, loadText, k, ScheduleVariant::NewLevel);
        grid.setEditedText(next + k, LoadCol, newText);
        grid.setEditedText(next + k, MinutesCol, QString::number(minutes));
        grid.setEditedText(next + k, DisplacementCol, zero);
    }
    return finishRowCommand(s, grid, RowView::LoadSettlement, std::move(kept),
                            GridPosition{before.TopRow, next, before.Col});
}

} // namespace vrt
