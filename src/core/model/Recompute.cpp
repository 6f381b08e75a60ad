// The recompute step every change of the test ends in.
#include "core/model/Recompute.h"

#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"

namespace vrt {

bool holdsReadings(const Session& s) {
    return !s.test.RecordTable[0].Time.is(ReadingEndMark);
}

void recompute(Session& s, const StepRunner& runStep) {
    if (holdsReadings(s)) runStep([&] { soutoqs(s); });
    runStep([&] { CalcLevelSummary(s); });
    runStep([&] { genXY(s); });
    runStep([&] { LevelSlgtSlopes(s); });
    runStep([&] { IndexLoadUnloadPoints(s); });
}

void recompute(Session& s) {
    recompute(s, [](const std::function<void()>& step) { step(); });
}

} // namespace vrt
