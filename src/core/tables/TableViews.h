// The three table commands (record table, load-settlement table, summary table): the grid-line
// colour, the builder that suits the open test, and the common step that marks the command of
// the table on screen and switches the row and level commands.
#pragma once

#include "TableContext.h"

#include <QString>

namespace vrt {

struct Session;
class GridModel;
class ToolStates;

// What a table command did: whether a table was built, or why not.
struct TableOutcome {
    bool built = false;
    QString message; // set when the open test has no such table yet
};

TableOutcome ChartJlb_Click(Session& s, const TableContext& context, GridModel& grid,
                            ToolStates& tools);
TableOutcome ChartHzcjB_Click(Session& s, const TableContext& context, GridModel& grid,
                              ToolStates& tools);
TableOutcome ChartHzb_Click(Session& s, const TableContext& context, GridModel& grid,
                            ToolStates& tools);

// Shows the table of TableView again after a change (1 record, 2 load-settlement, 3 summary;
// anything else shows nothing).
TableOutcome showCurrentTable(Session& s, const TableContext& context, GridModel& grid,
                              ToolStates& tools);

} // namespace vrt
