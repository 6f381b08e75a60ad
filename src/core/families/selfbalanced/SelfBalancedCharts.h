// The self-balanced charts on screen: the Q-s, s-lgQ and s-lgt charts of the downward and upward
// series about a load or time axis across the middle of the plot, and the frame they share.
#pragma once

#include "core/charts/ChartStyle.h"
#include "core/family/ChartPlace.h"

#include <QRectF>
#include <QString>

namespace vrt {

struct SessionParts;
struct SelfBalancedConversion;
class ChartCanvas;

// Where a self-balanced chart stands on its surface and the sizes of its texts: on the screen the
// plot's lower end at y 0, texts of 30 and a title of 45; in the report the plot raised to y 80,
// titles beside the axes of 32, load and decade labels of 32, a title of 40 (the displacement
// labels keep 30). The time chart of the report has the report's time-chart window.
ChartStyle selfBalancedChartStyle(ChartPlace place);
ChartStyle selfBalancedTimeChartStyle(ChartPlace place);

// The drawing surface of every self-balanced chart cleared and set up: its window, the black pen
// of width 2, the black fill, the font and the text colour.
void setUpSelfBalancedSurface(ChartCanvas& canvas, const ChartStyle& style = WideChartSurface);

// The two steps of the middle-axis charts: load per 200 units across, displacement per 100 units
// up and down from the middle axis. A step of exactly 0 takes its default (200 kN, 1 mm); the
// test keeps its own.
struct MiddleAxisSteps {
    float load = 200;
    float displacement = 1;
};
MiddleAxisSteps middleAxisSteps(const SessionParts& s);

// Whether a step places anything: a finite number above 0. An axis whose step does not gets
// neither ticks nor labels, and nothing is placed by it.
bool stepPlaces(float step);

// Where the screen's series are drawn: the plot box out to the arrowheads' tips.
inline const QRectF MiddleAxisPlot(QPointF(0, -50), QPointF(1050, 1050));
// Where a chart's series and level labels may stand: on the screen the plot box; in the report
// the whole picture (the report draws a point beyond the axes where it falls, but never past
// the picture's edge).
QRectF seriesFrame(const ChartStyle& style);

// The surface set up, the title, the axis titles ("δ(mm)" above, "s(mm)" below) and the axes
// with their arrowheads.
void drawMiddleAxisFrame(const QString& title, const QString& loadTitle, ChartCanvas& canvas,
                         const ChartStyle& style);
// The linear load axis of the Q-s chart: its ticks, then the displacement ticks, the load labels
// and the displacement labels, in the order the frame draws them.
void drawLinearMiddleAxes(const SessionParts& s, const MiddleAxisSteps& steps, ChartCanvas& canvas,
                          const ChartStyle& style);
// A logarithmic axis of `decades` decades along the middle: minor ticks, decade ticks and
// the labels 10, 100, ... under the axis.
void drawMiddleDecades(int decades, ChartCanvas& canvas, const ChartStyle& style);
// The displacement ticks (every 100 units long with `byHundreds`, else the five-step pattern)
// and labels of both halves.
void drawMiddleDisplacementAxis(float displacementStep, bool byHundreds, ChartCanvas& canvas,
                                const ChartStyle& style);

// The y of a displacement: below the middle axis for the downward series, above it for the
// upward and pile-top series; the middle axis 500 above the plot's lower end `y0`.
inline double middleAxisY(double displacement, float step, bool upward, double y0 = 0) {
    const double units = displacement * 100 / double(step);
    return upward ? y0 + 500 + units : y0 + 500 - units;
}

// The steps of the equivalent pile-top curve, from its points (`convertedCurvePoints`): a fifth
// of the largest load, rounded to a whole number first (halves to even), across 200 units; the
// displacement step of the band of the largest displacement (at least 1 mm; from 360 mm on a
// fixed 84 mm), down or up 200 units. A level without a point raises neither; neither step is
// below its smallest (0.2 kN, 0.6 mm). A curve without a point is drawn with 200 kN and 1 mm.
struct ConvertedCurveSteps {
    float load = 0.2f;
    float displacement = 0.6f;
};
ConvertedCurveSteps convertedCurveSteps(const SelfBalancedConversion& conversion);

// The Q-s chart; the report's draws its series 1 wide when the unloading is drawn dashed, none
// without load-settlement rows, and labels the origin "0".
void drawSelfBalancedQsChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The s-lgQ chart; the screen's draws a series only when a gauge of its group is in use, the
// report's whenever the test has load-settlement rows.
void drawSelfBalancedSlgqChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The s-lgt chart; the screen's draws a series only when a gauge of its group is in use, the
// report's both series whenever a test is open.
void drawSelfBalancedSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The converted curve. On the screen of the pile type the conversion takes: a compression pile's
// settlement down from the load axis along the top, an uplift pile's displacement up from the one
// along the bottom. In the report on the report's Q-s frame, the points cut at its plot box.
void drawSelfBalancedConvertedChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

} // namespace vrt
