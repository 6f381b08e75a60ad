// Anchors and their variants (basic, single-cycle, creep and fatigue tests): ordinary reading
// records with the anchor header and charts.
#include "core/families/anchor/AnchorFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

const Family& anchorFamily() {
    static const Family family{FamilyId::Anchor,         u"anchor",      ordinaryRecords(),
                               anchorHeader(),           anchorCurves(), ordinaryReport(),
                               ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
