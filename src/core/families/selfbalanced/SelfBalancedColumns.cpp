// The three layouts of the self-balanced record table and the column of each field in them, and
// the cell texts its screen and printed tables share.
#include "core/families/selfbalanced/SelfBalancedColumns.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/DataKinds.h"
#include "core/model/StoredTest.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vrt {

// Turns a test's standard code and record layout into one of three fixed column maps, so that
// callers look a column up instead of hard-coding its index. The overloads taking a StoredTest
// only forward: test to layout, then layout to a map. The standard code is asked before the record
// layout, so a test of that family gets Code61 even when its records are VrtOil. The maps are
// static constants, so the references handed out stay valid for the whole run. The other functions
// only read rows, flags and values.
SelfBalancedTableLayout selfBalancedTableLayout(int standardCode, int recordLayout) {
    if (inFamily(standardCode, StandardFamily::SelfBalancedOwnLayout))
        return SelfBalancedTableLayout::Code61;
    return recordLayout == Layout::VrtOil ? SelfBalancedTableLayout::WithOil
                                          : SelfBalancedTableLayout::WithoutOil;
}

SelfBalancedTableLayout selfBalancedTableLayout(const StoredTest& test) {
    return selfBalancedTableLayout(test.StandardCode, test.RecordLayout);
}

const SelfBalancedColumns& selfBalancedColumns(SelfBalancedTableLayout layout) {
    // The gauge columns are not contiguous: the means in 11 and 12 stand between gauges[5] in
    // column 10 and gauges[6] in column 13. A gauge's column must be read from the array, never
    // counted on from gauges[0].
    static const SelfBalancedColumns code61{.columnCount = 15,
                                            .oil = 2,
                                            .time = 3,
                                            .interval = 4,
                                            .gauges = {5, 6, 7, 8, 9, 10, 13, 14},
                                            .downward = 11,
                                            .upward = 12};
    static const SelfBalancedColumns withOil{.columnCount = 15,
                                             .oil = 2,
                                             .time = 3,
                                             .interval = 4,
                                             .gauges = {5, 6, 7, 8, 11, 12, 13, 14},
                                             .downward = 9,
                                             .upward = 10};
    // `oil` keeps its default of -1 here, so it must be tested before it is used as a column.
    // Every column after the load stands one lower than in `withOil`, for example gauges[4] in 10
    // instead of 11.
    static const SelfBalancedColumns withoutOil{.columnCount = 14,
                                                .time = 2,
                                                .interval = 3,
                                                .gauges = {4, 5, 6, 7, 10, 11, 12, 13},
                                                .downward = 8,
                                                .upward = 9};
    switch (layout) {
    case SelfBalancedTableLayout::Code61:
        return code61;
    case SelfBalancedTableLayout::WithOil:
        return withOil;
    case SelfBalancedTableLayout::WithoutOil:
        break;
    }
    return withoutOil;
}

const SelfBalancedColumns& selfBalancedColumns(const StoredTest& test) {
    return selfBalancedColumns(selfBalancedTableLayout(test));
}

int selfBalancedReadingCount(const StoredTest& test) {
    // The count is bounded before the search: a negative one becomes 0, and one past the table
    // becomes its last row index.
    return test.RecordTable.findReadingEnd(
        std::clamp(test.ReadingCount, 0, RowTable::RowCount - 1));
}

QString selfBalancedIntervalText(const RowTable& rows, int r) {
    // Row 0 is tested first because the second test reads row r - 1.
    if (r == 0 || rows[r - 1].Time.is(LevelStartMark)) return QStringLiteral("0");
    // No interval is measured from a time that is no clock time.
    const std::optional<std::int32_t> d =
        minutesBetween(rows[r - 1].Time.trimmedBytes(), rows[r].Time.trimmedBytes());
    return d ? QString::number(*d) : QStringLiteral("--");
}

bool anyPileTopGaugeInUse(const StoredTest& test) {
    // Indexes 4 to 7 are gauges 5# to 8#, as the flags count from 0.
    for (std::size_t k = 4; k < 8; ++k)
        if (test.ChannelEnabled[k] == 1) return true;
    return false;
}

bool selfBalancedGroupInUse(const std::array<int, 8>& flags, const std::array<bool, 8>& group) {
    // A flag other than 1, such as 2 or -1, counts as not in use.
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (group[k] && flags[k] == 1) return true;
    return false;
}

QString selfBalancedNoMeanText(bool groupInUse, SelfBalancedMeanTable table) {
    if (!groupInUse && table == SelfBalancedMeanTable::PrintedRecords) return {};
    return QStringLiteral("--");
}

QString selfBalancedOilText(float pressure) {
    // A pressure that is no number is none: "--" (from the pattern), not a pressure of 0.
    if (std::isfinite(pressure) && !(pressure >= 0 && pressure <= 100))
        return QStringLiteral("0.00");
    return formatNumber(pressure, u"##0.00");
}

} // namespace vrt
