// The fatigue cycle-displacement chart: the series found from the level summary, on the offset
// frame with a cycle axis of 20, 30 or more cycles.
#include "core/families/anchor/FatigueChart.h"

#include "core/base/VbNumber.h"
#include "core/charts/VariantFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <optional>

namespace vrt {

namespace {

// Turns a test's level summary into up to eight cycle-displacement curves and draws them.
// fatigueSeries ranks the distinct loads, takes each group's two limits from that ranking and
// collects a point wherever the load swings between them. drawFatigueChart fits the vertical axis
// to those points, gets the cycle axis from fatigueCycleSpan and then draws the curves group by
// group. Series g and g + 4 are the lower and upper limits of group g, an order the collecting and
// the drawing must share.
struct FatigueGroup {
    int lower, upper; // indexes into the distinct loads
    Colour colour;
    double labelOffset;
};

// Indexes count from 0 in ascending order, so the smallest load is no group's limit. With loads
// 10, 20 to 80 kN the first group swings between 20 and 50 and the last between 50 and 80. The
// first group needs five distinct loads, all four need eight.
const FatigueGroup FatigueGroups[4] = {{1, 4, {0, 0, 0}, 12},
                                       {2, 5, {0, 0, 205}, 15},
                                       {3, 6, {139, 0, 139}, 15},
                                       {4, 7, {238, 0, 0}, 15}};

} // namespace

std::array<std::vector<FatiguePoint>, 8> fatigueSeries(const std::vector<LevelSummaryRow>& levels) {
    std::vector<double> loads;
    // Rows at zero load are left out, as they would take index 0 and shift every group's limits.
    for (const LevelSummaryRow& level : levels)
        if (level.Load > 0 && std::find(loads.begin(), loads.end(), level.Load) == loads.end())
            loads.push_back(level.Load);
    std::sort(loads.begin(), loads.end());
    // A limit the test does not reach matches no level.
    auto limit = [&loads](int index) -> std::optional<double> {
        if (index >= static_cast<int>(loads.size())) return std::nullopt;
        return loads[std::size_t(index)];
    };

    std::array<std::vector<FatiguePoint>, 8> series;
    std::array<bool, 4> open{true, false, false, false};
    // Compares neighbouring rows, so the last row adds no point of its own: 20, 50, 20 under
    // limits 20 and 50 gives one lower and one upper point. Fewer than two rows give empty series.
    for (std::size_t r = 1; r < levels.size(); ++r) {
        const double p = levels[r - 1].Load, c = levels[r].Load;
        for (int g = 0; g < 4; ++g) {
            const std::optional<double> lower = limit(FatigueGroups[g].lower);
            const std::optional<double> upper = limit(FatigueGroups[g].upper);
            if (!lower || !upper || !open[std::size_t(g)]) continue;
            int target = -1;
            // Exact equality works because the limits are copies of these same loads.
            if (p == *lower && c == *upper) target = g;
            if (p == *upper && c == *lower) target = g + 4;
            if (target < 0) continue;
            series[std::size_t(target)].push_back(
                {static_cast<float>(levels[r - 1].Load),
                 static_cast<float>(levels[r - 1].CumulativeSettlement)});
            // A swing in group g shuts the group before it and opens the one after, while g itself
            // stays open. Groups therefore advance in order, and a shut one does not open again.
            if (g >= 1) open[std::size_t(g - 1)] = false;
            if (g <= 2) open[std::size_t(g + 1)] = true;
            break;
        }
    }
    return series;
}

int fatigueCycleSpan(const std::array<std::vector<FatiguePoint>, 8>& series) {
    std::size_t longest = 0;
    for (const auto& points : series) longest = std::max(longest, points.size());
    if (longest <= 20) return 20;
    if (longest <= 30) return 30;
    // Longer series than the 30 cycles of the axis had no place on it; the axis grows instead.
    return static_cast<int>((longest + 4) / 5 * 5);
}

void drawFatigueChart(const SessionParts& s, ChartCanvas& canvas) {
    using namespace variantframe;
    const auto series = fatigueSeries(s.derived.LevelSummary);
    ValueSpan displacements;
    // Without an open test the span stays empty, and the frame is still drawn below.
    if (s.isOpen())
        for (const auto& points : series)
            for (const FatiguePoint& point : points) displacements.include(point.Displacement);
    const ValueAxis axis = settlementAxisHolding(s, displacements);

    prepareSurface(canvas);
    drawTitle(QStringLiteral("循环荷载遍数-位移曲线"), 35, canvas);
    drawOffsetAxes(QStringLiteral("(遍)"), QStringLiteral("S(mm)"), -50, canvas);
    for (int v = 0; v <= 1000; v += 200) canvas.line(50, v, 60, v);
    drawPlainVerticalLabels(axis, false, canvas);

    const int cycles = fatigueCycleSpan(series);
    const double perCycle = 1000.0 / cycles;
    // 20 cycles in steps of five; from 30 on, five steps.
    const int intervals = cycles == 20 ? 4 : 5;
    // The span is a multiple of five, so the labels are whole numbers: 35 cycles are marked every
    // 7.
    for (int k = 0; k <= intervals; ++k) {
        const double u = 1000.0 * k / intervals;
        canvas.line(50 + u, 10, 50 + u, 0);
        canvas.setFontSize(30);
        canvas.text(50 + u, -20, formatNumber(double(cycles) * k / intervals, u"##0"));
    }
    if (!s.isOpen()) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setPenWidth(curveWidth(s));
    const QRectF frame(50, 0, 1000, 1000);
    const FrameClip clip(canvas, frame);
    for (int g = 0; g < 4; ++g) {
        canvas.setPenColour(FatigueGroups[g].colour);
        for (const bool upper : {false, true}) {
            const auto& points = series[std::size_t(upper ? g + 4 : g)];
            if (points.empty()) continue;
            // The curve starts at zero displacement on the axis, before the first cycle.
            double x = 50, y = axis.units(0, 200);
            for (std::size_t k = 0; k < points.size(); ++k) {
                // Point k belongs to cycle k + 1: with 20 cycles the first stands at x = 100 and
                // the twentieth at 1050, the frame's right edge.
                const double nx = 50 + double(k + 1) * perCycle;
                const double ny = axis.units(points[k].Displacement, 200);
                if (k == 0)
                    canvas.line(x, y, nx, ny);
                else
                    canvas.lineTo(nx, ny);
                x = nx;
                y = ny;
            }
            // Beside its last point, when that lies on the axes: the upper limit names its load,
            // the lower limit twice its load, both in kN as fatigue tests are loaded.
            const float load = points.back().Load;
            if (frameHolds(frame, x, y))
                canvas.text(x + 30, y - FatigueGroups[g].labelOffset,
                            upper ? singleText(load) + QStringLiteral("(kN) 上限循环")
                                  : singleText(2 * load) + QStringLiteral("(kN) 下限循环"));
        }
    }
}

} // namespace vrt
