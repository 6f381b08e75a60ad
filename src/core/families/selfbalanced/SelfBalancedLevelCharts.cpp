// The self-balanced Q-s and s-lgQ charts: one marked point per level of the downward series
// below the middle load axis and of the upward (and, when chosen, the pile-top) series above it.
#include "core/families/selfbalanced/SelfBalancedCharts.h"

#include "core/base/Logarithm.h"
#include "core/model/SessionParts.h"
#include "core/model/Settings.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <functional>
#include <optional>

namespace vrt {

namespace selfbalancedlevelcharts {

const Colour CurveBlack{0, 0, 0};

bool gaugeOn(const SessionParts& s, int gauge) {
    return s.test.ChannelEnabled[std::size_t(gauge - 1)] == 1;
}

bool anyGaugeOn(const SessionParts& s, int first, int last) {
    for (int gauge = first; gauge <= last; ++gauge)
        if (gaugeOn(s, gauge)) return true;
    return false;
}

// The x of a level's load, nothing where it cannot be placed (no number, or no logarithm).
using LoadPlace = std::function<std::optional<double>(double load)>;

// One series from the zero of the load axis through each level that can be placed, a marker at
// each; a level that cannot be placed is passed over and the line goes on from the last point.
// With `stopAtMaxLoad` the series ends at the first level carrying the maximum load.
void drawLevelSeries(const SessionParts& s, const std::vector<LevelSummaryRow>& levels,
                     const LoadPlace& place, float step, bool upward, bool stopAtMaxLoad, double y0,
                     ChartCanvas& canvas) {
    canvas.moveTo(0, y0 + 500);
    for (const LevelSummaryRow& level : levels) {
        const std::optional<double> x = place(level.Load);
        const double y = middleAxisY(level.CumulativeSettlement, step, upward, y0);
        if (x && std::isfinite(*x) && std::isfinite(y)) {
            canvas.lineTo(*x, y);
            canvas.circle(*x, y, 7);
        }
        if (stopAtMaxLoad && level.Load == s.derived.MaxLoad) return;
    }
}

} // namespace selfbalancedlevelcharts

using namespace selfbalancedlevelcharts;

void drawSelfBalancedQsChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const ChartStyle style = selfBalancedChartStyle(place);
    const MiddleAxisSteps steps = middleAxisSteps(s);
    const bool kN = s.test.LoadInKn;
    drawMiddleAxisFrame(kN ? QStringLiteral("Q-s 曲线") : QStringLiteral("p-s 曲线"),
                        kN ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"), canvas, style);
    drawLinearMiddleAxes(s, steps, canvas, style);
    if (!s.isOpen() || !stepPlaces(steps.load) || !stepPlaces(steps.displacement)) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(CurveBlack);
    canvas.setFillColour(CurveBlack);
    // The report thins its curves where the unloading is to be drawn dashed.
    if (style.report)
        canvas.setPenWidth(s.options.SettingsTable.number(Setting::DashedUnloading, 0) != 0 ? 1
                                                                                            : 2);
    const FrameClip clip(canvas, seriesFrame(style));
    const LoadPlace linear = [&](double load) {
        return std::optional<double>(load * 200 / double(steps.load));
    };
    // The standards with six gauges before the means group them three and three.
    const bool sixGauges = inFamily(s.test.StandardCode, StandardFamily::SelfBalancedOwnLayout);
    const bool rows = s.test.LsRowCount > 0;
    const auto draw = [&](const std::vector<LevelSummaryRow>& levels, bool upward) {
        drawLevelSeries(s, levels, linear, steps.displacement, upward, false, style.y0, canvas);
    };
    if (rows && anyGaugeOn(s, 1, sixGauges ? 3 : 2)) draw(s.derived.LevelSummary, false);
    if (rows && (sixGauges ? anyGaugeOn(s, 4, 6) : anyGaugeOn(s, 3, 4)))
        draw(s.derived.UpwardLevelSummary, true);
    // The report draws no series at all without load-settlement rows; the screen keeps its
    // pile-top point at the origin.
    if ((rows || !style.report) &&
        s.options.SettingsTable.number(Setting::SelfBalancedTableVariant) == 1 &&
        anyGaugeOn(s, sixGauges ? 7 : 5, 8))
        draw(s.derived.PileTopLevelSummary, true);
}

void drawSelfBalancedSlgqChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const ChartStyle style = selfBalancedChartStyle(place);
    const MiddleAxisSteps steps = middleAxisSteps(s);
    const bool kN = s.test.LoadInKn;
    drawMiddleAxisFrame(kN ? QStringLiteral("s-lgQ 曲线") : QStringLiteral("s-lgp 曲线"),
                        kN ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"), canvas, style);
    const int decades = steps.load >= 2000 ? 5 : steps.load >= 200 ? 4 : 3;
    drawMiddleDecades(decades, canvas, style);
    const bool byHundreds = s.options.SettingsTable.number(Setting::QsAxisByLevels) == 1;
    drawMiddleDisplacementAxis(steps.displacement, byHundreds, canvas, style);
    if (!s.isOpen() || !stepPlaces(steps.displacement) || s.test.LsRowCount <= 0) return;

    const FrameClip clip(canvas, seriesFrame(style));
    const double width = 1000.0 / decades;
    // The logarithm of the load itself: a load of 0 or below has no place.
    const LoadPlace logarithmic = [width](double load) -> std::optional<double> {
        const std::optional<double> lg = Log10(load);
        return lg ? std::optional<double>(width * *lg) : std::nullopt;
    };
    // On the screen the four gauges decide for every standard; the report draws both series. The
    // levels after the first at the maximum load (the unloading levels) are not drawn.
    if (style.report || anyGaugeOn(s, 1, 2))
        drawLevelSeries(s, s.derived.LevelSummary, logarithmic, steps.displacement, false, true,
                        style.y0, canvas);
    if (style.report || anyGaugeOn(s, 3, 4))
        drawLevelSeries(s, s.derived.UpwardLevelSummary, logarithmic, steps.displacement, true,
                        true, style.y0, canvas);
}

} // namespace vrt
