// The after-edit step of the main grid in ordinary tests: normalising the edited cell, the oil
// pressure and the average of its row, level-start rows, time edits with their re-timing, and
// the recompute chain that every edit ends in.
#include "core/tables/AfterEdit.h"
#include "core/tables/LevelTableCommon.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/AxisSteps.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridEditing.h"
#include "core/tables/LevelStartEdits.h"
#include "core/tables/OilPressure.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/Retime.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace vrt {

using leveltable::displacementText;
using leveltable::IncrementChain;
using recordtable::FirstDataRow;
using recordtable::RecordColumns;

namespace {

constexpr int RecordView = 1;
constexpr int LoadSettlementView = 2;
const QString Dash = QStringLiteral("--");
const QString LevelStart = QString::fromLatin1(LevelStartMark);

std::optional<double> cellNumber(const GridModel& grid, int row, int col) {
    return toNumber(grid.text(row, col));
}

// Loads keep decimals only where the test's loads have them and its largest load is small
// enough; otherwise a typed fraction is rounded away, halves to the even whole number.
QString loadText(const SessionParts& s, double load) {
    const bool decimals = s.derived.LoadDecimalsEdited && s.test.RecordLayout >= Layout::Vmk &&
                          s.test.RecordLayout <= Layout::VrtOil && s.derived.MaxLoad < 10000;
    if (decimals) return FormatLoadValue(static_cast<float>(load), s.derived.MaxLoad);
    return formatNumber(roundHalfEven(load), u"##0");
}

class RecordRowEdit {
public:
    RecordRowEdit(Session& s, GridModel& grid, int row)
        : s_(s), grid_(grid), row_(row), cols_(recordtable::recordColumnsOf(s)) {}

    QString run(int col) {
        if (col == RecordColumns::Load) {
            const QString message = load();
            loadNote_ = loadUnlikeItsLevel();
            return message;
        }
        if (col == cols_.oil()) {
            if (const auto v = cellNumber(grid_, row_, col))
                grid_.setEditedText(row_, col, formatNumber(*v, u"##0.00"));
            return {};
        }
        if (col == cols_.time()) return time();
        for (int k = 1; k <= 4; ++k)
            if (col == cols_.gauge(k)) return firstFourGauge(col);
        if (col == cols_.stroke() && cols_.strokeOn) return stroke();
        if (cols_.twelveGauges() && col == cols_.gauge(5)) return gaugeFive();
        return {}; // gauges 6# to 12#, the row number: the text stays as typed
    }

    // A note for the status line: the typed load of a reading differs from its level's. The
    // load is taken as typed (a reading may be taken off the level's load), but a slip such as
    // 12 for 3200 would go unseen until the curve showed it.
    const QString& loadNote() const { return loadNote_; }

private:
    bool levelStart() const { return grid_.text(row_, cols_.time()) == LevelStart; }

    QString loadUnlikeItsLevel() const {
        if (levelStart()) return {};
        const auto typed = cellNumber(grid_, row_, RecordColumns::Load);
        if (!typed) return {};
        for (int g = row_ - 1; g >= FirstDataRow; --g) {
            if (grid_.text(g, cols_.time()) != LevelStart) continue;
            const auto level = cellNumber(grid_, g, RecordColumns::Load);
            if (!level || *level == *typed) return {};
            return QStringLiteral("本行荷载 %1 与本级荷载 %2 不同，已按输入保存。")
                .arg(grid_.text(row_, RecordColumns::Load), grid_.text(g, RecordColumns::Load));
        }
        return {};
    }

    QString loadNote_;
    int code() const { return s_.test.StandardCode; }
    // The average cell: the rounded mean, "0.00" ("0.000" on rock) when no gauge counts.
    QString averageText(const GaugeAverage& average) const {
        const std::optional<float> mean = average.rounded();
        return mean ? displacementText(*mean, code()) : FormatSettlement(0, code());
    }

    QString load() {
        const auto v = cellNumber(grid_, row_, RecordColumns::Load);
        if (!v) return {};
        grid_.setEditedText(row_, RecordColumns::Load, loadText(s_, *v));
        if (cols_.oil() < 0) return {};
        if (levelStart()) {
            grid_.setText(row_, cols_.oil(), Dash); // a level start has no oil pressure
            return {};
        }
        const auto shown = cellNumber(grid_, row_, RecordColumns::Load);
        if (shown && loadAsStored(s_, row_ - FirstDataRow, *shown)) return {};
        const OilResult oil = checkedOilPressure(s_, shown.value_or(0));
        grid_.setEditedText(row_, cols_.oil(), oil.text);
        return oil.message;
    }

    // The value cells of a level-start row show "--"; the readings the test holds stay.
    void dashValueCells() {
        if (cols_.oil() >= 0) grid_.setText(row_, cols_.oil(), Dash);
        for (int k = 1; k <= 4; ++k) grid_.setText(row_, cols_.gauge(k), Dash);
        grid_.setText(row_, cols_.average(), Dash);
        if (cols_.twelveGauges())
            for (int k = 5; k <= 12; ++k) grid_.setText(row_, cols_.gauge(k), Dash);
    }

    QString firstFourGauge(int col) {
        if (grid_.text(row_, col) == Dash) return {};
        if (levelStart()) {
            dashValueCells();
            return {};
        }
        if (const auto v = cellNumber(grid_, row_, col))
            grid_.setEditedText(row_, col, displacementText(*v, code()));
        // The settlement's mean of the cells as they stand; "--", cells without a reading and
        // readings the average cannot hold do not count.
        GaugeAverage average(code());
        for (int k = 1; k <= 4; ++k) {
            if (s_.test.ChannelEnabled[k - 1] != 1) continue;
            if (const auto v = cellNumber(grid_, row_, cols_.gauge(k)))
                average.add(static_cast<float>(*v));
        }
        grid_.setText(row_, cols_.average(), averageText(average));
        return {};
    }

    QString gaugeFive() {
        const int col = cols_.gauge(5);
        if (levelStart())
            grid_.setText(row_, col, Dash);
        else if (const auto v = cellNumber(grid_, row_, col))
            grid_.setEditedText(row_, col, displacementText(*v, code()));
        return {};
    }

    QString stroke() {
        const int col = cols_.stroke();
        if (levelStart())
            grid_.setText(row_, col, Dash);
        else if (const auto v = cellNumber(grid_, row_, col))
            grid_.setEditedText(row_, col, formatNumber(*v, u"##0.0"));
        return {};
    }

    // A row becomes a level start ("--:--") or a reading again; the first reading of a level
    // re-times the readings by the time-edit mode of the settings.
    QString time() {
        const int tableRow = row_ - FirstDataRow;
        if (levelStart()) {
            dashValueCells();
        } else if (RowTable::isRow(tableRow) &&
                   s_.test.RecordTable[tableRow].Time.is(LevelStartMark)) {
            refillReadings(s_.test.RecordTable[tableRow]);
        }
        if (grid_.text(row_ - 1, cols_.time()) != LevelStart) return {};
        // A mode that is no number is the default: only the edited cell changes.
        const double mode = s_.options.SettingsTable.number(Setting::TimeEditMode, 0);
        const RetimeSheet sheet = retimeSheetOf(s_);
        RetimeOutcome done;
        if (mode == 1)
            done = RetimeLevel(grid_, row_, sheet);
        else if (mode == 2)
            done = RetimeFollowing(grid_, row_, sheet);
        else if (mode == 3)
            done = RetimeByStandard(grid_, row_, sheet);
        return done.levelFound ? QString() : noLevelStartMessage();
    }

    // The readings the test holds for a row that was a level start, with their settlement as
    // the table shows it from the test.
    void refillReadings(const RecordRow& row) {
        if (cols_.oil() >= 0) {
            const float oil = row.Values[Value::OilPressure];
            grid_.setText(row_, cols_.oil(),
                          oil == recordtable::NoOilPressure || !std::isfinite(oil)
                              ? Dash
                              : formatNumber(oil, u"##0.00"));
        }
        GaugeAverage average(code());
        for (int k = 1; k <= 4; ++k) {
            if (s_.test.ChannelEnabled[k - 1] != 1) continue;
            const float v = row.Values[Value::Gauge1 + k - 1];
            grid_.setText(row_, cols_.gauge(k), displacementText(v, code()));
            average.add(v); // a reading the average cannot hold is neither summed nor counted
        }
        grid_.setText(row_, cols_.average(), averageText(average));
        if (cols_.twelveGauges())
            for (int k = 5; k <= 12; ++k)
                if (s_.test.ChannelEnabled[k - 1] == 1)
                    grid_.setText(row_, cols_.gauge(k),
                                  displacementText(row.Values[Value::Gauge1 + k - 1], code()));
    }

    Session& s_;
    GridModel& grid_;
    int row_;
    RecordColumns cols_;
};

const QString Hint = QStringLiteral("提示");

// The grid could not be stored: it is shown again from the test, with the reason.
CommandResult refusedCopy(const QString& why) {
    CommandResult out = CommandResult::told(Hint, why, Icon::Exclamation);
    out.refresh = Refresh::Table;
    return out;
}

// The test took the edit: the curve shown follows it, and it is one undo step.
CommandResult stored() {
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Curve;
    return out;
}

// The copy into the test and the recompute of a record-view edit. The copy is checked before
// anything is stored; the recompute always runs to its end.
CommandResult recomputeRecordView(Session& s, const GridModel& grid, const QString& message,
                                  const QString& note = QString()) {
    if (const auto refused = storeRecordGrid(s, grid)) return refusedCopy(*refused);
    recompute(s);
    s.DataModified = true;
    CommandResult out = stored();
    if (!message.isEmpty())
        out.message = {Hint, message, Icon::Exclamation};
    else if (!note.isEmpty())
        out.message = {Hint, note, Icon::None, CommandMessage::Place::StatusBar};
    return out;
}

// A load-settlement row at 0 minutes starts a level: other minutes typed there join the level to
// the one above, which is asked first.
std::optional<QString> lsLevelStartQuestion(const Session& s, const GridModel& grid, int row,
                                            int col) {
    const int tableRow = row - FirstDataRow;
    const RowTable& t = s.test.RecordTable;
    const int rows = std::clamp(s.test.LsRowCount, 0, RowTable::RowCount);
    const auto startsLevel = [&](int r) {
        return r >= 0 && r < rows && toNumber(t[r].LsTime.text()) == 0.0;
    };
    const std::optional<double> typed = cellNumber(grid, row, col);
    if (col != 2 || tableRow <= 0 || !startsLevel(tableRow) || !typed || *typed == 0)
        return std::nullopt;
    int above = tableRow - 1;
    while (above > 0 && !startsLevel(above)) --above;
    int level = 0;
    for (int r = 0; r <= tableRow; ++r)
        if (startsLevel(r)) ++level;
    int end = tableRow + 1;
    while (end < rows && !startsLevel(end)) ++end;
    const QString unit = s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
    return levelJoinsAboveText(level, singleText(t[tableRow].Values[Value::LsLoad]), unit,
                               end - tableRow - 1, singleText(t[above].Values[Value::LsLoad]),
                               QStringLiteral("历时改为 %1 分钟").arg(grid.text(row, col))) +
           QStringLiteral("\n\n要这样修改吗？");
}

CommandResult loadSettlementEdit(Session& s, GridModel& grid, int row, int col) {
    if (col == 1) {
        if (const auto v = cellNumber(grid, row, col))
            grid.setEditedText(row, col, formatNumber(roundHalfEven(*v), u"##0"));
    } else if (col == 3) {
        if (const auto v = cellNumber(grid, row, col))
            grid.setEditedText(row, col, displacementText(*v, s.test.StandardCode));
    }
    if (const auto refused = storeLoadSettlementGrid(s, grid)) return refusedCopy(*refused);
    refreshLoadSettlementIncrements(s, grid);
    s.DataModified = true;
    return stored();
}

} // namespace

bool gridEditingBuilt(const SessionParts& s) {
    return familyOf(s.test).records.ordinaryRecords;
}

bool cellEditingBuilt(const SessionParts& s) {
    return gridEditingBuilt(s) ||
           (familyOf(s.test).records.afterOwnCellEdit && s.view.TableView == RecordView);
}

namespace {

// The question an edit of a level start's time or load asks before it changes the levels, or
// nothing.
std::optional<QString> levelStartQuestion(const Session& s, const GridModel& grid, int row,
                                          int col) {
    const int tableRow = row - FirstDataRow;
    const RecordColumns cols = recordtable::recordColumnsOf(s);
    const LevelStartTable table{s.test.RecordTable, s.test.ReadingCount,
                                recordtable::shownLoadScale(s),
                                s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa")};
    if (col == cols.time()) return timeIntoLevelStartQuestion(table, tableRow, grid.text(row, col));
    if (col == RecordColumns::Load)
        if (const auto typed = cellNumber(grid, row, col))
            return loadIntoLevelStartQuestion(table, tableRow, *typed);
    return std::nullopt;
}

// Answered No: nothing is stored and the grid shows the test again where it stood.
CommandResult declinedEdit() {
    CommandResult out;
    out.refresh = Refresh::Table;
    out.keepGridPosition = true;
    return out;
}

CommandResult editCell(Session& s, GridModel& grid, int row, int col, Asker& asker) {
    if (const auto own = familyOf(s.test).records.afterOwnCellEdit)
        return own(s, grid, row, col, asker);
    if (!gridEditingBuilt(s) || row < FirstDataRow || !grid.isCell(row, col)) return {};
    // A value no single holds would be stored as infinity: the cell keeps what the test holds.
    if ((s.view.TableView == RecordView || s.view.TableView == LoadSettlementView) &&
        isNoFiniteSingle(grid.text(row, col)))
        return refusedCopy(noFiniteSingleMessage(grid.text(row, col)));
    if (s.view.TableView == RecordView) {
        if (const auto question = levelStartQuestion(s, grid, row, col))
            if (!confirmLevelEdit(asker, *question)) return declinedEdit();
        RecordRowEdit edit(s, grid, row);
        const QString message = edit.run(col);
        return recomputeRecordView(s, grid, message, edit.loadNote());
    }
    if (s.view.TableView == LoadSettlementView && !holdsReadings(s)) {
        if (const auto question = lsLevelStartQuestion(s, grid, row, col))
            if (!confirmLevelEdit(asker, *question)) return declinedEdit();
        return loadSettlementEdit(s, grid, row, col);
    }
    return {};
}

} // namespace

CommandResult afterCellEdit(Session& s, GridModel& grid, int row, int col, Asker& asker) {
    const StoredTest before = s.test;
    const bool wasModified = s.DataModified;
    CommandResult out = editCell(s, grid, row, col, asker);
    if (out.undo != UndoStep::Push || !(s.test == before)) return out;
    // The test holds what it held (a value typed as it stood, a fraction the column rounds
    // away): no change to save or undo, and the table shows the test again.
    s.DataModified = wasModified;
    CommandResult none;
    none.message = out.message;
    none.refresh = Refresh::Table;
    none.keepGridPosition = true;
    return none;
}

bool refreshLoadSettlementIncrements(Session& s, GridModel& grid) {
    if (s.view.TableView != LoadSettlementView || grid.rows() <= FirstDataRow) return false;
    const int code = s.test.StandardCode;
    auto shown = [code](std::optional<double> v) { return v ? displacementText(*v, code) : Dash; };
    // A displacement that is no number is never taken as 0: the increments show "--".
    IncrementChain increments(code);
    for (int g = FirstDataRow; g < grid.rows(); ++g) {
        // Minutes that are no number continue the level.
        const std::optional<double> minutes = cellNumber(grid, g, 2);
        const IncrementChain::Increments change =
            increments.next(cellNumber(grid, g, 3), minutes && roundHalfEven(*minutes) == 0);
        // The first row's increments are its displacement as it stands.
        grid.setText(g, 4, g == FirstDataRow ? grid.text(g, 3) : shown(change.row));
        grid.setText(g, 5, g == FirstDataRow ? grid.text(g, 3) : shown(change.level));
    }
    recompute(s);
    return true;
}

} // namespace vrt
