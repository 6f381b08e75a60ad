// The pauses of a single-cycle horizontal test that the H0-t-Y0 chart's time axis leaves out.
#pragma once

#include "core/families/horizontal/HorizontalCharts.h"

#include <cstddef>
#include <vector>

namespace vrt {

struct StoredTest;

// A test's readings as its time axis holds them.
struct AxisTimes {
    std::vector<std::vector<double>> minutes; // each reading's minutes on the axis, by level
    std::vector<HorizontalTimeCut> cuts;      // in the axis's order
    std::vector<std::size_t> resumes;         // the readings (counted over all levels) after a cut
};

// The readings at `since` (their minutes since the test began, level by level; the test began
// `wait` minutes before its first reading, the usual wait before a level's first reading) with
// every pause left out: a gap from one reading to the next (or from the test's start to its
// first reading) longer than an hour, than the longest interval the test's reading schedule
// takes and than four times the test's usual interval (the lower median of its gaps). A pause
// keeps on the axis the gap the test usually leaves there: before a level's first reading the
// usual wait (where that is no pause itself), else the usual interval.
AxisTimes leaveOutPauses(const StoredTest& test, const std::vector<std::vector<double>>& since,
                         double wait);

} // namespace vrt
