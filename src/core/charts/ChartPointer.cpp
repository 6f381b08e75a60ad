// The hit test and readout of the chart pointer.
#include "core/charts/ChartPointer.h"

#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"

#include <cmath>

namespace vrt {

namespace {

bool near(double pointX, double pointY, double x, double y) {
    return std::fabs(pointX - x) <= HitTolerance && std::fabs(pointY - y) <= HitTolerance;
}

// The same, placing the point's x (a logarithm on the time axis) only when its y is near.
bool pointNear(const PlotMapping& m, double valueX, double valueY, double x, double y) {
    return std::fabs(m.y.toUnits(valueY) - y) <= HitTolerance &&
           std::fabs(m.x.toUnits(valueX) - x) <= HitTolerance;
}

QString wholeText(double value) {
    const double whole = roundHalfEven(value);
    return std::isfinite(whole) ? formatNumber(whole, u"0") : QString();
}

QString loadCaption(const SessionParts& s, double load, const QString& settlement) {
    return wholeText(load) + (s.test.LoadInKn ? u"kN    "_qs : u"kPa    "_qs) + settlement +
           u"mm"_qs;
}

// The first level (in the order the curve draws them) whose point is under the pointer.
std::optional<int> hoveredLevel(const SessionParts& s, const PlotMapping& m, double x, double y,
                                bool toMaxLoad) {
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    for (std::size_t r = 0; r < levels.size(); ++r) {
        const LevelSummaryRow& level = levels[r];
        if (m.x.places(level.Load) && m.y.places(level.CumulativeSettlement) &&
            near(m.x.toUnits(level.Load), m.y.toUnits(level.CumulativeSettlement), x, y))
            return static_cast<int>(r);
        // The s-lgQ curve ends at the first level of the maximum load.
        if (toMaxLoad && level.Load == double(s.derived.MaxLoad)) break;
    }
    return std::nullopt;
}

// The readings the s-lgt chart draws: the loading levels, or the unloading ones when the curve
// options ask for them (`loading`: Setting::SlgtDrawsUnloading is 0).
bool drawnOnSlgt(const SessionParts& s, bool loading, const ReadingPoint& p) {
    const bool loadingLevel = roundHalfEven(p.Level) <= s.derived.MaxLoadLevel;
    return loading == loadingLevel;
}

PointerReadout loadChartMove(const SessionParts& s, const PlotMapping& m, double x, double y,
                             HoverState& hover) {
    const bool qs = m.chart == QsCurve;
    const bool inBox = m.inBox(x, y);
    std::optional<int> level;
    if (inBox && s.isOpen() && (!qs || s.derived.LevelCount() >= 1))
        level = hoveredLevel(s, m, x, y, !qs);
    hover.PointHovered = level.has_value();
    double load = inBox ? m.x.toValue(x) : 0;
    QString settlement = inBox ? pointerSettlementText(s, m, y) : QString();
    if (level) {
        const LevelSummaryRow& row = s.derived.LevelSummary[static_cast<std::size_t>(*level)];
        hover.DragLevelSaved = *level;
        load = row.Load;
        settlement =
            FormatSettlement(static_cast<float>(row.CumulativeSettlement), s.test.StandardCode);
    }
    if (qs) {
        hover.HoverLoad = static_cast<float>(load);
        hover.HoverSettlement = settlement.isEmpty() ? 0.0f : settlement.toFloat();
    }
    PointerReadout out;
    out.shape = hover.PointHovered ? PointerShape::UpDown : PointerShape::Arrow;
    if (inBox) out.caption = loadCaption(s, load, settlement);
    return out;
}

PointerReadout timeChartMove(const SessionParts& s, const PlotMapping& m, double x, double y,
                             HoverState& hover) {
    const bool inBox = m.inBox(x, y);
    const double minutes = roundHalfEven(m.x.toValue(x));
    hover.HoverMinutes = std::isfinite(minutes) && std::fabs(minutes) < 1e9 ? int(minutes) : 0;
    QString settlement = inBox ? pointerSettlementText(s, m, y) : QString();
    hover.PointHovered = false;
    if (inBox && s.isOpen()) {
        const std::vector<ReadingPoint>& points = s.derived.ReadingPoints;
        const bool loading = s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) == 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const ReadingPoint& p = points[i];
            if (!m.y.places(p.Displacement) ||
                !pointNear(m, p.ElapsedMinutes, p.Displacement, x, y))
                continue;
            if (!drawnOnSlgt(s, loading, p)) continue;
            hover.PointHovered = true;
            hover.DragLevel = int(roundHalfEven(p.Level));
            hover.HoverMinutes = int(roundHalfEven(p.ElapsedMinutes));
            hover.HoverPointIndex = static_cast<int>(i);
            settlement = FormatSettlement(p.Displacement, s.test.StandardCode);
            break;
        }
    }
    PointerReadout out;
    out.shape = hover.PointHovered ? PointerShape::UpDown : PointerShape::Arrow;
    if (inBox)
        out.caption = QString::number(hover.HoverMinutes) + u"min    "_qs + settlement + u"mm"_qs;
    return out;
}

} // namespace

QString pointerSettlementText(const SessionParts& s, const PlotMapping& mapping, double y) {
    return FormatSettlement(static_cast<float>(mapping.y.toValue(y)), s.test.StandardCode);
}

PointerReadout chartPointerMove(const SessionParts& s, const std::optional<PlotMapping>& mapping,
                                double x, double y, HoverState& hover) {
    if (!mapping) {
        hover.PointHovered = false;
        return {};
    }
    if (mapping->chart == SlgtCurve) return timeChartMove(s, *mapping, x, y, hover);
    return loadChartMove(s, *mapping, x, y, hover);
}

} // namespace vrt
