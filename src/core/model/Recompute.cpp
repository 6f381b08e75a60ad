// The recompute step every change of the test ends in.
#include "core/model/Recompute.h"

#include "core/family/Family.h"
#include "core/model/AxisSteps.h"
#include "core/model/GaugeSelection.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/RecomputeInputs.h"
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

// The level summary and the time marks with the session's own settings, as the recompute
// builds them.
void CalcLevelSummary(Session& s) {
    CalcLevelSummary(s, s.options.SettingsTable);
}

void IndexLoadUnloadPoints(Session& s) {
    IndexLoadUnloadPoints(s, s.options.SettingsTable);
}

bool holdsReadings(const SessionParts& s) {
    return !s.test.RecordTable[0].Time.is(ReadingEndMark);
}

namespace {

void stepsAfterWalk(Session& s, const StepRunner& runStep) {
    runStep([&] { CalcLevelSummary(s); });
    runStep([&] { chooseAxisSteps(s); });
    runStep([&] { LevelSlgtSlopes(s); });
    runStep([&] { IndexLoadUnloadPoints(s); });
    // The creep table of the tests whose charts read it (the T1 and T2 times are theirs).
    if (inFamily(s.test.StandardCode, StandardFamily::T1T2Times))
        runStep([&] { CalcCreepRates(s); });
    runStep([&] { FillGaugeCurvePoints(s); });
}

void runNow(const std::function<void()>& step) {
    step();
}

} // namespace

void recompute(Session& s, const StepRunner& runStep) {
    // A family with records of its own computes them its own way.
    if (const auto own = familyOf(s.test).records.recompute) {
        runStep([&] { own(s); });
        return;
    }
    if (holdsReadings(s)) runStep([&] { walkLevels(s); });
    stepsAfterWalk(s, runStep);
}

void recompute(Session& s) {
    recompute(s, runNow);
}

void recomputeAfterWalk(Session& s) {
    stepsAfterWalk(s, runNow);
}

void RecomputeInputs::takeFrom(const SessionParts& s) {
    settings = s.options.SettingsTable;
    filePath = s.CurrentFilePath;
    threeGaugeMode = s.view.ThreeGaugeMode;
    gaugeMask = s.view.GaugeMask;
    alphaCutoff = s.derived.AlphaCutoff;
}

bool RecomputeInputs::sameAs(const SessionParts& s) const {
    return threeGaugeMode == s.view.ThreeGaugeMode && gaugeMask == s.view.GaugeMask &&
           alphaCutoff == s.derived.AlphaCutoff && filePath == s.CurrentFilePath &&
           settings == s.options.SettingsTable;
}

} // namespace vrt
