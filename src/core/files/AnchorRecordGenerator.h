// The reference records of new single-cycle and multi-cycle anchor tests: each level a
// level-start row "--:--" with the level load and its timed readings, loads drawn around the
// level load, one clock through the whole run, gauges stepped level by level.
#pragma once

#include "core/base/UniformRandom.h"

#include <QString>
#include <array>
#include <optional>

namespace vrt {

struct StoredTest;

struct AnchorRecordPlan {
    int StandardCode = 0;
    float LoadStep = 0;
    float TestMaxLoad = 0; // a level value v is the load TestMaxLoad * v / 10
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};
    int FirstLevel = 1; // the dialog's levels: they set the gauges' starting tier only
    int LevelTotal = 0;
    bool wholeLoads = false;
    int startMinutes = 0;
    std::array<bool, 4> gauges{true, true, true, true};
    bool makeDisplacements = true;
    float InitialDisp = 0;
    float MaxDisp = 0;
    float FinalDisp = 0;
};

// Whether the code has a single-cycle plan or a multi-cycle scheme.
bool hasSingleCyclePlan(int code);
bool hasMultiCycleScheme(int code);

// Write the rows from row 0 and set ReadingCount to the row after them. They refuse, writing
// nothing, a code without a plan, or rows that with the end mark would not fit in the table.
std::optional<QString> generateSingleCycleRecords(StoredTest& t, const AnchorRecordPlan& plan,
                                                  UniformSource& random);
std::optional<QString> generateMultiCycleRecords(StoredTest& t, const AnchorRecordPlan& plan,
                                                 UniformSource& random);

} // namespace vrt
