// The background colours of the record table's data rows, one colouring for the table's build
// and for the re-colouring of the grid after rows were inserted or removed in place.
#pragma once

#include <optional>
#include <vector>

namespace vrt {

struct FlaggedReading;
struct SessionParts;
class GridModel;
class SettingsRecords;

// What the colouring needs to know of one data row; taken from the test, never from cell texts.
struct RowColourFacts {
    bool levelStart = false; // the first row of a load level
    // A reading recorded by hand whose time and whole load are still those transferred.
    bool manual = false;
};

// The data rows top to bottom (row i stands in grid row 2 + i) and the level of the maximum
// load, counted from 0 by the level starts from the top; none when the level results do not
// name one, and then every row counts as loading.
struct RowColourPlan {
    std::vector<RowColourFacts> rows;
    std::optional<int> maxLoadLevel;
    std::optional<int> lastColumn; // the last column coloured; none: the grid's last
};

// The plan of the first `shown` readings of the open test's record table.
RowColourPlan recordRowColourPlan(const SessionParts& s, int shown);
// The same with the readings of `manual` marked as taken by hand (the list ends at its first
// end mark), for record tables that mark another list of flagged readings.
RowColourPlan recordRowColourPlan(const SessionParts& s, int shown,
                                  const std::vector<FlaggedReading>& manual);

// Paints columns 1 to the plan's last column (the grid's last unless it says) of every data row by
// the table settings (61: scheme and level colours, 62: the colour of readings recorded by hand);
// column 0 keeps its look, and a colour the settings do not hold leaves its cells as they were.
// Returns the grid row painted last.
std::optional<int> paintRowColours(const SettingsRecords& settings, const RowColourPlan& plan,
                                   GridModel& grid);

// Colours the record view again in place, after a command inserted or removed rows and brought
// the record table and its level results up to date. The colours come from the test, as when
// the table is built; the grid's current cell stays where the command put it. Returns false,
// changing nothing, when the grid does not show the record table's readings row for row (another
// kind of test, or rows not yet stored back): the caller then shows the table afresh.
bool colourRecordRows(const SessionParts& s, GridModel& grid);

} // namespace vrt
