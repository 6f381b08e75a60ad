// A family's report and exports: its header layout, the pieces of the report it words or plans
// in its own way, and what its Excel export can do.
#pragma once

#include "core/family/FamilyId.h"

namespace vrt {

struct FamilyReport {
    // Its header items show in the anchor layout, its tests are named and headed as anchor tests.
    bool anchorHeader = false;
    // The project-information dialog shows its own layout; none: the layout of its header.
    bool ownInfoLayout = false;
    HeaderLayout infoLayout = HeaderLayout::Pile;
    // Why this version cannot export its tables to Excel; null with `excelExport` false: the
    // command is simply not offered.
    bool excelExport = true;
    const char16_t* excelLater = nullptr;
};

} // namespace vrt
