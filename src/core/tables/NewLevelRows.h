// The rows of a level inserted into the record table: where they go, how each new row gets its
// load, time and gauge readings, and how the readings below move later. Every column position
// comes from RecordColumns, so the layout with the oil-pressure column uses the same rules.
#pragma once

#include "core/tables/RecordTableColumns.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace vrt {

class GridModel;
class UniformSource;

enum class LevelPlacement {
    BeforeNext,       // between the current level and the one that follows; the rows below move
    AfterLastReading, // after the last level, whose last reading is the last row
    BeforeBareEnd,    // before the bare level-start row that ends the table
    BareCopy,         // the bare level-start row that ends the table, copied with the new load
};

// What the new level is made from, read around the current level before any row moves.
struct NewLevelPlan {
    LevelPlacement placement = LevelPlacement::AfterLastReading;
    int levelStart = 2;        // the current level's level-start row
    int nextRow = 2;           // the following level's start row, or the last row
    bool isLastLevel = false;  // no level follows the current one
    bool loading = true;       // false: the new level is unloading data
    QString newLoad;           // the new level's load, a number
    int readingRows = 0;       // the new level's readings, BeforeNext only
    QString firstReadingTime;  // the current level's first reading
    QString lastReadingTime;   // the current level's last reading
    QString rowBeforeNextTime; // the row above nextRow
    int levelDuration = 0;     // minutes from the current level's first to its last reading
    std::array<QString, 12> lastReadingValues;   // gauges 1# to 12# of the last reading
    std::array<QString, 12> rowBeforeNextValues; // gauges 1# to 12# of the row above nextRow
};

// The facts of the test the row rules read.
struct NewLevelRules {
    float loadStep = 0;
    bool loadDecimals = false; // loads are shown with decimals (not the plain .vhn layout)
    float maxLoad = 0;
    int standardCode = 0;
    std::array<int, 12> channels{};
    std::array<int, 7> unloadIntervals{}; // minutes after an unloading step
    // Later readings lie below the new load by a fraction of a tenth of the load step, not by
    // whole load units (the layout with the oil-pressure column, and before a bare last level).
    bool fineVariation = false;
    // The oil-pressure cell of a reading of the given shown load; empty without that column.
    std::function<QString(double)> oilPressure;
};

// Where the new rows go and which existing row each starts as a copy of (row numbers as they
// stand before the insertion).
struct NewLevelRowsAt {
    int at = 0;
    std::vector<int> sources;
};

// Before a following level the new readings copy the readings nearest above it, level-start
// rows passed over and never above the first data row; fewer may be found than the plan asks.
NewLevelRowsAt newLevelRows(const GridModel& grid, int timeCol, const NewLevelPlan& plan);

// The load text of a level-start row.
QString levelStartLoadText(const NewLevelRules& rules, double load);

// Inserts the new level's rows at `where` and fills them; a level inserted before a following
// level moves the readings below it later by the time the new level takes. Each number drawn
// from `random` serves one row in order: its load variation, then each gauge in use.
void placeNewLevel(GridModel& grid, const recordtable::RecordColumns& cols, NewLevelPlan plan,
                   const NewLevelRules& rules, const NewLevelRowsAt& where, UniformSource& random);

} // namespace vrt
