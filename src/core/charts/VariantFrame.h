// The frame shared by the uplift, variant, creep and fatigue charts: surface set-up, title,
// axes of the standard geometry (origin at (0, 0), plot square of 1000 units) and the labels
// of the linear value axis.
#pragma once

#include "core/charts/ChartStyle.h"
#include "core/charts/ValueAxis.h"

#include <QString>

namespace vrt {

struct SessionParts;
class ChartCanvas;

namespace variantframe {

// The point markers' radius at a chart zoom of 100 per cent; the viewer scales the drawing.
inline constexpr double MarkerRadius = 7;

// Clears the canvas and sets the window (x -150 to 1050, y 0 to 1300, y upward), black pens,
// Tahoma 30, width 2, solid.
void prepareSurface(ChartCanvas& canvas, const ChartStyle& style = {});
// The title centred above the plot in font size `size`.
void drawTitle(const QString& title, double size, ChartCanvas& canvas,
               const ChartStyle& style = {});
// Axis titles, the two axes from the origin and their arrowheads.
void drawStandardAxes(const QString& horizontal, const QString& vertical, ChartCanvas& canvas,
                      const ChartStyle& style = {});
// The vertical axis title "Y" with a lowered "0" and "(mm)", of the single-cycle horizontal
// curves.
void drawY0AxisTitle(ChartCanvas& canvas, const ChartStyle& style = {});
// Ticks of 15 units at every 200 units up the vertical axis.
void drawMajorVerticalTicks(ChartCanvas& canvas);
// Ticks every 20 units, 15 long at multiples of 200, 12 at other multiples of 50, else 9.
void drawGradedVerticalTicks(ChartCanvas& canvas, const ChartStyle& style = {});
void drawGradedHorizontalTicks(ChartCanvas& canvas, const ChartStyle& style = {});
// The offset geometry: the vertical axis at x = 50, the horizontal one from `horizontalFrom`
// to 1120, their titles and arrowheads.
void drawOffsetAxes(const QString& horizontal, const QString& vertical, double horizontalFrom,
                    ChartCanvas& canvas);
// Labels beside the vertical axis of the offset geometry: the axis's value i units up (200 a
// step) with two decimals; the one at the origin only when `labelOrigin`.
void drawPlainVerticalLabels(const ValueAxis& axis, bool labelOrigin, ChartCanvas& canvas);
// Labels below the horizontal axis of the offset geometry: the axis's value i units along, "0"
// where it is 0.
void drawPlainHorizontalLabels(const ValueAxis& axis, ChartCanvas& canvas);
// Labels beside the vertical axis every 200 units: start + step × i / 200, rounded once to two
// decimals (displacementAxisLabel).
void drawRoundedLabels(double step, double start, ChartCanvas& canvas,
                       const ChartStyle& style = {});
void drawRoundedLabels(const ValueAxis& axis, ChartCanvas& canvas, const ChartStyle& style = {});
// The curve pen width: 2 when Setting::DashedUnloading is 0 or no number, else 1.
int curveWidth(const SessionParts& s);

} // namespace variantframe
} // namespace vrt
