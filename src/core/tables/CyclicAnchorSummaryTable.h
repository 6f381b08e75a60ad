// The summary table of the basic multi-cycle anchor tests (their family in the standard facts): the
// levels grouped into loading cycles, each load also as a percentage of the maximum test load.
#pragma once

namespace vrt {

struct SessionParts;
struct TableContext;
class GridModel;

// Builds the table from the level results computed afresh on a copy of the test. A cycle is
// closed by the level that unloads to a tenth of the maximum test load; the next level opens
// the next cycle.
void buildCyclicAnchorSummaryTable(const SessionParts& s, const TableContext& context, GridModel& grid);

} // namespace vrt
