// The charts of anchor creep tests drawn from the creep table: the s-lgt chart with the creep
// coefficient of each level, and the creep coefficient against the load (α-P).
#pragma once

#include <vector>

namespace vrt {

struct Session;
class ChartCanvas;

// The s-lgt chart of the levels held 15 minutes or longer, from each level's T1 on, with the
// level's load and its creep coefficient.
void DrawChartslgt124(const Session& s, ChartCanvas& canvas);
// The minutes of the time ticks of that chart for a longest level of `maxMinutes`: up to 60
// minutes 1 to 60, beyond it further ticks up to the first one at or past `maxMinutes`.
std::vector<int> creepTickTimes(int maxMinutes);
// Whether the tick at `position` of the ticks up to `last` carries its minutes.
bool creepTickLabelled(int position, int last, bool shortTest);

// The α-P chart: each creep level's last coefficient against its load, and the load at which
// the coefficient reaches 2.
void DrawChartap124(const Session& s, ChartCanvas& canvas);

} // namespace vrt
