// The report's charts of a horizontal single-cycle test, drawn from the level summary: the
// H-△Y0/△H chart (each level's gain of displacement over its gain of load) and the lgH-lgY0
// chart, on steps of displacement from 1 mm or on decades from 0.1 mm.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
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

// A piece of a title: its text, size and how far below the title's line it stands (a
// subscript "0").
struct TitlePiece {
    const char16_t* text;
    double size;
    double drop = 0;
};

// A title whose first piece is centred on x, each later piece following the one before it by
// its estimated width, so that a subscript never runs into the text around it. Laid out at the
// drawer's size; the canvas keeps the pieces together at a larger text scale.
void titleRun(ChartCanvas& canvas, double x, double y, std::initializer_list<TitlePiece> pieces) {
    double right = x;
    bool first = true;
    // Widths in x units: a window wider than high paints a text's height in fewer of them.
    const std::optional<QRectF> window = canvas.displayList().window();
    const double xPerY = window ? std::max(1.0, std::fabs(window->width() / window->height())) : 1;
    canvas.beginJoinedText();
    for (const TitlePiece& piece : pieces) {
        const QString text = QString::fromUtf16(piece.text);
        const double width = textWidthInEms(text) * piece.size * xPerY;
        const double centre = first ? x : right + width / 2;
        canvas.setFontSize(piece.size);
        canvas.text(centre, y - piece.drop, text);
        right = centre + width / 2;
        first = false;
    }
    canvas.endJoinedText();
    canvas.setFontSize(32);
}

// --- H-△Y0/△H ---

struct LevelRatios {
    std::vector<double> loads, ratios;
    double largest = 0;
    bool loadDecimals = false;
};

// Each level's displacement gain over its load gain (from the last level with a load; the first
// over its load); a level whose load did not change has a ratio of 0, one without a displacement
// or a load none (NaN): it is no point of the curve.
LevelRatios levelRatios(const DerivedResults& d) {
    LevelRatios r;
    const int count = loadingLevels(d);
    double before = 0; // the load of the last level that has one
    for (int i = 0; i < count; ++i) {
        const LevelSummaryRow& row = d.LevelSummary[std::size_t(i)];
        const double gain = row.Load - before;
        if (std::isfinite(row.Load)) before = row.Load;
        double ratio = gain != 0 ? row.LevelSettlement / gain : 0;
        if (!std::isfinite(ratio) || !std::isfinite(row.LevelSettlement) ||
            !std::isfinite(row.Load))
            ratio = std::numeric_limits<double>::quiet_NaN();
        r.loads.push_back(row.Load);
        r.ratios.push_back(ratio);
        if (std::isfinite(ratio)) r.largest = std::max(r.largest, ratio);
        if (std::isfinite(row.Load) && row.Load != std::trunc(row.Load)) r.loadDecimals = true;
    }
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
    titleRun(canvas, 420, 1080, {{u"H-△Y", 45}, {u"0", 30, 20}, {u"/△H 曲线", 45}});
    titleRun(canvas, -60, 1140, {{u"△Y", 32}, {u"0", 30, 10}, {u"/△H(mm/kN)", 32}});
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
    const auto halfWidth = [](const QString& text) { return textWidthInEms(text) * 32 / 2; };
    // A level's label is left out where it would run into the one before it or into the
    // maximum's, which is always written; its tick stays.
    const double last = xOf(r.loads.empty() ? 0 : r.loads.back());
    const double lastLeft = last - halfWidth(label(r.loads.empty() ? 0 : r.loads.back()));
    double labelsEnd = -1e9;
    for (std::size_t i = 0; i < r.loads.size(); ++i) {
        const double x = xOf(r.loads[i]);
        // Ticks stand at the level loads, on the axis only.
        if (!frameHolds(LevelPlot, x, 50)) continue;
        canvas.line(x, 50, x, 62);
        const QString text = label(r.loads[i]);
        const double half = halfWidth(text);
        const bool maximum = i + 1 == r.loads.size();
        if (!maximum && (x - half < labelsEnd || x + half > lastLeft)) continue;
        canvas.tickLabel(x, 32, text);
        labelsEnd = x + half;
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
    titleRun(canvas, 420, 1080, {{u"lgH-lgY", 45}, {u"0", 30, 20}, {u"曲线", 45}});
    titleRun(canvas, -40, 1140, {{u"lgY", 32}, {u"0", 30, 10}, {u"(mm)", 32}});
}

// The load ticks and labels of the loading branch on the axis at height `axis`: the first five
// levels labelled up to 100 kN, levels 0 and 3 above it, and the level of the maximum load.
void logLoadAxis(const SessionParts& s, double axis, QStringView format, ChartCanvas& canvas) {
    const DerivedResults& d = s.derived;
    const std::optional<double> lgMax = lg(d.MaxLoad);
    if (!lgMax || *lgMax <= 0) return;
    const int count = loadingLevels(d);
    for (int i = 0; i < count; ++i) {
        const double load = d.LevelSummary[std::size_t(i)].Load;
        const std::optional<double> lgLoad = lg(load);
        if (!lgLoad) continue;
        const double x = 1000 * *lgLoad / *lgMax;
        if (!frameHolds(LevelPlot, x, axis)) continue;
        canvas.line(x, axis, x, axis + 13);
        const bool labelled = load == d.MaxLoad || (d.MaxLoad <= 100 && i < 5) ||
                              (d.MaxLoad > 100 && (i == 0 || i == 3));
        if (labelled) canvas.tickLabel(x, axis - 18, formatNumber(load, format));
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
    if (scaled)
        for (int k = 1; k <= 10; ++k) {
            const float v = float(fullScale) * float(k) / 10;
            if (v < 1) continue;
            const double y = *yOf(v);
            canvas.line(0, y, 15, y);
            canvas.text(-60, y + 15, formatNumber(v, u"##0.00"));
        }
    const QStringView format = stepsLoadFormat(d);
    const double first = d.LevelSummary.empty() ? 0 : d.LevelSummary[0].CumulativeSettlement;
    if (first > 1) canvas.text(0, 32, formatNumber(1.0, format));
    logLoadAxis(s, 50, format, canvas);
    if (!s.isOpen()) return;
    logCurve(s, yOf, canvas);
    // A first level below 1 mm: the displacement axis carried down to it, with its label.
    if (const std::optional<double> y = yOf(first); y && first < 1 && frameHolds(LogPlot, 0, *y)) {
        canvas.line(0, 50, 0, *y);
        canvas.line(0, *y, 15, *y);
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
    for (int d = 0; d <= decades; ++d) {
        canvas.line(0, 50 + d * decade, 15, 50 + d * decade);
        canvas.text(-60, 65 + d * decade, formatNumber(std::pow(10.0, d - 1), u"##0.00"));
    }
    logLoadAxis(s, axis, u"#0", canvas);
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
