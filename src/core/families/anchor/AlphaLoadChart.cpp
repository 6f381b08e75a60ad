// The creep coefficient-load (α-P) chart of anchor creep tests.
#include "core/charts/VariantFrame.h"
#include "core/families/anchor/CreepCharts.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>
#include <optional>

namespace vrt {

namespace {

constexpr int MaxTickLoads = 101;

struct AlphaScale {
    double maxLoad = 0; // at the right edge of the plot
    double step = 0;    // α per 200 units
    double start = 0;   // α at the load axis: 0, or whole steps below it for negative coefficients
    bool valid() const { return maxLoad > 0 && step > 0; }
    double x(double load) const { return load * 1000 / maxLoad; }
    double y(double alpha) const { return (alpha - start) * 200 / step; }
};

// The loads of the creep rows, each run of equal loads once, in row order; the row after the
// last reads as load 0.
std::vector<double> tickLoads(const std::vector<CreepRow>& rows) {
    std::vector<double> loads;
    double last = 0;
    for (std::size_t r = 0; r <= rows.size(); ++r) {
        const double load = r < rows.size() ? double(rows[r].Load) : 0.0;
        if (load == last) continue;
        last = load;
        if (loads.size() < std::size_t(MaxTickLoads)) loads.push_back(load);
    }
    return loads;
}

struct AlphaPoint {
    double alpha = 0, load = 0;
};

// The load at which the coefficient reaches 2: a point at exactly 2, or between the last point
// below 2 and a next one above it; none when the coefficients never cross 2.
std::optional<double> loadAtAlphaTwo(const std::vector<AlphaPoint>& points) {
    for (std::size_t i = 1; i <= points.size(); ++i) {
        const AlphaPoint& a = points[i - 1];
        if (a.alpha == 2) return a.load;
        if (i == points.size()) break;
        const AlphaPoint& b = points[i];
        if (a.alpha < 2 && b.alpha > 2)
            return a.load + (2 - a.alpha) * (b.load - a.load) / (b.alpha - a.alpha);
    }
    return std::nullopt;
}

// Of each level its last creep row, that is its coefficient at the latest reading (none without
// a positive load): the point it keeps on the curve (the level's own when below the cut-off, else
// the one before), and whether the level adds a point to the drawing.
struct AlphaLevel {
    AlphaPoint kept;
    bool drawn = false;
};

std::vector<AlphaLevel> alphaLevels(const DerivedResults& d) {
    std::vector<AlphaLevel> levels;
    std::optional<AlphaPoint> previous;
    const auto& rows = d.CreepTable;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!(rows[r].Load > 0)) continue;
        if (r + 1 < rows.size() && rows[r + 1].Level == rows[r].Level) continue;
        const AlphaPoint point{rows[r].Alpha, double(rows[r].Load)};
        const bool drawn = !previous || point.alpha < d.AlphaCutoff;
        if (drawn) previous = point;
        levels.push_back({*previous, drawn});
    }
    return levels;
}

} // namespace

void drawAlphaLoad(const SessionParts& s, const CreepChartStyle& style, ChartCanvas& canvas) {
    using namespace variantframe;
    const DerivedResults& d = s.derived;
    const double step = double(d.CreepAxisMax[1]) / 5;
    AlphaScale scale{double(d.CreepAxisMax[0]), style.zeroStepIsOne && step == 0 ? 1 : step};
    const std::vector<AlphaLevel> levels = s.isOpen() ? alphaLevels(d) : std::vector<AlphaLevel>{};
    ValueSpan alphas;
    for (const AlphaLevel& level : levels)
        if (level.drawn) alphas.include(level.kept.alpha);
    // Negative coefficients take whole steps below the load axis.
    if (scale.step > 0 && alphas.smallest < 0) {
        const ValueAxis axis = holdingAxis(float(scale.step), false, alphas);
        scale.step = axis.step;
        scale.start = axis.start();
    }
    prepareSurface(canvas);
    drawTitle(QStringLiteral("α-P 曲线"), 45, canvas);
    drawStandardAxes(QStringLiteral("P(kN)"), QStringLiteral("α(mm)"), canvas);
    drawMajorVerticalTicks(canvas);
    drawRoundedLabels(scale.step, scale.start, canvas);
    if (scale.maxLoad > 0) {
        for (double load : tickLoads(d.CreepTable)) {
            const double x = scale.x(load);
            canvas.line(x, 10, x, 0);
            canvas.setFontSize(30);
            canvas.tickLabel(x, -20, singleText(static_cast<float>(load)));
        }
    }
    if (!s.isOpen()) return;
    canvas.setPenWidth(curveWidth(s));

    std::vector<AlphaPoint> points;
    {
        const FrameClip clip(canvas, QRectF(0, 0, 1000, 1000));
        std::optional<AlphaPoint> previous;
        for (const AlphaLevel& level : levels) {
            const AlphaPoint& point = level.kept;
            if (level.drawn && scale.valid()) {
                if (previous)
                    canvas.line(scale.x(previous->load), scale.y(previous->alpha),
                                scale.x(point.load), scale.y(point.alpha));
                canvas.circle(scale.x(point.load), scale.y(point.alpha), 7);
            }
            if (level.drawn) previous = point;
            points.push_back(point);
        }
    }

    // The guide to α = 2 only where the coefficients reach it, on the axes.
    const std::optional<double> guideLoad = loadAtAlphaTwo(points);
    if (!guideLoad || !scale.valid()) return;
    const double y2 = scale.y(2);
    const double xl = scale.x(*guideLoad);
    if (!frameHolds(QRectF(0, 0, 1000, 1000), xl, y2)) return;
    canvas.setPenColour(Colour{255, 0, 0});
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.line(0, y2, xl, y2);
    canvas.line(xl, 0, xl, y2);
    canvas.setTextColour(Colour{0, 0, 0});
    canvas.setFontSize(30);
    canvas.text(-60, y2 + 15, QStringLiteral("2.00"));
    canvas.tickLabel(xl, -20, formatNumber(roundHalfEven(*guideLoad), u"##0"));
}

void drawAlphaLoadChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    drawAlphaLoad(s, creepChartStyle(place), canvas);
}

} // namespace vrt
