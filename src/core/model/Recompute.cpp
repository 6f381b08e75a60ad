// The recompute step every change of the test ends in.
#include "Recompute.h"

#include "AxisSteps.h"
#include "LevelSummary.h"
#include "LevelWalk.h"
#include "Session.h"
#include "TimeCurves.h"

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
