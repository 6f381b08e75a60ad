// Settlement slope of each level over lg t across the second half of the level.
#include "core/model/LsReadings.h"
#include "core/model/TestDocument.h"
#include "core/model/TimeCurves.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"

#include <algorithm>

namespace vrt {

namespace {

struct ByLevel {
    bool operator()(const LsReading& r, int level) const { return r.Level < level; }
    bool operator()(int level, const LsReading& r) const { return level < r.Level; }
};

} // namespace

void LevelSlgtSlopes(TestDocument& s) {
    s.derived.LevelCreepRates.assign(
        static_cast<std::size_t>(std::max(0, s.derived.LevelCount() + 1)), 0.0f);
    if (s.derived.LevelCount() < 0 || s.test.LsRowCount <= 0) return;

    // The minutes as the summary read them: the slopes follow the summary in every recompute.
    const std::vector<LsReading> readings =
        lsReadings(s.test.RecordTable, s.test.LsRowCount - 1, s.derived.LsMinutes);
    for (int v = 0; v <= s.derived.LevelCount(); ++v) {
        const LevelSummaryRow& level = s.derived.LevelSummary[v];
        const auto duration = toInt32(roundHalfEven(level.Duration));
        if (!duration) continue;
        const int half = toInt32(roundHalfEven(*duration / 2.0)).value_or(0);
        // The reading at half time is looked for in this level only: another level of the
        // same load must not lend it its displacement. The readings come level by level.
        const auto [first, last] = std::equal_range(readings.begin(), readings.end(), v, ByLevel{});
        const auto atHalf = std::find_if(first, last, [&](const LsReading& r) {
            return r.Load == level.Load && r.Minutes == half;
        });
        if (atHalf == last) continue;
        const double span = Log10Min1(*duration) - Log10Min1(half);
        if (span != 0)
            s.derived.LevelCreepRates[v] =
                static_cast<float>((level.CumulativeSettlement - atHalf->Displacement) / span);
    }
}

} // namespace vrt
