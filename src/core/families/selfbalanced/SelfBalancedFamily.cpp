// Self-balanced tests: a data file of their own, whose tables this version cannot show yet, and
// no load-settlement table.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

namespace vrt {

namespace {

const FamilyRecords records{
    .ordinaryRecords = false,
    .gauges = 8,
    .tablesLater = u"此版本暂不能显示自平衡试验的表格。",
    .loadSettlementTable = false,
    .restoreLater = u"此版本暂不能恢复自平衡试验的数据记录表。",
};
const FamilyCurves curves{.curvesLater = u"此版本暂不能显示自平衡试验曲线。",
                          .reportQsChart = u"zph-qs",
                          .reportSlgqChart = u"zph-slgq",
                          .reportSlgtChart = u"zph-slgt"};
const FamilyReport report{.excelExport = false};

void selfBalancedMenuStates(const Session& s, const MenuContext&, MenuTools& t) {
    curveWording(s, t);
    saveRule(s, t);
    outputRule(t);
    t.enable(MenuFile, {"miFtoExcel"}, false); // no Excel export for this kind
    compareItems(t);
    verticalTableWording(t);
    readingsRule(s, t);
    t.show(MenuMain, {"mnuDxzh", "mnuCurve"}, true);
    t.showBoth(MenuChart, {"miChzcjb"}, false);
    t.show(MenuTable, {"miTZJdataFile", "miThandZhuang"}, false);
}

} // namespace

const Family& selfBalancedFamily() {
    static const Family family{FamilyId::SelfBalanced, u"self-balanced", records, curves, report, selfBalancedMenuStates};
    return family;
}

} // namespace vrt
