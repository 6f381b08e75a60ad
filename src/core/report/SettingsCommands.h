// What the OK of the print settings and of the table settings does to the open test: the
// dialog's copy of the settings becomes the settings, the whole settings file is written, and
// the views follow. Leaving a dialog any other way changes nothing.
#pragma once

#include "core/app/CommandResult.h"
#include "core/report/PrintInfoState.h"
#include "core/report/TableSettings.h"

namespace vrt {

// "确定" of the print settings: stores the state into `copy`, takes it as the settings and
// writes the file; a title changed in the dialog becomes the test name (13 A) of an open file.
CommandResult confirmPrintSettings(Session& s, PrintInfoState& state, SettingsRecords copy,
                                   const QString& settingsPath);

// "确定" of the table settings: stores the state, writes the file, recomputes and shows the
// current table again.
CommandResult confirmTableSettings(Session& s, const TableSettingsState& state,
                                   SettingsRecords copy, const QString& settingsPath);

} // namespace vrt

namespace vrt {

// Copies a signature picture into `folder` under `name` ("试验签名.jpg", "校核签名.jpg"),
// replacing an earlier one safely. Returns the reason when it was not copied.
QString importSignaturePicture(const QString& source, const QString& folder, const QString& name);

} // namespace vrt
