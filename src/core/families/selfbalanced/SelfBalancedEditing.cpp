// Editing a self-balanced test in its record table: the edited cell takes its column's form, the
// oil pressure and the two group means of its row follow, a typed first time of a level re-times
// the level, and the grid goes into the test, which is recomputed as one undo step. The
// displacement correction of one gauge column works the same way.
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/families/selfbalanced/SelfBalancedGridCopy.h"
#include "core/families/selfbalanced/SelfBalancedRecompute.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"

#include "core/app/CommandResult.h"
#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/model/HeaderItems.h"
#include "core/model/Helpers.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/DisplacementCorrection.h"
#include "core/tables/GridEditing.h"
#include "core/tables/GridLevels.h"
#include "core/tables/LevelStartEdits.h"
#include "core/tables/OilPressure.h"
#include "core/tables/Retime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace vrt {

namespace selfbalancedediting {

constexpr int FirstGridRow = 2; // the rows above hold the headings
constexpr int RecordView = 1;
constexpr int FlagsReadAgain = 4; // the in-use flags of gauges 1# to 4# live in the header
const QString Dash = QStringLiteral("--");
const QString LevelStart = QString::fromLatin1(LevelStartMark);
const QString Hint = QStringLiteral("提示");

// What the test holds before a change, to tell whether the change stored anything.
struct StoredBefore {
    RowTable records;
    int readings;
    std::array<int, 12> channels;

    explicit StoredBefore(const StoredTest& t)
        : records(t.RecordTable), readings(t.ReadingCount), channels(t.ChannelEnabled) {}
    bool same(const StoredTest& t) const {
        return readings == t.ReadingCount && channels == t.ChannelEnabled &&
               records == t.RecordTable;
    }
};

// The test took the change: recomputed, modified, one undo step, the curve drawn again.
CommandResult storedChange(Session& s) {
    recompute(s);
    s.DataModified = true;
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Curve;
    return out;
}

// Nothing was stored: the table is shown again from the test, where the grid stood.
CommandResult shownAgain(const QString& why = {}) {
    CommandResult out;
    if (!why.isEmpty()) out = CommandResult::told(Hint, why, Icon::Exclamation);
    out.refresh = Refresh::Table;
    out.keepGridPosition = true;
    return out;
}

// A load keeps the decimals typed only where the test's loads have them (as in the vertical
// record table): two below a load axis of 1000 kN, one below 10000; else it becomes a whole
// number, halves to even.
QString loadText(const SessionParts& s, double load) {
    const bool decimals = s.derived.LoadDecimalsEdited && s.test.RecordLayout >= Layout::Vmk &&
                          s.test.RecordLayout <= Layout::VrtOil && s.derived.MaxLoad < 10000;
    if (decimals) return FormatLoadValue(static_cast<float>(load), s.derived.MaxLoad);
    return formatNumber(roundHalfEven(load), u"##0");
}

class RowEdit {
public:
    RowEdit(Session& s, GridModel& grid, int row)
        : s_(s), grid_(grid), row_(row), cols_(selfBalancedColumns(s.test)),
          groups_(selfBalancedGaugeGroups(s.test)) {}

    // Returns true when the edit asks for the table to be built again (a typed time).
    bool run(int col) {
        const std::optional<double> v = toNumber(grid_.text(row_, col));
        if (col == cols_.load) {
            if (v) load(*v);
        } else if (col == cols_.oil) {
            if (v) grid_.setEditedText(row_, col, formatNumber(*v, u"##0.00"));
        } else if (col == cols_.time) {
            return time();
        } else if (const int k = gaugeOf(col); k >= 0) {
            if (groups_.downward[std::size_t(k)] || groups_.upward[std::size_t(k)])
                groupGauge(col, v);
            else if (v)
                grid_.setEditedText(row_, col, formatNumber(*v, u"##0.00"));
        }
        return false;
    }

private:
    bool levelStart() const { return grid_.text(row_, cols_.time) == LevelStart; }

    int gaugeOf(int col) const {
        for (int k = 0; k < 8; ++k)
            if (cols_.gauges[std::size_t(k)] == col) return k;
        return -1;
    }

    void load(double v) {
        const QString text = loadText(s_, v);
        grid_.setEditedText(row_, cols_.load, text);
        if (cols_.oil < 0) return;
        if (levelStart())
            grid_.setText(row_, cols_.oil, Dash); // a level start has no oil pressure
        else if (loadAsStored(s_, row_ - FirstGridRow, v))
            return;
        else if (const QString shown = grid_.text(row_, cols_.oil),
                 oil = oilPressureFor(s_, text, shown);
                 oil != shown)
            // A pressure that cannot be worked out keeps the cell's, which is not read back.
            grid_.setEditedText(row_, cols_.oil, oil);
    }

    // The cells of a level's first row that hold no value, as the table shows a level start: the
    // oil pressure, the interval, the gauges and the means. The readings the test holds stay.
    void dashLevelStart() {
        if (cols_.oil >= 0) grid_.setText(row_, cols_.oil, Dash);
        grid_.setText(row_, cols_.interval, Dash);
        for (const int col : cols_.gauges) grid_.setText(row_, col, Dash);
        grid_.setText(row_, cols_.downward, Dash);
        grid_.setText(row_, cols_.upward, Dash);
    }

    // A reading of either group: both means follow. "--" holds no reading and changes nothing.
    void groupGauge(int col, const std::optional<double>& v) {
        if (grid_.text(row_, col) == Dash) return;
        if (levelStart()) {
            dashLevelStart();
            return;
        }
        if (v) grid_.setEditedText(row_, col, formatNumber(*v, u"##0.00"));
        readFlagsAgain();
        grid_.setText(row_, cols_.downward, mean(groups_.downward));
        grid_.setText(row_, cols_.upward, mean(groups_.upward));
    }

    // The in-use flags of gauges 1# to 4# as the header holds them; a flag that is no number is
    // taken as in use and written so.
    void readFlagsAgain() {
        for (int k = 0; k < FlagsReadAgain; ++k)
            s_.test.ChannelEnabled[std::size_t(k)] =
                ensureHeaderNumber(s_.test.RecordTable, gaugeInUseItem(k), u"1") != 0 ? 1 : 0;
    }

    // The mean of the group's gauges in use whose cells hold a number, taken and rounded as
    // every average of gauges, and shown where none counts as the table shows it again.
    QString mean(const std::array<bool, 8>& group) const {
        GaugeAverage average(s_.test.StandardCode);
        std::array<int, 8> flags{};
        for (std::size_t k = 0; k < group.size(); ++k) {
            flags[k] = s_.test.ChannelEnabled[k] == 1 ? 1 : 0;
            if (!group[k] || flags[k] != 1) continue;
            if (const std::optional<double> v = toNumber(grid_.text(row_, cols_.gauges[k])))
                average.add(static_cast<float>(*v));
        }
        if (const std::optional<float> m = average.rounded()) return formatNumber(*m, u"##0.00");
        return selfBalancedNoMeanText(selfBalancedGroupInUse(flags, group),
                                      SelfBalancedMeanTable::Screen);
    }

    // "--:--" makes the row a level start. Every time asks for the table to be built again from
    // the test: the interval of the next reading follows it (a reading after a new level start
    // is its level's first). The first reading of a level re-times by the time-edit mode.
    bool time() {
        if (levelStart()) dashLevelStart();
        if (row_ > FirstGridRow && grid_.text(row_ - 1, cols_.time) == LevelStart) {
            // A mode that is no number is the default: only the edited cell changes.
            const double mode = s_.options.SettingsTable.number(Setting::TimeEditMode, 0);
            const RetimeSheet sheet = retimeSheetOf(s_);
            if (mode == 1)
                RetimeLevel(grid_, row_, sheet);
            else if (mode == 2)
                RetimeFollowing(grid_, row_, sheet);
            else if (mode == 3)
                RetimeByStandard(grid_, row_, sheet);
        }
        return true;
    }

    Session& s_;
    GridModel& grid_;
    int row_;
    const SelfBalancedColumns& cols_;
    SelfBalancedGaugeGroups groups_; // as the table groups the gauges of its means
};

} // namespace selfbalancedediting

namespace selfbalancedediting {

// The question an edit of a level start's time or load asks before it changes the levels.
std::optional<QString> levelStartQuestion(const Session& s, const GridModel& grid, int row,
                                          int col) {
    const SelfBalancedColumns& cols = selfBalancedColumns(s.test);
    const LevelStartTable table{s.test.RecordTable, s.test.ReadingCount, 1,
                                s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa")};
    if (col == cols.time)
        return timeIntoLevelStartQuestion(table, row - FirstGridRow, grid.text(row, col));
    if (col == cols.load)
        if (const std::optional<double> typed = toNumber(grid.text(row, col)))
            return loadIntoLevelStartQuestion(table, row - FirstGridRow, *typed);
    return std::nullopt;
}

} // namespace selfbalancedediting

CommandResult afterSelfBalancedCellEdit(Session& s, GridModel& grid, int row, int col,
                                        Asker& asker) {
    using namespace selfbalancedediting;
    if (s.view.TableView != RecordView || row < FirstGridRow || !grid.isCell(row, col)) return {};
    // A value no single holds would be stored as infinity: the cell keeps what the test holds.
    if (isNoFiniteSingle(grid.text(row, col)))
        return shownAgain(noFiniteSingleMessage(grid.text(row, col)));
    if (const auto question = levelStartQuestion(s, grid, row, col))
        if (!confirmLevelEdit(asker, *question)) return shownAgain();
    const StoredBefore before(s.test);
    const bool rebuild = RowEdit(s, grid, row).run(col);
    storeSelfBalancedGrid(s, grid);
    // A cell left as it was, "--" typed over a reading, a text that is no number: the test keeps
    // what it holds, and the grid shows it again.
    if (before.same(s.test)) return shownAgain();
    CommandResult out = storedChange(s);
    if (rebuild) {
        out.refresh |= Refresh::Table;
        out.keepGridPosition = true;
    }
    return out;
}

namespace selfbalancedcorrection {

using selfbalancedediting::FirstGridRow;
using selfbalancedediting::LevelStart;

CommandResult tell(const QString& text, Icon icon = Icon::None) {
    return CommandResult::told(QString::fromUtf16(CorrectionTitle), text, icon);
}

// The readings of the level around the current row: from the row after the level start at or
// above it to the row before the next level start. Nothing when no level starts above it.
std::optional<std::vector<int>> levelRows(GridModel& grid, int timeCol, int current) {
    const LevelColumn levels(grid, timeCol, LevelStart);
    if (!levels.isData(current)) return std::vector<int>{};
    const std::optional<int> start = levels.startAtOrAbove(current);
    if (!start) return std::nullopt;
    const int next = levels.nextStartOrLast(current);
    std::vector<int> rows;
    for (int r = *start; r <= (levels.isStart(next) && next > current ? next - 1 : next); ++r)
        rows.push_back(r);
    return rows;
}

struct CellChange {
    int row;
    QString text;
};

// The new texts of the numeric cells of column `col` in `rows`, shown with two decimals; a
// result the column would not take when typed refuses the whole correction.
std::variant<std::vector<CellChange>, QString> plannedChanges(const SessionParts& s,
                                                              const GridModel& grid,
                                                              const std::vector<int>& rows, int col,
                                                              const DisplacementCorrection& c) {
    const EditSheet sheet = editSheetOf(s);
    const NumberRule rule = numberRuleOf(sheet, col).value_or(NumberRule{7, 9999, -9999.0});
    std::vector<CellChange> changes;
    for (const int row : rows) {
        const QString old = grid.text(row, col);
        const std::optional<double> v = toNumber(old);
        if (!v) continue; // "--" of level starts and gauges out of use, empty cells
        const double result = c.multiply ? *v * c.value : *v + c.value;
        if (!std::isfinite(static_cast<float>(result)))
            return noFiniteSingleMessage(QString::number(result, 'g', 17));
        const QString text = formatNumber(result, u"##0.00");
        const double stored = double(static_cast<float>(toNumber(text).value_or(result)));
        if (stored > rule.maximum || (rule.minimum && stored < *rule.minimum))
            return QStringLiteral("%1：第 %2 行修正后为 %3，超出 %4 至 %5 的范围，数据没有修改。")
                .arg(fieldNameOf(sheet, col))
                .arg(row - FirstGridRow + 1)
                .arg(text)
                .arg(QString::number(rule.minimum.value_or(-rule.maximum), 'g', 15),
                     QString::number(rule.maximum, 'g', 15));
        if (text != old) changes.push_back({row, text});
    }
    return changes;
}

} // namespace selfbalancedcorrection

CommandResult correctSelfBalancedDisplacements(Session& s, GridModel& grid, int mouseColumn,
                                               const DisplacementCorrection& c) {
    using namespace selfbalancedcorrection;
    if (!s.isOpen() || s.view.TableView != selfbalancedediting::RecordView) return {};
    // The columns of the layout shown: code 61 shows its own whatever its records.
    const SelfBalancedColumns& cols = selfBalancedColumns(s.test);
    const bool gauge =
        std::find(cols.gauges.begin(), cols.gauges.end(), mouseColumn) != cols.gauges.end();
    if (!gauge || mouseColumn >= grid.cols()) return tell(QStringLiteral("不可修改当前列数据！"));
    if (c.scope == CorrectionScope::None)
        return CommandResult::note(QStringLiteral("没有选择修正范围，数据没有修改。"));
    if (c.multiply && c.value == 0) // the dialog refuses it; a caller may not
        return tell(QStringLiteral("系数不能为0！乘以0会清除所选的位移数据。"), Icon::Exclamation);

    const int current = grid.currentRow();
    const std::optional<std::vector<int>> rows =
        c.scope == CorrectionScope::Level
            ? levelRows(grid, cols.time, current)
            : correctionSpanRows(c.scope, current, FirstGridRow, grid.rows() - 1);
    if (!rows)
        return tell(QStringLiteral("没有找到当前行所在荷载级的起始行，数据没有修改。"),
                    Icon::Exclamation);
    const auto planned = plannedChanges(s, grid, *rows, mouseColumn, c);
    if (const QString* refused = std::get_if<QString>(&planned))
        return tell(*refused, Icon::Exclamation);
    const auto& changes = std::get<std::vector<CellChange>>(planned);
    if (changes.empty()) return CommandResult::note(QStringLiteral("修正后数据没有变化。"));
    for (const CellChange& change : changes)
        grid.setEditedText(change.row, mouseColumn, change.text);
    // Only the corrected cells are read back: the other readings keep their full precision. The
    // means of the rows are shown afresh with the table.
    storeSelfBalancedGrid(s, grid);
    CommandResult out = selfbalancedediting::storedChange(s);
    out.refresh |= Refresh::Table;
    out.keepGridPosition = true;
    return out;
}

} // namespace vrt
