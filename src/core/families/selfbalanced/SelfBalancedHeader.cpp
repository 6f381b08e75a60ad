// The self-balanced family's header layout and its new tests.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/family/Family.h"
#include "core/files/NewTestLayout.h"
#include "core/model/DataKinds.h"

namespace vrt {

namespace {

void selfBalancedNewTestLayout(NewTestLayout& layout, int) {
    layout.dataKind = DataKindCode::SelfBalanced;
}

} // namespace

const FamilyHeader& selfBalancedHeader() {
    static const FamilyHeader header{
        .optionCaption = u"自平衡",
        .optionPlace = 5,
        .newTest = {.fromLoadSettlementTable = false,
                    .fourGauges = true,
                    .adaptLayout = selfBalancedNewTestLayout},
    };
    return header;
}

} // namespace vrt
