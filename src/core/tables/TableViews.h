// The three table commands (record table, load-settlement table, summary table): the grid-line
// colour, the builder that suits the open test, and the common step that marks the command of
// the table on screen and switches the row and level commands.
#pragma once

#include "core/app/CommandResult.h"
#include "core/tables/TableContext.h"

namespace vrt {

struct Session;
class GridModel;
class ToolStates;

// Each returns a change of the view when it built its table into `grid`; when the open test has
// no such table yet, nothing changed and a status-bar note says so.
CommandResult showRecordTable(Session& s, const TableContext& context, GridModel& grid,
                              ToolStates& tools);
CommandResult showLoadSettlementTable(Session& s, const TableContext& context, GridModel& grid,
                                      ToolStates& tools);
CommandResult showSummaryTable(Session& s, const TableContext& context, GridModel& grid,
                               ToolStates& tools);

// Shows the table of TableView again after a change (1 record, 2 load-settlement, 3 summary;
// anything else shows nothing).
CommandResult showCurrentTable(Session& s, const TableContext& context, GridModel& grid,
                               ToolStates& tools);

} // namespace vrt
