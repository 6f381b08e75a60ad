// The oil pressures of a newly generated record table, worked out from its loads once the
// equipment dialog has confirmed the jack data the new test asked for.
#pragma once

#include <QString>

namespace vrt {

struct Session;
class Asker;

struct OilRecomputeOutcome {
    bool changed = false; // a reading's oil pressure changed
    QString message;      // what could not be worked out, or empty
};

// With `RecalcOilPressure` set on a test with the oil-pressure column: every reading's oil
// pressure from its load by the jack data in the header (core/tables/OilPressure.h). Readings
// that already hold other pressures are replaced only when the user agrees; a pressure outside
// 0 to 100 MPa is stored as 0, one the jack data cannot give keeps its value. The flag is
// cleared either way. Nothing happens without the flag.
OilRecomputeOutcome recalcOilPressures(Session& s, Asker& asker);

} // namespace vrt
