// The reference record of a new pile, plate, uplift, self-balanced or single-run test: loading
// levels from the first to the last, with "包含卸载数据" the unloading levels and the level at 0,
// each a level-start row "--:--" and timed readings with clock times, loads and gauge readings.
#pragma once

#include "core/base/UniformRandom.h"

#include <QString>
#include <array>
#include <optional>

namespace vrt {

struct StoredTest;

struct StandardRecordPlan {
    int StandardCode = 0;
    float LoadStep = 0;
    float MaxLoad = 0; // the load of the last level's level-start row
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};
    // The boxes' first loading level and level count: the plan's levels, unless the standard
    // loads in levels of its own; the displacement steps count them either way.
    int FirstLevel = 1;
    int LevelTotal = 0;
    int LoadReadings = 1; // timed readings of a loading level
    int UnloadReadings = 1;
    int ZeroLoadReadings = 1;
    bool includeUnloading = false;
    bool wholeLoads = false; // drawn loads are cut to whole numbers
    int startMinutes = 0;    // the clock of the first timed reading
    std::array<bool, 4> gauges{true, true, true, true};
    bool makeDisplacements = true; // false: every gauge reads 0
    float InitialDisp = 0;
    float MaxDisp = 0;
    float FinalDisp = 0;
};

// The rows the plan writes, without the end mark.
int standardRecordRows(const StandardRecordPlan& plan);

// Writes the rows from row 0 and sets ReadingCount to the row after them; draws from `random`
// in the order of the rows. Refuses, writing nothing, when the rows and the end mark would not
// fit in the table; the refusal says so.
std::optional<QString> generateStandardRecords(StoredTest& t, const StandardRecordPlan& plan,
                                               UniformSource& random);

} // namespace vrt
