// The raw data table: one grid row per raw reading of the open test as the instrument delivered
// it (RawTime and Raw, not the edited readings), with the level rows, gauge readings, average,
// status remarks and, for eight-gauge files, the load channels.
#pragma once

#include "core/platform/GridModel.h"
#include "core/tables/RawDataLayout.h"

#include <array>

namespace vrt {

struct SessionParts;
struct StoredTest;

// Whether each load channel of an eight-gauge file is in use: its load coefficient item
// is a number above 0. None is in use in a file of another layout.
std::array<bool, RawLoadChannels> rawLoadChannelsInUse(const StoredTest& test);

// Gauges 1# to 8# that show their readings in the printed tables, and in the raw-data table
// of a family whose two means stand beside them: those whose in-use item in the header is 1,
// or no number. The others show "--".
std::array<bool, 8> gaugesShownByHeader(const StoredTest& test);

// The columns of the open test's raw-data table: the family's downward and upward means where
// its printed raw-data section gives them, the wide form when a further gauge is in use.
RawColumns rawDataColumns(const SessionParts& s);

struct RawTableShape {
    RawLayout layout = RawLayout::Default;
    int extraGaugeColumns = 0; // gauges among 5# to 12# in use (5# to 8# beside two means)
    int rowsShown = 0;         // raw rows walked before the end mark
};

// Builds the table of the open test into `grid`. The test is only read: the first raw row
// counts as a level start whatever its RawTime holds, the gauges in use are the test's flags
// (a flag of exactly 1), and header items that are no number are read as their defaults
// without being written back. A family with two means of its own takes them, and the gauges
// it shows, as its printed raw-data section does (the same code).
RawTableShape buildRawDataTable(const SessionParts& s, GridModel& grid);

} // namespace vrt
