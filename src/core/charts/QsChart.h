// The load-settlement (Q-s, p-s for plate tests) chart of vertical tests: the command that
// chooses the drawer for the open test, the chart with five equal load steps and its variant
// labelled at the level loads.
#pragma once

#include "core/app/CommandResult.h"
#include "core/charts/QsChartStages.h"
#include "core/family/ChartPlace.h"

#include <QString>

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

// The Q-s command and every redraw of the curve: hands self-balanced, uplift and anchor tests
// to their own curves, uses the level-load abscissa when the curve options ask for it (settings
// Setting::QsAxisByLevels), and otherwise draws the chart with five equal load steps.
CommandResult drawQsCurve(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);
// The family chart the Q-s command draws for the open test ("uplift-qs", "anchor-ps"); empty
// when it draws the shared chart.
QStringView qsFamilyChart(const SessionParts& s);

// The chart whose load axis is labelled at the loads of the levels.
void drawQsChartByLevels(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);

// The Q-s chart of the open test in its place, the load axis in five equal steps or labelled at
// the level loads: the frame, the curve, the compared curves of `context` and the marks. The
// screen's and the report's differ in the frame, the plot origin, text sizes and pens.
void drawQsChart(const SessionParts& s, const ChartContext& context, qschart::QsLayout layout,
                 ChartPlace place, ChartCanvas& canvas);

} // namespace vrt
