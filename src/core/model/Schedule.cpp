// Reading-interval schedule: the fixed schedule of a catalogued standard from its facts, and the
// intervals of the other standards taken from the test header.
#include "core/model/Schedule.h"

#include "core/model/Session.h"

#include "core/base/VbNumber.h"

#include <QString>

namespace vrt {

namespace {

// The interval an item holds; an item that is no 16-bit whole number is set to "1" first.
int repairedInterval(RowTable& table, int row) {
    if (const auto value = headerNumber(table, row, Field::A))
        if (const auto whole = toInt16(*value)) return *whole;
    setHeaderText(table, row, Field::A, u"1");
    return 1;
}

void readFromHeader(Session& s) {
    for (int k = 0; k < 6; ++k) {
        s.test.LoadReadIntervals[k] =
            repairedInterval(s.test.RecordTable, LoadIntervalsFirstRow + k);
        s.test.UnloadReadIntervals[k] =
            repairedInterval(s.test.RecordTable, UnloadIntervalsFirstRow + k);
    }
    s.test.LoadReadIntervals[6] = s.test.LoadReadIntervals[5];
    s.test.UnloadReadIntervals[6] = s.test.UnloadReadIntervals[5];
}

void mirrorToHeader(Session& s) {
    for (int k = 0; k < 6; ++k) {
        setHeaderText(s.test.RecordTable, LoadIntervalsFirstRow + k, Field::A,
                      QString::number(s.test.LoadReadIntervals[k]));
        setHeaderText(s.test.RecordTable, UnloadIntervalsFirstRow + k, Field::A,
                      QString::number(s.test.UnloadReadIntervals[k]));
    }
}

} // namespace

void timeset(Session& s) {
    const auto fixed = isCustomStandard(s.test.StandardCode)
                           ? std::nullopt
                           : fixedReadSchedule(s.test.StandardCode);
    if (fixed) {
        s.test.LoadReadIntervals = fixed->load;
        s.test.UnloadReadIntervals = fixed->unload;
    } else {
        // The header holds the schedule the test was made with. A code the catalogue gives no
        // fixed schedule takes it from there as the custom standards do, so that its readings
        // are never timed by the lists a previous test or operation left behind.
        readFromHeader(s);
    }
    mirrorToHeader(s);
}

} // namespace vrt
