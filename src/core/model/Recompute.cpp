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

void recompute(Session& s) {
    if (holdsReadings(s)) soutoqs(s);
    CalcLevelSummary(s);
    genXY(s);
    LevelSlgtSlopes(s);
    IndexLoadUnloadPoints(s);
}

} // namespace vrt
