// The stages the two Q-s charts are drawn in: frame, curve of the open test, compared curves,
// marks. Each takes the plot origin and axis steps it draws with, so a drawer with other
// offsets can share them.
#pragma once

#include "core/charts/ChartStyle.h"
#include "core/charts/CurveCompare.h"
#include "core/charts/ValueAxis.h"
#include "core/platform/PlotMapping.h"

#include <QRectF>
#include <QString>

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

namespace qschart {

// The scale of the chart: 200 logical units per axis step, load 0 at x = offsetX, the settlement
// axis starting on the load axis at y = offsetY + 1000 (at 0, or at whole steps of negative
// settlements when the test has some), settlements growing downward.
struct QsPlot {
    double offsetX = 0;
    double offsetY = 0;
    float stepLoad = 200;     // load per axis step
    float stepSettlement = 1; // settlement (mm) per axis step
    int negativeSteps = 0;    // settlement steps above 0, for negative settlements

    double x(double load) const { return offsetX + load * 200 / stepLoad; }
    double y(float settlement) const {
        return offsetY + 1000 - settlementAxis().units(settlement, 200);
    }
    double axisY() const { return offsetY + 1000; }
    // The plot box; the curves are cut at its edges.
    QRectF frame() const { return {offsetX, offsetY, 1000, 1000}; }
    // The settlement axis the chart is labelled with.
    ValueAxis settlementAxis() const { return {stepSettlement, negativeSteps}; }
    // Points are placed only on axes that grow away from the origin; a step that is negative
    // (axes fixed by hand) would fold the curve out of the plot.
    bool placesPoints() const { return stepLoad > 0 && stepSettlement > 0; }
    // The same scale for the pointer: load along x, settlement along y.
    PlotMapping mapping(int chart) const {
        return {chart, AxisMapping::linear(offsetX, 200.0 / double(stepLoad)),
                AxisMapping::linear(y(0), -200.0 / double(stepSettlement)), frame()};
    }
};

// The axis steps of the open test with a step of exactly 0 replaced by 200 and 1, the plot at the
// screen's origin or lifted to the report's. With automatic steps the settlement axis holds every
// level of the open test, negative settlements (a plate lifted above where it started) taking
// whole steps above 0, and on the screen both axes hold the compared curves of `context` too.
QsPlot screenPlot(const SessionParts& s, const ChartContext& context);
QsPlot reportPlot(const SessionParts& s);
// The same with the plot's origin at (offsetX, offsetY), holding what `compared` reaches as well.
QsPlot qsPlot(const SessionParts& s, double offsetX, double offsetY,
              const ComparedReach& compared = {});

enum class QsLayout {
    FiveSteps, // load axis in five equal steps, dotted grid
    ByLevels,  // load axis labelled at the level loads, no grid
};

// Sets up the surface and draws titles, axes, ticks, axis labels and (five steps) the grid.
void drawQsFrame(const SessionParts& s, const QsPlot& plot, QsLayout layout, ChartCanvas& canvas);
// The report's frame: its window and text sizes, titles and axes with arrowheads, no grid.
void drawQsReportFrame(const SessionParts& s, const QsPlot& plot, QsLayout layout,
                       ChartCanvas& canvas);
// Whether a point lies in the plot box: a text beside a point outside it is not written.
bool inFrame(const QsPlot& plot, double x, double y);
// The label of the load axis at i units from the origin in the five-step layout.
QString loadAxisLabel(const SessionParts& s, float stepLoad, int i);
// ByLevels without an open test: the label at i units, the load there rounded down.
QString halfStepLoadLabel(float stepLoad, int i);

// The open test's curve. False when the test has no curve to draw, and then the compared
// curves and the marks are left out too.
bool drawOpenTestCurve(const SessionParts& s, const QsPlot& plot, QsLayout layout,
                       ChartCanvas& canvas, const ChartStyle& style = ScreenChartStyle);
// ByLevels: the load labels and ticks of the loading levels on the load axis.
void drawLevelLoadLabels(const SessionParts& s, const QsPlot& plot, ChartCanvas& canvas,
                         const ChartStyle& style = ScreenChartStyle);
// The label of level load `load` in the level-load layout.
QString levelLoadLabel(const SessionParts& s, double load);

void drawComparedCurves(const SessionParts& s, const ChartContext& context, const QsPlot& plot,
                        ChartCanvas& canvas);

void drawCurveMarks(const SessionParts& s, const QsPlot& plot, QsLayout layout, ChartCanvas& canvas,
                    const ChartStyle& style = ScreenChartStyle);
// The value label of mark k (1 to 4).
QString markLabel(const SessionParts& s, int k, const QString& loadText, float displacement);

} // namespace qschart
} // namespace vrt
