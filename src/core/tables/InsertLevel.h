// "在本级之后插入一级" in the record view: a further loading level or the unloading data, made
// up from the current level and inserted directly after it.
#pragma once

#include "core/app/CommandResult.h"
#include "core/tables/NewLevelRows.h"

#include <optional>

namespace vrt {

struct Session;
class Asker;
class GridModel;
class UniformSource;

// The current level, its neighbours and the number of rising levels, read around grid row
// `current` of the record view whose time column is `timeCol`. The plain layouts compare the
// loads of neighbouring levels as whole numbers, the layout with the oil-pressure column as shown.
struct LevelSurroundings {
    int levelStart = 2;
    int prevLevelStart = 2;
    int nextRow = 2;
    bool isLastLevel = false;
    bool loading = true;
    bool higherLevelFollows = true;
    int risingLevels = 1;
};
LevelSurroundings levelSurroundings(const GridModel& grid, int timeCol, int current,
                                    bool wholeLoads = true);

// Whether the unloading question is put rather than the one-level question.
bool offersUnloading(const LevelSurroundings& at, int storedTestType, int standardCode,
                     int testTypeCode);

// The new level's load from the current level's load `cur`, the following (or last) row's load
// `next` and the load step; nothing when a load it needs is no number.
std::optional<float> newLevelLoad(bool loading, bool isLastLevel, std::optional<double> cur,
                                  std::optional<double> next, float loadStep);

// Asks what to insert and inserts it as one undo step; a family with records of its own
// inserts by its own rule. Cancel or No changes nothing; a load that cannot be worked out, or
// rows beyond the table's capacity, are refused before anything changes.
CommandResult insertLevelCommand(Session& s, GridModel& grid, Asker& asker, UniformSource& random);

} // namespace vrt
