// Reading-interval schedule of a standard: when the gauges are read while a level is held.
#pragma once

#include "Session.h"

#include <array>
#include <optional>

namespace vrt {

// Seven intervals in minutes for loading and for unloading levels. Element k (0 to 5) is the
// time from reading k to reading k + 1 of a level (reading 0 taken when the load is reached),
// element 6 the time between all later readings.
struct ReadSchedule {
    std::array<int, 7> load;
    std::array<int, 7> unload;
    bool operator==(const ReadSchedule&) const = default;
};

// Header rows (field A) that mirror elements 0 to 5 of each list.
inline constexpr int LoadIntervalsFirstRow = 16;
inline constexpr int UnloadIntervalsFirstRow = 22;

// The fixed schedule of a catalogued standard; nothing for the custom standards (9, 90000 on)
// and for codes the catalogue gives no schedule.
std::optional<ReadSchedule> fixedReadSchedule(int standardCode);

// Sets LoadReadIntervals and UnloadReadIntervals from StandardCode and mirrors elements 0 to 5
// of each into header items 16 A to 21 A and 22 A to 27 A. A standard without a fixed
// schedule takes its intervals from those items instead: an item that is no whole number
// within -32768 to 32767 (after rounding halves to even) becomes "1", and element 6 repeats
// element 5. Never fails and reports nothing.
void timeset(Session& s);

} // namespace vrt
