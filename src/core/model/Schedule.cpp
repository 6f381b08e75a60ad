// Reading-interval schedule: the fixed schedule of a catalogued standard from its facts, and the
// intervals of the other standards taken from the test header.
#include "model/Schedule.h"

#include "base/VbNumber.h"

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
        s.LoadReadIntervals[k] = repairedInterval(s.RecordTable, LoadIntervalsFirstRow + k);
        s.UnloadReadIntervals[k] = repairedInterval(s.RecordTable, UnloadIntervalsFirstRow + k);
    }
    s.LoadReadIntervals[6] = s.LoadReadIntervals[5];
    s.UnloadReadIntervals[6] = s.UnloadReadIntervals[5];
}

void mirrorToHeader(Session& s) {
    for (int k = 0; k < 6; ++k) {
        setHeaderText(s.RecordTable, LoadIntervalsFirstRow + k, Field::A,
                      QString::number(s.LoadReadIntervals[k]));
        setHeaderText(s.RecordTable, UnloadIntervalsFirstRow + k, Field::A,
                      QString::number(s.UnloadReadIntervals[k]));
    }
}

} // namespace

void timeset(Session& s) {
    const auto fixed =
        isCustomStandard(s.StandardCode) ? std::nullopt : fixedReadSchedule(s.StandardCode);
    if (fixed) {
        s.LoadReadIntervals = fixed->load;
        s.UnloadReadIntervals = fixed->unload;
    } else {
        // The header holds the schedule the test was made with. A code the catalogue gives no
        // fixed schedule takes it from there as the custom standards do, so that its readings
        // are never timed by the lists a previous test or operation left behind.
        readFromHeader(s);
    }
    mirrorToHeader(s);
}

} // namespace vrt
