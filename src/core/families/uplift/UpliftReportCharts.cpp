// The report charts of uplift and variant tests that share their computation with the screen
// charts: the report's origin, window and text sizes come in as a chart style.
#include "core/families/uplift/UpliftReportCharts.h"

#include "core/charts/ChartContext.h"
#include "core/charts/ChartStyle.h"
#include "core/families/uplift/UpliftCharts.h"

namespace vrt {

void drawReportUpliftQs(const SessionParts& s, ChartCanvas& canvas) {
    drawReportUpliftQs(s, ChartContext{}, canvas);
}

void drawReportUpliftQs(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas) {
    drawUpliftQsChart(s, context, reportChartStyle(40), canvas);
}

void drawReportDeltaLgU(const SessionParts& s, ChartCanvas& canvas) {
    drawUpliftLgUChart(s, reportChartStyle(40), canvas);
}

void drawReportDeltaLgt(const SessionParts& s, ChartCanvas& canvas) {
    drawUpliftLgtChart(s, reportTimeChartStyle(), canvas);
}

void drawReportSlgtGraded(const SessionParts& s, ChartCanvas& canvas) {
    drawGradedSlgtChart(s, reportTimeChartStyle(), canvas);
}

void drawReportDeltaLgtTicks(const SessionParts& s, ChartCanvas& canvas) {
    drawUpliftTickedLgtChart(s, reportTimeChartStyle(), canvas);
}

} // namespace vrt
