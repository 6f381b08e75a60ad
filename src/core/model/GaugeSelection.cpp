// Gauge selection of three-gauge anchor tests.
#include "GaugeSelection.h"

#include "Session.h"
#include "platform/ToolStates.h"
#include "standards/StandardFacts.h"

namespace vrt {

namespace {

const QString kCurveBand = QStringLiteral("mnuCurve");

// Caption of the curve that shows gauge g (0 for 1#).
QString gaugeCurveCaption(int g) {
    static const QString captions[4] = {QStringLiteral("位移一曲线"), QStringLiteral("位移二曲线"),
                                        QStringLiteral("位移三曲线"), QStringLiteral("位移四曲线")};
    return captions[g];
}

bool selectionApplies(const Session& s) {
    return isThreeGaugeStandard(s.StandardCode) && s.ThreeGaugeMode;
}

// The gauge (0 for 1#) that curve 1, 2 or 3 shows: the n-th of the three selected gauges.
int gaugeOfCurve(int curveSet, int mask) {
    switch (curveSet) {
    case 1:
        return (mask & 1) ? 0 : 1;
    case 2:
        return (mask & 1) && (mask & 2) ? 1 : 2;
    default:
        return (mask & 8) ? 3 : 2;
    }
}

} // namespace

void InitGaugeCurveSelection(Session& s) {
    s.ChannelEnabledSaved.fill(0);
    s.ThreeGaugeMode = false;
    s.GaugeMask = 0;
    s.GaugeCurveSet = 0;
    if (!isThreeGaugeStandard(s.StandardCode)) return;

    int inUse = 0;
    for (int g = 0; g < 4; ++g) {
        s.ChannelEnabledSaved[g] = s.ChannelEnabled[g];
        if (s.ChannelEnabled[g] == 1) {
            ++inUse;
            s.GaugeMask += 1 << g;
        }
    }
    s.ThreeGaugeMode = inUse == 3;
}

void UpdateGaugeCurveMenu(Session& s, ToolStates& tools) {
    if (!selectionApplies(s)) return;
    if (s.GaugeCurveSet < 1 || s.GaugeCurveSet > 3) return;

    const int shown = gaugeOfCurve(s.GaugeCurveSet, s.GaugeMask);
    for (int g = 0; g < 4; ++g) s.ChannelEnabled[g] = g == shown ? 1 : 0;
    tools.setCaption(kCurveBand, QStringLiteral("miCJxfs%1").arg(s.GaugeCurveSet),
                     gaugeCurveCaption(shown));
}

void RestoreGaugeSelection(Session& s) {
    if (!selectionApplies(s)) return;
    for (int g = 0; g < 4; ++g) s.ChannelEnabled[g] = s.ChannelEnabledSaved[g];
}

int MarkerRadius(int zoom) {
    if (zoom <= 1) return 7;
    if (zoom == 2) return 4;
    if (zoom == 3) return 3;
    if (zoom == 4) return 2;
    return 1;
}

} // namespace vrt
