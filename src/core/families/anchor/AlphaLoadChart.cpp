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
    bool valid() const { return maxLoad > 0 && step > 0; }
    double x(double load) const { return load * 1000 / maxLoad; }
    double y(double alpha) const { return alpha * 200 / step; }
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

} // namespace

void drawAlphaLoad(const SessionParts& s, const CreepChartStyle& style, ChartCanvas& canvas) {
    using namespace variantframe;
    const DerivedResults& d = s.derived;
    const double step = double(d.CreepAxisMax[1]) / 5;
    const AlphaScale scale{double(d.CreepAxisMax[0]), style.zeroStepIsOne && step == 0 ? 1 : step};
    prepareSurface(canvas);
    drawTitle(QStringLiteral("α-P 曲线"), 45, canvas);
    drawStandardAxes(QStringLiteral("P(kN)"), QStringLiteral("α(mm)"), canvas);
    drawMajorVerticalTicks(canvas);
    drawRoundedLabels(scale.step, s.test.StandardCode, canvas);
    if (scale.maxLoad > 0) {
        for (double load : tickLoads(d.CreepTable)) {
            const double x = scale.x(load);
            canvas.line(x, 10, x, 0);
            canvas.setFontSize(30);
            canvas.text(x, -20, singleText(static_cast<float>(load)));
        }
    }
    if (!s.isOpen()) return;
    canvas.setPenWidth(curveWidth(s));

    // Of each level its last creep row, that is its coefficient at the latest reading.
    std::vector<AlphaPoint> points;
    std::optional<AlphaPoint> previous;
    const auto& rows = d.CreepTable;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!(rows[r].Load > 0)) continue;
        if (r + 1 < rows.size() && rows[r + 1].Level == rows[r].Level) continue;
        const AlphaPoint point{rows[r].Alpha, double(rows[r].Load)};
        if (!previous) {
            previous = point;
            if (scale.valid()) canvas.circle(scale.x(point.load), scale.y(point.alpha), 7);
        } else if (point.alpha < d.AlphaCutoff) {
            if (scale.valid()) {
                canvas.line(scale.x(previous->load), scale.y(previous->alpha), scale.x(point.load),
                            scale.y(point.alpha));
                canvas.circle(scale.x(point.load), scale.y(point.alpha), 7);
            }
            previous = point;
        }
        points.push_back(*previous);
    }

    // The guide to α = 2 only where the coefficients reach it.
    const std::optional<double> guideLoad = loadAtAlphaTwo(points);
    if (!guideLoad || !scale.valid()) return;
    canvas.setPenColour(Colour{255, 0, 0});
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Dot);
    const double y2 = 400 / scale.step;
    const double xl = scale.x(*guideLoad);
    canvas.line(0, y2, xl, y2);
    canvas.line(xl, 0, xl, y2);
    canvas.setTextColour(Colour{0, 0, 0});
    canvas.setFontSize(30);
    canvas.text(-60, y2 + 15, QStringLiteral("2.00"));
    canvas.text(xl, -20, formatNumber(roundHalfEven(*guideLoad), u"##0"));
}

void drawAlphaLoadChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    drawAlphaLoad(s, creepChartStyle(place), canvas);
}

} // namespace vrt
