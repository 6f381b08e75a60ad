// The open test's curve on the Q-s chart: one point per level from the origin, the unloading
// branch dotted on request, the test's name at its maximum load while files are compared, and
// in the level-load layout the loads of the loading levels on the load axis.
#include "core/charts/QsChartStages.h"

#include "core/base/VbNumber.h"
#include "core/model/AxisSteps.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt::qschart {

namespace {

const Colour Black{0, 0, 0};
constexpr double MarkerRadius = 7;

} // namespace

bool inFrame(const QsPlot& plot, double x, double y) {
    return frameHolds(plot.frame(), x, y);
}

namespace {

// The curve's name beside its maximum-load point: a label, kept apart from the compared curves'
// names where the curves end together.
void drawNameLabel(const SessionParts& s, double x, double y, ChartCanvas& canvas) {
    canvas.label(x + 58, y + 20, s.view.CompareSlotNames[0].trimmed());
}

} // namespace

bool drawOpenTestCurve(const SessionParts& s, const QsPlot& plot, QsLayout layout,
                       ChartCanvas& canvas, const ChartStyle& style) {
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(Black);
    canvas.setFillColour(Black);
    // Setting::DashedUnloading: 0 a thick solid curve; 1 a thin one whose unloading branch is
    // dotted. A value that is no number counts as 0.
    const double option = s.options.SettingsTable.number(Setting::DashedUnloading, 0);
    canvas.setPenWidth(option == 0 ? 2 : 1);
    const bool dottedUnloading = option == 1;
    if (s.test.LsRowCount <= 0 || !plot.placesPoints()) return false;

    const FrameClip clip(canvas, plot.frame());
    const bool named = s.view.CompareCount > 1 && layout == QsLayout::FiveSteps;
    bool dotted = false;
    for (int r = 0; r <= s.derived.LevelCount(); ++r) {
        const LevelSummaryRow& level = s.derived.LevelSummary[static_cast<std::size_t>(r)];
        const double x = plot.x(level.Load);
        const double y = plot.y(static_cast<float>(level.CumulativeSettlement));
        if (r == 0)
            canvas.line(plot.x(0), plot.y(0), x, y);
        else
            canvas.lineTo(x, y);
        canvas.circle(x, y, MarkerRadius);
        const bool atMaxLoad = level.Load == double(s.derived.MaxLoad);
        if (atMaxLoad && dottedUnloading && !dotted) {
            canvas.setPenStyle(style.broken);
            dotted = true;
        }
        if (atMaxLoad && named && inFrame(plot, x, y)) drawNameLabel(s, x, y, canvas);
    }
    return true;
}

QString levelLoadLabel(const SessionParts& s, double load) {
    const bool decimals =
        s.test.RecordLayout >= 1 && s.test.RecordLayout <= 3 && s.derived.LoadHasDecimals;
    const float value = static_cast<float>(load);
    if (decimals && s.derived.MaxLoad < 1000) return formatNumber(value, u"##0.00");
    if (decimals && s.derived.MaxLoad < 10000) return formatNumber(value, u"##0.0");
    const double whole = roundHalfEven(load);
    return std::isfinite(whole) ? formatNumber(whole, u"0") : QString();
}

void drawLevelLoadLabels(const SessionParts& s, const QsPlot& plot, ChartCanvas& canvas,
                         const ChartStyle& style) {
    const double top = plot.axisY();
    canvas.text(plot.offsetX, plot.offsetY + 1042, QStringLiteral("0"));
    canvas.setPenStyle(PenStyle::Solid);
    // Loads beyond five and a half steps would stand past the axis's arrowhead.
    const auto onAxis = [&plot](double load) { return load * 200 / plot.stepLoad <= 1100; };
    // The tick of the first load step, whether or not a level stands there.
    if (const auto step = headerNumber(s.test.RecordTable, HeaderItem::LoadStep);
        step && onAxis(isDrawnStep(*step) ? *step : 0)) {
        const double x = plot.x(isDrawnStep(*step) ? *step : 0);
        canvas.line(x, plot.offsetY + 985, x, top);
    }
    for (int r = 0; r <= s.derived.LevelCount(); ++r) {
        const LevelSummaryRow& level = s.derived.LevelSummary[static_cast<std::size_t>(r)];
        const double x = plot.x(level.Load);
        if (onAxis(level.Load)) {
            canvas.setFontSize(style.textSize);
            canvas.tickLabel(x, plot.offsetY + 1042, levelLoadLabel(s, level.Load));
            canvas.setPenStyle(PenStyle::Solid);
            canvas.line(x, plot.offsetY + 985, x, top);
        }
        const bool atMaxLoad = level.Load == double(s.derived.MaxLoad);
        const double y = plot.y(static_cast<float>(level.CumulativeSettlement));
        if (s.view.CompareCount > 1 && atMaxLoad && inFrame(plot, x, y))
            drawNameLabel(s, x, y, canvas);
        // The unloading levels would write their loads over the loading ones.
        if (level.Load >= double(s.derived.MaxLoad)) break;
    }
}

} // namespace vrt::qschart
