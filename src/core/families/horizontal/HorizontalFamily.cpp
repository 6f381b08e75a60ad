// Horizontal tests: a data file, tables and curves of their own in place of the vertical ones.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/family/Family.h"

namespace vrt {

const Family& horizontalFamily() {
    static const Family family{FamilyId::Horizontal, u"horizontal",      horizontalRecords(),
                               horizontalHeader(),   horizontalCurves(), horizontalReport(),
                               horizontalMenuStates};
    return family;
}

} // namespace vrt
