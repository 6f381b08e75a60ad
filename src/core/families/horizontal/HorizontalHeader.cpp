// The horizontal family's header layout.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyHeader& horizontalHeader() {
    static const FamilyHeader header{.ownInfoLayout = true, .infoLayout = HeaderLayout::Horizontal};
    return header;
}

} // namespace vrt
