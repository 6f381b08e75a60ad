// Compression piles: the vertical test of ordinary reading records, whose tables, curves and
// report every other vertical family starts from.
#include "core/families/compression/CompressionPileFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

const FamilyRecords records;
const FamilyCurves curves;
const FamilyReport report;

} // namespace

const Family& compressionPileFamily() {
    static const Family family{FamilyId::CompressionPile, u"compression pile", records, curves, report, ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
