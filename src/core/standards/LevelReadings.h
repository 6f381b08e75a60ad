// How many reading rows a level inserted into the record table gets, by standard code: facts
// of the standards (StandardFacts), not worked out from their reading schedules.
#pragma once

#include <QStringView>

namespace vrt {

// The reading rows of a new level with the load text `load`. A load that reads as exactly 0,
// or that is no number at all, takes the standard's unloaded count, which is never smaller.
int readingsForNewLevel(int standardCode, QStringView load);

// The reading rows of a loading level of the test category `testType`; categories without a
// list of their own (6, 7 and any other value) give 1.
int readingsPerLoadingLevel(int standardCode, int testType);

} // namespace vrt
