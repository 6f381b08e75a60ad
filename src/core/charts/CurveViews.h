// The curve commands (Q-s, s-lgQ, s-lgt): they make the curve the one on show, put the plot back
// at its origin and have the curve drawn for the open test.
#pragma once

#include "charts/ChartContext.h"
#include "charts/CurveOutcome.h"

namespace vrt {

struct Session;
class ChartCanvas;

inline constexpr int QsCurve = 1;
inline constexpr int SlgqCurve = 2;
inline constexpr int SlgtCurve = 3;

// Shows curve `view` (1 Q-s, 2 s-lgQ, 3 s-lgt) of the open test.
CurveOutcome showCurve(Session& s, int view, ChartContext& context, ChartCanvas& canvas);
// Draws the curve on show again after a change (nothing when no curve is on show).
CurveOutcome showCurrentCurve(Session& s, ChartContext& context, ChartCanvas& canvas);

} // namespace vrt
