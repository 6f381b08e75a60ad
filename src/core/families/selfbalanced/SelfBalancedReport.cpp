// The self-balanced family's report.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyReport& selfBalancedReport() {
    static const FamilyReport report{.printsRecordTable = false};
    return report;
}

} // namespace vrt
