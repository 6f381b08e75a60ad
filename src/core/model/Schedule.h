// Reading-interval schedule of a standard: when the gauges are read while a level is held.
#pragma once

#include "core/standards/StandardFacts.h"

namespace vrt {

struct Session;

// Header rows (field A) that mirror elements 0 to 5 of each list.
inline constexpr int LoadIntervalsFirstRow = 16;
inline constexpr int UnloadIntervalsFirstRow = 22;

// Sets LoadReadIntervals and UnloadReadIntervals from StandardCode and mirrors elements 0 to 5
// of each into header items 16 A to 21 A and 22 A to 27 A. A standard without a fixed
// schedule takes its intervals from those items instead: an item that is no whole number
// within -32768 to 32767 (after rounding halves to even) becomes "1", and element 6 repeats
// element 5. Never fails and reports nothing.
void timeset(Session& s);

} // namespace vrt
