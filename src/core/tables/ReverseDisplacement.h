// "位移反向": the sign of the displacements of an ordinary test changed, in the record view or in
// the load-settlement view of a test without readings.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
class GridModel;

// Record view: every gauge in use (1# to 12#) changes sign in every reading, level starts
// included, so that the averages made of them change sign as a whole; gauges not in use keep
// their stored values. Load-settlement view of a test without readings: the displacement of
// every row. The test is recomputed, marked modified and the change is one undo step; a second
// run gives back the former values exactly. A grid without data rows, the summary view and
// the load-settlement view of a test with readings change nothing. A family with a reversal of
// its own takes it here.
CommandResult ReverseDisplacement(Session& s, const GridModel& grid);

} // namespace vrt
