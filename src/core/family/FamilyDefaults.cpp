// The parts of the families that behave as ordinary reading records do.
#include "core/family/Family.h"

namespace vrt {

const FamilyRecords& ordinaryRecords() {
    static const FamilyRecords records;
    return records;
}

const FamilyCurves& ordinaryCurves() {
    static const FamilyCurves curves;
    return curves;
}

const FamilyReport& ordinaryReport() {
    static const FamilyReport report;
    return report;
}

} // namespace vrt
