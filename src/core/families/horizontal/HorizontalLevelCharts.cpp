// The report's charts of a horizontal single-cycle test, drawn from the level summary: the
// H-△Y0/△H chart (each level's gain of displacement over its gain of load) and the lgH-lgY0
// chart, on steps of displacement from 1 mm or on decades from 0.1 mm.
#include "core/families/horizontal/HorizontalChartTitles.h"
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace vrt {

namespace horizontal_level_charts {

// The data stage of both charts stays right of the displacement axis and below the arrow-less
// axis ends; the first lgH-lgY layout draws a first level below 1 mm down to 148 units under
// its load axis.
const QRectF LevelPlot(QPointF(0, 0), QPointF(1050, 1090));
const QRectF LogPlot(QPointF(0, -100), QPointF(1050, 1090));

bool finitePositive(double v) {
    return std::isfinite(v) && v > 0;
}

// The levels of the loading branch: from level 0 up to the first at the maximum load, or all
// of them when none is.
int loadingLevels(const DerivedResults& d) {
    const int count = int(d.LevelSummary.size());
    for (int i = 0; i < count; ++i)
        if (d.LevelSummary[std::size_t(i)].Load == d.MaxLoad) return i + 1;
    return count;
}

// The displacement step of the charts: a step of 0 (or of no drawn size) reads as 1 mm for this
// drawing, the test's own step is left as it is.
double settlementStep(const SessionParts& s) {
    return double(drawnStep(s.test.AxisStepSettlement, 1.0f));
}

double curvePenWidth(const SessionParts& s) {
    return s.options.SettingsTable.number(Setting::DashedUnloading, 0) != 0 ? 1 : 2;
}

// How a label of an axis is kept: always (the axis's foot, the maximum load, a text beside the
// axis), first among the others (the top of a scale, which a large text may push into the axis
// title), or in its turn.
enum class Keep { Always, First, InTurn };

// Where a label lies along its axis, and how it is kept.
struct LabelSpan {
    double from = 0, to = 0;
    Keep keep = Keep::InTurn;
};

// The labels of one axis that are written: those always kept, then the first and then each other
// one in the order given, where it keeps `gap` from those kept before it. The chart chooses them
// at the size its texts are drawn at, so that every output of one size writes the same labels
// (the canvas's layout pass left out whichever of two close labels it met second, which a page
// and a picture of another size met differently) and none stands over another.
std::vector<bool> keptLabels(const std::vector<LabelSpan>& spans, double gap) {
    std::vector<bool> kept(spans.size(), false);
    std::vector<const LabelSpan*> taken;
    const auto clear = [&](const LabelSpan& s) {
        return std::none_of(taken.begin(), taken.end(), [&](const LabelSpan* t) {
            return s.from < t->to + gap && s.to > t->from - gap;
        });
    };
    for (const Keep keep : {Keep::Always, Keep::First, Keep::InTurn})
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (spans[i].keep == keep && (keep == Keep::Always || clear(spans[i]))) {
                kept[i] = true;
                taken.push_back(&spans[i]);
            }
    return kept;
}

// Half a text's width at the canvas's font size, by the canvas's own estimate.
double halfTextWidth(const ChartCanvas& canvas, const QString& text) {
    return textWidthInEms(text) * canvas.fontSize() * xUnitsPerY(canvas) / 2;
}

// The space kept between two labels side by side: none at the size the chart is laid out for,
// the canvas's own for texts grown past it.
double besideGap(const ChartCanvas& canvas) {
    return canvas.textScale() > 1 ? 0.4 * canvas.fontSize() * xUnitsPerY(canvas) : 0;
}

// A label's span across a flat axis, centred on x.
LabelSpan acrossSpan(const ChartCanvas& canvas, double x, const QString& text, Keep keep) {
    const double half = halfTextWidth(canvas, text);
    return {x - half, x + half, keep};
}

// A label's span up an upright axis, hanging from its top at y.
LabelSpan upSpan(const ChartCanvas& canvas, double top, Keep keep) {
    return {top - canvas.fontSize(), top, keep};
}

// --- H-△Y0/△H ---

struct LevelRatios {
    std::vector<double> loads, ratios;
    double largest = 0;
    bool loadDecimals = false;
};

// Each level's displacement gain over its own load gain (levelGainRatios, as the ΔY0/ΔH-H
// chart takes them); a level without a ratio (NaN) is no point of the curve.
LevelRatios levelRatios(const DerivedResults& d) {
    LevelRatios r;
    const int count = loadingLevels(d);
    std::vector<double> gains;
    for (int i = 0; i < count; ++i) {
        const LevelSummaryRow& row = d.LevelSummary[std::size_t(i)];
        r.loads.push_back(row.Load);
        gains.push_back(row.LevelSettlement);
        if (std::isfinite(row.Load) && row.Load != std::trunc(row.Load)) r.loadDecimals = true;
    }
    r.ratios = levelGainRatios(r.loads, gains);
    for (const double ratio : r.ratios)
        if (std::isfinite(ratio)) r.largest = std::max(r.largest, ratio);
    return r;
}

// The ratio labels' digits: two, or as many more as the axis's fifth of `top` needs; none
// from a thousandth down.
QString ratioPattern(double top) {
    if (!(top > 0.001)) return {};
    return decimalsPattern(stepDecimals(top / 5, 2, 6));
}

} // namespace horizontal_level_charts

using namespace horizontal_level_charts;

void drawLevelRatioChart(const SessionParts& s, ChartPlace, ChartCanvas& canvas) {
    const DerivedResults& d = s.derived;
    const LevelRatios r = levelRatios(d);
    // Five label steps of 1, 2 or 5 times a power of ten, the least that hold the largest ratio:
    // every label names its tick's value (the largest ratio itself stood at the top tick, and its
    // fifths were shown rounded).
    const double top = finitePositive(r.largest) ? 5 * roundStepAtLeast(r.largest / 5) : 0;
    const double maxLoad = d.MaxLoad;
    prepareHorizontalSurface(canvas, ChartPlace::Report, 32);
    headTitles(canvas, {{u"H-△Y", 45}, {u"0", 30, 20}, {u"/△H 曲线", 45}},
               {{u"△Y", 32}, {u"0", 30, 10}, {u"/△H(mm/kN)", 32}}, {420, 1080, -60}, 32);
    canvas.text(1080, 95, QStringLiteral("H(kN)"));
    canvas.line(0, 50, 0, 1090);
    canvas.line(0, 50, 1040, 50);
    for (int k = 0; k <= 1000; k += 20) {
        if (k % 200 == 0)
            canvas.line(0, 50 + k, 15, 50 + k);
        else if (k % 40 == 0)
            canvas.line(0, 50 + k, 12, 50 + k);
    }
    const QString pattern = finitePositive(top) ? ratioPattern(top) : QString();
    if (!pattern.isEmpty())
        for (int k = 0; k <= 1000; k += 200)
            canvas.text(-60, 65 + k, formatNumber(top * k / 1000, pattern));
    // The origin's "0" on the axis, or grown on a reduced page, left of it, where it crosses
    // no line (across the axis it was left out there).
    const double grown = canvas.textScale() > 1 ? canvas.textScale() * 32 : 0;
    canvas.text(grown > 0 ? -(textWidthInEms(QStringLiteral("0")) / 2 + 0.25) * grown : 0, 32,
                QStringLiteral("0"));
    if (!finitePositive(maxLoad)) return;
    const auto xOf = [&](double load) { return 1000 * load / maxLoad; };
    const auto label = [&](double load) {
        return formatNumber(load, r.loadDecimals ? u"##0.0" : u"##0");
    };
    // A level's label is left out where it would run into one before it or into the maximum's,
    // which is always written; its tick stays. Ticks stand at the level loads, on the axis only.
    std::vector<LabelSpan> spans;
    for (std::size_t i = 0; i < r.loads.size(); ++i)
        spans.push_back(acrossSpan(canvas, xOf(r.loads[i]), label(r.loads[i]),
                                   i + 1 == r.loads.size() ? Keep::Always : Keep::InTurn));
    const std::vector<bool> kept = keptLabels(spans, besideGap(canvas));
    for (std::size_t i = 0; i < r.loads.size(); ++i) {
        const double x = xOf(r.loads[i]);
        if (!frameHolds(LevelPlot, x, 50)) continue;
        canvas.line(x, 50, x, 62);
        if (kept[i]) canvas.tickLabel(x, 32, label(r.loads[i]));
    }
    if (!s.isOpen() || !finitePositive(top) || r.loads.empty()) return;
    canvas.setPenWidth(curvePenWidth(s));
    const FrameClip clip(canvas, LevelPlot);
    const auto yOf = [&](double ratio) { return 50 + 1000 * ratio / top; };
    bool started = false;
    for (std::size_t j = 0; j < r.loads.size(); ++j) {
        if (!std::isfinite(r.ratios[j])) continue;
        const double x = xOf(r.loads[j]), y = yOf(r.ratios[j]);
        if (!started) canvas.moveTo(x, y);
        started = true;
        canvas.lineTo(x, y);
        canvas.circle(x, y, 7);
    }
}

// --- lgH-lgY0 ---

namespace horizontal_level_charts {

// A logarithm of a value above 0, else none.
std::optional<double> lg(double v) {
    if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
    return std::log10(v);
}

void logTitles(ChartCanvas& canvas) {
    headTitles(canvas, {{u"lgH-lgY", 45}, {u"0", 30, 20}, {u"曲线", 45}},
               {{u"lgY", 32}, {u"0", 30, 10}, {u"(mm)", 32}}, {420, 1080, -40}, 32);
}

// The displacement axis's title, above its top, as a span the axis's labels keep clear of: from
// its subscript's foot up.
LabelSpan logAxisTitleSpan(const ChartCanvas& canvas) {
    return {1130 - canvas.fontSize(), 1140, Keep::Always};
}

// The labels of the displacement axis, each a text hanging from `top` at x = -60: the foot's is
// always written, the top's where it clears the axis title, the others where they clear those
// and the labels below them. The gap is a fifth of a line.
std::vector<bool> writtenUpLabels(const ChartCanvas& canvas, const std::vector<double>& tops) {
    std::vector<LabelSpan> spans{logAxisTitleSpan(canvas)};
    for (std::size_t k = 0; k < tops.size(); ++k)
        spans.push_back(upSpan(canvas, tops[k],
                               k == 0                 ? Keep::Always
                               : k + 1 == tops.size() ? Keep::First
                                                      : Keep::InTurn));
    const std::vector<bool> kept = keptLabels(spans, 0.2 * canvas.fontSize());
    return std::vector<bool>(kept.begin() + 1, kept.end());
}

// A label written at a place of its own: its text and the x of its middle.
struct PlacedLabel {
    QString text;
    double x = 0;
};

// The load ticks and labels of the loading branch on the axis at height `axis`: the first five
// levels labelled up to 100 kN, levels 0 and 3 above it, and the level of the maximum load, which
// is always written (it was the one left out beside level 3's); `origin` is the label of 1 kN
// near the axes' corner, when it is written. A level's label that would run into the maximum's,
// the origin's or one before it is left out; its tick stays.
void logLoadAxis(const SessionParts& s, double axis, QStringView format,
                 const std::optional<PlacedLabel>& origin, ChartCanvas& canvas) {
    const DerivedResults& d = s.derived;
    std::vector<LabelSpan> spans;
    if (origin) {
        canvas.text(origin->x, 32, origin->text);
        spans.push_back(acrossSpan(canvas, origin->x, origin->text, Keep::Always));
    }
    const std::optional<double> lgMax = lg(d.MaxLoad);
    if (!lgMax || *lgMax <= 0) return;
    struct Level {
        double x;
        QString label;
        int span = -1; // none: a tick only
    };
    std::vector<Level> levels;
    const int count = loadingLevels(d);
    for (int i = 0; i < count; ++i) {
        const double load = d.LevelSummary[std::size_t(i)].Load;
        const std::optional<double> lgLoad = lg(load);
        if (!lgLoad) continue;
        const double x = 1000 * *lgLoad / *lgMax;
        if (!frameHolds(LevelPlot, x, axis)) continue;
        const bool maximum = load == d.MaxLoad;
        const bool labelled =
            maximum || (d.MaxLoad <= 100 && i < 5) || (d.MaxLoad > 100 && (i == 0 || i == 3));
        Level level{x, QString(), -1};
        if (labelled) {
            level.label = formatNumber(load, format);
            level.span = int(spans.size());
            spans.push_back(
                acrossSpan(canvas, x, level.label, maximum ? Keep::Always : Keep::InTurn));
        }
        levels.push_back(level);
    }
    const std::vector<bool> kept = keptLabels(spans, besideGap(canvas));
    for (const Level& level : levels) {
        canvas.line(level.x, axis, level.x, axis + 13);
        if (level.span >= 0 && kept[std::size_t(level.span)])
            canvas.tickLabel(level.x, axis - 18, level.label);
    }
}

// The curve of the loading branch through the points that can be placed (a level of no load
// or no displacement has none), a dot on each.
void logCurve(const SessionParts& s, const std::function<std::optional<double>(double)>& yOf,
              ChartCanvas& canvas) {
    const DerivedResults& d = s.derived;
    const std::optional<double> lgMax = lg(d.MaxLoad);
    if (!lgMax || *lgMax <= 0) return;
    canvas.setPenWidth(curvePenWidth(s));
    const FrameClip clip(canvas, LogPlot);
    bool started = false;
    const int count = loadingLevels(d);
    for (int i = 0; i < count; ++i) {
        const LevelSummaryRow& row = d.LevelSummary[std::size_t(i)];
        const std::optional<double> lgLoad = lg(row.Load);
        const std::optional<double> y = yOf(row.CumulativeSettlement);
        if (!lgLoad || !y) continue;
        const double x = 1000 * *lgLoad / *lgMax;
        if (!started) canvas.moveTo(x, *y);
        started = true;
        canvas.lineTo(x, *y);
        canvas.circle(x, *y, 7);
    }
}

QStringView stepsLoadFormat(const DerivedResults& d) {
    if (!d.LoadHasDecimals) return u"#0";
    if (d.MaxLoad < 1000) return u"#0.00";
    if (d.MaxLoad < 10000) return u"#0.0";
    return u"#0";
}

} // namespace horizontal_level_charts

LevelLogLayout levelLogLayout(const SessionParts& s) {
    const DerivedResults& d = s.derived;
    const std::vector<LevelSummaryRow>& levels = d.LevelSummary;
    LevelLogLayout layout;
    layout.decadeCount = 5 * float(settlementStep(s)) >= 10 ? 3 : 2;
    // A later level below 1 mm has no place on a scale that starts at 1 mm.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (!(levels[i].CumulativeSettlement >= 1)) {
            layout.decades = true;
            return layout;
        }
        if (levels[i].Load == d.MaxLoad) break;
    }
    // The first level may lie below the axis, as long as it stays within 148 units of it.
    if (!levels.empty() && !(levels[0].CumulativeSettlement >= 1)) {
        const double fullScale = double(5.0f * s.test.AxisStepSettlement);
        const std::optional<double> lgY = lg(levels[0].CumulativeSettlement);
        const std::optional<double> lgFull = lg(fullScale);
        const double y = lgY && lgFull ? 1000 * *lgY / *lgFull : NAN;
        layout.decades = !std::isfinite(y) || std::abs(y) > 148;
    }
    return layout;
}

void drawLevelLogStepsChart(const SessionParts& s, ChartPlace, ChartCanvas& canvas) {
    const DerivedResults& d = s.derived;
    // Five steps in single precision: five steps of 0.2 mm are exactly 1 mm.
    const double fullScale = double(5.0f * float(settlementStep(s)));
    prepareHorizontalSurface(canvas, ChartPlace::Report, 32);
    logTitles(canvas);
    canvas.text(1080, 95, QStringLiteral("lgH(kN)"));
    canvas.line(0, 50, 0, 1090);
    canvas.line(0, 50, 1040, 50);
    canvas.text(-60, 65, QStringLiteral("1.00"));
    // A full scale of 1 mm or less gives no scale from 1 mm up: no ticks, no points.
    const std::optional<double> lgFull = lg(fullScale);
    const bool scaled = lgFull && *lgFull > 0;
    const auto yOf = [&](double v) -> std::optional<double> {
        const std::optional<double> lgV = lg(v);
        if (!scaled || !lgV) return std::nullopt;
        return 50 + 1000 * *lgV / *lgFull;
    };
    // Every step from 1 mm up has its tick. Its label is written where it keeps clear of 1 mm's,
    // of the full scale's at the top and of the steps' below it: the steps crowd together up a
    // log axis (240, 270 and 300 mm stood over each other).
    std::vector<double> steps, tops{65};
    if (scaled)
        for (int k = 1; k <= 10; ++k) {
            const float v = float(fullScale) * float(k) / 10;
            if (v < 1) continue;
            steps.push_back(v);
            tops.push_back(*yOf(v) + 15);
        }
    const std::vector<bool> kept = writtenUpLabels(canvas, tops);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double y = *yOf(steps[k]);
        canvas.line(0, y, 15, y);
        if (kept[k + 1]) canvas.text(-60, y + 15, formatNumber(float(steps[k]), u"##0.00"));
    }
    const QStringView format = stepsLoadFormat(d);
    const double first = d.LevelSummary.empty() ? 0 : d.LevelSummary[0].CumulativeSettlement;
    std::optional<PlacedLabel> origin;
    if (first > 1) {
        // In the corner; grown on a smaller picture, right of the displacement axis, where it
        // crosses no line and keeps a space's width from 1 mm's label left of it.
        origin = PlacedLabel{formatNumber(1.0, format), 0};
        if (canvas.textScale() > 1)
            origin->x = std::max(0.0, -60 + halfTextWidth(canvas, QStringLiteral("1.00"))) +
                        1.2 * besideGap(canvas) + halfTextWidth(canvas, origin->text);
    }
    logLoadAxis(s, 50, format, origin, canvas);
    if (!s.isOpen()) return;
    logCurve(s, yOf, canvas);
    // A first level below 1 mm: the displacement axis carried down to it, with its label where
    // it keeps clear of 1 mm's.
    if (const std::optional<double> y = yOf(first); y && first < 1 && frameHolds(LogPlot, 0, *y)) {
        canvas.line(0, 50, 0, *y);
        canvas.line(0, *y, 15, *y);
        if (keptLabels({upSpan(canvas, 65, Keep::Always), upSpan(canvas, *y + 15, Keep::InTurn)},
                       0.2 * canvas.fontSize())[1])
            canvas.text(-60, *y + 15, formatNumber(first, u"##0.00"));
    }
}

void drawLevelLogDecadesChart(const SessionParts& s, ChartPlace, ChartCanvas& canvas) {
    const int decades = levelLogLayout(s).decadeCount;
    const double decade = 1000.0 / decades;
    const double axis = 50 + decade; // 1 mm
    prepareHorizontalSurface(canvas, ChartPlace::Report, 32);
    logTitles(canvas);
    canvas.line(0, 30, 0, 1070);
    canvas.line(0, axis, 1040, axis);
    canvas.text(1080, axis + 45, QStringLiteral("lgH(kN)"));
    for (int d = 0; d < decades; ++d)
        for (int j = 2; j <= 9; ++j) {
            const double y = 50 + decade * (d + std::log10(j));
            canvas.line(0, y, 10, y);
        }
    std::vector<double> tops;
    for (int d = 0; d <= decades; ++d) tops.push_back(65 + d * decade);
    const std::vector<bool> kept = writtenUpLabels(canvas, tops);
    for (int d = 0; d <= decades; ++d) {
        canvas.line(0, 50 + d * decade, 15, 50 + d * decade);
        if (kept[std::size_t(d)])
            canvas.text(-60, 65 + d * decade, formatNumber(std::pow(10.0, d - 1), u"##0.00"));
    }
    logLoadAxis(s, axis, u"#0", std::nullopt, canvas);
    if (!s.isOpen()) return;
    logCurve(
        s,
        [&](double v) -> std::optional<double> {
            const std::optional<double> lgV = lg(v);
            if (!lgV) return std::nullopt;
            return 50 + decade * (*lgV + 1);
        },
        canvas);
}

void drawLevelLogChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    if (levelLogLayout(s).decades)
        drawLevelLogDecadesChart(s, place, canvas);
    else
        drawLevelLogStepsChart(s, place, canvas);
}

} // namespace vrt
