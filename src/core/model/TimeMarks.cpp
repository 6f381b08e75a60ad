// Time marks of the logarithmic time axes.
#include "core/model/TimeCurves.h"

#include "core/base/VbNumber.h"
#include "core/model/Settings.h"
#include "core/model/TestDocument.h"

#include <algorithm>

namespace vrt {

namespace {

int wholeMinutes(float minutes) {
    return toInt32(minutes).value_or(0); // rounded halves to even on the way
}

// The minutes of the level that holds point k, from k back to the level's first point; a drop
// of the elapsed time marks where the level began.
std::vector<int> levelTimesBackFrom(const std::vector<ReadingPoint>& points, int k) {
    std::vector<int> ticks;
    int j = k;
    while (j > 0 && points[j].ElapsedMinutes >= points[j - 1].ElapsedMinutes) {
        ticks.push_back(wholeMinutes(points[j].ElapsedMinutes));
        --j;
    }
    ticks.push_back(wholeMinutes(points[j].ElapsedMinutes));
    return ticks;
}

} // namespace

void IndexLoadUnloadPoints(TestDocument& s, const SettingsRecords& settings) {
    s.derived.TimeAxisMinutes = 0;
    s.derived.UnloadMaxElapsedMinutes = 0;
    s.derived.TimeTicks.clear();
    s.derived.UnloadTimeTicks.clear();

    // Point 0 is only reached by the backward walk: the search starts from point 1.
    bool maximumReached = false;
    bool unloading = false;
    const auto& points = s.derived.ReadingPoints;
    // The point that last made each longest time: its level's ticks are listed once, at the
    // end (listed at every longer point, a long level took time quadratic in its readings).
    int longestLoading = 0, longestUnloading = 0;
    for (int k = 1; k < static_cast<int>(points.size()); ++k) {
        const float load = points[k].Load;
        if (load == s.derived.MaxLoad)
            maximumReached = true;
        else if (load < s.derived.MaxLoad && maximumReached)
            unloading = true;

        const int minutes = wholeMinutes(points[k].ElapsedMinutes);
        int& longest = unloading ? s.derived.UnloadMaxElapsedMinutes : s.derived.TimeAxisMinutes;
        if (minutes > longest) {
            longest = minutes;
            (unloading ? longestUnloading : longestLoading) = k;
        }
    }
    if (longestLoading > 0) s.derived.TimeTicks = levelTimesBackFrom(points, longestLoading);
    if (longestUnloading > 0)
        s.derived.UnloadTimeTicks = levelTimesBackFrom(points, longestUnloading);

    if (settings.flag(Setting::SlgtDrawsUnloading)) {
        s.derived.TimeTicks = s.derived.UnloadTimeTicks;
        s.derived.TimeAxisMinutes =
            std::max(s.derived.TimeAxisMinutes, s.derived.UnloadMaxElapsedMinutes);
    }
}

} // namespace vrt
