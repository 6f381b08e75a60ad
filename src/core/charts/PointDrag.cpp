// Dragging a curve point: the rows of the dragged level, the shift and the release.
#include "core/charts/PointDrag.h"

#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/family/Family.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// The rows a drag changes: load-settlement rows, and reading rows from `firstReading` to
// `lastReading` (none when first > last).
struct DraggedRows {
    int firstLs = 0;
    int lastLs = -1;
    int firstReading = 0;
    int lastReading = -1;
};

float threeDecimals(float value) {
    return formatNumber(value, u"##0.000").toFloat();
}

// The first load-settlement row of level `level`: level 0 starts at row 0, and each row whose
// load differs from the load of the level before starts the next one.
std::optional<int> firstLsRowOfLevel(const SessionParts& s, int level) {
    const int rows = s.test.LsRowCount;
    if (rows <= 0) return std::nullopt;
    int current = 0;
    float load = s.test.RecordTable[0].Values[Value::LsLoad];
    for (int r = 0; r < rows && current < level; ++r) {
        const float rowLoad = s.test.RecordTable[r].Values[Value::LsLoad];
        if (rowLoad != load) {
            ++current;
            load = rowLoad;
            if (current == level) return r;
        }
    }
    return current == level ? std::optional<int>(0) : std::nullopt;
}

// The first reading of level `level`: the level-th row marked "--:--" (row 0 begins level 0).
std::optional<int> firstReadingOfLevel(const SessionParts& s, int level) {
    if (level <= 0) return 0;
    int seen = 0;
    for (int r = 1; r < s.test.ReadingCount; ++r)
        if (s.test.RecordTable[r].Time.is("--:--") && ++seen == level) return r;
    return std::nullopt;
}

std::optional<DraggedRows> draggedRows(const SessionParts& s, const DragState& drag) {
    const std::optional<int> first = firstLsRowOfLevel(s, drag.level);
    if (!first) return std::nullopt;
    const float load = s.test.RecordTable[*first].Values[Value::LsLoad];
    DraggedRows rows;
    rows.firstLs = *first;
    int end = *first;
    while (end + 1 < s.test.LsRowCount && s.test.RecordTable[end + 1].Values[Value::LsLoad] == load)
        ++end;
    int within = 0; // s-lgt: the dragged row's place in its level
    if (drag.curve == SlgtCurve) {
        int found = -1;
        for (int r = *first; r <= end; ++r) {
            const std::optional<double> minutes = toNumber(s.test.RecordTable[r].LsTime.text());
            if (minutes && *minutes == drag.minutes) {
                found = r;
                break;
            }
        }
        if (found < 0) return std::nullopt;
        rows.firstLs = rows.lastLs = found;
        within = found - *first;
    } else {
        rows.lastLs = end;
    }
    if (!holdsReadings(s)) return rows;
    const std::optional<int> start = firstReadingOfLevel(s, drag.level);
    if (!start) return rows;
    if (drag.curve == SlgtCurve) {
        const int r = *start + within + 1;
        if (r < s.test.ReadingCount && !s.test.RecordTable[r].Time.is("--:--"))
            rows.firstReading = rows.lastReading = r;
        return rows;
    }
    rows.firstReading = *start + 1;
    rows.lastReading = *start;
    while (rows.lastReading + 1 < s.test.ReadingCount &&
           !s.test.RecordTable[rows.lastReading + 1].Time.is("--:--"))
        ++rows.lastReading;
    return rows;
}

} // namespace

bool startPointDrag(const SessionParts& s, const std::optional<PlotMapping>& mapping,
                    const HoverState& hover, DragState& drag) {
    drag = {};
    if (!s.isOpen() || !hover.PointHovered || !mapping) return false;
    // Only ordinary reading records hold the points the drag moves.
    if (const Family* family = findFamily(s.test); !family || !family->records.ordinaryRecords)
        return false;
    const int curve = mapping->chart;
    if (curve != QsCurve && curve != SlgqCurve && curve != SlgtCurve) return false;
    drag.curve = curve;
    drag.level = curve == SlgtCurve ? hover.DragLevel : hover.DragLevelSaved;
    drag.minutes = hover.HoverMinutes;
    if (!draggedRows(s, drag)) {
        drag = {};
        return false;
    }
    drag.active = true;
    return true;
}

std::optional<float> draggedPointDisplacement(const SessionParts& s, const DragState& drag) {
    const std::optional<DraggedRows> rows = draggedRows(s, drag);
    if (!rows || rows->lastLs < rows->firstLs) return std::nullopt;
    // The point stands where its level settled: at its last row with a displacement (a reading
    // without a gauge reading keeps a row of its own without one).
    for (int r = rows->lastLs; r >= rows->firstLs; --r) {
        const float d = s.test.RecordTable[r].Values[Value::LsDisplacement];
        if (std::isfinite(d) && !isPastAnyReading(d, s.test.StandardCode)) return d;
    }
    return std::nullopt;
}

bool shiftDraggedPoint(Session& s, const DragState& drag, float offset) {
    const std::optional<DraggedRows> rows = draggedRows(s, drag);
    if (!rows || !std::isfinite(offset)) return false;
    const int code = s.test.StandardCode;
    // A value that is no reading has no number to move: its text "--" would read back as 0.
    const auto noReading = [code](float v) {
        return !std::isfinite(v) || isPastAnyReading(v, code);
    };
    for (int r = rows->firstLs; r <= rows->lastLs; ++r) {
        float& d = s.test.RecordTable[r].Values[Value::LsDisplacement];
        if (noReading(d)) continue;
        d = threeDecimals(FormatSettlement(d + offset, code).toFloat());
    }
    for (int r = rows->firstReading; r <= rows->lastReading; ++r)
        for (int g = 0; g < 12; ++g) {
            if (s.test.ChannelEnabled[static_cast<std::size_t>(g)] != 1) continue;
            float& reading =
                s.test.RecordTable[r].Values[static_cast<std::size_t>(Value::Gauge1 + g)];
            if (noReading(reading)) continue;
            reading = threeDecimals(reading + offset);
        }
    recompute(s);
    return true;
}

QString dragPointTo(Session& s, const PlotMapping& mapping, double x, double y, DragState& drag) {
    if (!drag.active || !s.isOpen()) return {};
    const double along = std::clamp(mapping.alongDisplacementAxis(x, y), mapping.displacementLow(),
                                    mapping.displacementHigh());
    const float target = pointerSettlementText(s, mapping, along).toFloat();
    const std::optional<float> now = draggedPointDisplacement(s, drag);
    if (now && target != *now && shiftDraggedPoint(s, drag, target - *now)) drag.moved = true;
    const QString settlement = FormatSettlement(target, s.test.StandardCode);
    if (drag.curve == SlgtCurve)
        return QString::number(drag.minutes) + u"min    "_qs + settlement + u"mm"_qs;
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    const double load = drag.level >= 0 && drag.level < static_cast<int>(levels.size())
                            ? levels[static_cast<std::size_t>(drag.level)].Load
                            : 0.0;
    return formatNumber(roundHalfEven(load), u"0") +
           (s.test.LoadInKn ? u"kN    "_qs : u"kPa    "_qs) + settlement + u"mm"_qs;
}

CommandResult endPointDrag(Session& s, DragState& drag) {
    const bool changed = drag.active && drag.moved;
    drag = {};
    if (!changed) return {};
    s.DataModified = true;
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Table | Refresh::Curve;
    return out;
}

} // namespace vrt
