// The elastic and plastic displacement chart: frame, the single-cycle and multi-cycle curves,
// and the three-gauge curves with their markers.
#include "core/families/anchor/ElasticPlasticChart.h"

#include "core/charts/QsChartStages.h"

#include "core/base/VbNumber.h"
#include "core/model/CycleSplit.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <functional>
#include <optional>

namespace vrt {

namespace {

const Colour Black{0, 0, 0};
const Colour Purple{128, 0, 128};
const Colour Blue{0, 0, 255};
const Colour Teal{0, 128, 128};
// Marker radius at a chart zoom of 100 per cent; the viewer scales the drawing.
constexpr double MarkerSize = 7;
constexpr double AxisX = 500;

struct Point {
    double x = 0, y = 0;
};

void drawFrame(const SessionParts& s, const ElasticPlasticStyle& style, float settlementStep,
               ChartCanvas& canvas) {
    canvas.clear();
    canvas.setWindow(-150, style.windowTop, style.windowWidth, -1300);
    canvas.setPenColour(Black);
    canvas.setFillColour(Black);
    canvas.setFont(QStringLiteral("Tahoma"), 30);
    canvas.setPenWidth(2);
    canvas.setTextColour(Black);
    canvas.setPenStyle(PenStyle::Solid);

    const StandardFacts& facts = factsOf(s.test.StandardCode);
    const bool delta = facts.in(StandardFamily::AnchorNdeltaTitle);
    canvas.setFontSize(35);
    canvas.text(500, 1150, QStringLiteral("锚杆荷载-弹性位移、荷载-塑性位移曲线"));
    canvas.setFontSize(30);
    canvas.text(-40, 40, delta ? QStringLiteral("δe(mm)") : QStringLiteral("Se(mm)"));
    canvas.text(1050, 40, delta ? QStringLiteral("δp(mm)") : QStringLiteral("Sp(mm)"));
    canvas.text(450, 1060,
                facts.in(StandardFamily::ElasticPlasticQCaption) ? QStringLiteral("Q(kN)")
                : delta                                          ? QStringLiteral("N(kN)")
                                                                 : QStringLiteral("P(kN)"));
    canvas.text(500, -20, QStringLiteral("0"));

    canvas.line(500, 0, 500, 1050);
    canvas.line(-70, 0, 1070, 0);
    canvas.line(-70, 0, -45, 6);
    canvas.line(-70, 0, -45, -6);
    canvas.line(500, 1050, 494, 1025);
    canvas.line(500, 1050, 504, 1025);
    canvas.line(1070, 0, 1045, 6);
    canvas.line(1070, 0, 1045, -5);

    for (int x = 0; x <= 500; x += 100) canvas.line(x, 10, x, 0);
    for (int x = 500; x <= 1000; x += 100) canvas.line(x, 10, x, 0);
    for (int x = 0; x <= 1000; x += 200) {
        if (x == 500) continue;
        canvas.setFontSize(30);
        canvas.text(x, -20,
                    formatNumber(double(settlementStep) * std::abs(500 - x) / 100, u"##0.00"));
    }
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(Black);
    canvas.setFillColour(Black);

    const std::vector<float> loads = distinctLevelLoads(s.derived.LevelSummary);
    if (loads.empty()) return;
    const float top = loads.back();
    for (float load : loads) canvas.line(500, double(load) * 1000 / top, 515, load * 1000.0 / top);
    for (float load : loads) {
        canvas.setFontSize(30);
        canvas.text(1035, double(load) * 1000 / top + 15, qschart::levelLoadLabel(s, load));
    }
}

int curveWidth(const SessionParts& s) {
    return s.options.SettingsTable.number(Setting::DashedUnloading, 0) != 0 ? 1 : 2;
}

double heightOf(const CycleSplit& split, float load) {
    return double(load) * 1000 / double(split.maxLoad);
}

// One curve through `points`, a circle at each unless `circles` is false.
void drawPolyline(const std::vector<Point>& points, bool circles, ChartCanvas& canvas) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            if (circles) canvas.circle(points[0].x, points[0].y, MarkerSize);
            continue;
        }
        canvas.line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        if (circles) canvas.circle(points[i].x, points[i].y, MarkerSize);
    }
}

void drawSingleCycleCurves(const CycleSplit& split, float step, ChartCanvas& canvas) {
    const int kept = std::min(split.count, CycleSlotCount);
    for (int side : {1, -1}) { // plastic to the right, then elastic to the left
        std::vector<Point> points;
        for (int c = 0; c < kept; ++c) {
            const double y = heightOf(split, split.cycles[std::size_t(c)].peakLoad);
            if (c == 0) {
                points.push_back({AxisX, y});
                continue;
            }
            const ElasticPlastic parts = singleCycleParts(split, c);
            const float value = side > 0 ? parts.plastic : parts.elastic;
            points.push_back({AxisX + side * 100.0 * double(value) / double(step), y});
        }
        drawPolyline(points, true, canvas);
    }
}

// The points of a multi-cycle curve from the base point on: the cycles each joined to the one
// before; a cycle left out (no peak, or `skip`) is still where the next line starts. Each entry
// says whether a line reaches it.
struct CyclePoints {
    Point base;
    std::vector<std::pair<Point, bool>> cycles;
};

CyclePoints cyclePoints(const CycleSplit& split, float step, int side,
                        const std::function<bool(const CycleSlot&)>& drawn) {
    CyclePoints out;
    out.base = {AxisX, heightOf(split, split.startLoad)};
    const int last = std::min(split.count, CycleSlotCount - 1);
    for (int c = 0; c <= last; ++c) {
        const CycleSlot& slot = split.cycles[std::size_t(c)];
        const float value = side > 0 ? slot.residual : slot.peakDisplacement - slot.residual;
        const Point p{AxisX + side * 100.0 * double(value) / double(step),
                      heightOf(split, slot.peakLoad)};
        out.cycles.push_back({p, c == 0 || drawn(slot)});
    }
    return out;
}

void drawCycleLines(const CyclePoints& points, bool circles, ChartCanvas& canvas) {
    if (circles) canvas.circle(points.base.x, points.base.y, MarkerSize);
    Point previous = points.base;
    for (const auto& [point, reached] : points.cycles) {
        if (reached) {
            canvas.line(previous.x, previous.y, point.x, point.y);
            if (circles) canvas.circle(point.x, point.y, MarkerSize);
        }
        previous = point;
    }
}

enum class Triangle { Upright, Inverted };

void drawTriangle(Point p, Triangle shape, bool centreLine, ChartCanvas& canvas) {
    const double h = MarkerSize / 2 + 1;
    const double base = shape == Triangle::Upright ? p.y - h : p.y + h;
    const double apex = shape == Triangle::Upright ? p.y + h : p.y - h;
    canvas.line(p.x - h, base, p.x + h, base);
    canvas.line(p.x - h, base, p.x, apex);
    canvas.line(p.x, apex, p.x + h, base);
    if (centreLine) canvas.line(p.x, apex, p.x, base);
}

// Plastic and elastic curves of one gauge or of the level summary: lines (and circles), then
// the triangles of both curves.
void drawGaugePair(const CycleSplit& split, float step, std::optional<Triangle> triangles,
                   ChartCanvas& canvas) {
    if (!(split.maxLoad > 0)) return;
    const auto hasPeak = [](const CycleSlot& slot) { return slot.peakLoad > 0; };
    const CyclePoints plastic = cyclePoints(split, step, 1, hasPeak);
    const CyclePoints elastic = cyclePoints(split, step, -1, hasPeak);
    drawCycleLines(plastic, !triangles, canvas);
    drawCycleLines(elastic, !triangles, canvas);
    if (!triangles) return;
    canvas.setPenWidth(4);
    for (const CyclePoints* curve : {&plastic, &elastic}) {
        drawTriangle(curve->base, *triangles, false, canvas);
        for (const auto& [point, reached] : curve->cycles)
            if (reached) drawTriangle(point, *triangles, true, canvas);
    }
    canvas.setPenWidth(2);
}

float settlementStepOf(const SessionParts& s) {
    return s.test.AxisStepSettlement == 0 ? 1.0f : s.test.AxisStepSettlement;
}

} // namespace

void drawElasticPlastic(const SessionParts& s, const ElasticPlasticStyle& style,
                        ChartCanvas& canvas) {
    const float step = settlementStepOf(s);
    drawFrame(s, style, step, canvas);
    canvas.setPenWidth(curveWidth(s));
    const CycleSplit split =
        splitCycles(s.derived.LevelSummary, s.test.StandardCode, s.test.TestTypeCode);
    if (!(split.maxLoad > 0)) return;
    if (split.kind == CycleSplit::Kind::SingleCycle) {
        drawSingleCycleCurves(split, step, canvas);
    } else if (split.kind == CycleSplit::Kind::MultiCycle) {
        // A cycle whose residual is negative is left out; the next line starts at its point.
        const auto drawn = [](const CycleSlot& slot) {
            return slot.peakLoad > 0 && slot.residual >= 0;
        };
        drawCycleLines(cyclePoints(split, step, 1, drawn), true, canvas);
        drawCycleLines(cyclePoints(split, step, -1, drawn), true, canvas);
    }
}

void drawElasticPlasticThreeGauge(const SessionParts& s, const ElasticPlasticStyle& style,
                                  ChartCanvas& canvas) {
    const float step = settlementStepOf(s);
    drawFrame(s, style, step, canvas);
    canvas.setPenWidth(curveWidth(s));
    const float base = cycleBaseLoad(s.derived.LevelSummary);
    auto setColour = [&canvas](Colour colour) {
        canvas.setPenColour(colour);
        canvas.setFillColour(colour);
    };
    const int set = s.view.GaugeCurveSet;
    if (set == 0) {
        // Each gauge's levels were computed on a copy of the test by the recompute.
        setColour(Purple);
        drawGaugePair(splitGaugeCycles(s.derived.GaugeCurvePoints1, base), step, std::nullopt,
                      canvas);
        setColour(Blue);
        drawGaugePair(splitGaugeCycles(s.derived.GaugeCurvePoints2, base), step, Triangle::Upright,
                      canvas);
        setColour(Teal);
        drawGaugePair(splitGaugeCycles(s.derived.GaugeCurvePoints3, base), step, Triangle::Inverted,
                      canvas);
        canvas.setPenWidth(2);
        return;
    }
    setColour(set == 1 ? Purple : set == 2 ? Blue : set == 3 ? Teal : Black);
    drawGaugePair(splitGaugeCycles(s.derived.LevelSummary, base), step, std::nullopt, canvas);
}

ElasticPlasticStyle elasticPlasticStyle(ChartPlace place) {
    return place == ChartPlace::Report ? ElasticPlasticStyle{1300, 1200} : ElasticPlasticStyle{};
}

void drawElasticPlasticChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    if (place == ChartPlace::Screen && isThreeGaugeStandard(s.test.StandardCode) &&
        s.view.ThreeGaugeMode)
        drawElasticPlasticThreeGauge(s, elasticPlasticStyle(place), canvas);
    else
        drawElasticPlastic(s, elasticPlasticStyle(place), canvas);
}

void drawElasticPlasticThreeGaugeChart(const SessionParts& s, ChartPlace place,
                                       ChartCanvas& canvas) {
    drawElasticPlasticThreeGauge(s, elasticPlasticStyle(place), canvas);
}

} // namespace vrt
