// The cycle-displacement chart of anchor fatigue tests: up to four groups of cycles between a
// lower and an upper limit load, the displacement at each limit against the cycle number.
#pragma once

#include <array>
#include <vector>

namespace vrt {

struct SessionParts;
class ChartCanvas;
struct LevelSummaryRow;

struct FatiguePoint {
    float Load = 0;
    float Displacement = 0;
};

// The eight series: the lower-limit series of groups 1 to 4, then their upper-limit series.
// Each point is the last level at a limit before the load moves to the other limit of the
// same group; a group's transitions count from the first of its own until the group after the
// next begins. A group whose limit loads the test lacks stays empty.
std::array<std::vector<FatiguePoint>, 8> fatigueSeries(const std::vector<LevelSummaryRow>& levels);

// The cycles the axis spans: 20, or 30 when a series has more than 20 points, or as many as
// the longest series needs in steps of five beyond that.
int fatigueCycleSpan(const std::array<std::vector<FatiguePoint>, 8>& series);

// The chart itself: the screen, the report and the Δs-lgt curve of the fatigue standards draw it.
void drawFatigueChart(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
