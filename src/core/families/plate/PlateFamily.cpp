// Plate tests: ordinary reading records whose loads are usually pressures; the vertical tables,
// curves and report serve them.
#include "core/families/plate/PlateFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

const Family& plateFamily() {
    static const Family family{
        FamilyId::Plate,  u"plate",         ordinaryRecords(),        plateHeader(),
        ordinaryCurves(), ordinaryReport(), ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
