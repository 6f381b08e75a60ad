// Self-balanced tests in the family table: their own data file and record table, header, curves,
// report and menu states (no load-settlement table).
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/family/Family.h"

namespace vrt {

const Family& selfBalancedFamily() {
    static const Family family{FamilyId::SelfBalanced, u"self-balanced",     selfBalancedRecords(),
                               selfBalancedHeader(),   selfBalancedCurves(), selfBalancedReport(),
                               selfBalancedMenuStates};
    return family;
}

} // namespace vrt
