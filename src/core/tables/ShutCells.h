// Which cells of the main grid open no editor, and what the engineer is told about them: a cell
// whose value the test would not keep is never typed into.
#pragma once

#include <QString>
#include <optional>

namespace vrt {

struct SessionParts;
class GridModel;

inline const QString ComputedColumnText = QStringLiteral("不可修改当前列数据！");
inline const QString LevelStartCellText =
    QStringLiteral("本行是荷载级的首行（时间为“--:--”），没有读数，只能修改荷载和时间。");
inline const QString FirstLevelStartTimeText =
    QStringLiteral("第一行是第一级荷载的首行，时间只能为“--:--”，不能修改。");

// Text for a gauge out of use, named as its heading names it ("7#" under "位移(mm)", "位移7"):
// "位移 7# 未启用，不能输入读数；请先在“通道设置”中启用。"
QString gaugeOutOfUseText(const QString& heading);

// What a table the program works out from the readings says of a cell typed into: where the
// readings are typed instead ("荷载沉降表由数据记录表算出，…").
QString readOnlyTableText(const SessionParts& s);

// Nothing when the cell (row, col) of `grid`, the table on show, opens an editor; otherwise why
// it does not (a table worked out from the readings says where they are typed), or an empty text
// where the editing of cells is not built for the view. The
// raw-reading view, the columns the program works out, the value cells of a level start (which
// hold no reading), the first level start's time (every test starts with a level) and the cells
// of gauges out of use stay shut: what was typed there was shown and then dropped.
std::optional<QString> shutCellReason(const SessionParts& s, const GridModel& grid, int row,
                                      int col);

} // namespace vrt
