// The reading counts of inserted levels, as the standard facts give them by code, with the
// defaults of the codes that name none.
#include "core/standards/LevelReadings.h"

#include "core/base/VbNumber.h"
#include "core/standards/StandardFacts.h"

#include <cstddef>

namespace vrt {

int readingsForNewLevel(int standardCode, QStringView load) {
    const NewLevelReadings& counts = factsOf(standardCode).newLevelReadings;
    const std::optional<double> value = toNumber(load);
    return !value || *value == 0 ? counts.unloaded : counts.loaded;
}

int readingsPerLoadingLevel(int standardCode, int testType) {
    const std::map<int, int>& own = factsOf(standardCode).levelReadings;
    if (const auto it = own.find(testType); it != own.end()) return it->second;
    if (testType < 0 || testType >= static_cast<int>(DefaultLevelReadings.size()))
        return DefaultLevelReadingsOtherCategory;
    return DefaultLevelReadings[static_cast<std::size_t>(testType)];
}

} // namespace vrt
