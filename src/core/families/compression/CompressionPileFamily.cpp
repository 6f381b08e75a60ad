// Compression piles: the vertical test of ordinary reading records, whose tables, curves and
// report every other vertical family starts from.
#include "core/families/compression/CompressionPileFamily.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"

namespace vrt {

const Family& compressionPileFamily() {
    static const Family family{FamilyId::CompressionPile, u"compression pile", ordinaryRecords(),
                               compressionPileHeader(),   ordinaryCurves(),    ordinaryReport(),
                               ordinaryRecordsMenuStates};
    return family;
}

} // namespace vrt
