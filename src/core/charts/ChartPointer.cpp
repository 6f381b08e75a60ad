// The hit test and readout of the chart pointer.
#include "core/charts/ChartPointer.h"

#include "core/family/Family.h"

#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"
#include "core/model/TimeCurves.h"

#include <cmath>

namespace vrt {

namespace {

// The test is a square, not a circle: a point 7 units off along both axes still counts, though it
// lies almost 10 away. A coordinate that is NaN fails the comparison and is never near.
bool near(QPointF point, double x, double y) {
    return std::fabs(point.x() - x) <= HitTolerance && std::fabs(point.y() - y) <= HitTolerance;
}

// A value that is infinite or NaN gives an empty text, so a caption built from it starts with the
// unit rather than with a meaningless number.
QString wholeText(double value) {
    const double whole = roundHalfEven(value);
    return std::isfinite(whole) ? formatNumber(whole, u"0") : QString();
}

// The settlement arrives already formatted, either from the pointer's place or from the hovered
// level; only the load is rounded here.
QString loadCaption(const SessionParts& s, double load, const QString& settlement) {
    return wholeText(load) + (s.test.LoadInKn ? u"kN    "_qs : u"kPa    "_qs) + settlement +
           u"mm"_qs;
}

// The sizing arrow along the displacement axis over a point, the arrow elsewhere.
PointerShape shapeOver(const PlotMapping& m, bool hovered) {
    if (!hovered) return PointerShape::Arrow;
    return m.displacementAcross ? PointerShape::LeftRight : PointerShape::UpDown;
}

// The first level (in the order the curve draws them) whose point is under the pointer.
std::optional<int> hoveredLevel(const SessionParts& s, const PlotMapping& m, double x, double y,
                                bool toMaxLoad) {
    // Both values are asked of their axes before place() is called, so a level the chart cannot
    // place is skipped, not hit at a false position. The break comes after the hit test, so the
    // first level of the maximum load can itself be hit while the levels after it cannot. Where
    // two points overlap, the earlier row wins.
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    for (std::size_t r = 0; r < levels.size(); ++r) {
        const LevelSummaryRow& level = levels[r];
        if (m.valueAxis().places(level.Load) &&
            m.displacementAxis().places(level.CumulativeSettlement) &&
            near(m.place(level.Load, level.CumulativeSettlement), x, y))
            return static_cast<int>(r);
        // The s-lgQ curve ends at the first level of the maximum load.
        if (toMaxLoad && level.Load == double(s.derived.MaxLoad)) break;
    }
    return std::nullopt;
}

// The readings the s-lgt chart draws: the loading levels, or the unloading ones when the curve
// options ask for them (`loading`: Setting::SlgtDrawsUnloading is 0).
bool drawnOnSlgt(const SessionParts& s, bool loading, const ReadingPoint& p) {
    // With a MaxLoadLevel of 8, a reading of level 8 belongs to the loading curve and one of level
    // 9 to the unloading curve; the equality picks whichever side `loading` asks for.
    const bool loadingLevel = roundHalfEven(p.Level) <= s.derived.MaxLoadLevel;
    return loading == loadingLevel;
}

// A reading under the pointer: its level, whole minutes and displacement.
struct HoveredReading {
    int level = 0;
    int minutes = 0;
    float displacement = 0;
    int point = -1; // its row of the reading points
};

// The place the time chart gives a reading (the time placed only when the displacement is near,
// since it costs a logarithm).
bool readingNear(const PlotMapping& m, double minutes, float displacement, double x, double y) {
    const AxisMapping& d = m.displacementAxis();
    if (!d.places(displacement)) return false;
    const double across = d.toUnits(displacement);
    if (std::fabs(across - m.alongDisplacementAxis(x, y)) > HitTolerance) return false;
    // A time whose place comes out as NaN or infinite fails this comparison, so the reading counts
    // as not near.
    return std::fabs(m.valueAxis().toUnits(minutes) - m.alongValueAxis(x, y)) <= HitTolerance;
}

std::optional<HoveredReading> hoveredReading(const SessionParts& s, const PlotMapping& m, double x,
                                             double y) {
    const std::vector<ReadingPoint>& points = s.derived.ReadingPoints;
    // Finds the first reading point with this level and these whole minutes by walking the whole
    // list, and gives -1 when there is none. It is called only once a creep row has been hit, so
    // an ordinary pointer move does not pay for the walk.
    auto pointOf = [&points](int level, int minutes) {
        for (std::size_t i = 0; i < points.size(); ++i)
            // Compared as numbers: a damaged reading's minutes may lie past any int.
            if (roundHalfEven(points[i].Level) == level &&
                roundHalfEven(points[i].ElapsedMinutes) == minutes)
                return static_cast<int>(i);
        return -1;
    };
    // This chart is drawn from the creep table, so the hit test walks its rows. The index handed
    // back must still be one of the reading points, hence the search by level and minutes; a creep
    // row without such a reading is hovered all the same, with point -1.
    if (m.points == PlotPoints::CreepReadings) {
        const std::vector<CreepRow>& rows = s.derived.CreepTable;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const CreepRow& row = rows[r];
            // The time is rounded before the hit test, so a creep row is looked for at its whole
            // minute, unlike the readings below, which are looked for at their exact time.
            const double minutes = roundHalfEven(row.Minutes);
            if (!readingNear(m, minutes, row.Displacement, x, y) || !creepRowDrawn(rows, r))
                continue;
            return HoveredReading{row.SummaryLevel, int(minutes), row.Displacement,
                                  pointOf(row.SummaryLevel, int(minutes))};
        }
        return std::nullopt;
    }
    // A chart of loading readings ignores the setting; on the other one, 0 selects the loading
    // levels and any other number the unloading ones.
    const bool loading = m.points == PlotPoints::LoadingReadings ||
                         s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) == 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ReadingPoint& p = points[i];
        // The exact minutes place the point and only the result is rounded: a reading at 7.4
        // minutes is hit at 7.4 and reported as 7.
        if (!readingNear(m, p.ElapsedMinutes, p.Displacement, x, y)) continue;
        if (!drawnOnSlgt(s, loading, p)) continue;
        return HoveredReading{int(roundHalfEven(p.Level)), int(roundHalfEven(p.ElapsedMinutes)),
                              p.Displacement, static_cast<int>(i)};
    }
    return std::nullopt;
}

PointerReadout loadChartMove(const SessionParts& s, const PlotMapping& m, double x, double y,
                             HoverState& hover) {
    // Every chart other than the Q-s chart is handled here as one whose curve ends at the maximum
    // load, which is what `!qs` passes to hoveredLevel.
    const bool qs = m.chart == QsCurve;
    const bool inBox = m.inBox(x, y);
    std::optional<int> level;
    if (inBox && s.isOpen() && m.points != PlotPoints::None && (!qs || s.derived.LevelCount() >= 1))
        level = hoveredLevel(s, m, x, y, !qs);
    // Written on every move, while DragLevelSaved below changes only on a hit and so keeps the
    // last hovered level after the pointer has left it.
    hover.PointHovered = level.has_value();
    // The pointer's own values come first; a hovered level then replaces both, so the readout
    // snaps to the stored values instead of showing where within the 7 units the pointer stands.
    double load = inBox ? m.valueAxis().toValue(m.alongValueAxis(x, y)) : 0;
    QString settlement =
        inBox ? pointerSettlementText(s, m, m.alongDisplacementAxis(x, y)) : QString();
    if (level) {
        const LevelSummaryRow& row = s.derived.LevelSummary[static_cast<std::size_t>(*level)];
        hover.DragLevelSaved = *level;
        load = row.Load;
        settlement =
            FormatSettlement(static_cast<float>(row.CumulativeSettlement), s.test.StandardCode);
    }
    // On the s-lgQ chart these two fields keep what the last move over a Q-s chart left in them.
    if (qs) {
        hover.HoverLoad = static_cast<float>(load);
        // Read back from the displayed text, so the number carries the readout's rounding: a
        // settlement shown as 12.35 is kept as 12.35, whatever further decimals the level has.
        hover.HoverSettlement = settlement.isEmpty() ? 0.0f : settlement.toFloat();
    }
    PointerReadout out;
    out.shape = shapeOver(m, hover.PointHovered);
    if (inBox) out.caption = loadCaption(s, load, settlement);
    return out;
}

PointerReadout timeChartMove(const SessionParts& s, const PlotMapping& m, double x, double y,
                             HoverState& hover) {
    const bool inBox = m.inBox(x, y);
    const double minutes = roundHalfEven(m.valueAxis().toValue(m.alongValueAxis(x, y)));
    // Converting a double beyond the range of int is undefined, and far along a logarithmic axis
    // the minutes can grow that large; such values, and those that are not finite, become 0. This
    // is written off the plot box too.
    hover.HoverMinutes = std::isfinite(minutes) && std::fabs(minutes) < 1e9 ? int(minutes) : 0;
    QString settlement =
        inBox ? pointerSettlementText(s, m, m.alongDisplacementAxis(x, y)) : QString();
    // Cleared first and set again only by a hit. DragLevel and HoverPointIndex are not cleared, so
    // after a miss they still describe the last reading that was hit.
    hover.PointHovered = false;
    if (inBox && s.isOpen() && m.points != PlotPoints::None) {
        if (const std::optional<HoveredReading> reading = hoveredReading(s, m, x, y)) {
            hover.PointHovered = true;
            hover.DragLevel = reading->level;
            // Replaces the pointer's minutes before the caption is put together, so that the
            // caption shows the reading's time beside the reading's displacement.
            hover.HoverMinutes = reading->minutes;
            hover.HoverPointIndex = reading->point;
            settlement = FormatSettlement(reading->displacement, s.test.StandardCode);
        }
    }
    PointerReadout out;
    out.shape = shapeOver(m, hover.PointHovered);
    if (inBox)
        out.caption = QString::number(hover.HoverMinutes) + u"min    "_qs + settlement + u"mm"_qs;
    return out;
}

} // namespace

QString pointerSettlementText(const SessionParts& s, const PlotMapping& mapping, double units) {
    return FormatSettlement(static_cast<float>(mapping.displacementAxis().toValue(units)),
                            s.test.StandardCode);
}

PointerReadout chartPointerMove(const SessionParts& s, const std::optional<PlotMapping>& mapping,
                                double x, double y, HoverState& hover) {
    // Only the flag is cleared; the other hover fields keep their values from the last move over a
    // chart with a mapping.
    if (!mapping) {
        hover.PointHovered = false;
        return {};
    }
    if (mapping->chart == FamilyPointsChart) {
        // The family's finder gets the raw chart position, not the mapping. A family without a
        // finder gives -1, which means that nothing is hovered. The readout stays empty and the
        // pointer an arrow, even over a point.
        const auto find = familyOf(s.test).curves.pointUnderPointer;
        hover.HoverPointIndex = find ? find(s, x, y) : -1;
        hover.PointHovered = hover.HoverPointIndex >= 0;
        return {};
    }
    if (mapping->chart == SlgtCurve) return timeChartMove(s, *mapping, x, y, hover);
    return loadChartMove(s, *mapping, x, y, hover);
}

} // namespace vrt
