// The reference readings of a new multi-cycle horizontal test: at every level a level-start row
// "--:--" and five cycles of a reading under load (4 minutes) and one at zero load (2 minutes),
// one reading a row of the record table with its cycle number in gauge 12#.
#pragma once

#include "core/base/UniformRandom.h"

#include <QString>
#include <array>
#include <optional>

namespace vrt {

struct StoredTest;

struct HorizontalCyclePlan {
    float LoadStep = 0;
    float MaxLoad = 0; // the load of the last level's level-start row
    int FirstLevel = 1;
    int LevelTotal = 0;
    bool wholeLoads = false; // drawn loads of the cycles are whole numbers
    int startMinutes = 0;    // the clock of the first reading
    std::array<bool, 4> gauges{true, true, true, true};
    bool makeDisplacements = true; // false: every gauge reads 0
    float InitialDisp = 0;
    float MaxDisp = 0;
};

// Rows of each level: the level start and five cycles of two readings.
inline constexpr int HorizontalCycleLevelRows = 11;

// Writes the rows from row 0, sets ReadingCount and FileRowCount to the row after them (where
// the caller puts the end mark), drawing from `random` row by row: the load, the clock, the
// gauges, then the rebound at zero load. Refuses, writing nothing, when the rows and the end
// mark would not fit in the table.
std::optional<QString> generateHorizontalCycleRecords(StoredTest& t,
                                                      const HorizontalCyclePlan& plan,
                                                      UniformSource& random);

} // namespace vrt
