// Where the self-balanced record table puts each field: the table has three layouts (the one of
// standard code 61, the one with an oil-pressure column, the one without), and the table
// builder, the cell edits, the copy of the grid back into the records, the correction and the
// row and level commands all find their columns here; and the readings and cell texts the screen
// table and the printed one share.
#pragma once

#include <QString>
#include <array>

namespace vrt {

class RowTable;
struct StoredTest;

enum class SelfBalancedTableLayout {
    Code61,     // standard code 61, whatever the file's records: oil, gauges 1#-6#, means, 7#, 8#
    WithOil,    // records with an oil-pressure column: oil, gauges 1#-4#, means, gauges 5#-8#
    WithoutOil, // every other test: gauges 1#-4#, means, gauges 5#-8#
};

struct SelfBalancedColumns {
    int columnCount = 0;
    int load = 1;
    int oil = -1; // -1: no oil-pressure column
    int time = 0;
    int interval = 0;
    std::array<int, 8> gauges{}; // gauges 1# to 8#
    int downward = 0;            // the mean of the downward gauge group
    int upward = 0;              // the mean of the upward gauge group
};

SelfBalancedTableLayout selfBalancedTableLayout(int standardCode, int recordLayout);
SelfBalancedTableLayout selfBalancedTableLayout(const StoredTest& test);
const SelfBalancedColumns& selfBalancedColumns(SelfBalancedTableLayout layout);
const SelfBalancedColumns& selfBalancedColumns(const StoredTest& test);

// Whether one of the pile-top gauges 5# to 8# is in use (its flag exactly 1): the summary tables
// then have their pile-top columns.
bool anyPileTopGaugeInUse(const StoredTest& test);

// The readings of the record table: up to the reading count, or to an end mark that comes
// earlier, at most one row short of the table (the row of the end mark).
int selfBalancedReadingCount(const StoredTest& test);

// Whole minutes since reading r - 1; "0" for a level's first reading and for row 0, a day on when
// the clock passed midnight; "--" where either time is no clock time.
QString selfBalancedIntervalText(const RowTable& rows, int r);

// The tables that show a reading's group means: the record grid and its edits; the raw-data
// window and pages; the printed record table with its Word and RTF documents.
enum class SelfBalancedMeanTable { Screen, RawData, PrintedRecords };

// True when a gauge of `group` (gauges 1# to 8#) has the in-use flag 1 in `flags`.
bool selfBalancedGroupInUse(const std::array<int, 8>& flags, const std::array<bool, 8>& group);

// The cell of a group's mean on a reading that has none, on every table alike: "--" where the
// group's gauges in use hold no reading a mean can take (no number, or past any a gauge gives),
// as for any value that is missing. Only a group without a gauge in use has no mean to miss: its
// cell stays empty on the printed record tables, as they leave a mean of no weights, and shows
// "--" on the screen's tables, as every column out of use does there.
QString selfBalancedNoMeanText(bool groupInUse, SelfBalancedMeanTable table);

// An oil pressure from 0 to 100 MPa with two decimals, any other "0.00"; one that is no finite
// number "--".
QString selfBalancedOilText(float pressure);

} // namespace vrt
