// Tests of the menu states: an open test built in place, and short names for the bands.
#pragma once

#include "core/app/MenuStates.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <QString>
#include <memory>

namespace vrt::menutest {

inline const QString Main = QStringLiteral("mnuMain");
inline const QString File = QStringLiteral("mnuFile");
inline const QString Edit = QStringLiteral("mnuEdit");
inline const QString Table = QStringLiteral("mnuTable");
inline const QString Chart = QStringLiteral("mnuChart");
inline const QString Curve = QStringLiteral("mnuCurve");
inline const QString Bar = QStringLiteral("barStandard");

// An open ordinary kN pile test with readings and raw readings, unsaved changes and the Q-s
// curve shown; the code is outside every anchor group.
inline std::unique_ptr<Session> openTest(int standardCode = 1, int testType = 1) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/pile-7.vrt");
    s->test.StandardCode = standardCode;
    s->test.TestTypeCode = testType;
    s->test.RecordTable[0].Time.setAscii("00:00");
    s->test.RecordTable[0].RawTime.setAscii("08:30");
    s->DataModified = true;
    s->view.CurveView = 1;
    return s;
}

inline ToolStates run(const Session& s, const MenuContext& context = {}) {
    ToolStates tools;
    updateMenuStates(s, context, tools);
    return tools;
}

} // namespace vrt::menutest
