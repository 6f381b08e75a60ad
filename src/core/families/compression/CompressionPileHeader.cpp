// The compression pile family's header layout and its new tests.
#include "core/families/compression/CompressionPileFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyHeader& compressionPileHeader() {
    static const FamilyHeader header{
        .optionCaption = u"单桩",
        .optionPlace = 0,
        .optionStoresCategory = true,
        .newTest = {.firstLevelPastCount = u"2", .namedByOwnCategory = true},
    };
    return header;
}

} // namespace vrt
