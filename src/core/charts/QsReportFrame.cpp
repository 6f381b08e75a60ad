// The Q-s (p-s) chart's frame in the report: the report's plot origin, titles, axes, ticks and
// labels around the curve stages the screen chart shares.
#include "core/charts/QsChartStages.h"

#include "core/charts/VerticalReportFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

namespace vrt::qschart {

namespace {

using namespace reportframe;

void drawFiveStepLabels(const SessionParts& s, const QsPlot& plot, ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(TextSize);
        canvas.text(plot.offsetX + i, plot.offsetY + 1042, loadAxisLabel(s, plot.stepLoad, i));
    }
    drawReportSettlementLabels(plot.settlementAxis(), 200, canvas);
}

void drawByLevelsLabels(const SessionParts& s, const QsPlot& plot, ChartCanvas& canvas) {
    // With a test open, the levels label the load axis once the curve is drawn.
    if (!s.isOpen()) {
        const double top = plot.axisY();
        for (int i = 0; i <= 1000; i += 100) {
            canvas.setFontSize(TextSize);
            canvas.text(plot.offsetX + i, top + 42, halfStepLoadLabel(plot.stepLoad, i));
            if (i > 0) canvas.line(plot.offsetX + i, top - 15, plot.offsetX + i, top);
        }
    }
    drawReportSettlementLabels(plot.settlementAxis(), 100, canvas);
}

} // namespace

QsPlot reportPlot(const SessionParts& s) {
    return qsPlot(s, OriginX, OriginY);
}

void drawQsReportFrame(const SessionParts& s, const QsPlot& plot, QsLayout layout,
                       ChartCanvas& canvas) {
    setUpReportChart(canvas);
    drawReportTitleAndAxes(
        s.test.LoadInKn ? QStringLiteral("Q-s 曲线") : QStringLiteral("p-s 曲线"),
        s.test.LoadInKn ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"), canvas);
    if (layout == QsLayout::FiveSteps) {
        drawReportLoadTicks(canvas);
        drawReportSettlementTicks(false, canvas);
        drawFiveStepLabels(s, plot, canvas);
    } else {
        drawReportSettlementTicks(true, canvas);
        drawByLevelsLabels(s, plot, canvas);
    }
}

} // namespace vrt::qschart
