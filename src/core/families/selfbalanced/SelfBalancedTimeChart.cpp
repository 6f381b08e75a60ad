// The self-balanced s-lgt chart: each reading's time into its level on a logarithmic axis across
// the middle, the downward displacements below it and the upward ones above it, one labelled
// polyline per level up to the level of the maximum load.
#include "core/families/selfbalanced/SelfBalancedCharts.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"
#include "core/model/Settings.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>
#include <optional>

namespace vrt {

namespace selfbalancedtimechart {

struct TimeSeries {
    const std::vector<ReadingPoint>& readings;
    double decadeWidth;
    float step;
    bool upward;
    double y0;

    // Where reading j stands; nothing when its time, displacement or level is no number.
    std::optional<QPointF> place(std::size_t j) const {
        const ReadingPoint& r = readings[j];
        if (!std::isfinite(r.ElapsedMinutes) || !std::isfinite(r.Level)) return std::nullopt;
        const double y = middleAxisY(r.Displacement, step, upward, y0);
        if (!std::isfinite(y)) return std::nullopt;
        return QPointF(decadeWidth * Log10Min1(r.ElapsedMinutes), y);
    }
};

bool layoutShowsDecimals(int recordLayout) {
    return recordLayout >= 1 && recordLayout <= 3;
}

QString levelLoadText(const SessionParts& s, float load) {
    const float maxLoad = s.derived.MaxLoad;
    if (layoutShowsDecimals(s.test.RecordLayout) && s.derived.LoadHasDecimals && maxLoad < 10000)
        return formatNumber(load, maxLoad < 1000 ? u"##0.00" : u"##0.0");
    return formatNumber(roundHalfEven(double(load)), u"0");
}

// "  (n) load(kN)", and the reading's displacement after it when the settings ask for it.
QString levelLabel(const SessionParts& s, const ReadingPoint& r) {
    QString text = QStringLiteral("  (") + formatNumber(double(r.Level) + 1, u"0") +
                   QStringLiteral(") ") + levelLoadText(s, r.Load) +
                   (s.test.LoadInKn ? QStringLiteral("(kN)") : QStringLiteral("(kPa)"));
    if (s.options.SettingsTable.number(Setting::SlgtCumulativeSettlement) == 1)
        text += QStringLiteral(", ") + FormatSettlement(r.Displacement, s.test.StandardCode) +
                QStringLiteral("(mm)");
    return text;
}

// The label of a level at its last reading drawn; with three decades the last level's label,
// when it would stand past the axis's end, is brought back to 1040.
void drawLevelLabel(const SessionParts& s, const ReadingPoint& r, QPointF at, bool last,
                    int decades, const QRectF& frame, ChartCanvas& canvas) {
    // A label beside a point beyond the frame is not written.
    if (!frameHolds(frame, at.x(), at.y())) return;
    double x = at.x() + 120;
    if (last && decades == 3 && x > 1000) x = 1040;
    canvas.label(x, at.y() - 10, levelLabel(s, r));
}

// One series, level by level: each level one polyline from its first reading to its last, a
// marker at every reading and a label at the last one; the walk ends at the first reading past
// the level of the maximum load. A reading that cannot be placed is passed over alone.
void drawTimeSeries(const SessionParts& s, const TimeSeries& series, int decades,
                    const QRectF& frame, ChartCanvas& canvas) {
    const std::vector<ReadingPoint>& readings = series.readings;
    if (readings.empty()) {
        canvas.moveTo(0, series.y0 + 500);
        canvas.circle(0, series.y0 + 500, 7);
        return;
    }
    // A first reading already past the level of the maximum load keeps its marker, alone.
    if (readings.front().Level > float(s.derived.MaxLoadLevel)) {
        if (const std::optional<QPointF> p = series.place(0)) {
            canvas.moveTo(p->x(), p->y());
            canvas.circle(p->x(), p->y(), 7);
        }
        return;
    }
    double level = 0;
    std::optional<std::size_t> lastDrawn;
    QPointF lastPoint;
    for (std::size_t j = 0; j < readings.size(); ++j) {
        const ReadingPoint& r = readings[j];
        if (r.Level > float(s.derived.MaxLoadLevel)) break;
        const std::optional<QPointF> p = series.place(j);
        if (!p) continue;
        if (!lastDrawn || r.Level != level) {
            if (lastDrawn)
                drawLevelLabel(s, readings[*lastDrawn], lastPoint, false, decades, frame, canvas);
            canvas.moveTo(p->x(), p->y());
            level = r.Level;
        } else {
            canvas.lineTo(p->x(), p->y());
        }
        canvas.circle(p->x(), p->y(), 7);
        lastDrawn = j;
        lastPoint = *p;
    }
    if (lastDrawn && readings[*lastDrawn].Load <= s.derived.MaxLoad)
        drawLevelLabel(s, readings[*lastDrawn], lastPoint, true, decades, frame, canvas);
}

bool gaugesOn(const SessionParts& s, int first, int second) {
    return s.test.ChannelEnabled[std::size_t(first - 1)] == 1 ||
           s.test.ChannelEnabled[std::size_t(second - 1)] == 1;
}

} // namespace selfbalancedtimechart

using namespace selfbalancedtimechart;

void drawSelfBalancedSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const ChartStyle style = selfBalancedTimeChartStyle(place);
    const MiddleAxisSteps steps = middleAxisSteps(s);
    drawMiddleAxisFrame(QStringLiteral("s-lgt 曲线"), QStringLiteral("lgt(min)"), canvas, style);
    const int decades = s.derived.MaxElapsedMinutes < 1000 ? 3 : 4;
    drawMiddleDecades(decades, canvas, style);
    const bool byHundreds = s.options.SettingsTable.number(Setting::QsAxisByLevels) == 1;
    drawMiddleDisplacementAxis(steps.displacement, byHundreds, canvas, style);
    if (!s.isOpen() || !stepPlaces(steps.displacement)) return;

    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);
    const QRectF frame = seriesFrame(style);
    const FrameClip clip(canvas, frame);
    const double width = 1000.0 / decades;
    const float step = steps.displacement;
    // On the screen gauges 1# to 4# decide for every standard; the report draws both series.
    if (style.report || gaugesOn(s, 1, 2))
        drawTimeSeries(s, {s.derived.ReadingPoints, width, step, false, style.y0}, decades, frame,
                       canvas);
    if (style.report || gaugesOn(s, 3, 4))
        drawTimeSeries(s, {s.derived.UpwardReadingPoints, width, step, true, style.y0}, decades,
                       frame, canvas);
}

} // namespace vrt
