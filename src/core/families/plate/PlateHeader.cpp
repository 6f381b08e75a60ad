// The plate family's header layout and its new tests.
#include "core/families/plate/PlateFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyHeader& plateHeader() {
    static const FamilyHeader header{
        .plateLoads = true,
        .optionCaption = u"地基",
        .optionPlace = 1,
        .optionStoresCategory = true,
        .newTest = {.firstLevel = u"1", .namedByOwnCategory = true},
    };
    return header;
}

} // namespace vrt
