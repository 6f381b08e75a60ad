// What the time and creep curves draw from: the time marks of the logarithmic time axes, the
// creep table of the levels held 15 minutes or longer, and the settlement slope of each level.
#pragma once

#include <cstddef>
#include <vector>

namespace vrt {

class SettingsRecords;
struct Session;
struct TestDocument;

// One reading of a creep level. Past the level's T2 a row repeats the time and displacement of
// the T2 point, so that the creep curves end there.
struct CreepRow {
    int Level = 0; // creep level index j: its times are creepT1Item(j + 1), creepT2Item(j + 1)
    int SummaryLevel = 0; // the level's index in the level summary and the reading points
    float Load = 0;
    float Displacement = 0; // mm
    double Minutes = 0;     // elapsed minutes within the level
    double T1 = 0;          // minutes
    double SinceT1 = 0;     // Displacement - S1
    double Alpha = 0;       // creep ratio SinceT1 / (lg Minutes - lg T1); 0 where undefined
    float S1 = 0;           // displacement at T1 as known at this reading
    float S2 = 0;           // displacement of the level's T2 point, 0 until it is reached
    bool operator==(const CreepRow&) const = default;
};

// Whether the s-lgt chart with creep coefficients draws row `r` of `rows` (the creep table): each
// level's curve runs from its T1 on, a line reaching back to the reading before; the first row of
// a level starts no line of its own.
bool creepRowDrawn(const std::vector<CreepRow>& rows, std::size_t r);

// Collects the elapsed minutes of the longest loading level (of the longest unloading level
// when Setting::SlgtDrawsUnloading is on) into TimeTicks, largest first, and sets TimeAxisMinutes.
// Reads ReadingPoints and MaxLoad as the level summary left them.
void IndexLoadUnloadPoints(TestDocument& doc, const SettingsRecords& settings);
// The same with the session's settings.
void IndexLoadUnloadPoints(Session& s);
inline void BuildTimeMarks(Session& s) {
    IndexLoadUnloadPoints(s);
}

// Rebuilds CreepTable and the creep axis values from the level summary and the load-settlement
// rows; writes "1" into the T1 items (of the first sixteen creep levels) that hold no number.
// Does nothing while no document is open.
void CalcCreepRates(TestDocument& s);

// Slope of each level's settlement over lg t across the second half of the level, into
// LevelCreepRates (0 where it cannot be computed).
void LevelSlgtSlopes(TestDocument& s);

} // namespace vrt
