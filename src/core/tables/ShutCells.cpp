// The cells of the main grid that open no editor, by the view, the column and the row's role.
#include "core/tables/ShutCells.h"

#include "core/family/Family.h"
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

QString readOnlyTableText(const SessionParts& s) {
    const FamilyRecords& records = familyOf(s.test).records;
    const QString source = QString::fromUtf16(records.recordCaption);
    const QString table = s.view.TableView == 2 ? QString::fromUtf16(records.loadSettlementCaption)
                          : s.view.TableView == 3 ? QStringLiteral("汇总表")
                                                  : QStringLiteral("此表");
    return QStringLiteral("%1由%2算出，不能在其中输入；请在%2中修改读数。").arg(table, source);
}

std::optional<QString> shutCellReason(const SessionParts& s, const GridModel& grid, int row,
                                      int col) {
    if (!grid.editable()) return readOnlyTableText(s);
    if (!cellEditingBuilt(s)) return QString();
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
