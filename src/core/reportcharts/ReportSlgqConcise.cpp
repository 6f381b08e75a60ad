// The report s-lgQ (s-lgp) chart on the concise load axis fitted from a fraction of the first
// level to the maximum load: the level ticks, labels and curve of the screen's concise chart,
// with the load axis 80 units up the report's window.
#include "core/reportcharts/ReportVerticalCharts.h"

#include "core/charts/ChartStyle.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgqFrame.h"
#include "core/charts/VariantFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

namespace vrt {

namespace {

constexpr double SlgqY0 = 80; // the fitted s-lgQ chart's plot stands higher

void drawSlgqReportFrame(const SessionParts& s, ChartCanvas& canvas) {
    const double y0 = SlgqY0;
    variantframe::prepareSurface(canvas, reportChartStyle(y0));

    canvas.setFontSize(40);
    canvas.text(500, y0 - 40,
                s.test.LoadInKn ? QStringLiteral("s-lgQ 曲线") : QStringLiteral("s-lgp 曲线"));
    canvas.setFontSize(32);
    canvas.text(1060, y0 + 980,
                s.test.LoadInKn ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"));
    canvas.text(60, y0 - 40, QStringLiteral("s(mm)"));

    canvas.line(0, y0 - 70, 0, y0 + 1000);
    canvas.line(0, y0 + 1000, 1070, y0 + 1000);
    canvas.line(0, y0 - 70, -6, y0 - 45);
    canvas.line(0, y0 - 70, 6, y0 - 45);
    canvas.line(1070, y0 + 1000, 1045, y0 + 1006);
    canvas.line(1070, y0 + 1000, 1045, y0 + 994);
    canvas.setPenWidth(2);
}

// Settlement ticks by the Q-s abscissa mode (settings record 71 A: every half step or every
// step), labels counting down from five steps at the bottom to 0 at the load axis.
void drawSlgqReportSettlementAxis(const SessionParts& s, float step, ChartCanvas& canvas) {
    const double y0 = SlgqY0;
    const bool halfSteps = s.options.SettingsTable.number(Setting::QsAxisByLevels, 0) == 1;
    for (int v = 0; v <= 1000; v += 20) {
        const double length = v % (halfSteps ? 100 : 200) == 0 ? 15 : v % 100 == 0 ? 12 : 9;
        canvas.line(0, y0 + v, length, y0 + v);
    }
    for (int v = 0; v <= 1000; v += halfSteps ? 100 : 200) {
        canvas.setFontSize(32);
        const auto value = static_cast<float>(double(step) * (1000 - v) / 200);
        canvas.text(-60, y0 + v + 15,
                    variantframe::roundedDisplacementLabel(value, s.test.StandardCode,
                                                           reportChartStyle(y0)));
    }
}

} // namespace

void drawReportSlgqConciseChart(const SessionParts& s, ChartCanvas& canvas) {
    const SlgqSteps steps = slgqAxisSteps(s);
    drawSlgqReportFrame(s, canvas);
    drawConciseSlgqTicks(s, SlgqY0, canvas);
    drawSlgqReportSettlementAxis(s, steps.settlement, canvas);
    if (!s.isOpen()) return;
    canvas.setPenWidth(slgqCurvePenWidth(s));
    if (s.test.LsRowCount <= 0) return;
    drawConciseSlgqCurve(s, SlgqY0, steps.settlement, canvas);
}

} // namespace vrt
