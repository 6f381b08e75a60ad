// The self-balanced family's curves.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyCurves& selfBalancedCurves() {
    static const FamilyCurves curves{.curvesLater = u"此版本暂不能显示自平衡试验曲线。",
                                     .reportQsChart = u"zph-qs",
                                     .reportSlgqChart = u"zph-slgq",
                                     .reportSlgtChart = u"zph-slgt"};
    return curves;
}

} // namespace vrt
