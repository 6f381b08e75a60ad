// The summary table of a vertical test: one row per load level with its load, settlement and
// durations, optionally the loading time of the level and, under the anchor creep standards,
// the creep rate of the level.
#pragma once

#include "core/model/LsReadings.h"

#include <optional>
#include <vector>

namespace vrt {

struct SessionParts;
struct TableContext;
class GridModel;

// Builds the table from the level results computed afresh on a copy of the test (the test
// itself is never changed). The two basic multi-cycle anchor standards (20, 23) get the cyclic
// summary instead.
void buildSummaryTable(const SessionParts& s, const TableContext& context, GridModel& grid);

// The six columns every summary has (number, load, the two settlements, the two durations),
// whatever the settings and the standard add on screen: the summary as it is exported.
void summaryTableBasic(const SessionParts& s, const TableContext& context, GridModel& grid);

// The anchor creep standards, whose summary shows each level's creep rate.
bool showsCreepRates(int standardCode);

// The creep rate of level `v` from the load-settlement readings of the test; none where the
// level has no reading at half its duration (the model then holds 0, which is no rate).
std::optional<float> levelCreepRate(const SessionParts& s, const std::vector<LsReading>& readings,
                                    int v);

} // namespace vrt
