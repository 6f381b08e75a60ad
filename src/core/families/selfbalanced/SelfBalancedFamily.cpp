// Self-balanced tests: a data file of their own, whose tables this version cannot show yet, and
// no load-settlement table.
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
