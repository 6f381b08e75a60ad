// The anchor family's header layout and its new tests.
#include "core/families/anchor/AnchorFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyHeader& anchorHeader() {
    static const FamilyHeader header{
        .anchorHeader = true,
        .optionCaption = u"锚杆",
        .optionPlace = 4,
        .newTest = {.fromLoadSettlementTable = false,
                    .unloading = NewTestUnloading::Always,
                    .anchorRecords = true,
                    .keepsRefusedFirstLevel = true},
    };
    return header;
}

} // namespace vrt
