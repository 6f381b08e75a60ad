// Gauge selection of three-gauge anchor tests.
#include "core/model/GaugeSelection.h"

#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

bool selectionApplies(const SessionParts& s) {
    return isThreeGaugeStandard(s.test.StandardCode) && s.view.ThreeGaugeMode;
}

// The gauge (0 for 1#) that curve 1, 2 or 3 shows: the n-th of the three selected gauges.
int gaugeOfCurve(int curveSet, int mask) {
    // Relies on exactly three of the lowest four mask bits being set. Mask 13 (1#, 3#, 4#) gives
    // gauges 0, 2 and 3 for curves 1 to 3; mask 14 (2#, 3#, 4#) gives 1, 2 and 3.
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
    s.view.ChannelEnabledSaved.fill(0);
    s.view.ThreeGaugeMode = false;
    s.view.GaugeMask = 0;
    s.view.GaugeCurveSet = 0;
    if (!isThreeGaugeStandard(s.test.StandardCode)) return;

    int inUse = 0;
    for (int g = 0; g < 4; ++g) {
        // Saved whatever the number in use, though RestoreGaugeSelection puts the flags back only
        // in three-gauge mode.
        s.view.ChannelEnabledSaved[g] = s.test.ChannelEnabled[g];
        if (s.test.ChannelEnabled[g] == 1) {
            ++inUse;
            // Bit g stands for gauge g, as gaugeOfCurve reads it: 1#, 2# and 4# in use add up to 1
            // + 2 + 8 = 11.
            s.view.GaugeMask += 1 << g;
        }
    }
    s.view.ThreeGaugeMode = inUse == 3;
}

int ShownGauge(const SessionParts& s) {
    if (!selectionApplies(s)) return -1;
    if (s.view.GaugeCurveSet < 1 || s.view.GaugeCurveSet > 3) return -1;
    return gaugeOfCurve(s.view.GaugeCurveSet, s.view.GaugeMask);
}

void SelectGaugeCurve(Session& s) {
    const int shown = ShownGauge(s);
    if (shown < 0) return;
    // Only the first four flags change. ThreeGaugeMode and GaugeMask stay as they were, so another
    // set can be selected afterwards without restoring first.
    for (int g = 0; g < 4; ++g) s.test.ChannelEnabled[g] = g == shown ? 1 : 0;
}

void RestoreGaugeSelection(Session& s) {
    if (!selectionApplies(s)) return;
    for (int g = 0; g < 4; ++g) s.test.ChannelEnabled[g] = s.view.ChannelEnabledSaved[g];
}

int MarkerRadius(int zoom) {
    if (zoom <= 1) return 7;
    if (zoom == 2) return 4;
    if (zoom == 3) return 3;
    if (zoom == 4) return 2;
    return 1;
}

} // namespace vrt
