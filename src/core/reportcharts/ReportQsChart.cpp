// The report Q-s (p-s) chart: with five equal load steps, or labelled at the level loads. The
// points, labels, compared curves and marks are the screen chart's stages; the frame, the plot
// origin and the text sizes are the report's.
#include "core/reportcharts/ReportVerticalCharts.h"

#include "core/charts/ChartContext.h"
#include "core/charts/QsChartStages.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportVerticalFrame.h"

namespace vrt {

namespace {

using namespace qschart;
using namespace reportcharts;

QsPlot reportPlot(const SessionParts& s) {
    const ReportSteps steps = reportSteps(s);
    QsPlot plot;
    plot.offsetX = OriginX;
    plot.offsetY = OriginY;
    plot.stepLoad = steps.load;
    plot.stepSettlement = steps.settlement;
    return plot;
}

void drawFiveStepLabels(const SessionParts& s, const QsPlot& plot, ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(TextSize);
        canvas.text(plot.offsetX + i, plot.offsetY + 1042, loadAxisLabel(s, plot.stepLoad, i));
    }
    drawReportSettlementLabels(s, plot.stepSettlement, 200, canvas);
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
    drawReportSettlementLabels(s, plot.stepSettlement, 100, canvas);
}

void drawReportQs(const SessionParts& s, const ChartContext& context, QsLayout layout,
                  ChartCanvas& canvas) {
    const QsPlot plot = reportPlot(s);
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
    if (!s.isOpen()) return;
    if (!drawOpenTestCurve(s, plot, layout, canvas, ReportChartStyle)) return;
    if (layout == QsLayout::ByLevels) drawLevelLoadLabels(s, plot, canvas, ReportChartStyle);
    drawComparedCurves(s, context, plot, canvas);
    drawCurveMarks(s, plot, layout, canvas, ReportChartStyle);
}

} // namespace

void drawReportQsChart(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas) {
    const QString other = reportQsHandOver(s);
    // The variant of this chart keeps the compared curves.
    if (other == u"qs-levels")
        drawReportQs(s, context, QsLayout::ByLevels, canvas);
    else if (!handedOver(s, other, canvas))
        drawReportQs(s, context, QsLayout::FiveSteps, canvas);
}

void drawReportQsLevelsChart(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas) {
    drawReportQs(s, context, QsLayout::ByLevels, canvas);
}

void drawReportQsChart(const SessionParts& s, ChartCanvas& canvas) {
    drawReportQsChart(s, ChartContext{}, canvas);
}

void drawReportQsLevelsChart(const SessionParts& s, ChartCanvas& canvas) {
    drawReportQsLevelsChart(s, ChartContext{}, canvas);
}

} // namespace vrt
