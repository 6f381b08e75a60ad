// Reading-interval schedule of a standard: when the gauges are read while a level is held.
#pragma once

#include "core/standards/StandardFacts.h"

#include <QStringView>
#include <array>

namespace vrt {

struct TestDocument;

// Sets LoadReadIntervals and UnloadReadIntervals from StandardCode and mirrors elements 0 to 5
// of each into the header's interval items. A standard without a fixed
// schedule takes its intervals from those items instead: an item that is no whole number
// within -32768 to 32767 (after rounding halves to even) becomes "1", and element 6 repeats
// element 5. Never fails and reports nothing.
void setReadingSchedule(TestDocument& s);

// What the reading schedule of a level depends on besides its direction and load.
struct ReadingSchedule {
    int StandardCode = 0;
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};
};

// Minutes from reading k - 1 to reading k of a level (reading 0 is its first reading and adds
// nothing). A loading level follows LoadReadIntervals, its last element from the seventh reading
// on, and the staged standards read every 15 minutes from the eighth reading and every 30 from
// the eleventh. An unloading level follows UnloadReadIntervals: its fourth reading takes element
// 3 only when the load text is exactly "0" (a load shown as "0.00" takes element 5), and element
// 6 is never used. A staged standard's level unloaded to a whole load of 0 reads after 10, 20,
// 30 and then every 60 minutes.
//
// The level the load-settlement table inserts (`ScheduleVariant::NewLevel`) reads its unloading
// readings apart: element 6 from the seventh reading on, and a staged standard's level counts as
// unloaded to 0 only when its load text is exactly "0", "0.0" or "0.00".
enum class ScheduleVariant { Retiming, NewLevel };
int readingInterval(const ReadingSchedule& schedule, bool loading, QStringView loadText, int k,
                    ScheduleVariant variant = ScheduleVariant::Retiming);

} // namespace vrt
