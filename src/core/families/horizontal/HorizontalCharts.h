// The two on-screen charts of a horizontal test (H0-t-Y0 and ΔY0/ΔH-H), the scales they share,
// and the marks of the ΔY0/ΔH-H chart with the loads at 6 mm and 10 mm.
#pragma once

#include "core/family/ChartPlace.h"

#include <QString>
#include <vector>

namespace vrt {

struct ChartContext;
struct HorizontalLevelRow;
struct SessionParts;
class ChartCanvas;

// The scales both charts read, worked out from the rows (or the engineer's fixed steps).
struct HorizontalScales {
    int levels = 10;          // load levels the 1000 units of the load axis hold
    float loadStep = 0;       // kN a level
    float y0Step = 1;         // mm of Y0 a major division (100 units) of the H0-t-Y0 chart
    float ratioFullScale = 1; // mm of ΔY0 the full height (1000 units) of the ΔY0/ΔH-H chart
};
HorizontalScales horizontalScales(const SessionParts& s);

// The points of the ΔY0/ΔH-H chart in chart units, one a level: the first from the first
// level's fifth cycle, then one for each later row of cycle 5.
struct HorizontalRatioPoint {
    double x = 0;
    double y = 0;
};
std::vector<HorizontalRatioPoint> horizontalRatioPoints(const SessionParts& s,
                                                        const HorizontalScales& scales);

// Both charts' surface: the window -150 to 1150 across and -100 to 1200 upward, black pens.
void prepareHorizontalSurface(ChartCanvas& canvas, double fontSize);
void drawHorizontalTimeChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
void drawHorizontalRatioChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

// The two marks (rows 20 and 21): the index of the marked point (0: none) and its label.
struct HorizontalMark {
    int point = 0;
    QString label;
};
HorizontalMark horizontalMark(const SessionParts& s, int which);

// The load at which the averaged displacement of the levels reaches `displacement` mm: a level
// that shows it exactly, a straight line from the origin through the first level below it, or
// the line between the two levels around it; 0 when none does.
float horizontalLoadAt(const std::vector<HorizontalLevelRow>& levels, float displacement);

} // namespace vrt
