// The load-displacement chart of multi-cycle anchor and soil-nail tests: load upward, cumulative
// displacement to the right, one point per level in test order, and its form for tests read
// with three displacement gauges (one curve per gauge, or the chosen gauge's or the average).
#pragma once

#include "core/family/ChartPlace.h"

#include "core/charts/ChartStyle.h"
#include "core/charts/ValueAxis.h"
#include "core/model/LevelSummary.h"
#include "core/platform/PlotMapping.h"

#include <QRectF>
#include <QString>
#include <initializer_list>
#include <vector>

namespace vrt {

struct SessionParts;
class ChartCanvas;

namespace anchorchart {

// The scale of the chart: the load axis at x = 50, the displacement axis along y = 0 from 0 or from
// whole steps of negative displacements, 200 logical units per axis step, load upward.
struct AnchorPlot {
    float stepLoad = 200;
    float stepSettlement = 1;
    int negativeSteps = 0; // displacement steps left of 0

    ValueAxis displacementAxis() const { return {stepSettlement, negativeSteps}; }
    double x(double displacement) const { return 50 + displacementAxis().units(displacement, 200); }
    double y(double load) const { return load * 200 / stepLoad; }
    // The plot box; the curves are cut at its edges.
    QRectF frame() const { return {50, 0, 1000, 1000}; }
    // A negative step (axes fixed by hand) would fold the curve out of the plot.
    bool placesPoints() const { return stepLoad > 0 && stepSettlement > 0; }
    // The same scale for the pointer: displacement across, load up; `points` says whether the
    // levels drawn are the level summary's.
    PlotMapping mapping(int chart, PlotPoints points) const {
        PlotMapping m{chart, AxisMapping::linear(x(0), 200.0 / double(stepSettlement)),
                      AxisMapping::linear(0, 200.0 / double(stepLoad)), frame()};
        m.displacementAcross = true;
        m.points = points;
        return m;
    }
};

// The axis steps of the open test, a step of exactly 0 drawn as 200 kN and 1 mm; with automatic
// steps the displacement axis holds the displacements of `curves` (the levels of the curves drawn).
AnchorPlot anchorPlot(const SessionParts& s,
                      std::initializer_list<const std::vector<LevelSummaryRow>*> curves);

// Title and axis captions of the chart for the test's standard; the three-gauge chart always
// takes the last row ("P-s 曲线").
struct AnchorTitles {
    QString title, displacement, load;
};
AnchorTitles anchorTitles(int standardCode);

// Surface, titles, axes, displacement ticks and the ticks and labels of the distinct positive
// level loads, placed where the curve puts its points. Ends with the pen dotted, as the marks
// and the curve set their own pens.
void drawAnchorFrame(const SessionParts& s, const AnchorPlot& plot, const AnchorTitles& titles,
                     ChartCanvas& canvas);

// The width of the curves: 2, or 1 when Setting::DashedUnloading is another number.
int anchorCurveWidth(const SessionParts& s);

// The user's four marks with their guide lines, texts and value labels. The screen draws them
// thin; the report (style.report) keeps the width the curve left.
void drawAnchorMarks(const SessionParts& s, const AnchorPlot& plot, ChartCanvas& canvas,
                     const ChartStyle& style = {});
// The value label of mark k (1 to 4) for the stored load and displacement texts.
QString anchorMarkLabel(const SessionParts& s, int k, const QString& loadText,
                        const QString& displacementText);

} // namespace anchorchart

// The chart of one curve through the level summary.
void drawAnchorPsChart(const SessionParts& s, ChartCanvas& canvas, const ChartStyle& style = {});
// The three-gauge form: the three gauges' curves (curve set 0) or the single curve of the set.
void drawAnchorPsThreeGaugeChart(const SessionParts& s, ChartCanvas& canvas,
                                 const ChartStyle& style = {});
// The chart in its place: on the screen the three-gauge form when the standard reads three
// gauges and the curves of the gauges are on show, else the chart of one curve; the report asks
// for the three-gauge form by its own name. The report keeps the screen's geometry and text
// sizes; only its marks differ.
void drawAnchorPs(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
void drawAnchorPsThreeGauge(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

} // namespace vrt
