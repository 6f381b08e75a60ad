// Where a chart stands on its surface and how large its texts are. The screen chart and the
// report chart of one curve compute the same points, ticks and labels; they differ only in
// these values, which the shared drawing steps take as a parameter.
#pragma once

namespace vrt {

struct ChartStyle {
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
};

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

} // namespace vrt
