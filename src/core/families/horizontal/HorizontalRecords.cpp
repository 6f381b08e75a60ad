// The horizontal family's records: what its tables, editing and record commands can do.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyRecords& horizontalRecords() {
    static const FamilyRecords records{
        .ordinaryRecords = false,
        .gauges = 4,
        .tablesLater = u"此版本暂不能显示水平试验的表格。",
        .restoreLater = u"此版本暂不能恢复水平试验的数据记录表。",
        .recordCaption = u"数据表",
        .loadSettlementCaption = u"记录表",
        .summaryCaption = u"汇总表",
        .excelExport = false,
        .excelLater = u"此版本暂不能导出水平试验的Excel文档。",
    };
    return records;
}

} // namespace vrt
