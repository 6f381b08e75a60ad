// The load-settlement table of a vertical test: one row per load-settlement entry with its
// load, elapsed minutes, cumulative displacement and the changes since the previous row and
// within the level; rows coloured by level, the dragged point marked.
#pragma once

namespace vrt {

struct Session;
struct TableContext;
class GridModel;

// Builds the table from the open test's load-settlement rows. Editable exactly when the test
// holds no readings (its load-settlement rows are then its data). Changes nothing of the test:
// the load unit follows the test type stored in the header, whatever LoadInKn holds.
void ChartHzcjB_Click0(const Session& s, const TableContext& context, GridModel& grid);

// Colours columns 1 to 5 of the data rows (grid row k + 2 is load-settlement row k) with the
// colours of settings record 61: by loading (up to the end of the maximum-load level) and
// unloading, or by odd and even levels. Levels come from the load-settlement rows themselves,
// so a load shown rounded never decides a colour. Also run after the rows have been edited.
void hzcjbys(const Session& s, GridModel& grid);

} // namespace vrt
