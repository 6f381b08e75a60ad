// The anchor family's header layout.
#include "core/families/anchor/AnchorFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyHeader& anchorHeader() {
    static const FamilyHeader header{.anchorHeader = true};
    return header;
}

} // namespace vrt
