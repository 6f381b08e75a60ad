// The horizontal family's curves.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyCurves& horizontalCurves() {
    static const FamilyCurves curves{.verticalCurves = false};
    return curves;
}

} // namespace vrt
