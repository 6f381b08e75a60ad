// The level summary of each selected gauge of a three-gauge anchor test.
#include "GaugeSelection.h"

#include "LevelSummary.h"
#include "LevelWalk.h"
#include "Session.h"

#include <algorithm>

namespace vrt {

namespace {

std::vector<LevelSummaryRow>* gaugeTable(Session& s, int curveSet) {
    switch (curveSet) {
    case 1:
        return &s.GaugeCurvePoints1;
    case 2:
        return &s.GaugeCurvePoints2;
    case 3:
        return &s.GaugeCurvePoints3;
    default:
        return nullptr;
    }
}

} // namespace

void BuildGaugeCurvePoints(Session& s, ToolStates& tools) {
    UpdateGaugeCurveMenu(s, tools);
    if (!s.RecordTable[0].Time.is(ReadingEndMark)) soutoqs(s);
    CalcLevelSummary(s);

    std::vector<LevelSummaryRow>* table = gaugeTable(s, s.GaugeCurveSet);
    if (!table) return;
    table->assign(static_cast<std::size_t>(std::max(0, s.LevelCount() + 1)), LevelSummaryRow{});
    if (s.LevelCount() < 0 || s.LsRowCount < 1) return;
    for (int v = 0; v <= s.LevelCount(); ++v) {
        (*table)[v] = s.LevelSummary[v];
        (*table)[v].LoadChangeMinutes = 0; // the per-gauge tables carry no load-change times
    }
}

} // namespace vrt
