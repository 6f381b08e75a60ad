// The self-balanced family's curves.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

// Its load bar starts at a quarter of the maximum load, rounded to whole units (halves to even).
double quarterOfMaxLoad(double maxLoad) {
    return roundHalfEven(maxLoad / 4);
}

} // namespace

const FamilyCurves& selfBalancedCurves() {
    static const FamilyCurves curves{.curvesLater = u"此版本暂不能显示自平衡试验曲线。",
                                     .slgqLater = u"此版本暂不能显示自平衡曲线。",
                                     .slgtLater = u"此版本暂不能显示自平衡试验s-lgt曲线。",
                                     .loadBarOnEveryCurve = true,
                                     .automaticLoadStep = quarterOfMaxLoad,
                                     .reportQsChart = u"zph-qs",
                                     .reportSlgqChart = u"zph-slgq",
                                     .reportSlgtChart = u"zph-slgt"};
    return curves;
}

} // namespace vrt
