// The frame every vertical chart (Q-s, s-lgQ, s-lgt) is drawn on in the report: the surface set-up,
// the title and axis names, the axes with their arrowheads, the tick schemes and the settlement
// labels, around a plot box of 1000 by 1000 units lifted 80 above the bottom of the window.
#pragma once

#include "core/charts/SlgqFrame.h"
#include "core/charts/ValueAxis.h"

#include <QString>

namespace vrt {

struct SessionParts;
class ChartCanvas;

namespace reportframe {

inline constexpr double OriginX = 0;
inline constexpr double OriginY = 80;
inline constexpr double TextSize = 32;
inline constexpr double TitleSize = 40;
// Where the s-lgt chart writes a level label that would start right of the plot box.
inline constexpr double SlgtLabelColumn = 1020;

// The logical window of a chart: left, top, width, height (a negative height points y up).
struct ReportWindow {
    double left, top, width, height;
};
// x -150 to 1050, y 0 to 1300: the window of the Q-s, s-lgQ and s-lgt charts.
inline constexpr ReportWindow StandardWindow{-150, 1300, 1200, -1300};
// x -150 to 1150, y -100 to 1200: the window of the s-lgt chart on the concise time axis.
inline constexpr ReportWindow ConciseWindow{-150, 1200, 1300, -1300};

// Clears the surface and sets the window, black pens and texts, "Tahoma" 32, pen width 2, solid.
void setUpReportChart(ChartCanvas& canvas, const ReportWindow& window = StandardWindow);
// The title below the plot box, the name of the horizontal axis right of its arrowhead, "s(mm)"
// below the settlement axis, and the six axis lines.
void drawReportTitleAndAxes(const QString& title, const QString& horizontalName,
                            ChartCanvas& canvas);

// The ticks of the load axis (five steps) and of the settlement axis (five or half steps).
void drawReportLoadTicks(ChartCanvas& canvas);
void drawReportSettlementTicks(bool halfSteps, ChartCanvas& canvas);
// The settlement labels every `every` units from the bottom of the box up to the load axis.
void drawReportSettlementLabels(const ValueAxis& axis, int every, ChartCanvas& canvas);
// The settlement ticks and labels in half steps or in steps as the Q-s abscissa option says.
void drawReportSettlementAxis(const SessionParts& s, const ValueAxis& axis, ChartCanvas& canvas);

// The Q-s abscissa option "分级数" (settings record 71 A): the settlement axis in half steps.
bool halfStepSettlementAxis(const SessionParts& s);

} // namespace reportframe
} // namespace vrt
