// The family table: one line per family, in FamilyId order. A new family adds its folder beside
// these and its line here.
#include "core/family/Family.h"

#include "core/families/anchor/AnchorFamily.h"
#include "core/families/compression/CompressionPileFamily.h"
#include "core/families/horizontal/HorizontalFamily.h"
#include "core/families/plate/PlateFamily.h"
#include "core/families/selfbalanced/SelfBalancedFamily.h"
#include "core/families/uplift/UpliftFamily.h"

#include <array>
#include <cstdlib>

namespace vrt {

std::span<const Family* const> families() {
    static const std::array<const Family*, FamilyCount> table = [] {
        const std::array<const Family*, FamilyCount> t{
            &compressionPileFamily(), &plateFamily(),  &anchorFamily(),
            &horizontalFamily(),      &upliftFamily(), &selfBalancedFamily(),
        };
        for (std::size_t i = 0; i < t.size(); ++i)
            if (static_cast<std::size_t>(t[i]->id) != i) std::abort(); // out of FamilyId order
        return t;
    }();
    return table;
}

} // namespace vrt
