// The parts the two s-lgQ charts share: the axis steps with their defaults, the frame with
// its titles and axes, the settlement axis and the placing of a settlement.
#pragma once

#include <optional>

namespace vrt {

struct Session;
class ChartCanvas;

struct SlgqSteps {
    float load = 200;
    float settlement = 1;
};

// The axis steps of the session, each taken as its default when it is exactly 0.
SlgqSteps slgqAxisSteps(const Session& s);

// Clears the canvas and draws the window, pens, titles and both axes with their arrows.
void drawSlgqFrame(const Session& s, ChartCanvas& canvas);

// Ticks and labels of the settlement axis, by the Q-s abscissa mode (settings record 71 A).
void drawSlgqSettlementAxis(const Session& s, float settlementStep, ChartCanvas& canvas);

// Height of a settlement below the load axis; nothing when the step cannot scale it.
std::optional<double> slgqSettlementY(double settlement, double settlementStep);

// Width of the curve's pen: 2, or 1 when the unloading Q-s curve is dashed (record 85 A).
double slgqCurvePenWidth(const Session& s);

} // namespace vrt
