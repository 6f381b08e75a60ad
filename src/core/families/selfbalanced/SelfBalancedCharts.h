// The self-balanced charts on screen: the Q-s, s-lgQ and s-lgt charts of the downward and upward
// series about a load or time axis across the middle of the plot, and the frame they share.
#pragma once

#include <QRectF>
#include <QString>

namespace vrt {

struct SessionParts;
struct SelfBalancedConversion;
class ChartCanvas;

// The drawing surface of every self-balanced chart cleared and set up: its window, the black pen
// of width 2, the black fill, the font and the text colour.
void setUpSelfBalancedSurface(ChartCanvas& canvas);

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

// Where the series are drawn: the plot box out to the arrowheads' tips.
inline const QRectF MiddleAxisPlot(QPointF(0, -50), QPointF(1050, 1050));

// The surface set up, the title, the axis titles ("δ(mm)" above, "s(mm)" below) and the axes
// with their arrowheads.
void drawMiddleAxisFrame(const QString& title, const QString& loadTitle, ChartCanvas& canvas);
// The linear load axis of the Q-s chart: its ticks, then the displacement ticks, the load labels
// and the displacement labels, in the order the frame draws them.
void drawLinearMiddleAxes(const SessionParts& s, const MiddleAxisSteps& steps, ChartCanvas& canvas);
// A logarithmic axis of `decades` decades along the middle: minor ticks, decade ticks and
// the labels 10, 100, ... under the axis.
void drawMiddleDecades(int decades, ChartCanvas& canvas);
// The displacement ticks (every 100 units long with `byHundreds`, else the five-step pattern)
// and labels of both halves.
void drawMiddleDisplacementAxis(float displacementStep, bool byHundreds, ChartCanvas& canvas);

// The y of a displacement: below the middle axis for the downward series, above it for the
// upward and pile-top series.
inline double middleAxisY(double displacement, float step, bool upward) {
    const double units = displacement * 100 / double(step);
    return upward ? 500 + units : 500 - units;
}

// The steps of the equivalent pile-top curve, from the converted levels: a fifth of the largest
// load, rounded to a whole number first (halves to even), across 200 units; the displacement step
// of the band of the largest displacement (at least 1 mm; from 360 mm on a fixed 84 mm), down or
// up 200 units. Empty values count as 0; neither step is below its smallest (0.2 kN, 0.6 mm).
struct ConvertedCurveSteps {
    float load = 0.2f;
    float displacement = 0.6f;
};
ConvertedCurveSteps convertedCurveSteps(const SelfBalancedConversion& conversion);

void drawSelfBalancedQsChart(const SessionParts& s, ChartCanvas& canvas);
void drawSelfBalancedSlgqChart(const SessionParts& s, ChartCanvas& canvas);
void drawSelfBalancedSlgtChart(const SessionParts& s, ChartCanvas& canvas);
// The converted curve of the pile type the conversion takes: a compression pile's settlement down
// from the load axis along the top, an uplift pile's displacement up from the one along the bottom.
void drawSelfBalancedConvertedChart(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
