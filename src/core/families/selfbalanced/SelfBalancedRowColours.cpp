// The row colours of the self-balanced record table: the shared colouring by loading and
// unloading or by odd and even levels, over the columns the layout shown colours.
#include "core/families/selfbalanced/SelfBalancedTables.h"

#include "core/families/selfbalanced/SelfBalancedColumns.h"

#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/RowColours.h"

#include <vector>

namespace vrt {

void colourSelfBalancedRecordRows(const SessionParts& s, int shown, GridModel& grid) {
    if (shown <= 0) return;
    const SelfBalancedTableLayout layout = selfBalancedTableLayout(s.test);
    // The layouts with an oil-pressure column are coloured whole and mark no reading as taken by
    // hand; the layout without colours the load to gauge 4# and marks the readings flagged by
    // hand or under pressure.
    const bool withoutOil = layout == SelfBalancedTableLayout::WithoutOil;
    static const std::vector<FlaggedReading> none;
    RowColourPlan plan =
        recordRowColourPlan(s, shown, withoutOil ? s.derived.FlaggedReadings2 : none);
    if (withoutOil) plan.lastColumn = selfBalancedColumns(layout).gauges[3];
    // The grid's current cell ends on the last cell coloured.
    if (const auto last = paintRowColours(s.options.SettingsTable, plan, grid))
        grid.setCurrent(*last, plan.lastColumn.value_or(grid.cols() - 1));
}

} // namespace vrt
