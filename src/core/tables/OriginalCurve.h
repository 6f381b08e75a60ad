// The raw-reading view ("显示原始曲线") and the s-lgt unloading switch of the curve menu. The
// raw-reading view is a way of looking at the test: the tables, curves and reports follow the
// readings as the instrument transferred them, the working test waits aside unchanged, and
// nothing of it can be edited or saved until the view ends.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;

inline const QString RawViewEditText =
    QStringLiteral("正在显示原始曲线，不能修改数据。请先再次点击“显示原始曲线”回到数据记录。");
inline const QString RawViewSaveText =
    QStringLiteral("正在显示原始曲线，不能保存数据。请先再次点击“显示原始曲线”回到数据记录。");

// Turns the raw-reading view on (working test kept aside; time, load, oil pressure and gauges
// 1# to 4# of every row taken from the raw readings) or off (the working test back whole), and
// brings the results up to date. The test is not modified and no undo step is taken.
CommandResult ToggleOriginalCurve(Session& s);

// Ends the raw-reading view when it is on, putting the working test back; true when it was on.
bool endRawView(Session& s);

// Switches the s-lgt chart between the loading and the unloading levels
// (Setting::SlgtDrawsUnloading) and draws the curve in view again.
CommandResult ToggleUnloadSlgt(Session& s);

} // namespace vrt
