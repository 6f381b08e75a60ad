// The report charts of uplift, variant and anchor tests that share their computation with the
// screen charts: the report's origin, window and text sizes come in as a chart style.
#include "core/reportcharts/UpliftReportCharts.h"

#include "core/base/VbNumber.h"
#include "core/charts/AnchorQsChart.h"
#include "core/charts/ChartContext.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgqFrame.h"
#include "core/charts/UpliftCharts.h"
#include "core/charts/VariantFrame.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// The anchor charts keep the screen's geometry and text sizes; only their marks differ.
ChartStyle anchorStyle() {
    ChartStyle style;
    style.report = true;
    return style;
}

constexpr double SlgqY0 = 80; // the fitted s-lgQ chart's plot stands higher

void drawSlgqReportFrame(const Session& s, ChartCanvas& canvas) {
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
void drawSlgqReportSettlementAxis(const Session& s, float step, ChartCanvas& canvas) {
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

void drawReportUpliftQs(const Session& s, ChartCanvas& canvas) {
    drawReportUpliftQs(s, ChartContext{}, canvas);
}

void drawReportUpliftQs(const Session& s, const ChartContext& context, ChartCanvas& canvas) {
    drawUpliftQsChart(s, context, reportChartStyle(40), canvas);
}

void drawReportDeltaLgU(const Session& s, ChartCanvas& canvas) {
    drawUpliftLgUChart(s, reportChartStyle(40), canvas);
}

void drawReportUpliftSlgq(const Session& s, ChartCanvas& canvas) {
    const SlgqSteps steps = slgqAxisSteps(s);
    drawSlgqReportFrame(s, canvas);
    drawConciseSlgqTicks(s, SlgqY0, canvas);
    drawSlgqReportSettlementAxis(s, steps.settlement, canvas);
    if (!s.isOpen()) return;
    canvas.setPenWidth(slgqCurvePenWidth(s));
    if (s.test.LsRowCount <= 0) return;
    drawConciseSlgqCurve(s, SlgqY0, steps.settlement, canvas);
}

void drawReportDeltaLgt(const Session& s, ChartCanvas& canvas) {
    drawUpliftLgtChart(s, reportTimeChartStyle(), canvas);
}

void drawReportSlgtGraded(const Session& s, ChartCanvas& canvas) {
    drawGradedSlgtChart(s, reportTimeChartStyle(), canvas);
}

void drawReportDeltaLgtTicks(const Session& s, ChartCanvas& canvas) {
    drawUpliftTickedLgtChart(s, reportTimeChartStyle(), canvas);
}

void drawReportAnchorPs(const Session& s, ChartCanvas& canvas) {
    drawAnchorPsChart(s, canvas, anchorStyle());
}

void drawReportAnchorPsThreeGauge(const Session& s, ChartCanvas& canvas) {
    drawAnchorPsThreeGaugeChart(s, canvas, anchorStyle());
}

} // namespace vrt
