// The s-lgt chart of a vertical test: the command that hands the test families with a chart of
// their own over to it, the chart on the standard decades of minutes, and the chart on the
// concise time axis of the longest level.
#pragma once

#include "core/app/CommandResult.h"

#include "core/charts/ChartContext.h"

#include <QString>

namespace vrt {

struct SessionParts;
class ChartCanvas;

// The s-lgt command: the chart of the test's own family, or the s-lgt chart with the standard
// or the concise time axis as the curve settings choose, frame and curves.
CommandResult drawSlgtCurve(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);

// The s-lgt chart whose time axis runs from the first reading of a level to twice the longest
// level, with a tick at every reading of that level.
void drawConciseSlgtChart(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);

} // namespace vrt
