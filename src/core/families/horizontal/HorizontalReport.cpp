// The horizontal family's report.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/family/Family.h"

namespace vrt {

const FamilyReport& horizontalReport() {
    static const FamilyReport report{.printsRecordTable = false};
    return report;
}

} // namespace vrt
