// Reading-interval schedule: the fixed schedule of a catalogued standard from its facts, and the
// intervals of the other standards taken from the test header.
#include "core/model/Schedule.h"

#include "core/model/TestDocument.h"

#include "core/base/VbNumber.h"

#include <optional>

#include <QString>

namespace vrt {

namespace {

// The interval an item holds; an item that is no 16-bit whole number is set to "1" first.
int repairedInterval(RowTable& table, ItemPlace item) {
    if (const auto value = headerNumber(table, item))
        if (const auto whole = toInt16(*value)) return *whole;
    setHeaderText(table, item, u"1");
    return 1;
}

void readFromHeader(TestDocument& s) {
    for (int k = 0; k < 6; ++k) {
        s.test.LoadReadIntervals[k] = repairedInterval(s.test.RecordTable, loadIntervalItem(k));
        s.test.UnloadReadIntervals[k] = repairedInterval(s.test.RecordTable, unloadIntervalItem(k));
    }
    s.test.LoadReadIntervals[6] = s.test.LoadReadIntervals[5];
    s.test.UnloadReadIntervals[6] = s.test.UnloadReadIntervals[5];
}

// An item that holds its interval already keeps its bytes.
void mirrorToHeader(TestDocument& s) {
    for (int k = 0; k < 6; ++k) {
        setHeaderTextKeepingPadding(s.test.RecordTable, loadIntervalItem(k),
                                    QString::number(s.test.LoadReadIntervals[k]));
        setHeaderTextKeepingPadding(s.test.RecordTable, unloadIntervalItem(k),
                                    QString::number(s.test.UnloadReadIntervals[k]));
    }
}

} // namespace

void setReadingSchedule(TestDocument& s) {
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

int readingInterval(const ReadingSchedule& schedule, bool loading, QStringView loadText, int k,
                    ScheduleVariant variant) {
    const bool newLevel = variant == ScheduleVariant::NewLevel;
    if (k <= 0) return 0;
    const bool staged = inFamily(schedule.StandardCode, StandardFamily::StagedSchedule);
    if (loading) {
        if (k <= 7) return schedule.LoadReadIntervals[k - 1];
        if (!staged) return schedule.LoadReadIntervals[6];
        return k <= 10 ? 15 : 30;
    }
    if (staged) {
        const std::optional<double> load = toNumber(loadText);
        const bool toZero = newLevel
                                ? (loadText == u"0" || loadText == u"0.0" || loadText == u"0.00")
                                : (load && toInt32(*load) == 0);
        if (toZero) {
            static constexpr int finalUnload[] = {10, 20, 30};
            return k <= 3 ? finalUnload[k - 1] : 60;
        }
    }
    const std::array<int, 7>& u = schedule.UnloadReadIntervals;
    switch (k) {
    case 1:
    case 2:
    case 3:
        return u[k - 1];
    case 4:
        return loadText == u"0" ? u[3] : u[5];
    case 5:
        return u[4];
    case 6:
        return u[5];
    default:
        return newLevel ? u[6] : u[5];
    }
}

} // namespace vrt
