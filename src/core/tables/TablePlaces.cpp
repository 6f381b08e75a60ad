// The places kept per table across table switches.
#include "core/tables/TablePlaces.h"

namespace vrt {

std::optional<GridPosition> TablePlaces::switchTo(int leaving, const GridPosition& at,
                                                  int entering) {
    if (leaving != 0) places_[leaving] = at;
    if (entering == leaving) return std::nullopt;
    const auto it = places_.find(entering);
    if (it == places_.end()) return std::nullopt;
    return it->second;
}

} // namespace vrt
