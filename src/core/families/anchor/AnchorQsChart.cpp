// The anchor load-displacement chart: the one-curve form and the three-gauge form.
#include "core/families/anchor/AnchorQsChart.h"

#include "core/families/anchor/AnchorChartMarks.h"

#include "core/charts/CurveViews.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

using namespace anchorchart;
using namespace anchormarks;

namespace {

// Sets all four pen properties at once, because the frame ends with a dotted pen and the fill
// colour has to match the line for the point marks.
void setCurvePen(Colour colour, int width, ChartCanvas& canvas) {
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(colour);
    canvas.setFillColour(colour);
    canvas.setPenWidth(width);
}

// The polyline through the levels, starting on the load axis at the first level's load.
void drawPolyline(const std::vector<LevelSummaryRow>& levels, const AnchorPlot& plot, bool circles,
                  ChartCanvas& canvas) {
    // Displacement 0 is not always at the load axis: with one negative step it lies at 250, not at
    // 50. The first level is put there whatever its own displacement, and the settings for the
    // curve's start and for dotted unloading have no say in this curve.
    const double zero = plot.x(0);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const double y = plot.y(levels[k].Load);
        const double x = k == 0 ? zero : plot.x(static_cast<float>(levels[k].CumulativeSettlement));
        if (k == 0)
            canvas.line(zero, 0, x, y);
        else
            canvas.lineTo(x, y);
        if (circles) canvas.circle(x, y, MarkerSize);
    }
}

void drawTriangles(const std::vector<LevelSummaryRow>& levels, const AnchorPlot& plot,
                   Triangle shape, ChartCanvas& canvas) {
    // Thick strokes for the marks only. The width is left at 2 on return, whatever it was on
    // entry, so a caller needing another width sets it afterwards.
    canvas.setPenWidth(4);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const double y = plot.y(levels[k].Load);
        // The same placing as in drawPolyline, first level at displacement 0 included; the two
        // must change together or the marks leave the corners of their curve.
        const double x =
            k == 0 ? plot.x(0) : plot.x(static_cast<float>(levels[k].CumulativeSettlement));
        // MarkerSize 7 gives a half width of 4.5: an upright mark at (250, 400) has its base at
        // 395.5 from 245.5 to 254.5 and its apex at 404.5.
        const auto sides = triangleSides(x, y, shape);
        canvas.marker(x, y, {sides[0], sides[1], sides[2], sides[3]});
    }
    canvas.setPenWidth(2);
}

// Steps 1 to 6, and on the screen the scale the pointer reads; false when no test is open and the
// chart ends with its frame.
bool drawFrameOfOpenTest(const SessionParts& s, const AnchorPlot& plot, const AnchorTitles& titles,
                         const ChartStyle& style, PlotPoints points, ChartCanvas& canvas) {
    // Frame and pointer scale come before the test for an open session, so an empty chart still
    // shows its axes. A report publishes no scale, having no pointer to serve.
    drawAnchorFrame(s, plot, titles, canvas);
    if (!style.report) canvas.publishMapping(plot.mapping(QsCurve, points));
    return s.isOpen();
}

} // namespace

void drawAnchorPsChart(const SessionParts& s, ChartCanvas& canvas, const ChartStyle& style) {
    const auto& levels = s.derived.LevelSummary;
    // The axis is fitted to the same levels that are drawn below.
    const AnchorPlot plot = anchorPlot(s, {&levels});
    if (!drawFrameOfOpenTest(s, plot, anchorTitles(s.test.StandardCode), style, PlotPoints::OfChart,
                             canvas))
        return;
    const int width = anchorCurveWidth(s);
    setCurvePen(Black, width, canvas);
    if (plot.placesPoints() && !levels.empty()) {
        // The clip lasts for this block only; the marks and their labels are drawn after it has
        // ended.
        const FrameClip clip(canvas, plot.frame());
        const double zero = plot.x(0);
        // Setting::AnchorCurveFromOrigin: the curve starts at the origin, not on the load axis.
        const bool fromOrigin =
            s.options.SettingsTable.number(Setting::AnchorCurveFromOrigin, 1) == 1;
        // Only the value 1 dots the unloading, while any value but 0 also thins the curve through
        // anchorCurveWidth.
        const bool dottedUnloading =
            s.options.SettingsTable.number(Setting::DashedUnloading, 0) == 1;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const double y = plot.y(levels[k].Load);
            const double x = plot.x(static_cast<float>(levels[k].CumulativeSettlement));
            // With steps of 200 kN and 1 mm and no negative steps, a first level of 100 kN and 0.5
            // mm ends the first line at (150, 100) from the origin, or at (50, 100) on the load
            // axis.
            if (k == 0) {
                canvas.line(zero, 0, fromOrigin ? x : zero, y);
                canvas.circle(fromOrigin ? x : zero, y, MarkerSize);
            } else {
                canvas.lineTo(x, y);
                canvas.circle(x, y, MarkerSize);
            }
            if (k + 1 < levels.size()) {
                // The pen is chosen here for the line to the next level, after this level's point
                // is drawn. Loads 100, 200, 100, 200 give a dotted third line and a solid fourth;
                // equal loads stay solid.
                const bool unloading = levels[k + 1].Load < levels[k].Load;
                canvas.setPenStyle(unloading && dottedUnloading ? PenStyle::Dot : PenStyle::Solid);
            }
        }
    }
    drawAnchorMarks(s, plot, canvas, style);
}

void drawAnchorPsThreeGaugeChart(const SessionParts& s, ChartCanvas& canvas,
                                 const ChartStyle& style) {
    const DerivedResults& d = s.derived;
    // Curve set 0 fits one axis to all three gauges, so that their curves can be compared on a
    // common scale; any other set fits it to the level summary alone.
    const AnchorPlot plot =
        s.view.GaugeCurveSet == 0
            ? anchorPlot(s, {&d.GaugeCurvePoints1, &d.GaugeCurvePoints2, &d.GaugeCurvePoints3})
            : anchorPlot(s, {&d.LevelSummary});
    const AnchorTitles titles{QStringLiteral("P-s 曲线"), QStringLiteral("S(mm)"),
                              QStringLiteral("P(kN)")};
    // The three gauges' curves are no levels of the level summary: the pointer reads values only.
    const PlotPoints points = s.view.GaugeCurveSet == 0 ? PlotPoints::None : PlotPoints::OfChart;
    if (!drawFrameOfOpenTest(s, plot, titles, style, points, canvas)) return;
    const int width = anchorCurveWidth(s);
    setCurvePen(Black, width, canvas);
    if (plot.placesPoints()) {
        const FrameClip clip(canvas, plot.frame());
        const int set = s.view.GaugeCurveSet;
        if (set == 0) {
            // Each gauge's levels were computed on a copy of the test by the recompute.
            setCurvePen(Purple, width, canvas);
            drawPolyline(s.derived.GaugeCurvePoints1, plot, true, canvas);
            setCurvePen(Blue, width, canvas);
            drawPolyline(s.derived.GaugeCurvePoints2, plot, false, canvas);
            // Triangles follow their own curve at once, since both use the pen and fill colours of
            // the moment.
            drawTriangles(s.derived.GaugeCurvePoints2, plot, Triangle::Upright, canvas);
            canvas.setPenColour(Teal);
            canvas.setFillColour(Teal);
            drawPolyline(s.derived.GaugeCurvePoints3, plot, false, canvas);
            drawTriangles(s.derived.GaugeCurvePoints3, plot, Triangle::Inverted, canvas);
            canvas.setPenColour(Black);
        } else {
            // A single gauge keeps the colour it has among the three curves; any other set number
            // is drawn black.
            const Colour colour = set == 1 ? Purple : set == 2 ? Blue : set == 3 ? Teal : Black;
            setCurvePen(colour, width, canvas);
            drawPolyline(s.derived.LevelSummary, plot, true, canvas);
        }
    }
    drawAnchorMarks(s, plot, canvas, style);
}

namespace {

ChartStyle anchorPsStyle(ChartPlace place) {
    ChartStyle style;
    style.report = place == ChartPlace::Report;
    return style;
}

} // namespace

void drawAnchorPs(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    // anchorPsCaption tests the same standard and mode to name the chart, so a change to this
    // condition belongs there too. A report gets the one-curve form here even in three-gauge mode.
    if (place == ChartPlace::Screen && isThreeGaugeStandard(s.test.StandardCode) &&
        s.view.ThreeGaugeMode)
        drawAnchorPsThreeGaugeChart(s, canvas, anchorPsStyle(place));
    else
        drawAnchorPsChart(s, canvas, anchorPsStyle(place));
}

void drawAnchorPsThreeGauge(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    // Neither standard nor mode is tested here: whoever asks for this chart by name gets the
    // three-gauge form.
    drawAnchorPsThreeGaugeChart(s, canvas, anchorPsStyle(place));
}

} // namespace vrt
