// The level summary of each selected gauge of a three-gauge anchor test.
#include "core/model/GaugeSelection.h"

#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>

namespace vrt {

namespace {

// Gives null for a set outside 1 to 3, which is how BuildGaugeCurvePoints knows that there is no
// table to fill.
std::vector<LevelSummaryRow>* gaugeTable(Session& s, int curveSet) {
    switch (curveSet) {
    case 1:
        return &s.derived.GaugeCurvePoints1;
    case 2:
        return &s.derived.GaugeCurvePoints2;
    case 3:
        return &s.derived.GaugeCurvePoints3;
    default:
        return nullptr;
    }
}

} // namespace

void BuildGaugeCurvePoints(Session& s) {
    // The gauge is chosen first, so that the walk and the summary run on the flags it leaves.
    SelectGaugeCurve(s);
    if (!s.test.RecordTable[0].Time.is(ReadingEndMark)) walkLevels(s);
    CalcLevelSummary(s);

    std::vector<LevelSummaryRow>* table = gaugeTable(s, s.view.GaugeCurveSet);
    if (!table) return;
    // One row for each index 0 to LevelCount(), both ends included. A count of -1 gives no rows,
    // and the lower bound of 0 keeps a smaller one from turning into a huge unsigned size.
    table->assign(static_cast<std::size_t>(std::max(0, s.derived.LevelCount() + 1)),
                  LevelSummaryRow{});
    if (s.derived.LevelCount() < 0 || s.test.LsRowCount < 1) return;
    for (int v = 0; v <= s.derived.LevelCount(); ++v) {
        (*table)[v] = s.derived.LevelSummary[v];
        (*table)[v].LoadChangeMinutes = 0; // the per-gauge tables carry no load-change times
    }
}

void FillGaugeCurvePoints(Session& s) {
    // Emptied before the test below, so a test without three gauges keeps no rows of an earlier
    // fill.
    s.derived.GaugeCurvePoints1.clear();
    s.derived.GaugeCurvePoints2.clear();
    s.derived.GaugeCurvePoints3.clear();
    if (!isThreeGaugeStandard(s.test.StandardCode) || !s.view.ThreeGaugeMode) return;
    for (int set = 1; set <= 3; ++set) {
        // Each set starts from its own duplicate, because building it switches gauges off and
        // recomputes the level summary.
        Session copy = s.duplicate();
        copy.view.GaugeCurveSet = set;
        BuildGaugeCurvePoints(copy);
        *gaugeTable(s, set) = std::move(*gaugeTable(copy, set));
    }
}

} // namespace vrt
