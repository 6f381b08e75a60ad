// The elastic and plastic displacement chart of anchor tests ("锚杆荷载-弹性位移、荷载-塑性位移
// 曲线"): load upward on a central axis, each level's or cycle's elastic displacement to its
// left and plastic displacement to its right; and its form for tests read with three gauges.
#pragma once

namespace vrt {

struct Session;
class ChartCanvas;

// The chart of the test's own level summary, split as its standard asks.
void DrawChartlgQmgts_Click124(const Session& s, ChartCanvas& canvas);
// The three-gauge form: each gauge's pair of curves (curve set 0), or the pair of the set shown.
void DrawChartlgQmgts_Click124fs(const Session& s, ChartCanvas& canvas);

} // namespace vrt
