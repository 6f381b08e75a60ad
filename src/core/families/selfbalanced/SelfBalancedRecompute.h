// The steps of the self-balanced recompute, shared within the family: the load-settlement rows
// with the three gauge-group means, the three level summaries and the axis steps.
#pragma once

namespace vrt {

struct DerivedResults;
struct Session;
struct StoredTest;

// The longest time into a level a load-settlement row keeps: the five-character field holds it
// below the end mark "99999".
inline constexpr int LongestElapsedMinutes = 99998;

// Rebuilds the load-settlement rows from the readings (elapsed minutes by the standard's reading
// schedule, the level load, the downward, upward and pile-top means) and LsRowCount. Sets
// `plateAreaMissing` when a level's load in kN could not be turned into kPa.
void buildSelfBalancedLoadSettlementRows(Session& s, bool& plateAreaMissing);

// The three level summaries, the reading points of the downward and upward series and the
// scalar results, from the load-settlement rows, into `out`.
void sumSelfBalancedLevels(const StoredTest& test, DerivedResults& out);

// The two load-decimal flags into `out`; the reading count cut back to the first end mark.
void findSelfBalancedLoadDecimals(StoredTest& test, DerivedResults& out);

// The load and displacement steps from the level summaries in `d` and the time step from its
// longest elapsed time; steps the engineer fixed (ManualAxes) stay, the time step with them.
void chooseSelfBalancedAxisSteps(StoredTest& test, const DerivedResults& d);

} // namespace vrt
