// The self-balanced family's records: what its tables, editing and record commands can do, and
// how its record grid lays out and checks what is typed.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/family/Family.h"
#include "core/model/DataKinds.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/GridEditing.h"

namespace vrt {

namespace {

// A few standards lay the records out their own way: an extra column before the time, as the
// oil-pressure layout has, and the averages further on.
bool ownLayout(int standardCode) {
    return inFamily(standardCode, StandardFamily::SelfBalancedOwnLayout);
}

int timeColumn(int recordLayout, int standardCode) {
    return ownLayout(standardCode) || recordLayout == Layout::VrtOil ? 3 : 2;
}

// The time, the interval, then the readings, among which the two averages.
ColumnContent recordColumn(const EditSheet& sheet, int col) {
    const int time = timeColumn(sheet.RecordLayout, sheet.StandardCode);
    const int firstAverage = ownLayout(sheet.StandardCode) ? 11 : time + 6;
    if (time == 3 && col == 2) return ColumnContent::Oil;
    if (col == time) return ColumnContent::Time;
    if (col == time + 1) return ColumnContent::Interval;
    if (col == firstAverage || col == firstAverage + 1) return ColumnContent::Average;
    return col > time + 1 ? ColumnContent::Reading : ColumnContent::Unruled;
}

// The column after the time in the views without rules is free text.
KeyClass unruledKeys(const EditSheet& sheet, int col) {
    return col == (ownLayout(sheet.StandardCode) ? 4 : 3) ? KeyClass::Free : KeyClass::SignedNumber;
}

const RecordEditRules editRules{
    .timeColumn = timeColumn,
    .recordColumn = recordColumn,
    .unruledKeys = unruledKeys,
    .loadSettlementRules = false,
    .oil = {5, 199, {}},
    .oilDashForNoPressure = false,
    .widerReadingsWithOil = false,
    .averagesChecked = false,
};

} // namespace

const FamilyRecords& selfBalancedRecords() {
    static const FamilyRecords records{
        .ordinaryRecords = false,
        .gauges = 8,
        .tablesLater = u"此版本暂不能显示自平衡试验的表格。",
        .loadSettlementTable = false,
        .restoreLater = u"此版本暂不能恢复自平衡试验的数据记录表。",
        .excelExport = false,
        .editRules = &editRules,
        .ownDataFile = DataFileKind::SelfBalanced,
    };
    return records;
}

} // namespace vrt
