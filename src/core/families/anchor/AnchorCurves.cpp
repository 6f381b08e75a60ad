// The anchor family's curves.
#include "core/families/anchor/AnchorFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyCurves& anchorCurves() {
    static const FamilyCurves curves{.anchorCharts = true};
    return curves;
}

} // namespace vrt
