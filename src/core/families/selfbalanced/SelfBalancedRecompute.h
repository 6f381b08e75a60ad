// The steps of the self-balanced recompute, shared within the family: the load-settlement rows
// with the three gauge-group means, the three level summaries and the axis steps.
#pragma once

#include "core/model/LevelWalk.h"

#include <array>
#include <optional>

namespace vrt {

struct DerivedResults;
struct RecordRow;
struct Session;
struct StoredTest;

// The longest time into a level a load-settlement row keeps: the five-character field holds it
// below the end mark "99999".
inline constexpr int LongestElapsedMinutes = LongestStoredElapsed;

// Gauges 1# to 8# (index 0 to 7) in the three groups whose means the test keeps.
struct SelfBalancedGaugeGroups {
    std::array<bool, 8> downward{};
    std::array<bool, 8> upward{};
    std::array<bool, 8> pileTop{};
};

// Downward 1# and 2#, upward 3# and 4#, pile top 5# to 8#. The standards whose records put six
// gauges before the means take 1# to 3#, 4# to 6#, 7# and 8#, but only while one of gauges 5# to
// 8# is in use: with four gauges the groups are the usual ones. The recompute and the record
// table both group so.
SelfBalancedGaugeGroups selfBalancedGaugeGroups(const StoredTest& test);

// The mean of the gauges of `group` (gauges 1# to 8#) whose in-use flag is 1, taken and rounded
// to the standard's precision as every average of gauges is (GaugeAverage, as the vertical
// settlement): each stored reading rounded first, the mean of exact decimals rounded again, so
// that the mean of 9.45 and 9.68 is 9.56 wherever it is shown. A reading no average can hold
// stays out. None without a reading. The record table, its edits, the load-settlement rows and
// the printed tables all take it, so that they agree to the digit.
std::optional<float> selfBalancedGroupMean(const RecordRow& row, const std::array<int, 8>& flags,
                                           const std::array<bool, 8>& group, int standardCode);

// Whether a reading gives a mean in none of the groups that have gauges in use: it keeps its
// time in its level, with no displacement in any series.
bool selfBalancedReadingWithoutMeans(const RecordRow& row, const StoredTest& test);

// Rebuilds the load-settlement rows from the readings (elapsed minutes by the standard's reading
// schedule, the level load, the downward, upward and pile-top means) and LsRowCount. Sets
// `plateAreaMissing` when a level's load in kN could not be turned into kPa.
void buildSelfBalancedLoadSettlementRows(Session& s, bool& plateAreaMissing, ElapsedCut& cut);

// The three level summaries, the reading points of the downward and upward series and the
// scalar results, from the load-settlement rows, into `out`.
void sumSelfBalancedLevels(const StoredTest& test, DerivedResults& out);

// The two load-decimal flags into `out`; the reading count cut back to the first end mark.
void findSelfBalancedLoadDecimals(StoredTest& test, DerivedResults& out);

// The load and displacement steps from the level summaries in `d` and the time step from its
// longest elapsed time; steps the engineer fixed (ManualAxes) stay, the time step with them.
void chooseSelfBalancedAxisSteps(StoredTest& test, const DerivedResults& d);

} // namespace vrt
