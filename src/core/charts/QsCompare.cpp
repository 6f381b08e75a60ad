// The curves of the compared files on the Q-s chart: each from the origin through its level
// points, in its own colour, with its name at its maximum load (a label, so that the names of
// curves ending at one point stand apart).
#include "core/charts/QsChartStages.h"

#include "core/charts/ChartContext.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <optional>

namespace vrt::qschart {

namespace {

constexpr double MarkerRadius = 7;
constexpr int SlotRowLimit = 200; // rows 0 to 199 of a slot

struct ComparedCurve {
    const std::vector<LevelSummaryRow>& points;
    int lastRow;
    Colour colour;
    float maxLoad;
    QString name;
};

void drawCurve(const SessionParts& s, const QsPlot& plot, const ComparedCurve& curve,
               ChartCanvas& canvas) {
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(curve.colour);
    canvas.setFillColour(curve.colour);
    const int last = std::min(curve.lastRow, static_cast<int>(curve.points.size()) - 1);
    // With automatic steps the axes hold the compared curves; steps fixed by hand cut a compared
    // file of larger loads or settlements at the frame, and its name then stands at its last
    // point inside the axes on the way to its largest load.
    const FrameClip clip(canvas, plot.frame());
    const bool named = s.view.CompareCount > 1;
    std::optional<QPointF> lastInside;
    bool nameWritten = false, pastMax = false;
    for (int r = 0; r <= last; ++r) {
        const LevelSummaryRow& point = curve.points[static_cast<std::size_t>(r)];
        const double x = plot.x(point.Load);
        const double y = plot.y(static_cast<float>(point.CumulativeSettlement));
        if (r == 0) canvas.line(plot.x(0), plot.y(0), x, y);
        canvas.lineTo(x, y);
        canvas.circle(x, y, MarkerRadius);
        const bool atMax = static_cast<float>(point.Load) == curve.maxLoad;
        if (!pastMax && inFrame(plot, x, y)) lastInside = QPointF(x, y);
        if (named && atMax && !nameWritten && inFrame(plot, x, y)) {
            canvas.label(x + 58, y + 20, curve.name.trimmed());
            nameWritten = true;
        }
        pastMax = pastMax || atMax;
    }
    if (named && !nameWritten && lastInside)
        canvas.label(lastInside->x() + 58, lastInside->y() + 20, curve.name.trimmed());
    canvas.setPenColour(paletteColour(0));
    canvas.setFillColour(paletteColour(0));
}

} // namespace

void drawComparedCurves(const SessionParts& s, const ChartContext& context, const QsPlot& plot,
                        ChartCanvas& canvas) {
    if (!plot.placesPoints()) return;
    if (context.CompareActive)
        drawCurve(s, plot,
                  {context.LevelSummaryDown, context.CompareLastRow1, paletteColour(1),
                   context.CompareMaxLoad, s.view.CompareSlotNames[1]},
                  canvas);
    if (context.CompareActive2)
        drawCurve(s, plot,
                  {context.LevelSummaryUp, context.CompareLastRow2, paletteColour(4),
                   context.CompareMaxLoad2, s.view.CompareSlotNames[2]},
                  canvas);
    const int slotCount =
        std::min(s.view.CompareCount - 3, static_cast<int>(context.ComparePoints.size()));
    for (int j = 1; j <= slotCount; ++j) {
        const auto& points = context.ComparePoints[static_cast<std::size_t>(j - 1)];
        drawCurve(s, plot,
                  {points, SlotRowLimit - 1, context.CurveColours[static_cast<std::size_t>(j - 1)],
                   context.CompareSlotMaxLoads[static_cast<std::size_t>(j + 2)],
                   s.view.CompareSlotNames[static_cast<std::size_t>(j + 2)]},
                  canvas);
    }
}

} // namespace vrt::qschart
