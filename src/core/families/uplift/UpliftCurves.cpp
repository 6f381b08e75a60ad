// The uplift pile family's curves.
#include "core/families/uplift/UpliftFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyCurves& upliftCurves() {
    static const FamilyCurves curves{.upliftCharts = true};
    return curves;
}

} // namespace vrt
