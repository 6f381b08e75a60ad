// The horizontal family's curves.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyCurves& horizontalCurves() {
    // Its pictures are named for its own H0-t-Y0 and H0-△Y0△H0 curves.
    static const FamilyCurves curves{.verticalCurves = false,
                                     .pictureNameEndings = {u"H0-t-Y0", u"H0-△Y0△H0", u""}};
    return curves;
}

} // namespace vrt
