// The δ-lgU and δ-lgt charts of uplift and variant tests: displacement upward against the
// decades of the load or of the minutes elapsed.
#include "core/families/uplift/UpliftCharts.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/charts/SlgtCurves.h"
#include "core/charts/VariantFrame.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>
#include <optional>

namespace vrt {

namespace {

// Sub-ticks at 2 to 9 of each decade, a major tick and its power of ten at each decade's end.
void drawDecadeAxis(int decades, double width, const ChartStyle& style, ChartCanvas& canvas) {
    const double x0 = style.x0, y0 = style.y0;
    for (int i = 2; i <= 9; ++i)
        for (int k = 0; k < decades; ++k) {
            const double x = x0 + k * width + width * Log10Min1(i);
            canvas.line(x, y0, x, y0 + 10);
        }
    canvas.setFontSize(style.labelSize);
    canvas.text(x0, y0 - 14, QStringLiteral("1"));
    QString label = QStringLiteral("1");
    for (int k = 1; k <= decades; ++k) {
        label += u'0';
        canvas.line(x0 + k * width, y0, x0 + k * width, y0 + 15);
        canvas.tickLabel(x0 + k * width, y0 - 14, label);
    }
}

int loadDecades(float stepLoad) {
    if (stepLoad >= 2000) return 5;
    return stepLoad >= 200 ? 4 : 3;
}

} // namespace

void drawUpliftLgU(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    using namespace variantframe;
    const ChartStyle style = upliftChartStyle(place);
    const double x0 = style.x0, y0 = style.y0;
    const int decades = loadDecades(drawnStep(s.test.AxisStepLoad, 200.0f));
    const double width = 1000.0 / decades;
    ValueSpan levels;
    if (s.isOpen())
        for (const LevelSummaryRow& level : s.derived.LevelSummary) {
            if (level.Load > 0) levels.include(level.CumulativeSettlement);
            if (static_cast<float>(level.Load) == s.derived.MaxLoad) break;
        }
    const ValueAxis axis = settlementAxisHolding(s, levels);
    const QRectF frame(x0, y0, 1000, 1000);

    prepareSurface(canvas, style);
    drawTitle(QStringLiteral("δ-lgU 曲线"), 45, canvas, style);
    drawStandardAxes(QStringLiteral("lgU(kN)"), QStringLiteral("δ(mm)"), canvas, style);
    drawDecadeAxis(decades, width, style, canvas);
    drawGradedVerticalTicks(canvas, style);
    drawRoundedLabels(axis, canvas, style);
    canvas.publishMapping({SlgqCurve, AxisMapping::logarithmic(AxisMapping::Kind::Log, x0, width),
                           AxisMapping::linear(y0 + axis.units(0, 200), 200.0 / double(axis.step)),
                           frame});
    if (!s.isOpen()) return;

    canvas.setPenWidth(curveWidth(s));
    const FrameClip clip(canvas, frame);
    // A level without a positive load has no logarithm and no point; the curve joins the
    // points on either side of it and starts at the origin whatever its first level holds.
    canvas.moveTo(x0, y0 + axis.units(0, 200));
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        if (level.Load > 0) {
            const double x = x0 + width * std::log10(level.Load);
            const double y = y0 + axis.units(level.CumulativeSettlement, 200);
            canvas.lineTo(x, y);
            canvas.circle(x, y, variantframe::MarkerRadius);
        }
        if (static_cast<float>(level.Load) == s.derived.MaxLoad) return;
    }
}
namespace {

// Titles of the δ-lgt charts: δ, or Y with a lowered 0 for the horizontal single-cycle print
// choice with the s-lgt section.
void drawDeltaLgtTitles(const SessionParts& s, const ChartStyle& style, ChartCanvas& canvas) {
    using namespace variantframe;
    const double x0 = style.x0, y0 = style.y0;
    if (horizontalSingleCycleTitles(s, Setting::PrintSlgtCurve)) {
        canvas.beginJoinedText();
        drawTitle(QStringLiteral("Y"), 45, canvas, style);
        if (style.report) canvas.setFontSize(30);
        canvas.text(x0 + 515, y0 + style.titleY - 20, QStringLiteral("0"));
        canvas.setFontSize(45);
        canvas.text(x0 + (style.report ? 610 : 585), y0 + style.titleY,
                    QStringLiteral(" -lgt 曲线"));
        canvas.endJoinedText();
        drawStandardAxes(QStringLiteral("lgt(min)"), QString(), canvas, style);
        drawY0AxisTitle(canvas, style);
    } else {
        drawTitle(QStringLiteral("δ-lgt 曲线"), 45, canvas, style);
        drawStandardAxes(QStringLiteral("lgt(min)"), QStringLiteral("δ(mm)"), canvas, style);
    }
}

// One polyline per level with a circle at every reading: the loading levels up to the one of
// the maximum load, or the unloading levels after it. `label` writes the label of the level
// ending at a row, told whether it comes after the walk.
template <class Place, class Label>
void drawReadingLevels(const SessionParts& s, bool unloading, Place place, Label label,
                       ChartCanvas& canvas) {
    const std::vector<ReadingPoint>& points = s.derived.ReadingPoints;
    const int count = static_cast<int>(points.size());
    int current = -1;
    int i = 0;
    for (; i < count; ++i) {
        const ReadingPoint& p = points[std::size_t(i)];
        const int level = readingLevel(p);
        const bool loadingLevel = level <= s.derived.MaxLoadLevel;
        if (!unloading && !loadingLevel) break;
        if (unloading && loadingLevel) continue;
        const QPointF at = place(p);
        if (level != current) {
            if (current >= 0) label(i - 1, false);
            canvas.moveTo(at.x(), at.y());
            current = level;
        } else {
            canvas.lineTo(at.x(), at.y());
        }
        canvas.circle(at.x(), at.y(), variantframe::MarkerRadius);
    }
    if (current >= 0 && i > 0 && points[std::size_t(i - 1)].Load <= s.derived.MaxLoad)
        label(i - 1, true);
}

// The label of the level ending at `row`, at `offset` from that reading's point `at`; none when
// the reading lies off the axes.
void writeLevelLabel(const SessionParts& s, int row, QPointF at, QPointF offset,
                     const QRectF& frame, ChartCanvas& canvas) {
    if (!frameHolds(frame, at.x(), at.y())) return;
    if (const std::optional<QString> text = slgtLevelLabel(s, row))
        canvas.label(at.x() + offset.x(), at.y() + offset.y(), *text);
}

} // namespace

namespace {

// The decade time chart of the δ-lgt and single-cycle anchor s-lgt charts, after the titles.
void drawDecadeTimeChart(const SessionParts& s, const ChartStyle& style, ChartCanvas& canvas) {
    using namespace variantframe;
    const double x0 = style.x0, y0 = style.y0;
    const bool fourDecades = s.derived.MaxElapsedMinutes >= 1000;
    const int decades = fourDecades ? 4 : 3;
    const double width = 1000.0 / decades;
    const ValueAxis axis = settlementAxisHolding(s, levelReadings(s, false));
    const QRectF frame(x0, y0, 1000, 1000);

    drawDecadeAxis(decades, width, style, canvas);
    drawGradedVerticalTicks(canvas, style);
    drawRoundedLabels(axis, canvas, style);
    canvas.publishMapping(
        {SlgtCurve, AxisMapping::logarithmic(AxisMapping::Kind::LogMin1, x0, width),
         AxisMapping::linear(y0 + axis.units(0, 200), 200.0 / double(axis.step)), frame});
    if (!s.isOpen()) return;

    canvas.setPenWidth(curveWidth(s));
    canvas.setPenStyle(PenStyle::Solid);
    auto place = [width, axis, x0, y0](const ReadingPoint& p) {
        return QPointF(x0 + width * Log10Min1(p.ElapsedMinutes),
                       y0 + axis.units(p.Displacement, 200));
    };
    auto label = [&](int row, bool afterWalk) {
        const QPointF at = place(s.derived.ReadingPoints[std::size_t(row)]);
        // With four decades the label after the walk stands a little lower and nearer.
        writeLevelLabel(s, row, at, afterWalk && fourDecades ? QPointF(120, -10) : QPointF(150, 0),
                        frame, canvas);
    };
    const FrameClip clip(canvas, frame);
    drawReadingLevels(s, false, place, label, canvas);
}

// The screen's graded and ticked time charts stand in the window the report's charts use
// (-150 to 1150 across, -100 to 1200 upward); the report lifts them 40 units in its own.
ChartStyle timeChartStyle(ChartPlace place) {
    if (place == ChartPlace::Report) return reportTimeChartStyle();
    ChartStyle style;
    style.windowTop = 1200;
    style.windowWidth = 1300;
    return style;
}

} // namespace

void drawUpliftLgt(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const ChartStyle style = place == ChartPlace::Report ? reportTimeChartStyle() : ChartStyle{};
    variantframe::prepareSurface(canvas, style);
    drawDeltaLgtTitles(s, style, canvas);
    drawDecadeTimeChart(s, style, canvas);
}

void drawGradedSlgt(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    using namespace variantframe;
    const ChartStyle style = timeChartStyle(place);
    prepareSurface(canvas, style);
    drawTitle(QStringLiteral("s-lgt 曲线"), 45, canvas, style);
    drawStandardAxes(QStringLiteral("lgt(min)"), QStringLiteral("s(mm)"), canvas, style);
    drawDecadeTimeChart(s, style, canvas);
}

void drawUpliftTickedLgt(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    using namespace variantframe;
    const ChartStyle style = timeChartStyle(place);
    const double x0 = style.x0, y0 = style.y0;
    const int longest = s.derived.MaxElapsedMinutes;
    const bool unloading = s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) != 0;
    const ValueAxis axis = settlementAxisHolding(s, levelReadings(s, unloading));
    const QRectF frame(x0, y0, 1000, 1000);

    prepareSurface(canvas, style);
    drawDeltaLgtTitles(s, style, canvas);
    canvas.line(x0 + 1000, y0, x0 + 1000, y0 + 12);
    canvas.tickLabel(x0 + 1000, y0 - 14, QString::number(2 * longest));
    drawGradedVerticalTicks(canvas, style);
    drawRoundedLabels(axis, canvas, style);
    if (!s.isOpen()) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(curveWidth(s));
    const int t0 = unloading ? s.test.UnloadReadIntervals[0] : s.test.LoadReadIntervals[0];
    const double minutes = 2.0 * longest - t0;
    if (!(minutes > 1)) return; // an axis of a minute or less has no place for any time
    const double span = Log10Min1(minutes);
    canvas.publishMapping(
        {SlgtCurve, AxisMapping::logarithmic(AxisMapping::Kind::LogMin1, x0, 1000 / span, t0),
         AxisMapping::linear(y0 + axis.units(0, 200), 200.0 / double(axis.step)), frame});

    std::vector<int> times{0};
    times.insert(times.end(), s.derived.TimeTicks.rbegin(), s.derived.TimeTicks.rend());
    const std::vector<bool> labelled = readingTimeTickLabels(times, 1);
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double x = x0 + 1000 * Log10Min1(double(times[k] - t0)) / span;
        canvas.line(x, y0, x, y0 + 12);
        if (labelled[k]) canvas.tickLabel(x, y0 - 14, QString::number(times[k]));
    }
    auto pointAt = [t0, span, axis, x0, y0](const ReadingPoint& p) {
        const float since = p.ElapsedMinutes - static_cast<float>(t0);
        return QPointF(x0 + 1000 * Log10Min1(since) / span, y0 + axis.units(p.Displacement, 200));
    };
    auto label = [&](int row, bool) {
        const QPointF at = pointAt(s.derived.ReadingPoints[std::size_t(row)]);
        writeLevelLabel(s, row, at, QPointF(120, -10), frame, canvas);
    };
    const FrameClip clip(canvas, frame);
    drawReadingLevels(s, unloading, pointAt, label, canvas);
}

} // namespace vrt
