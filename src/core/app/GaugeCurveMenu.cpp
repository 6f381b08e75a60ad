// The captions of the per-gauge curve tools.
#include "core/app/GaugeCurveMenu.h"

#include "core/model/GaugeSelection.h"
#include "core/model/SessionParts.h"
#include "core/platform/ToolStates.h"

namespace vrt {

void UpdateGaugeCurveMenu(const SessionParts& s, ToolStates& tools) {
    static const QString captions[4] = {QStringLiteral("位移一曲线"), QStringLiteral("位移二曲线"),
                                        QStringLiteral("位移三曲线"), QStringLiteral("位移四曲线")};
    const int shown = ShownGauge(s);
    // A negative index has no entry in the captions, so the item keeps the caption it had.
    if (shown < 0) return;
    // The set picks the item, the zero-based gauge its text: set 2 showing gauge 0 puts "位移一曲线" on
    // "miCJxfs2".
    tools.setCaption(QStringLiteral("mnuCurve"),
                     QStringLiteral("miCJxfs%1").arg(s.view.GaugeCurveSet), captions[shown]);
}

} // namespace vrt
