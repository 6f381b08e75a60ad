// The readings of a self-balanced test's record table that are no finite number, for the open's
// notice: each reading's load, and, but on a level's first row, its oil pressure where the table
// has that column and the gauges the table shows; and the readings that give no mean.
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/families/selfbalanced/SelfBalancedFamily.h"
#include "core/families/selfbalanced/SelfBalancedRecompute.h"
#include "core/families/selfbalanced/SelfBalancedTables.h"

#include "core/files/NonFiniteReadings.h"
#include "core/model/BlankRecords.h"
#include "core/model/GaugeAverage.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>

namespace vrt {

void listSelfBalancedNonFiniteReadings(const StoredTest& test, NonFiniteReadings& out) {
    const RowTable& t = test.RecordTable;
    const int readings = selfBalancedReadingCount(test);
    // Displacements are also named where they lie past any reading a gauge gives.
    const auto column = [&](auto valueOf, QStringView name, bool levelStartsToo,
                            bool displacements = false) {
        for (int r = 0; r < readings; ++r) {
            // The records that hold nothing are named as such by the open, not as readings.
            if (isBlankRecord(t[r]) || (!levelStartsToo && t[r].Time.is(LevelStartMark))) continue;
            if (displacements)
                out.checkReading(valueOf(t[r]), r + 1, name, test.StandardCode);
            else if (!std::isfinite(valueOf(t[r])))
                out.addRecord(r + 1, name);
        }
    };
    column([](const RecordRow& row) { return row.Values[Value::Load]; }, u"荷载", true);
    if (selfBalancedColumns(test).oil >= 0)
        column([](const RecordRow& row) { return row.Values[Value::OilPressure]; }, u"油压", false);
    // The table shows a gauge whose flag is 1, gauge 8# whenever its flag is not 0.
    const std::array<int, 8> flags = selfBalancedShownGaugeFlags(test);
    for (int k = 0; k < 8; ++k) {
        if (k == 7 ? flags[7] == 0 : flags[std::size_t(k)] != 1) continue;
        column([k](const RecordRow& row) { return row.Values[Value::Gauge1 + k]; },
               QStringLiteral("位移%1").arg(k + 1), false, true);
    }
    // The readings left without a mean in every group: they keep their time in their level. Only
    // a reading with a gauge that is no reading can be one.
    const auto noReading = [&test](float v) {
        return !std::isfinite(v) || isPastAnyReading(v, test.StandardCode);
    };
    for (int r = 0; r < readings; ++r) {
        const RecordRow& row = t[r];
        const auto first = row.Values.begin() + Value::Gauge1;
        if (std::any_of(first, first + 8, noReading) && !isBlankRecord(row) &&
            !row.Time.is(LevelStartMark) && selfBalancedReadingWithoutMeans(row, test))
            out.addGaugelessRecord(r + 1);
    }
}

} // namespace vrt
