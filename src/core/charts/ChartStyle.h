// What differs between a chart on the screen and the same chart in the report: where the chart
// stands on its surface, its window, its text sizes and its pens. The screen chart and the report
// chart of one curve compute the same points, ticks and labels; the shared drawing steps take
// these values as a parameter.
#pragma once

#include "core/platform/ChartCanvas.h"

namespace vrt {

struct ChartStyle {
    // --- frame (uplift, variant and anchor families) ---
    double x0 = 0; // origin of the plot, in logical units
    double y0 = 0;
    // The logical window: x from -150 over `windowWidth`, y from `windowTop` down 1300 units.
    double windowTop = 1300;
    double windowWidth = 1200;
    double labelSize = 30;      // tick labels, level labels and, unless changed, axis titles
    double axisTitleSize = 30;  // titles beside the arrows
    double titleY = 1150;       // the chart title's anchor above the origin
    double verticalTitleX = 60; // the vertical axis title's anchor right of the origin
    double arrowStroke = 4;     // right stroke of the vertical arrowhead, right of the axis
    bool report = false;        // the report's own text positions where the screen differs

    // --- stages of the vertical charts ---
    double textSize = 30;            // ordinary texts (level loads, axis labels)
    PenStyle broken = PenStyle::Dot; // the unloading branch and the guides of the marks
    bool thinMarks = true;           // marks drawn 1 wide rather than with the curve's pen
    bool firstMarkAsStored = false;  // level-load chart: the first mark shows its stored depth
};

// The surface of the screen's Q-s charts (vertical, anchor, self-balanced): window -150 to 1150
// across and -100 to 1200 upward.
inline constexpr ChartStyle WideChartSurface{.windowTop = 1200, .windowWidth = 1300};

// The vertical charts' stages on the screen and in the report.
inline constexpr ChartStyle ScreenChartStyle{};
inline constexpr ChartStyle ReportChartStyle{
    .textSize = 32, .broken = PenStyle::Dash, .thinMarks = false, .firstMarkAsStored = true};

// The report's chart surface: window -150 to 1150 across and -100 to 1200 upward, texts of 32.
inline ChartStyle reportChartStyle(double y0) {
    ChartStyle style;
    style.y0 = y0;
    style.windowTop = 1200;
    style.windowWidth = 1300;
    style.labelSize = 32;
    style.axisTitleSize = 32;
    style.titleY = 1050;
    style.verticalTitleX = 80;
    style.arrowStroke = 6;
    style.report = true;
    return style;
}

// The report's displacement-time charts: the screen's window (-150 to 1050, 0 to 1300 upward).
inline ChartStyle reportTimeChartStyle() {
    ChartStyle style = reportChartStyle(40);
    style.windowTop = 1300;
    style.windowWidth = 1200;
    return style;
}

// Tick lengths at i units along a linear axis of 1000 (i a multiple of 20): five steps (15 every
// 200, 12 at the odd hundreds, 9 elsewhere) or half steps (15 every 100, 9 elsewhere).
inline int fiveStepTickLength(int i) {
    return i % 200 == 0 ? 15 : i % 100 == 0 ? 12 : 9;
}
inline int halfStepTickLength(int i) {
    return i % 100 == 0 ? 15 : 9;
}

} // namespace vrt
