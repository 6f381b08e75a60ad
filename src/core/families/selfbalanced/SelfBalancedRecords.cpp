// The self-balanced family's records: what its tables, editing and record commands can do.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyRecords& selfBalancedRecords() {
    static const FamilyRecords records{
        .ordinaryRecords = false,
        .gauges = 8,
        .tablesLater = u"此版本暂不能显示自平衡试验的表格。",
        .loadSettlementTable = false,
        .restoreLater = u"此版本暂不能恢复自平衡试验的数据记录表。",
        .excelExport = false,
    };
    return records;
}

} // namespace vrt
