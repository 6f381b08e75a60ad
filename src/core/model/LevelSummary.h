// Per-level results of a vertical test, rebuilt from the load-settlement rows after every
// change: the level summary, the reading points of the time curves and the scalar results.
#pragma once

#include <optional>
#include <vector>

namespace vrt {

class SettingsRecords;
struct Session;
struct TestDocument;

// One load level of a vertical test.
struct LevelSummaryRow {
    double Load = 0;                 // kN, or kPa in plate tests
    double LevelSettlement = 0;      // mm
    double CumulativeSettlement = 0; // mm
    double Duration = 0;             // minutes held
    double CumulativeDuration = 0;   // minutes, running sum of whole minutes
    double LoadChangeMinutes = 0;    // minutes from the last reading before the level to its first
    bool operator==(const LevelSummaryRow&) const = default;
};

// One load-settlement row whose elapsed time is not 0.
struct ReadingPoint {
    float Load = 0;
    float Displacement = 0;
    float ElapsedMinutes = 0;
    float Level = 0; // index of the level the reading belongs to
    float Displacement2 = 0;
    bool operator==(const ReadingPoint&) const = default;
};

// The minutes the load took to change before each level (one entry per level-start row of the
// readings): from the last reading of the level before to the first reading of the level,
// across midnight where the clock wrapped; 0 for the first level; none where the readings
// around the level start carry no clock time.
std::vector<std::optional<int>> levelLoadingMinutes(const TestDocument& s);

// Rebuilds the level summary, the reading points and the scalar results of the open test from
// its load-settlement rows. Does nothing while no document is open.
void CalcLevelSummary(TestDocument& s, const SettingsRecords& settings);
// The same with the session's settings.
void CalcLevelSummary(Session& s);

} // namespace vrt
