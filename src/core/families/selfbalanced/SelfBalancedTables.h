// What the self-balanced record table and level summary share within the family: the cell texts
// of loads and readings, the gauges the tables count as in use, the column widths and the row
// colours of the record table.
#pragma once

#include <QString>
#include <array>

namespace vrt {

class GridModel;
struct SessionParts;
struct StoredTest;
struct TableContext;

void buildSelfBalancedRecordTable(const SessionParts& s, const TableContext& context,
                                  GridModel& grid);
void buildSelfBalancedSummaryTable(const SessionParts& s, const TableContext& context,
                                   GridModel& grid);

// Colours the first `shown` reading rows of the record table standing in `grid` by the table
// settings: the columns and the marking of readings taken by hand follow the layout shown.
void colourSelfBalancedRecordRows(const SessionParts& s, int shown, GridModel& grid);

// Width in twips of every column of the record table, and of the level summary, by the screen's
// width in pixels.
int selfBalancedRecordColumnWidth(int screenWidthPx);
int selfBalancedSummaryColumnWidth(int screenWidthPx);

// The in-use flags of gauges 1# to 8# as the tables read them: gauges 1# to 4# from their
// header items, where an item that is no number counts as in use (the header stays as it is),
// gauges 5# to 8# from the test's flags.
std::array<int, 8> selfBalancedShownGaugeFlags(const StoredTest& test);

// A load of the record table: with decimals, two below a maximum load of 1000, one below 10000,
// else a whole number (halves to the even one); "--" when it is no finite number.
QString selfBalancedLoadText(float load, bool decimals, float maxLoad);
// A displacement rounded to the standard's precision and shown with two decimals; "--" when it
// is no finite number.
QString selfBalancedReadingText(double value, int standardCode);

} // namespace vrt
