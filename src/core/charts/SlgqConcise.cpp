// The s-lgQ chart on the concise load axis: logarithmic from a fraction of the first level's
// load to the maximum load, one tick per level up to the first level of the maximum load; on the
// screen or in the report, whose frame lifts the load axis 80 units up its window.
#include "core/charts/SlgqChart.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/charts/SlgqFrame.h"
#include "core/charts/VerticalReportFrame.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <optional>

namespace vrt {

namespace {

// 0.5 when the first level carries twice the load step (the load of the second level-start
// row less that of the first), else 0.35, so that the first tick keeps a similar distance
// from the settlement axis in both cases.
float axisStartFactor(const SessionParts& s) {
    float loads[2] = {0, 0};
    int found = 0;
    const int end = std::min(s.test.ReadingCount, RowTable::RowCount);
    for (int r = 0; r < end && found < 2; ++r)
        if (s.test.RecordTable[r].Time.is(LevelStartMark))
            loads[found++] = s.test.RecordTable[r].Values[0];
    const float f = loads[0];
    const float g = loads[1];
    const float twiceStep = 2.0f * (g - f);
    return twiceStep == f ? 0.5f : 0.35f;
}

// The load axis: lg Q (loads below 1 counting as 1) mapped from lg(start) at x = 0 to
// lg(MaxLoad) at x = 1000.
struct ConciseAxis {
    double start = 0; // lg of the axis start
    double span = 0;  // lg of the maximum load less lg of the start
    double x(double load) const { return 1000 * (Log10Min1(load) - start) / span; }
};

// Nothing when the test has no level, or when the axis has no extent (its two ends meet or
// the maximum load lies below the start).
std::optional<ConciseAxis> conciseAxis(const SessionParts& s) {
    if (s.derived.LevelSummary.empty()) return std::nullopt;
    const double startLoad =
        static_cast<double>(axisStartFactor(s)) * s.derived.LevelSummary[0].Load;
    ConciseAxis axis;
    axis.start = Log10Min1(startLoad);
    axis.span = Log10Min1(s.derived.MaxLoad) - axis.start;
    if (!(axis.span > 0)) return std::nullopt;
    return axis;
}

QString loadLabel(const SessionParts& s, double load) {
    const bool withDecimals = s.test.RecordLayout >= Layout::Vmk &&
                              s.test.RecordLayout <= Layout::VrtOil && s.derived.LoadHasDecimals;
    const float value = static_cast<float>(load);
    return withDecimals ? FormatLoadValue(value, s.derived.MaxLoad) : formatNumber(value, u"##0");
}

constexpr double SlgqY0 = reportframe::OriginY; // the fitted s-lgQ chart's plot stands higher

void drawSlgqReportFrame(const SessionParts& s, ChartCanvas& canvas) {
    using namespace reportframe;
    setUpReportChart(canvas, ConciseWindow);
    drawReportTitleAndAxes(
        s.test.LoadInKn ? QStringLiteral("s-lgQ 曲线") : QStringLiteral("s-lgp 曲线"),
        s.test.LoadInKn ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"), canvas);
    canvas.setPenWidth(2);
}

void drawConciseSlgqTicks(const SessionParts& s, double y0, ChartCanvas& canvas) {
    const std::optional<ConciseAxis> axis = conciseAxis(s);
    if (!axis) return;
    const int labelled = s.derived.LevelCount() > 8 ? 5 : 3;
    int i = 0;
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        ++i;
        const double x = axis->x(level.Load);
        canvas.line(x, y0 + 1000, x, y0 + 990);
        const bool isMax = level.Load == s.derived.MaxLoad;
        if (i <= labelled || isMax) canvas.tickLabel(x, y0 + 1042, loadLabel(s, level.Load));
        if (isMax) {
            canvas.line(x, y0 + 1000, x, y0 + 985);
            return;
        }
    }
}

void drawConciseSlgqCurve(const SessionParts& s, double y0, const ValueAxis& settlement,
                          ChartCanvas& canvas) {
    const std::optional<ConciseAxis> axis = conciseAxis(s);
    if (!axis || !(settlement.step > 0)) return;
    const FrameClip clip(canvas, QRectF(0, y0, 1000, 1000));
    bool started = false;
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        const double x = axis->x(level.Load);
        const double y = y0 + *slgqSettlementY(level.CumulativeSettlement, settlement);
        if (!started) {
            canvas.line(0, y0 + *slgqSettlementY(0, settlement), x, y);
            started = true;
        }
        canvas.lineTo(x, y);
        canvas.circle(x, y, 7);
        if (level.Load == s.derived.MaxLoad) return;
    }
}

} // namespace

void drawConciseSlgqChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const ValueAxis settlement = slgqSettlementAxis(s);
    const bool report = place == ChartPlace::Report;
    const double y0 = report ? SlgqY0 : 0;
    if (report) {
        drawSlgqReportFrame(s, canvas);
        drawConciseSlgqTicks(s, y0, canvas);
        reportframe::drawReportSettlementAxis(s, settlement, canvas);
    } else {
        drawSlgqFrame(s, canvas);
        drawConciseSlgqTicks(s, y0, canvas);
        drawSlgqSettlementAxis(s, settlement, canvas);
    }
    if (!s.isOpen()) return;
    canvas.setPenWidth(slgqCurvePenWidth(s));
    if (s.test.LsRowCount <= 0) return;
    drawConciseSlgqCurve(s, y0, settlement, canvas);
}

} // namespace vrt
