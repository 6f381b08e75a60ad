// The parts the two s-lgQ charts share: the axis steps with their defaults, the frame with
// its titles and axes, the settlement axis and the placing of a settlement.
#pragma once

#include "core/charts/ValueAxis.h"

#include <optional>

namespace vrt {

struct SessionParts;
class ChartCanvas;

struct SlgqSteps {
    float load = 200;
    float settlement = 1;
};

// The axis steps of the session, each taken as its default when it is exactly 0.
SlgqSteps slgqAxisSteps(const SessionParts& s);

// Clears the canvas and draws the window, pens, titles and both axes with their arrows.
void drawSlgqFrame(const SessionParts& s, ChartCanvas& canvas);

// The settlement axis of the curve: with automatic steps it holds every level drawn (those up to
// the first of the maximum load).
ValueAxis slgqSettlementAxis(const SessionParts& s);

// Ticks and labels of the settlement axis, by the Q-s abscissa mode (Setting::QsAxisByLevels).
void drawSlgqSettlementAxis(const SessionParts& s, const ValueAxis& axis, ChartCanvas& canvas);

// Height of a settlement from the bottom of the plot box; nothing when the step cannot scale it.
std::optional<double> slgqSettlementY(double settlement, const ValueAxis& axis);

// The decade load axis: its number of decades (chosen by the load step) and where a load lies
// on it, from the plot box's origin (the screen's at 0, the report's lifted by 80).
struct SlgqDecadeAxis {
    int decades = 4;
    double offsetX = 0;
    double offsetY = 0;
    double width() const { return 1000.0 / decades; }
    // Nothing for a load that has no logarithm.
    std::optional<double> x(double load) const;
};

// Five decades from a load step of 2000, four from 200, three below.
SlgqDecadeAxis slgqDecadeAxis(float loadStep);
// The minor ticks (2 to 9 in every decade), then the decade ticks and texts "1" to "10...0".
void drawSlgqDecadeLoadAxis(const SlgqDecadeAxis& axis, ChartCanvas& canvas);
// One polyline from the origin through the levels up to the first level of the maximum load, a
// marker at each; a level without a logarithm has no point. The curve is cut at the plot box.
void drawSlgqDecadeCurve(const SessionParts& s, const SlgqDecadeAxis& axis,
                         const ValueAxis& settlement, ChartCanvas& canvas);

// Width of the curve's pen: 2, or 1 when the unloading Q-s curve is dashed
// (Setting::DashedUnloading).
double slgqCurvePenWidth(const SessionParts& s);

} // namespace vrt
