// The frame the self-balanced charts share: a load (or time) axis across the middle of the plot
// box, the downward displacements below it and the upward ones above it.
#include "core/families/selfbalanced/SelfBalancedCharts.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/charts/ChartStyle.h"
#include "core/charts/QsChartStages.h"
#include "core/charts/VariantFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt {

namespace selfbalancedchartframe {

const Colour Black{0, 0, 0};

// Ticks up from the middle axis every 40 units, long every 200.
int loadTickLength(int i) {
    return i % 200 == 0 ? 15 : i % 40 == 0 ? 11 : 0;
}

void drawMiddleDisplacementTicks(float step, bool byHundreds, ChartCanvas& canvas) {
    if (!stepPlaces(step)) return;
    for (int i = 0; i <= 1000; i += 20)
        canvas.line(0, i, byHundreds ? halfStepTickLength(i) : fiveStepTickLength(i), i);
}

// Both halves count away from the middle axis in single precision, "0.00" once at the axis.
void drawMiddleDisplacementLabels(float step, ChartCanvas& canvas) {
    if (!stepPlaces(step)) return;
    for (int i = 0; i <= 500; i += 100) {
        canvas.setFontSize(30);
        canvas.text(-60, i + 15, formatNumber(step * float(500 - i) / 100, u"##0.00"));
    }
    for (int i = 100; i <= 500; i += 100) {
        canvas.setFontSize(30);
        canvas.text(-60, i + 515, formatNumber(step * float(i) / 100, u"##0.00"));
    }
}

} // namespace selfbalancedchartframe

using namespace selfbalancedchartframe;

MiddleAxisSteps middleAxisSteps(const SessionParts& s) {
    MiddleAxisSteps steps;
    if (s.test.AxisStepLoad != 0) steps.load = s.test.AxisStepLoad;
    if (s.test.AxisStepSettlement != 0) steps.displacement = s.test.AxisStepSettlement;
    return steps;
}

bool stepPlaces(float step) {
    return std::isfinite(step) && step > 0;
}

void setUpSelfBalancedSurface(ChartCanvas& canvas) {
    variantframe::prepareSurface(canvas, WideChartSurface);
}

void drawMiddleAxisFrame(const QString& title, const QString& loadTitle, ChartCanvas& canvas) {
    setUpSelfBalancedSurface(canvas);

    canvas.setFontSize(45);
    canvas.text(500, 1150, title);
    canvas.setFontSize(30);
    canvas.text(1042, 545, loadTitle);
    canvas.text(60, 1040, QStringLiteral("δ(mm)"));
    canvas.text(60, -10, QStringLiteral("s(mm)"));

    canvas.line(0, -50, 0, 1050);
    canvas.line(0, 500, 1050, 500);
    // The arrowheads lean as they always have: 6 units on one side of the axis, 4 (5) on the
    // other.
    canvas.line(0, -50, -6, -25);
    canvas.line(0, -50, 4, -25);
    canvas.line(0, 1050, -6, 1025);
    canvas.line(0, 1050, 4, 1025);
    canvas.line(1050, 500, 1025, 506);
    canvas.line(1050, 500, 1025, 495);
}

void drawLinearMiddleAxes(const SessionParts& s, const MiddleAxisSteps& steps,
                          ChartCanvas& canvas) {
    const bool loads = stepPlaces(steps.load);
    if (loads)
        for (int i = 0; i <= 1000; i += 20)
            if (const int length = loadTickLength(i)) canvas.line(i, 500, i, 500 + length);
    drawMiddleDisplacementTicks(steps.displacement, false, canvas);
    if (loads)
        for (int i = 200; i <= 1000; i += 200) {
            canvas.setFontSize(30);
            canvas.text(i, 495, qschart::loadAxisLabel(s, steps.load, i));
        }
    drawMiddleDisplacementLabels(steps.displacement, canvas);
}

void drawMiddleDecades(int decades, ChartCanvas& canvas) {
    const double width = 1000.0 / decades;
    for (int digit = 2; digit <= 9; ++digit)
        for (int k = 0; k < decades; ++k) {
            const double x = k * width + width * Log10Min1(digit);
            canvas.line(x, 500, x, 511);
        }
    double label = 1;
    for (int k = 1; k <= decades; ++k) {
        label *= 10;
        canvas.line(k * width, 500, k * width, 515);
        canvas.setFontSize(30);
        canvas.text(k * width, 495, formatNumber(label, u"0"));
    }
}

void drawMiddleDisplacementAxis(float displacementStep, bool byHundreds, ChartCanvas& canvas) {
    drawMiddleDisplacementTicks(displacementStep, byHundreds, canvas);
    drawMiddleDisplacementLabels(displacementStep, canvas);
}

} // namespace vrt
