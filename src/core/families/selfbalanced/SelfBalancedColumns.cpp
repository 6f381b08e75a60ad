// The three layouts of the self-balanced record table and the column of each field in them.
#include "core/families/selfbalanced/SelfBalancedColumns.h"

#include "core/model/DataKinds.h"
#include "core/model/StoredTest.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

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
    static const SelfBalancedColumns withoutOil{.columnCount = 14,
                                                .time = 2,
                                                .interval = 3,
                                                .gauges = {4, 5, 6, 7, 10, 11, 12, 13},
                                                .downward = 8,
                                                .upward = 9};
    switch (layout) {
    case SelfBalancedTableLayout::Code61: return code61;
    case SelfBalancedTableLayout::WithOil: return withOil;
    case SelfBalancedTableLayout::WithoutOil: break;
    }
    return withoutOil;
}

const SelfBalancedColumns& selfBalancedColumns(const StoredTest& test) {
    return selfBalancedColumns(selfBalancedTableLayout(test));
}

} // namespace vrt
