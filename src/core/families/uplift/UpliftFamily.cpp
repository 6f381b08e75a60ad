// Uplift piles: ordinary reading records that draw the uplift charts.
#include "core/families/uplift/UpliftFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

const FamilyRecords records;
const FamilyCurves curves{.upliftCharts = true};
const FamilyReport report;

} // namespace

const Family& upliftFamily() {
    static const Family family{FamilyId::Uplift, u"uplift pile", records, curves, report, ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
