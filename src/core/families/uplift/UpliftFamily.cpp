// Uplift piles: ordinary reading records that draw the uplift charts.
#include "core/families/uplift/UpliftFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

const Family& upliftFamily() {
    static const Family family{FamilyId::Uplift,         u"uplift pile", ordinaryRecords(),
                               upliftHeader(),           upliftCurves(), ordinaryReport(),
                               ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
