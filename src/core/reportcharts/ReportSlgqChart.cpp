// The report s-lgQ (s-lgp) chart on three to five decades of load: the screen chart's decade
// axis and curve, drawn in the report's frame.
#include "core/reportcharts/ReportVerticalCharts.h"

#include "core/charts/SlgqFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportVerticalFrame.h"

namespace vrt {

using namespace reportcharts;

void drawReportSlgqChart(const SessionParts& s, ChartCanvas& canvas) {
    if (handedOver(s, reportSlgqHandOver(s), canvas)) return;

    const ReportSteps steps = reportSteps(s);
    SlgqDecadeAxis axis = slgqDecadeAxis(steps.load);
    axis.offsetX = OriginX;
    axis.offsetY = OriginY;
    setUpReportChart(canvas);
    drawReportTitleAndAxes(
        s.test.LoadInKn ? QStringLiteral("s-lgQ 曲线") : QStringLiteral("s-lgp 曲线"),
        s.test.LoadInKn ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"), canvas);
    drawSlgqDecadeLoadAxis(axis, canvas);
    const bool halfSteps = halfStepSettlementAxis(s);
    drawReportSettlementTicks(halfSteps, canvas);
    drawReportSettlementLabels(s, steps.settlement, halfSteps ? 100 : 200, canvas);
    if (!s.isOpen()) return;
    canvas.setPenWidth(reportCurvePenWidth(s));
    if (s.test.LsRowCount <= 0) return;
    drawSlgqDecadeCurve(s, axis, steps.settlement, canvas);
}

} // namespace vrt
