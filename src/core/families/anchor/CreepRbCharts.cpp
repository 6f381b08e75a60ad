// The creep s-lgt charts of the anchor creep standards: the loading levels' displacements
// against the logarithm of the minutes past the first reading interval, in either orientation.
#include "core/families/anchor/CreepCharts.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/charts/SlgtCurves.h"
#include "core/charts/VariantFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <optional>
#include <utility>

namespace vrt {

namespace {

// The time axis runs from the first reading interval t0 to twice the longest level.
struct ShiftedTime {
    int t0 = 0;
    double span = 1; // lg of the minutes the axis spans; above 0

    // Nothing when the axis would span a minute or less: no time then has a place on it.
    static std::optional<ShiftedTime> of(const SessionParts& s) {
        const int t0 = s.test.LoadReadIntervals[0];
        const double minutes = 2.0 * s.derived.MaxElapsedMinutes - t0;
        if (!(minutes > 1)) return std::nullopt;
        return ShiftedTime{t0, Log10Min1(minutes)};
    }
    double p(double minutes) const { return 1000 * Log10Min1(minutes - t0) / span; }
};

enum class Orientation { TimeUp, TimeAcross };

struct CreepRbPlot {
    Orientation orientation;
    ShiftedTime time;
    ValueAxis displacement; // mm per 200 units, from 0 or from whole steps below it

    double along(float value) const { return displacement.units(value, 200); }
    // The plot box; the level curves are cut at its edges.
    static QRectF frame() { return {50, 0, 1000, 1000}; }
    QPointF point(const ReadingPoint& r) const {
        return orientation == Orientation::TimeUp
                   ? QPointF(50 + along(r.Displacement), time.p(r.ElapsedMinutes))
                   : QPointF(50 + time.p(r.ElapsedMinutes), along(r.Displacement));
    }
};

void drawTimeTicks(const SessionParts& s, const CreepRbPlot& plot, ChartCanvas& canvas) {
    std::vector<int> times{0};
    times.insert(times.end(), s.derived.TimeTicks.rbegin(), s.derived.TimeTicks.rend());
    const std::vector<bool> labelled = readingTimeTickLabels(times, 2);
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double p = plot.time.p(times[k]);
        const QString text = QString::number(times[k]);
        if (plot.orientation == Orientation::TimeUp) {
            canvas.line(50, p, 62, p);
            if (labelled[k]) canvas.tickLabel(-15, p + 15, text);
        } else {
            canvas.line(50 + p, 0, 50 + p, 10);
            if (labelled[k]) canvas.tickLabel(50 + p, -20, text);
        }
    }
}

void drawLevelLabel(const SessionParts& s, const CreepRbPlot& plot, int row, ChartCanvas& canvas) {
    const std::optional<QString> text = slgtLevelLabel(s, row);
    if (!text) return;
    const QPointF at = plot.point(s.derived.ReadingPoints[std::size_t(row)]);
    if (!frameHolds(plot.frame(), at.x(), at.y())) return;
    if (plot.orientation == Orientation::TimeUp)
        canvas.label(at.x() - 10, at.y() + 120, *text);
    else
        canvas.label(at.x() + 120, at.y() + 20, *text);
}

// Each loading level up to the one of the maximum load as a polyline of its own.
void drawLevels(const SessionParts& s, const CreepRbPlot& plot, ChartCanvas& canvas) {
    const std::vector<ReadingPoint>& points = s.derived.ReadingPoints;
    const int count = static_cast<int>(points.size());
    int current = -1;
    int n = 0;
    for (; n < count; ++n) {
        const ReadingPoint& r = points[std::size_t(n)];
        const int level = readingLevel(r);
        if (level > s.derived.MaxLoadLevel) break;
        const QPointF at = plot.point(r);
        if (level != current) {
            if (current >= 0) drawLevelLabel(s, plot, n - 1, canvas);
            canvas.moveTo(at.x(), at.y());
            current = level;
        } else {
            canvas.lineTo(at.x(), at.y());
        }
        canvas.circle(at.x(), at.y(), variantframe::MarkerRadius);
    }
    if (n > 0 && points[std::size_t(n - 1)].Load <= s.derived.MaxLoad)
        drawLevelLabel(s, plot, n - 1, canvas);
}

void drawCreepRbChart(const SessionParts& s, Orientation orientation, ChartCanvas& canvas) {
    using namespace variantframe;
    const ValueAxis displacement = settlementAxisHolding(s, levelReadings(s, false));
    const std::optional<ShiftedTime> time = ShiftedTime::of(s);
    const bool up = orientation == Orientation::TimeUp;
    const QString endLabel = QString::number(2 * s.derived.MaxElapsedMinutes);

    prepareSurface(canvas);
    drawTitle(QStringLiteral("s-lgt 曲线"), 35, canvas);
    drawOffsetAxes(up ? QStringLiteral("S(mm)") : QStringLiteral("t(min)"),
                   up ? QStringLiteral("t(min)") : QStringLiteral("S(mm)"), 50, canvas);
    if (up) {
        if (time) {
            canvas.line(50, 1000, 62, 1000);
            canvas.tickLabel(-15, 1015, endLabel);
        }
        for (int i = 0; i <= 1000; i += 200) canvas.line(50 + i, 10, 50 + i, 0);
        drawPlainHorizontalLabels(displacement, canvas);
    } else {
        for (int i = 0; i <= 1000; i += 200) canvas.line(50, i, 60, i);
        drawPlainVerticalLabels(displacement, true, canvas);
    }
    canvas.setPenStyle(PenStyle::Dot);
    if (!s.isOpen()) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setFillColour(Colour{0, 0, 0});
    canvas.setPenWidth(curveWidth(s));
    if (!time) return;
    if (!up) {
        canvas.line(1050, 0, 1050, 10);
        canvas.tickLabel(1050, -20, endLabel);
    }
    // The pointer reads the time along its axis and the displacement along the other; the
    // points are the loading levels' readings the chart draws, whatever the curve options say.
    const AxisMapping timeAxis = AxisMapping::logarithmic(AxisMapping::Kind::LogMin1, up ? 0 : 50,
                                                          1000 / time->span, time->t0);
    PlotMapping pointer{SlgtCurve, timeAxis,
                        AxisMapping::linear((up ? 50 : 0) + displacement.units(0, 200),
                                            200.0 / double(displacement.step)),
                        CreepRbPlot::frame()};
    if (up) {
        std::swap(pointer.x, pointer.y);
        pointer.displacementAcross = true;
    }
    pointer.points = PlotPoints::LoadingReadings;
    canvas.publishMapping(pointer);
    const CreepRbPlot plot{orientation, *time, displacement};
    drawTimeTicks(s, plot, canvas);
    const FrameClip clip(canvas, plot.frame());
    drawLevels(s, plot, canvas);
}

} // namespace

void drawCreepSlgtTimeUp(const SessionParts& s, ChartCanvas& canvas) {
    drawCreepRbChart(s, Orientation::TimeUp, canvas);
}

void drawCreepSlgtTimeAcross(const SessionParts& s, ChartCanvas& canvas) {
    drawCreepRbChart(s, Orientation::TimeAcross, canvas);
}

} // namespace vrt
