// The raw data table's three column layouts (default, oil pressure, load channels), each narrow
// or wide, and the layout step that sets up the grid's columns and two heading rows.
#pragma once

#include "core/platform/GridModel.h"

#include <array>

namespace vrt {

struct StoredTest;

enum class RawLayout { Default, OilPressure, LoadChannels };

// Where each group of columns stands; -1 for a group the layout lacks.
struct RawColumns {
    int oil = -1;
    int time = 0;
    int interval = 0;
    int gauges = 0;       // gauges 1# to 4#
    int average = 0;      // "平均(mm)"; the downward mean beside an upward one
    int upwardMean = -1;  // "平均(mm)" over "向上", for a family whose gauges measure both ways
    int extraGauges = -1; // first further gauge, 5#
    int extraCount = 0;   // further gauges shown: 8 (5# to 12#), 4 (5# to 8#) or none
    int remarks = 0;      // "修改信息"
    int channels = -1;    // load channel 1; channels 2 to 8 follow
    int count = 0;
};

// The eight load channels of the eight-gauge layout.
inline constexpr int RawLoadChannels = 8;
inline constexpr int RawColumnTwips = 1100;
inline constexpr int RawRemarksTwips = 5200;

// Load channels of an eight-gauge file, the others by their record layout.
RawLayout rawLayoutOf(const StoredTest& test);
// Gauges among 5# to 12# whose flag is exactly 1; any of them makes the table wide.
int countExtraGauges(const std::array<int, 12>& flags);
// `twoMeans`: the downward and upward means in place of the one mean, and gauges 5# to 8# only
// in the wide form (such a family reads eight gauges).
RawColumns rawColumns(RawLayout layout, bool wide, bool twoMeans = false);

// Columns, widths, centring, the two heading rows and their merging; one row for each of
// `rawRows` raw rows below the headings. Cells are read-only.
void layOutRawTable(GridModel& grid, const RawColumns& columns, bool loadInKn, int rawRows);

} // namespace vrt
