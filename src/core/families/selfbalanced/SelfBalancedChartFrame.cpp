// The frame the self-balanced charts share: a load (or time) axis across the middle of the plot
// box, the downward displacements below it and the upward ones above it.
#include "core/families/selfbalanced/SelfBalancedCharts.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/charts/ChartStyle.h"
#include "core/charts/QsChartStages.h"
#include "core/charts/VariantFrame.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt {

namespace selfbalancedchartframe {

const Colour Black{0, 0, 0};

// Ticks up from the middle axis every 40 units, long every 200.
int loadTickLength(int i) {
    // Zero means no tick, and drawLinearMiddleAxes tests for it. Its loop moves by 20, so 20 and
    // 60 give 0, 40 gives 11, and 200 gives 15 because the 200 test comes before the 40 one.
    return i % 200 == 0 ? 15 : i % 40 == 0 ? 11 : 0;
}

// The step only decides whether ticks are drawn at all. Their places are fixed every 20 units over
// both halves, and a change of step alters the labels alone.
void drawMiddleDisplacementTicks(float step, bool byHundreds, ChartCanvas& canvas, double y0) {
    if (!stepPlaces(step)) return;
    for (int i = 0; i <= 1000; i += 20)
        canvas.line(0, y0 + i, byHundreds ? halfStepTickLength(i) : fiveStepTickLength(i), y0 + i);
}

// Both halves count away from the middle axis in single precision, "0.00" once at the axis; 30
// in the report as well.
void drawMiddleDisplacementLabels(float step, ChartCanvas& canvas, double y0) {
    if (!stepPlaces(step)) return;
    // The lower half, from the bottom up: with a step of 2.4, i = 0 writes 12.00 at the foot and i
    // = 500 writes 0.00 at the middle axis.
    for (int i = 0; i <= 500; i += 100) {
        canvas.setFontSize(30);
        canvas.text(-60, y0 + i + 15, formatNumber(step * float(500 - i) / 100, u"##0.00"));
    }
    // The upper half starts at 100 because the loop above has already written the zero. With a
    // step of 2.4, i = 100 writes 2.40 and i = 500 writes 12.00 at the top.
    for (int i = 100; i <= 500; i += 100) {
        canvas.setFontSize(30);
        canvas.text(-60, y0 + i + 515, formatNumber(step * float(i) / 100, u"##0.00"));
    }
}

} // namespace selfbalancedchartframe

using namespace selfbalancedchartframe;

MiddleAxisSteps middleAxisSteps(const SessionParts& s) {
    MiddleAxisSteps steps;
    steps.load = drawnStep(s.test.AxisStepLoad, steps.load);
    steps.displacement = drawnStep(s.test.AxisStepSettlement, steps.displacement);
    return steps;
}

bool stepPlaces(float step) {
    // Infinity would pass the second test alone, so both are needed. A step of zero, below zero or
    // NaN leaves its axis without ticks and labels, while the other axis is still drawn.
    return std::isfinite(step) && step > 0;
}

ChartStyle selfBalancedChartStyle(ChartPlace place) {
    if (place == ChartPlace::Screen) return WideChartSurface;
    ChartStyle style = reportChartStyle(80);
    style.titleY = 1060;
    return style;
}

ChartStyle selfBalancedTimeChartStyle(ChartPlace place) {
    ChartStyle style = selfBalancedChartStyle(place);
    // seriesFrame reads these two values, so the report's time chart gets a frame from -150 to
    // 1050 across and from 0 to 1300 up.
    if (place == ChartPlace::Report) {
        style.windowTop = 1300;
        style.windowWidth = 1200;
    }
    return style;
}

QRectF seriesFrame(const ChartStyle& style) {
    if (!style.report) return MiddleAxisPlot;
    // The frame is 1300 units high wherever the window's top lies; only its width follows the
    // style.
    return QRectF(QPointF(-150, style.windowTop - 1300),
                  QPointF(-150 + style.windowWidth, style.windowTop));
}

void setUpSelfBalancedSurface(ChartCanvas& canvas, const ChartStyle& style) {
    variantframe::prepareSurface(canvas, style);
}

void drawMiddleAxisFrame(const QString& title, const QString& loadTitle, ChartCanvas& canvas,
                         const ChartStyle& style) {
    // The surface is set up before anything is drawn. The tick and label functions here do not set
    // it up, so they come after this call.
    setUpSelfBalancedSurface(canvas, style);
    const double y0 = style.y0;

    canvas.setFontSize(style.report ? 40 : 45);
    canvas.text(500, y0 + style.titleY, title);
    canvas.setFontSize(style.axisTitleSize);
    canvas.text(style.report ? 1060 : 1042, y0 + 545, loadTitle);
    canvas.text(style.verticalTitleX, y0 + 1040, QStringLiteral("δ(mm)"));
    canvas.text(style.verticalTitleX, y0 - 10, QStringLiteral("s(mm)"));

    canvas.line(0, y0 - 50, 0, y0 + 1050);
    // The middle axis lies 500 above y0, and the functions that draw ticks and labels work out the
    // same height for themselves, so a move here has to be made in each of them.
    canvas.line(0, y0 + 500, 1050, y0 + 500);
    // The arrowheads lean as they always have: 6 units on one side of the axis, 4 (5) on the
    // other.
    canvas.line(0, y0 - 50, -6, y0 - 25);
    canvas.line(0, y0 - 50, 4, y0 - 25);
    canvas.line(0, y0 + 1050, -6, y0 + 1025);
    canvas.line(0, y0 + 1050, 4, y0 + 1025);
    canvas.line(1050, y0 + 500, 1025, y0 + 506);
    canvas.line(1050, y0 + 500, 1025, y0 + 495);
}

void drawLinearMiddleAxes(const SessionParts& s, const MiddleAxisSteps& steps, ChartCanvas& canvas,
                          const ChartStyle& style) {
    const double middle = style.y0 + 500;
    const bool loads = stepPlaces(steps.load);
    if (loads)
        for (int i = 0; i <= 1000; i += 20)
            if (const int length = loadTickLength(i)) canvas.line(i, middle, i, middle + length);
    drawMiddleDisplacementTicks(steps.displacement, false, canvas, style.y0);
    // The report writes "0" at the origin as well, right of the displacement axis rather than
    // on it.
    if (loads)
        for (int i = style.report ? 0 : 200; i <= 1000; i += 200) {
            canvas.setFontSize(style.labelSize);
            // The origin's label moves to x = 20; the others stay centred on their own multiple of
            // 200.
            canvas.text(i == 0 ? 20 : i, middle - 5, qschart::loadAxisLabel(s, steps.load, i));
        }
    drawMiddleDisplacementLabels(steps.displacement, canvas, style.y0);
}

void drawMiddleDecades(int decades, ChartCanvas& canvas, const ChartStyle& style) {
    const double middle = style.y0 + 500;
    // With no decades neither loop runs, so the quotient is never used. With 4 decades each is 250
    // wide, and 10 stands at 250, 100 at 500 and 10000 at 1000.
    const double width = 1000.0 / decades;
    for (int digit = 2; digit <= 9; ++digit)
        for (int k = 0; k < decades; ++k) {
            const double x = k * width + width * Log10Min1(digit);
            canvas.line(x, middle, x, middle + 11);
        }
    // Multiplied up before it is written, so the first label is 10 and the origin's 1 gets none. A
    // double holds these powers of ten past the range of an int.
    double label = 1;
    for (int k = 1; k <= decades; ++k) {
        label *= 10;
        canvas.line(k * width, middle, k * width, middle + 15);
        canvas.setFontSize(style.labelSize);
        canvas.text(k * width, middle - 5, formatNumber(label, u"0"));
    }
}

// The horizontal axis is left to the caller, which also picks the tick pattern that
// drawLinearMiddleAxes fixes as false.
void drawMiddleDisplacementAxis(float displacementStep, bool byHundreds, ChartCanvas& canvas,
                                const ChartStyle& style) {
    drawMiddleDisplacementTicks(displacementStep, byHundreds, canvas, style.y0);
    drawMiddleDisplacementLabels(displacementStep, canvas, style.y0);
}

} // namespace vrt
