// The elastic and plastic displacement chart: frame, the single-cycle and multi-cycle curves,
// and the three-gauge curves with their markers.
#include "core/families/anchor/ElasticPlasticChart.h"

#include "core/charts/CurveViews.h"
#include "core/charts/QsChartStages.h"
#include "core/charts/ValueAxis.h"
#include "core/charts/VariantFrame.h"
#include "core/families/anchor/AnchorChartMarks.h"

#include "core/base/VbNumber.h"
#include "core/model/AxisSteps.h"
#include "core/model/CycleSplit.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace vrt {

using namespace anchormarks;
using variantframe::curveWidth;

namespace {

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
        canvas.tickLabel(x, -20,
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
        canvas.tickLabel(1035, double(load) * 1000 / top + 15, qschart::levelLoadLabel(s, load));
    }
}

double heightOf(const CycleSplit& split, float load) {
    return double(load) * 1000 / double(split.maxLoad);
}

// A point of one curve: its elastic or plastic part (mm) at the height of its load, and whether it
// is drawn. A part below 0 stands where it is, across the load axis (docs/decisions: the elastic
// and plastic chart).
struct PartPoint {
    double value = 0;
    double y = 0;
    bool drawn = true;
};

// One curve: from its start on the load axis through its points; the line to a drawn point comes
// from the last point drawn before it.
struct PartCurve {
    int side = 1; // 1: plastic, to the right; -1: elastic, to the left
    double baseY = 0;
    std::vector<PartPoint> points;
};

// The plastic curve, then the elastic one, still empty.
std::array<PartCurve, 2> emptyCurves() {
    std::array<PartCurve, 2> curves;
    curves[1].side = -1;
    return curves;
}

PartPoint partPoint(double value, double y, bool drawn) {
    return {value, y, drawn};
}

// The single-cycle curves: from the residual after unloading, on the load axis at the load the
// unloading returned to, through each loading level above it whose parts were measured. A test not
// yet unloaded has none.
std::array<PartCurve, 2> singleCycleCurves(const CycleSplit& split) {
    std::array<PartCurve, 2> curves = emptyCurves();
    if (!split.datum) return curves;
    const int kept = std::min(split.count, CycleSlotCount);
    for (PartCurve& curve : curves) {
        curve.baseY = heightOf(split, split.datum->load);
        for (int c = 0; c < kept; ++c) {
            const CycleSlot& slot = split.cycles[std::size_t(c)];
            if (slot.peakLoad == split.datum->load) continue; // the start itself
            if (const std::optional<ElasticPlastic> parts = singleCycleParts(split, c))
                curve.points.push_back(partPoint(curve.side > 0 ? parts->plastic : parts->elastic,
                                                 heightOf(split, slot.peakLoad), true));
        }
    }
    return curves;
}

// The multi-cycle curves from the base point: a cycle is drawn when `drawn` says so (the first
// always is).
std::array<PartCurve, 2> cycleCurves(const CycleSplit& split,
                                     const std::function<bool(const CycleSlot&)>& drawn) {
    std::array<PartCurve, 2> curves = emptyCurves();
    const int last = std::min(split.count, CycleSlotCount - 1);
    for (PartCurve& curve : curves) {
        curve.baseY = heightOf(split, split.startLoad);
        for (int c = 0; c <= last; ++c) {
            const CycleSlot& slot = split.cycles[std::size_t(c)];
            const float value =
                curve.side > 0 ? slot.residual : slot.peakDisplacement - slot.residual;
            curve.points.push_back(
                partPoint(value, heightOf(split, slot.peakLoad), c == 0 || drawn(slot)));
        }
    }
    return curves;
}

// Takes the parts drawn on `curve` into `span`.
void includeDrawn(const PartCurve& curve, ValueSpan& span) {
    for (const PartPoint& point : curve.points)
        if (point.drawn) span.include(point.value);
}

Point placed(const PartCurve& curve, const PartPoint& point, float step) {
    return {AxisX + curve.side * 100.0 * point.value / double(step), point.y};
}

void drawCurve(const PartCurve& curve, float step, bool circles, ChartCanvas& canvas) {
    Point previous{AxisX, curve.baseY};
    if (circles) canvas.circle(previous.x, previous.y, MarkerSize);
    for (const PartPoint& point : curve.points) {
        if (!point.drawn) continue;
        const Point p = placed(curve, point, step);
        canvas.line(previous.x, previous.y, p.x, p.y);
        if (circles) canvas.circle(p.x, p.y, MarkerSize);
        previous = p;
    }
}

void drawTriangle(Point p, Triangle shape, bool centreLine, ChartCanvas& canvas) {
    const auto sides = triangleSides(p.x, p.y, shape);
    if (centreLine)
        canvas.marker(p.x, p.y, {sides[0], sides[1], sides[2], sides[3]});
    else
        canvas.marker(p.x, p.y, {sides[0], sides[1], sides[2]});
}

// One pair of curves (a gauge's or the level summary's; none when no load is positive) with its
// colour (none: the frame's black) and its marks: circles, or triangles over the lines.
struct GaugePair {
    std::vector<PartCurve> curves;
    std::optional<Colour> colour;
    std::optional<Triangle> triangles;
};

GaugePair pairOf(const std::array<PartCurve, 2>& curves, std::optional<Colour> colour = {},
                 std::optional<Triangle> triangles = {}) {
    return {{curves[0], curves[1]}, colour, triangles};
}

void drawGaugePair(const GaugePair& pair, float step, ChartCanvas& canvas) {
    for (const PartCurve& curve : pair.curves) drawCurve(curve, step, !pair.triangles, canvas);
    if (!pair.triangles || pair.curves.empty()) return;
    canvas.setPenWidth(4);
    for (const PartCurve& curve : pair.curves) {
        drawTriangle({AxisX, curve.baseY}, *pair.triangles, false, canvas);
        for (const PartPoint& point : curve.points)
            if (point.drawn)
                drawTriangle(placed(curve, point, step), *pair.triangles, true, canvas);
    }
    canvas.setPenWidth(2);
}

// A gauge's pair: every cycle with a peak.
GaugePair gaugePair(const CycleSplit& split, Colour colour, std::optional<Triangle> triangles) {
    if (!(split.maxLoad > 0)) return {{}, colour, triangles};
    return pairOf(cycleCurves(split, [](const CycleSlot& slot) { return slot.peakLoad > 0; }),
                  colour, triangles);
}

// The step the chart draws with: the test's (1 mm for 0); with automatic steps it grows until five
// steps on each side hold every part drawn.
float stepHolding(const SessionParts& s, const std::vector<const PartCurve*>& curves) {
    ValueSpan parts;
    for (const PartCurve* curve : curves) includeDrawn(*curve, parts);
    return settlementAxisHolding(s, parts).step;
}

// What the pointer reads: the load up the central axis as the frame labels it (the largest level
// load at the top), each side's displacement from that axis. The points are no levels of the
// level summary, so the pointer takes none of them.
PlotMapping elasticPlasticPointer(const SessionParts& s, float step) {
    const std::vector<float> loads = distinctLevelLoads(s.derived.LevelSummary);
    const float loadStep = drawnStep(s.test.AxisStepLoad, 200.0f);
    const double perLoad = loads.empty() ? 200.0 / double(loadStep) : 1000.0 / double(loads.back());
    PlotMapping m{SlgqCurve, AxisMapping::mirrored(AxisX, 100.0 / double(step)),
                  AxisMapping::linear(0, perLoad)};
    m.displacementAcross = true;
    m.points = PlotPoints::None;
    return m;
}

// The frame, then the curves cut at the plot box (the displacement axis from 0 to 1000, the loads
// up to 1000).
void drawChart(const SessionParts& s, const ElasticPlasticStyle& style,
               const std::vector<GaugePair>& pairs, ChartCanvas& canvas) {
    std::vector<const PartCurve*> curves;
    for (const GaugePair& pair : pairs)
        for (const PartCurve& curve : pair.curves) curves.push_back(&curve);
    const float step = stepHolding(s, curves);
    drawFrame(s, style, step, canvas);
    canvas.publishMapping(elasticPlasticPointer(s, step));
    canvas.setPenWidth(curveWidth(s));
    const FrameClip clip(canvas, QRectF(0, 0, 1000, 1000));
    for (const GaugePair& pair : pairs) {
        if (pair.colour) {
            canvas.setPenColour(*pair.colour);
            canvas.setFillColour(*pair.colour);
        }
        drawGaugePair(pair, step, canvas);
    }
}

} // namespace

void drawElasticPlastic(const SessionParts& s, const ElasticPlasticStyle& style,
                        ChartCanvas& canvas) {
    const CycleSplit split =
        splitCycles(s.derived.LevelSummary, s.test.StandardCode, s.test.TestTypeCode);
    std::vector<GaugePair> pairs;
    if (split.maxLoad > 0 && split.kind == CycleSplit::Kind::SingleCycle && split.datum) {
        pairs.push_back(pairOf(singleCycleCurves(split)));
    } else if (split.maxLoad > 0 && split.kind == CycleSplit::Kind::MultiCycle) {
        // A cycle whose residual is negative is left out of both curves.
        pairs.push_back(pairOf(cycleCurves(
            split, [](const CycleSlot& slot) { return slot.peakLoad > 0 && slot.residual >= 0; })));
    }
    drawChart(s, style, pairs, canvas);
}

void drawElasticPlasticThreeGauge(const SessionParts& s, const ElasticPlasticStyle& style,
                                  ChartCanvas& canvas) {
    const float base = cycleBaseLoad(s.derived.LevelSummary);
    const int set = s.view.GaugeCurveSet;
    if (set == 0) {
        // Each gauge's levels were computed on a copy of the test by the recompute.
        const DerivedResults& d = s.derived;
        drawChart(
            s, style,
            {gaugePair(splitGaugeCycles(d.GaugeCurvePoints1, base), Purple, std::nullopt),
             gaugePair(splitGaugeCycles(d.GaugeCurvePoints2, base), Blue, Triangle::Upright),
             gaugePair(splitGaugeCycles(d.GaugeCurvePoints3, base), Teal, Triangle::Inverted)},
            canvas);
        canvas.setPenWidth(2);
        return;
    }
    const Colour colour = set == 1 ? Purple : set == 2 ? Blue : set == 3 ? Teal : Black;
    drawChart(s, style, {gaugePair(splitGaugeCycles(s.derived.LevelSummary, base), colour, {})},
              canvas);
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
