// The ΔY0/ΔH-H chart of a horizontal test: one point a level, across its load, up the gain of
// Y0 at the end of loading of its last cycle over the level before, per kN of its own gain of
// load; with the two marked inflection points and their guide lines.
#include "core/families/horizontal/HorizontalChartTitles.h"
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartPointer.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vrt {

namespace {

constexpr Colour RatioBlack{0, 0, 0};
constexpr Colour RatioRed{255, 0, 0};
// The plotted points a mark can stand on.
constexpr int MarkablePoints = 301;
// The decimals the height labels take at most.
constexpr int MostRatioDecimals = 6;
// The size the chart's texts are laid out at.
constexpr double RatioTextSize = 30;
// The points and guide lines stay between the axes' arrowheads and the foot of the report's
// window, so that the screen draws no point or line the printed chart leaves out; a fall of
// Y0 (a point below the load axis) keeps down to there.
const QRectF RatioFrame(QPointF(0, 0), QPointF(1050, 1090));

// The load axis ends at the levels it holds (in tens of kN), the same scale the points are
// placed by.
double loadAxisTop(const HorizontalScales& scales) {
    return double(scales.levels) * scales.loadStep / 10;
}

void drawRatioFrame(const HorizontalScales& scales, ChartPlace place, ChartCanvas& canvas) {
    const bool report = place == ChartPlace::Report;
    // The report names the chart above it, clear of the axis's title at every size the page
    // draws them (a reduced page's picture in the Word document lost "△Y0/△H(mm/kN)" under the
    // chart's title).
    if (report)
        headTitles(canvas, {{u"H-△Y0/△H 曲线", RatioTextSize}}, {{u"△Y0/△H(mm/kN)", RatioTextSize}},
                   {580, 1140, 60}, RatioTextSize);
    else
        canvas.text(60, 1140, QStringLiteral("△Y0/△H(mm/kN)"));
    // Above the load axis, clear of the last load label under it.
    canvas.text(1080, report ? 106 : 100, QStringLiteral("H(10kN)"));
    canvas.line(0, 50, 0, 1090);
    canvas.line(0, 1090, -6, 1065);
    canvas.line(0, 1090, 4, 1065);
    canvas.line(0, 50, 1040, 50);
    canvas.line(1050, 50, 1025, 56);
    canvas.line(1050, 50, 1025, 45);
    if (!scales.ratioDrawable()) return;
    for (int x = 0; x <= 1000; x += 20) canvas.line(x, x % 200 == 0 ? 75 : 65, x, 50);
    const double top = loadAxisTop(scales);
    const bool decimals = hasFraction(float(top * 2 / 10));
    for (int x = 0; x <= 1000; x += 200) {
        const double value = top * x / 1000;
        canvas.tickLabel(x, 20,
                         decimals ? formatNumber(value, u"##0.0")
                                  : QString::number(roundHalfEven(value), 'f', 0));
    }
    for (int y = 0; y <= 1000; y += 20) {
        if (y % 200 == 0)
            canvas.line(0, y + 50, 20, y + 50);
        else if (y % 40 == 0)
            canvas.line(0, y + 50, 13, y + 50);
    }
    // Two decimals, or as many more as the round step needs: labels rounded to two decimals
    // read "0.02" at 0.0154.
    const double labelStep = double(scales.ratioFullScale) / 5 / scales.loadStep;
    const auto valueAt = [&](int y) { return labelStep * (y / 200); };
    const QString pattern = decimalsPattern(stepDecimals(labelStep, 2, MostRatioDecimals));
    // Each centred on its tick (15 units above at the screen's size): grown on a reduced page
    // with its top kept at y + 65, the axis's foot reached down into the load axis's first
    // label and was left out.
    // A label wider than the room left of the axis at x = -60 ("0.00005") ends that far from the
    // axis instead, or it was written across the axis and its ticks.
    const double halfHeight = 15 * canvas.textScale();
    const double xPerY = xUnitsPerY(canvas);
    const double clearance = 0.15 * canvas.fontSize();
    for (int y = 0; y <= 1000; y += 200) {
        const QString text = formatNumber(valueAt(y), pattern);
        const double half = textWidthInEms(text) * canvas.fontSize() * xPerY / 2;
        canvas.tickLabel(std::min(-60.0, -(half + clearance)), y + 50 + halfHeight, text);
    }
}

// A guide line through two points, carried past each by 100/3 units across.
void guideLine(const HorizontalRatioPoint& from, const HorizontalRatioPoint& to,
               ChartCanvas& canvas) {
    if (to.x == from.x) return;
    const double slope = (to.y - from.y) / (to.x - from.x);
    canvas.line(from.x - 100.0 / 3, from.y - 25 * slope, to.x + 100.0 / 3, to.y + 25 * slope);
}

// The last point of the loading run drawn right of the axis (the first point when no later one
// is): the guide line from the second mark aims at it, not at an unloading level, whose point
// a test that ends at 0 kN puts on the axis and a falling Y0 puts below the frame.
const HorizontalRatioPoint& lastLoadedPoint(const std::vector<HorizontalRatioPoint>& points,
                                            int drawn) {
    for (int i = drawn - 1; i >= 1; --i) {
        const HorizontalRatioPoint& p = points[std::size_t(i)];
        if (p.drawn && p.loading && p.x > 0) return p;
    }
    return points.front();
}

void drawMarks(const SessionParts& s, const std::vector<HorizontalRatioPoint>& points,
               ChartCanvas& canvas) {
    const HorizontalMark first = horizontalMark(s, 0);
    const HorizontalMark second = horizontalMark(s, 1);
    // A mark stands on a point drawn; one beyond the points (an edit took its level away) is
    // not drawn rather than drawn at the origin.
    const int drawn = std::min(int(points.size()), MarkablePoints);
    if (first.point <= 0 || first.point >= drawn) return;
    const HorizontalRatioPoint p = points[std::size_t(first.point)];
    if (!p.drawn) return;
    canvas.setPenColour(RatioRed);
    // From the origin itself through the first mark.
    if (p.x != 0) canvas.line(0, 50, p.x + 100.0 / 3, p.y + 25 * (p.y - 50) / p.x);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.line(p.x, p.y, p.x, 50);
    // The marks' texts are mark labels: the chart's keepLabelsClear keeps them off the axis
    // labels and the curve's line.
    canvas.markLabel(p.x, p.y + 45, first.label);
    if (second.point > 0 && second.point < drawn) {
        const HorizontalRatioPoint q = points[std::size_t(second.point)];
        if (!q.drawn) {
            canvas.setPenColour(RatioBlack);
            canvas.setPenStyle(PenStyle::Solid);
            return;
        }
        canvas.setPenStyle(PenStyle::Solid);
        guideLine(p, q, canvas);
        canvas.setPenStyle(PenStyle::Dot);
        canvas.line(q.x, q.y, q.x, 50);
        canvas.setPenStyle(PenStyle::Solid);
        if (const HorizontalRatioPoint& r = lastLoadedPoint(points, drawn); r.drawn)
            guideLine(q, r, canvas);
        canvas.setPenColour(RatioBlack);
        canvas.markLabel(q.x, q.y + 50, second.label);
    }
    canvas.setPenColour(RatioBlack);
    canvas.setPenStyle(PenStyle::Solid);
}

} // namespace

std::vector<HorizontalRatioPoint> horizontalRatioPoints(const SessionParts& s,
                                                        const HorizontalScales& scales) {
    std::vector<HorizontalRatioPoint> points;
    if (!s.isOpen() || !scales.ratioDrawable()) return points;
    const double perLoad = 1000.0 / (scales.levels * double(scales.loadStep));
    const double perRatio = 1000.0 * double(scales.loadStep) / double(scales.ratioFullScale);
    // A point a level of the summary, at its last reading held (the fifth cycle of a level read
    // five times), however many times the level was read. A ratio past where the points end (a
    // height the engineer fixed) stands there; the first point is not held there. A level
    // without a ratio has its place, undrawn: the marks count the points.
    const std::vector<HorizontalLevelGain> gains = horizontalLevelGains(s);
    double largest = -std::numeric_limits<double>::infinity();
    for (const HorizontalLevelGain& level : gains)
        if (const float load = s.test.AvgRecordTableSP[std::size_t(level.row)].Load;
            std::isfinite(load))
            largest = std::max(largest, double(load));
    bool first = true, loading = true;
    for (const HorizontalLevelGain& level : gains) {
        const RecordRowSP& row = s.test.AvgRecordTableSP[std::size_t(level.row)];
        const double y = level.ratio * perRatio + 50;
        HorizontalRatioPoint& p = points.emplace_back();
        p.x = row.Load * perLoad;
        p.y = first || !std::isfinite(y) ? y : std::min(y, 1000.0);
        p.drawn = std::isfinite(p.x) && std::isfinite(p.y) && frameHolds(RatioFrame, p.x, p.y);
        p.loading = loading;
        if (double(row.Load) == largest) loading = false;
        first = false;
    }
    return points;
}

int horizontalMarkablePoints(const SessionParts& s) {
    return std::min(int(horizontalRatioPoints(s, horizontalScales(s)).size()), MarkablePoints);
}

bool horizontalPointMarkable(const SessionParts& s, int point) {
    const std::vector<HorizontalRatioPoint> points = horizontalRatioPoints(s, horizontalScales(s));
    return point >= 1 && point < std::min(int(points.size()), MarkablePoints) &&
           points[std::size_t(point)].drawn;
}

void drawHorizontalRatioChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const HorizontalScales scales = horizontalScales(s);
    prepareHorizontalSurface(canvas, place, RatioTextSize);
    drawRatioFrame(scales, place, canvas);
    const std::vector<HorizontalRatioPoint> points = horizontalRatioPoints(s, scales);
    if (points.empty()) return;
    // The pointer finds the points (and a double-click marks one) while this chart is shown.
    if (place == ChartPlace::Screen) {
        PlotMapping mapping;
        mapping.chart = FamilyPointsChart;
        mapping.x = AxisMapping::linear(0, 1000.0 / (scales.levels * double(scales.loadStep)));
        mapping.y = AxisMapping::linear(50, 1000.0 * double(scales.loadStep) /
                                                double(scales.ratioFullScale));
        mapping.box = QRectF(0, 50, 1000, 1000);
        canvas.publishMapping(mapping);
    }
    const bool lines = s.options.SettingsTable.text(Setting::GradientWithoutLines) != u"1";
    const FrameClip clip(canvas, RatioFrame);
    HorizontalRatioPoint before{0, 50};
    for (const HorizontalRatioPoint& point : points) {
        // A point at no number or off the frame keeps its place in the list (the marks count
        // the points) and is not drawn, nor a line towards it: the line goes on from the last
        // point drawn.
        if (!point.drawn) continue;
        if (lines) canvas.line(before.x, before.y, point.x, point.y);
        canvas.circle(point.x, point.y, 7);
        before = point;
    }
    drawMarks(s, points, canvas);
}

int horizontalPointUnderPointer(const SessionParts& s, double x, double y) {
    // The pointer takes the first 31 points, within 8 units along both axes.
    constexpr int PointerPoints = 31;
    constexpr double Reach = 8;
    const std::vector<HorizontalRatioPoint> points = horizontalRatioPoints(s, horizontalScales(s));
    for (int i = 0; i < std::min(int(points.size()), PointerPoints); ++i) {
        const HorizontalRatioPoint& p = points[std::size_t(i)];
        if (p.drawn && std::abs(p.x - x) <= Reach && std::abs(p.y - y) <= Reach) return i;
    }
    return -1;
}

} // namespace vrt
