// The report s-lgt chart, on decades of minutes or on the concise time axis: the screen chart's
// time scale, ticks, level curves and labels, drawn in the report's frame.
#include "core/reportcharts/ReportVerticalCharts.h"

#include "core/charts/SlgtCurves.h"
#include "core/charts/SlgtFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportVerticalFrame.h"

#include <optional>

namespace vrt {

namespace {

using namespace reportcharts;

// Where the standard chart writes a level label that would start right of the plot box.
constexpr double LabelColumn = 1020;

SlgtScale placed(SlgtScale scale) {
    scale.offsetX = OriginX;
    scale.offsetY = OriginY;
    scale.labelColumn = LabelColumn;
    return scale;
}

void drawSettlementAxis(const SessionParts& s, float settlementStep, ChartCanvas& canvas) {
    const bool halfSteps = halfStepSettlementAxis(s);
    drawReportSettlementTicks(halfSteps, canvas);
    drawReportSettlementLabels(s, settlementStep, halfSteps ? 100 : 200, canvas);
}

void drawLevelCurves(const SessionParts& s, const SlgtScale& scale, ChartCanvas& canvas) {
    if (s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) == 0)
        drawSlgtLoadingCurves(s, scale, canvas);
    else
        drawSlgtUnloadingCurves(s, scale, canvas);
}

} // namespace

void drawReportSlgtChart(const SessionParts& s, ChartCanvas& canvas) {
    if (handedOver(s, reportSlgtHandOver(s), canvas)) return;

    const ReportSteps steps = reportSteps(s);
    const SlgtScale scale =
        placed(SlgtScale::standard(s.derived.MaxElapsedMinutes, steps.settlement));
    setUpReportChart(canvas);
    drawReportTitleAndAxes(QStringLiteral("s-lgt 曲线"), QStringLiteral("lgt(min)"), canvas);
    drawSlgtDecades(scale, canvas);
    drawSettlementAxis(s, steps.settlement, canvas);
    if (!s.isOpen()) return;
    setSlgtCurvePen(s, canvas);
    drawLevelCurves(s, scale, canvas);
}

void drawReportSlgtConciseChart(const SessionParts& s, ChartCanvas& canvas) {
    // The longest level as the recompute left it; a test without readings gets 50 minutes.
    const int longest = s.derived.TimeAxisMinutes == 0 ? 50 : s.derived.TimeAxisMinutes;
    const int axisEnd = 2 * longest;
    const ReportSteps steps = reportSteps(s);
    setUpReportChart(canvas, ConciseWindow);
    drawReportTitleAndAxes(QStringLiteral("s-lgt 曲线"), QStringLiteral("lgt(min)"), canvas);
    const double top = OriginY + 1000;
    canvas.line(OriginX + 1000, top, OriginX + 1000, top - 10);
    canvas.text(OriginX + 1000, top + 42, QString::number(axisEnd));
    drawSettlementAxis(s, steps.settlement, canvas);
    if (!s.isOpen()) return;
    setSlgtCurvePen(s, canvas);

    const bool loading = s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) == 0;
    const int firstReading = loading ? s.test.LoadReadIntervals[0] : s.test.UnloadReadIntervals[0];
    const std::optional<SlgtScale> scale =
        SlgtScale::conciseScale(firstReading, axisEnd, steps.settlement);
    if (!scale) return; // an axis of a minute or less has no place for any time
    const SlgtScale onPage = placed(*scale);
    drawReadingTimeTicks(s.derived.TimeTicks, onPage, canvas);
    drawLevelCurves(s, onPage, canvas);
}

} // namespace vrt
