// The frame of the s-lgt chart: window, titles, axes, time decades, displacement ticks and the
// pen of the curves, shared by the standard and the concise time axis.
#pragma once

#include "core/charts/ValueAxis.h"

namespace vrt {

struct SessionParts;
struct SlgtScale;
class ChartCanvas;

// The displacement axis: the test's step (1 mm when it is 0); with automatic steps it holds every
// reading of the levels drawn (the loading or the unloading ones, as Setting::SlgtDrawsUnloading
// says).
ValueAxis slgtSettlementAxis(const SessionParts& s);

// Clears the canvas and draws the window, the colours, the titles and both axis lines.
void drawSlgtFrame(ChartCanvas& canvas);
// The minor ticks, the decade ticks and the decade labels of the standard time axis.
void drawSlgtDecades(const SlgtScale& scale, ChartCanvas& canvas);
// The displacement ticks and labels, every 200 or every 100 units as Setting::QsAxisByLevels says.
void drawSlgtSettlementAxis(const SessionParts& s, const ValueAxis& axis, ChartCanvas& canvas);
// The pen the level curves are drawn with: 2 wide, or 1 when Setting::DashedUnloading is set.
void setSlgtCurvePen(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
