// The load-settlement table of a vertical test: one row per load-settlement entry with its
// load, elapsed minutes, cumulative displacement and the changes since the previous row and
// within the level; rows coloured by level, the dragged point marked.
#pragma once

#include <QString>
#include <vector>

namespace vrt {

struct SessionParts;
struct TableContext;
class GridModel;

// One load-settlement row as the screen and the printed table show it: load, elapsed minutes,
// cumulative displacement, the change since the previous row and within the level, and the
// index of the level (a row of 0 minutes after the first row begins a new one).
struct LoadSettlementRowTexts {
    QString load, minutes, displacement, sinceRow, sinceLevel;
    int level = 0;
};

// The rows up to the end mark (or LsRowCount), from the open test's load-settlement fields.
std::vector<LoadSettlementRowTexts> loadSettlementRowTexts(const SessionParts& s);

// Builds the table from the open test's load-settlement rows. Editable exactly when the test
// holds no readings (its load-settlement rows are then its data). Changes nothing of the test:
// the load unit follows the test type stored in the header, whatever LoadInKn holds.
void buildLoadSettlementTable(const SessionParts& s, const TableContext& context, GridModel& grid);

// Colours columns 1 to 5 of the data rows (grid row k + 2 is load-settlement row k) with the
// background colours of the table settings: by loading (up to the end of the maximum-load level)
// and unloading, or by odd and even levels. Levels come from the load-settlement rows themselves,
// so a load shown rounded never decides a colour. Also run after the rows have been edited.
void colourLoadSettlementRows(const SessionParts& s, GridModel& grid);

} // namespace vrt
