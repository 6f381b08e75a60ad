// The cells of the main grid that open no editor, by the view, the column and the row's role.
#include "core/tables/ShutCells.h"

#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/GridEditing.h"
#include "core/tables/OriginalCurve.h"

namespace vrt {

namespace {

constexpr int RecordView = 1;
constexpr int FirstDataRow = 2;
const QString LevelStart = QString::fromLatin1(LevelStartMark);

} // namespace

QString gaugeOutOfUseText(const QString& heading) {
    const QString name = heading.trimmed();
    const QString gauge =
        !name.isEmpty() && name[0].isDigit() ? QStringLiteral("位移 ") + name : name;
    return QStringLiteral("%1 未启用，不能输入读数；请先在“通道设置”中启用。").arg(gauge);
}

std::optional<QString> shutCellReason(const SessionParts& s, const GridModel& grid, int row,
                                      int col) {
    if (!cellEditingBuilt(s) || !grid.editable()) return QString();
    // The raw readings stand in for the working ones: an edit of them would never be kept.
    if (s.view.OriginalCurveShown) return RawViewEditText;
    const EditSheet sheet = editSheetOf(s);
    if (cellEditRefused(sheet, col)) return ComputedColumnText;
    if (s.view.TableView != RecordView || row < FirstDataRow || !grid.isCell(row, col) || col == 0)
        return std::nullopt;
    const RecordEditRules& rules = *sheet.rules;
    const int time = rules.timeColumn(sheet.RecordLayout, sheet.StandardCode);
    if (grid.isCell(row, time) && grid.text(row, time) == LevelStart) {
        // The recompute makes the first data row the first level's start whatever it shows.
        if (col == time)
            return row == FirstDataRow ? std::optional(FirstLevelStartTimeText) : std::nullopt;
        if (col != 1) return LevelStartCellText;
    }
    if (rules.gaugeOfColumn) {
        const int gauge = rules.gaugeOfColumn(sheet, col);
        if (gauge >= 0 && gauge < 12 && s.test.ChannelEnabled[std::size_t(gauge)] != 1)
            return gaugeOutOfUseText(grid.isCell(1, col) ? grid.text(1, col)
                                                         : QStringLiteral("%1#").arg(gauge + 1));
    }
    return std::nullopt;
}

} // namespace vrt
