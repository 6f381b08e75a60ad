// The uplift pile family's header layout and its new tests.
#include "core/families/uplift/UpliftFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyHeader& upliftHeader() {
    static const FamilyHeader header{.optionCaption = u"抗拔", .optionPlace = 2};
    return header;
}

} // namespace vrt
