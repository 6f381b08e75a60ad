// Plate tests: ordinary reading records whose loads are usually pressures; the vertical tables,
// curves and report serve them.
#include "core/families/plate/PlateFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

const FamilyRecords records;
const FamilyCurves curves;
const FamilyReport report;

} // namespace

const Family& plateFamily() {
    static const Family family{FamilyId::Plate, u"plate", records, curves, report, ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
