// The Q-s chart command: the drawer that suits the open test, and the two Q-s charts as their
// stages in order.
#include "core/charts/QsChart.h"

#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/charts/QsChartStages.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

using namespace qschart;

// The tests whose load-displacement chart is the uplift chart: those of its family and of the
// standards that draw it.
bool usesUpliftChart(const SessionParts& s) {
    return familyOf(s.test).curves.upliftCharts ||
           inFamily(s.test.StandardCode, StandardFamily::QsUpliftChart);
}

// The anchor family's tests and the anchor and soil-nail standards.
bool usesAnchorCharts(const SessionParts& s) {
    return familyOf(s.test).curves.anchorCharts ||
           inFamily(s.test.StandardCode, StandardFamily::QsAnchorChart);
}

} // namespace

QStringView qsFamilyChart(const SessionParts& s) {
    if (const char16_t* own = familyOf(s.test).curves.qsChart) return own;
    if (usesUpliftChart(s)) return u"uplift-qs";
    if (usesAnchorCharts(s)) return u"anchor-ps";
    return {};
}

CommandResult drawQsCurve(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas) {
    if (const QStringView chart = qsFamilyChart(s); !chart.isEmpty())
        return showNamedCurve(s, chart, context, canvas);
    if (s.options.SettingsTable.flag(Setting::QsAxisByLevels)) {
        drawQsChartByLevels(s, context, canvas);
        return CommandResult::viewShown();
    }
    drawQsChart(s, context, QsLayout::FiveSteps, ChartPlace::Screen, canvas);
    return CommandResult::viewShown();
}

void drawQsChartByLevels(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas) {
    drawQsChart(s, context, QsLayout::ByLevels, ChartPlace::Screen, canvas);
}

void drawQsChart(const SessionParts& s, const ChartContext& context, QsLayout layout,
                 ChartPlace place, ChartCanvas& canvas) {
    const bool report = place == ChartPlace::Report;
    // The screen chart always stands at the origin, whatever the chart was scrolled to.
    const QsPlot plot = report ? reportPlot(s) : screenPlot(s, context);
    if (report) {
        drawQsReportFrame(s, plot, layout, canvas);
    } else {
        drawQsFrame(s, plot, layout, canvas);
        canvas.publishMapping(plot.mapping(QsCurve));
    }
    if (!s.isOpen()) return;
    const ChartStyle& style = report ? ReportChartStyle : ScreenChartStyle;
    if (!drawOpenTestCurve(s, plot, layout, canvas, style)) return;
    if (layout == QsLayout::ByLevels) drawLevelLoadLabels(s, plot, canvas, style);
    drawComparedCurves(s, context, plot, canvas);
    drawCurveMarks(s, plot, layout, canvas, style);
}

} // namespace vrt
