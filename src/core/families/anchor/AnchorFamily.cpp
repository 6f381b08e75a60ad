// Anchors and their variants (basic, single-cycle, creep and fatigue tests): ordinary reading
// records with the anchor header and charts.
#include "core/families/anchor/AnchorFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

const FamilyRecords records;
const FamilyCurves curves{.anchorCharts = true};
const FamilyReport report{.anchorHeader = true};

} // namespace

const Family& anchorFamily() {
    static const Family family{FamilyId::Anchor, u"anchor", records, curves, report, ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
