// A family's header: the layout its header items show in on the screen, in the project-information
// dialog and at the head of its reports.
#pragma once

#include "core/family/FamilyId.h"

namespace vrt {

struct FamilyHeader {
    // Its header items show in the anchor layout, its tests are named and headed as anchor tests.
    bool anchorHeader = false;
    // The project-information dialog shows its own layout; none: the layout of its header.
    bool ownInfoLayout = false;
    HeaderLayout infoLayout = HeaderLayout::Pile;
};

} // namespace vrt
