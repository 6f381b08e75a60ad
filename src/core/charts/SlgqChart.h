// The s-lgQ (s-lgp for plate tests) chart of a vertical test: the command that picks the
// drawing for the open test, the chart on the decade load axis, and the chart on the concise
// load axis fitted to the test's levels.
#pragma once

#include "core/app/CommandResult.h"

#include "core/charts/ChartContext.h"
#include "core/family/ChartPlace.h"
#include "core/platform/ChartCanvas.h"

#include <QString>

namespace vrt {

struct SessionParts;

// The s-lgQ command: hands self-balanced and uplift tests to their own drawings, anchor tests
// to their elastic and plastic displacement chart, the
// concise abscissa mode (Setting::SlgqAxisConcise) to drawConciseSlgqChart, and otherwise draws
// the chart on a load axis of three to five decades chosen by the load axis step. Drawing
// changes nothing in the session.
CommandResult drawSlgqCurve(const SessionParts& s, const ChartContext& context,
                            ChartCanvas& canvas);
// The family chart the s-lgQ command draws for the open test ("delta-lgu", "elastic-plastic");
// empty when it draws the shared chart.
QStringView slgqFamilyChart(const SessionParts& s);

// The chart on three to five decades of load, chosen by the load axis step, in its place.
void drawSlgqDecadeChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The chart on a logarithmic load axis from a fraction of the first level's load to the
// maximum load, one tick per level, in its place.
void drawConciseSlgqChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

} // namespace vrt
