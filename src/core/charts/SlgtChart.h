// The s-lgt chart of a vertical test: the command that hands the test families with a chart of
// their own over to it, the chart on the standard decades of minutes, and the chart on the
// concise time axis of the longest level.
#pragma once

#include "core/app/CommandResult.h"

#include "core/charts/ChartContext.h"
#include "core/family/ChartPlace.h"

#include <QString>

namespace vrt {

struct SessionParts;
class ChartCanvas;
struct SlgtScale;

// The s-lgt command: the chart of the test's own family, or the s-lgt chart with the standard
// or the concise time axis as the curve settings choose, frame and curves.
CommandResult drawSlgtCurve(const SessionParts& s, const ChartContext& context,
                            ChartCanvas& canvas);
// The family chart the s-lgt command draws for the open test (the δ-lgt, creep and single-cycle
// anchor charts); empty when it draws the shared chart.
QStringView slgtFamilyChart(const SessionParts& s);

// The s-lgt chart on three or four decades of minutes, the loading or the unloading levels as
// Setting::SlgtDrawsUnloading chooses, in its place.
void drawStandardSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The s-lgt chart whose time axis runs from the first reading of a level to twice the longest
// level, with a tick at every reading of that level, in its place.
void drawConciseSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The level curves the settings choose (loading or unloading) on a placed time scale.
void drawSlgtLevelCurves(const SessionParts& s, const SlgtScale& scale, ChartCanvas& canvas);

} // namespace vrt
