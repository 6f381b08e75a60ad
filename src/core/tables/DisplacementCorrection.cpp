// The displacement correction of ordinary tests: which column and rows it reaches, the new
// texts of the cells, and the copy into the test that ends it.
#include "core/tables/DisplacementCorrection.h"

#include "core/model/GaugeAverage.h"
#include "core/standards/StandardFacts.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/Recompute.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/GridEditing.h"
#include "core/tables/GridLevels.h"
#include "core/tables/LevelTableCommon.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace vrt {

using recordtable::FirstDataRow;

namespace {

constexpr int RecordView = 1;
constexpr int LoadSettlementView = 2;
constexpr int LoadSettlementDisplacementCol = 3;
constexpr int LoadSettlementLoadCol = 1;

const QString Title = QString::fromUtf16(CorrectionTitle);
const QString LevelStart = QString::fromLatin1(LevelStartMark);

CommandResult tell(const QString& text, Icon icon = Icon::None) {
    return CommandResult::told(Title, text, icon);
}

// The grid column of an enabled gauge, or the jack stroke where it is shown, in the record view.
bool correctableColumn(const SessionParts& s, int col) {
    const recordtable::RecordColumns cols = recordtable::recordColumnsOf(s);
    if (col == cols.stroke()) return true;
    const int last = cols.twelveGauges() ? 12 : 4;
    for (int k = 1; k <= last; ++k)
        if (cols.gauge(k) == col) return s.test.ChannelEnabled[std::size_t(k - 1)] == 1;
    return false;
}

// How the column shows a corrected value: the stroke with its one decimal, as a typed stroke is
// kept, a displacement by the standard's precision. A value past any reading is refused and
// named by its digits, so it is formatted without the tables' "--" for such a reading.
QString correctedText(double value, bool stroke, int standardCode) {
    if (stroke) return formatNumber(value, u"##0.0");
    const auto single = static_cast<float>(value);
    if (std::isfinite(single) && isPastAnyReading(single, standardCode))
        return formatNumber(RoundForStandard(single, standardCode),
                            displacementDecimals(standardCode) == 3 ? u"##0.000" : u"##0.00");
    return leveltable::displacementText(value, standardCode);
}

// The first and last row of the level around `current`: in the record view from the level-start
// row at or above it (none: nothing) to the row before the next one; in the load-settlement view
// of a test without readings, which marks no level starts, the run of rows of the current load.
std::optional<std::pair<int, int>> levelRows(GridModel& grid, bool recordView, int timeCol,
                                             int current) {
    const int last = grid.rows() - 1;
    if (current < FirstDataRow || current > last) return std::nullopt;
    if (recordView) {
        const LevelColumn levels(grid, timeCol, LevelStart);
        const std::optional<int> start = levels.startAtOrAbove(current);
        if (!start) return std::nullopt;
        const int next = levels.nextStartOrLast(current);
        return std::pair{*start, levels.isStart(next) ? next - 1 : next};
    }
    const QString load = grid.text(current, LoadSettlementLoadCol);
    int first = current;
    while (first > FirstDataRow && grid.text(first - 1, LoadSettlementLoadCol) == load) --first;
    int end = current;
    while (end < last && grid.text(end + 1, LoadSettlementLoadCol) == load) ++end;
    return std::pair{first, end};
}

// The rows of the correction, or nothing when the current level has no start row above the
// current row. Heading rows are never among them.
std::optional<std::vector<int>> rowsOf(GridModel& grid, CorrectionScope scope, int current,
                                       bool recordView, int timeCol) {
    if (scope != CorrectionScope::Level)
        return correctionSpanRows(scope, current, FirstDataRow, grid.rows() - 1);
    const auto level = levelRows(grid, recordView, timeCol, current);
    if (!level) return std::nullopt;
    std::vector<int> rows;
    for (int r = level->first; r <= level->second; ++r) rows.push_back(r);
    return rows;
}

struct CellChange {
    int row;
    QString text;
};

// Where the corrected values go and what they may become: the range a value typed into the
// column takes, so that no correction stores what the column would refuse (nor what the average
// of the gauges cannot hold).
struct CorrectedColumn {
    int col = 0;
    bool stroke = false;
    QString field;
    NumberRule rule;
    int standardCode = 0;
};

// The new texts of the numeric cells of the column in `rows`; a result no single holds, or one
// outside the column's range, refuses the whole correction.
std::variant<std::vector<CellChange>, QString> plannedChanges(const GridModel& grid,
                                                              const std::vector<int>& rows,
                                                              const CorrectedColumn& column,
                                                              const DisplacementCorrection& c) {
    std::vector<CellChange> changes;
    for (int row : rows) {
        const QString old = grid.text(row, column.col);
        const std::optional<double> v = toNumber(old);
        if (!v) continue; // "--" of level starts and disabled gauges, empty cells
        const double result = c.multiply ? *v * c.value : *v + c.value;
        if (!std::isfinite(static_cast<float>(result)))
            return noFiniteSingleMessage(QString::number(result, 'g', 17));
        const QString text = correctedText(result, column.stroke, column.standardCode);
        const double stored = double(static_cast<float>(toNumber(text).value_or(result)));
        const NumberRule& rule = column.rule;
        if (stored > rule.maximum || (rule.minimum && stored < *rule.minimum))
            return QStringLiteral("%1：第 %2 行修正后为 %3，超出 %4 至 %5 的范围，数据没有修改。")
                .arg(column.field)
                .arg(row - FirstDataRow + 1)
                .arg(text)
                .arg(QString::number(rule.minimum.value_or(-rule.maximum), 'g', 15),
                     QString::number(rule.maximum, 'g', 15));
        if (text != old) changes.push_back({row, text});
    }
    return changes;
}

CommandResult storedChange() {
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Table | Refresh::Curve;
    out.keepGridPosition = true;
    return out;
}

} // namespace

std::variant<double, CorrectionValueError> correctionValue(const QString& text, bool multiply) {
    const std::optional<double> v = toNumber(text.trimmed());
    if (!v) return CorrectionValueError{QStringLiteral("警告！"), QStringLiteral("请输入数字！")};
    if (isNoFiniteSingle(text))
        return CorrectionValueError{QStringLiteral("警告！"), noFiniteSingleMessage(text)};
    if (multiply && *v == 0)
        return CorrectionValueError{QStringLiteral("警告！"),
                                    QStringLiteral("系数不能为0！乘以0会清除所选的位移数据。")};
    return *v;
}

bool correctionKeyAccepted(QChar key) {
    return (key >= u'0' && key <= u'9') || key == u'.' || key == u'-';
}

CommandResult correctDisplacements(Session& s, GridModel& grid, int mouseColumn,
                                   const DisplacementCorrection& correction) {
    // The dialog's box holds a single: every family adds or multiplies by that single, so that
    // 1.22 + 0.005 is the same sum whichever table it is made in.
    DisplacementCorrection c = correction;
    c.value = static_cast<float>(correction.value);
    // A family whose records are its own corrects them itself.
    if (const auto own = familyOf(s.test).records.correctOwnDisplacements)
        return own(s, grid, mouseColumn, c);
    if (!gridEditingBuilt(s)) return {};
    const bool recordView = s.view.TableView == RecordView;
    const bool lsView = s.view.TableView == LoadSettlementView && !holdsReadings(s);
    if (recordView && !correctableColumn(s, mouseColumn))
        return tell(QStringLiteral("不可修改当前列数据！"));
    if (s.view.TableView == LoadSettlementView && !lsView)
        return tell(QStringLiteral("荷载沉降表由数据记录表生成，请在数据记录表中修正位移。"));
    if (!recordView && !lsView) return tell(QStringLiteral("不可修改当前列数据！"));
    if (c.scope == CorrectionScope::None)
        return CommandResult::note(QStringLiteral("没有选择修正范围，数据没有修改。"));
    if (c.multiply && c.value == 0) // the dialog refuses it; a caller may not
        return tell(QStringLiteral("系数不能为0！乘以0会清除所选的位移数据。"), Icon::Exclamation);

    const int col = recordView ? mouseColumn : LoadSettlementDisplacementCol;
    const int timeCol = recordtable::recordColumnsOf(s).time();
    const std::optional<std::vector<int>> rows =
        rowsOf(grid, c.scope, grid.currentRow(), recordView, timeCol);
    if (!rows)
        return tell(QStringLiteral("没有找到当前行所在荷载级的起始行，数据没有修改。"),
                    Icon::Exclamation);

    const EditSheet sheet = editSheetOf(s);
    const CorrectedColumn column{
        col, recordView && col == recordtable::recordColumnsOf(s).stroke(), fieldNameOf(sheet, col),
        numberRuleOf(sheet, col).value_or(NumberRule{7, 9999, -9999.0}), s.test.StandardCode};
    const auto planned = plannedChanges(grid, *rows, column, c);
    if (const QString* refused = std::get_if<QString>(&planned))
        return tell(*refused, Icon::Exclamation);
    const auto& changes = std::get<std::vector<CellChange>>(planned);
    if (changes.empty()) return CommandResult::note(QStringLiteral("修正后数据没有变化。"));
    for (const CellChange& change : changes) grid.setEditedText(change.row, col, change.text);

    if (recordView) {
        if (const auto refused = storeRecordGrid(s, grid)) return tell(*refused, Icon::Exclamation);
        recompute(s);
    } else {
        if (const auto refused = storeLoadSettlementGrid(s, grid))
            return tell(*refused, Icon::Exclamation);
        refreshLoadSettlementIncrements(s, grid);
    }
    s.DataModified = true;
    return storedChange();
}

std::vector<int> correctionSpanRows(CorrectionScope scope, int current, int firstDataRow,
                                    int lastRow) {
    int from = 0, to = -1;
    switch (scope) {
    case CorrectionScope::None:
    case CorrectionScope::Level:
        break;
    case CorrectionScope::Following:
        from = std::max(current, firstDataRow);
        to = lastRow;
        break;
    case CorrectionScope::Preceding:
        from = firstDataRow;
        to = std::min(current, lastRow);
        break;
    case CorrectionScope::Whole:
        from = firstDataRow;
        to = lastRow;
        break;
    }
    std::vector<int> rows;
    for (int r = from; r <= to; ++r) rows.push_back(r);
    return rows;
}

} // namespace vrt
