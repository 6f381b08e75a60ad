// The level curves of the s-lgt chart and the positions they are drawn at.
#include "core/charts/SlgtCurves.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt {

namespace {

constexpr double MarkerRadius = 7;

// The rounding is done half to even before formatting, so 2.5 gives "2" and 3.5 gives "4", and the
// format has no fraction left to round its own way.
QString wholeLoad(float load) {
    return formatNumber(roundHalfEven(load), u"##0");
}

void moveToReading(const SlgtScale& scale, const ReadingPoint& p, ChartCanvas& canvas) {
    canvas.moveTo(scale.x(p.ElapsedMinutes), scale.y(p.Displacement));
}

void lineToReading(const SlgtScale& scale, const ReadingPoint& p, ChartCanvas& canvas) {
    canvas.lineTo(scale.x(p.ElapsedMinutes), scale.y(p.Displacement));
}

void markReading(const SlgtScale& scale, const ReadingPoint& p, ChartCanvas& canvas) {
    canvas.circle(scale.x(p.ElapsedMinutes), scale.y(p.Displacement), MarkerRadius);
}

// The label beside a level's last reading; none when that reading lies off the axes.
void writeLevelLabel(const SessionParts& s, const SlgtScale& scale, int reading,
                     ChartCanvas& canvas) {
    // The label comes first because it is empty for an index outside ReadingPoints, so the at()
    // below is reached with a valid index only.
    const std::optional<QString> label = slgtLevelLabel(s, reading);
    if (!label) return;
    const ReadingPoint& p = s.derived.ReadingPoints.at(static_cast<std::size_t>(reading));
    const double x = scale.x(p.ElapsedMinutes), y = scale.y(p.Displacement);
    // The test is on the reading's own point, not on where the text starts. A label may therefore
    // run past the box, but a curve whose end is cut off gets none.
    if (frameHolds(scale.frame(), x, y)) canvas.label(scale.labelX(x), y - 10, *label);
}

} // namespace

// The stored level is a floating-point number, rounded to the nearest whole one. A level that does
// not convert to a 32-bit integer counts as 0, the first level.
int readingLevel(const ReadingPoint& p) {
    return toInt32(roundHalfEven(p.Level)).value_or(0);
}

// The split is the same as in the two drawing functions: with MaxLoadLevel 7, a reading of level 7
// is loading and one of level 8 unloading. It must stay the same, or the axis would be fitted to
// other readings than those drawn.
ValueSpan levelReadings(const SessionParts& s, bool unloading) {
    ValueSpan readings;
    if (s.isOpen())
        for (const ReadingPoint& p : s.derived.ReadingPoints)
            if ((readingLevel(p) > s.derived.MaxLoadLevel) == unloading)
                readings.include(p.Displacement);
    return readings;
}

// With 999 minutes a decade is 333.3 units and the last reading lies just inside 1000; with 1000
// minutes a decade is 250 units and it lies at 750.
SlgtScale SlgtScale::standard(int maxElapsedMinutes, const ValueAxis& settlement) {
    SlgtScale scale;
    scale.decade = maxElapsedMinutes < 1000 ? 1000.0 / 3 : 250;
    scale.settlement = settlement;
    return scale;
}

std::optional<SlgtScale> SlgtScale::conciseScale(int firstReading, int axisEndMinutes,
                                                 const ValueAxis& settlement) {
    // The difference is taken in 64 bits so that it cannot overflow for extreme minutes. A span of
    // 1 would make logSpan 0, by which x, tickX and mapping divide.
    const std::int64_t span = std::int64_t(axisEndMinutes) - firstReading;
    if (span <= 1) return std::nullopt;
    SlgtScale scale;
    scale.concise = true;
    scale.firstReading = firstReading;
    scale.axisEndMinutes = axisEndMinutes;
    scale.logSpan = Log10Min1(double(span));
    scale.settlement = settlement;
    return scale;
}

// On the standard axis with three decades, 100 minutes lies at 2 * 333.3 = 666.7. On a concise
// axis from 5 to 240 minutes logSpan is lg 235, about 2.371, so a reading at 105 minutes lies at
// 1000 * 2 / 2.371, about 843.5, and the axis end at 1000.
double SlgtScale::x(float minutes) const {
    if (!concise) return offsetX + decade * Log10Min1(minutes);
    // The reading's time since the first reading of a level, in single precision.
    const float sinceFirst = minutes - static_cast<float>(firstReading);
    return offsetX + 1000.0 * Log10Min1(sinceFirst) / logSpan;
}

// The formula is that of x with the difference taken in whole minutes. The tick at 0 minutes makes
// the difference negative when firstReading is above 0, so Log10Min1 has to cope with arguments
// below 1.
double SlgtScale::tickX(int minutes) const {
    return offsetX + 1000.0 * Log10Min1(double(minutes - firstReading)) / logSpan;
}

double SlgtScale::y(float displacement) const {
    return offsetY + 1000.0 - settlement.units(displacement, 200.0);
}

// A standard reading at 880 puts its label at 1000, where it stays; one at 900 would put it at
// 1020, so it goes to labelColumn. The concise axis keeps the 120 units everywhere.
double SlgtScale::labelX(double readingX) const {
    const double x = readingX + 120;
    return !concise && x > offsetX + 1000 ? labelColumn : x;
}

// This repeats the formulas of x and y for the pointer, so a change there must be made here too.
// The offsets are copied at the call and have to be set before it. The slope of y is negative
// because displacement grows downward; with a step of 2 mm it is -100 units per mm.
PlotMapping SlgtScale::mapping(int chart) const {
    const AxisMapping time =
        concise ? AxisMapping::logarithmic(AxisMapping::Kind::LogMin1, offsetX, 1000.0 / logSpan,
                                           firstReading)
                : AxisMapping::logarithmic(AxisMapping::Kind::LogMin1, offsetX, decade);
    return {chart, time, AxisMapping::linear(y(0), -200.0 / double(settlement.step))};
}

std::optional<QString> slgtLevelLabel(const SessionParts& s, int reading) {
    if (reading < 0 || reading >= static_cast<int>(s.derived.ReadingPoints.size()))
        return std::nullopt;
    const ReadingPoint& p = s.derived.ReadingPoints[static_cast<std::size_t>(reading)];

    QString load;
    // The range test relies on the order of the Layout values: every layout between the two counts
    // as one with decimals.
    const bool decimalLayout =
        s.test.RecordLayout >= Layout::Vmk && s.test.RecordLayout <= Layout::VrtOil;
    // The test's largest load picks the decimals, not the reading's own, so the labels of one
    // chart agree: with a maximum of 850 a load of 212.5 reads "212.50", with 4000 it reads
    // "212.5". The last band is compared explicitly because a NaN fails all three comparisons and
    // must reach the final branch.
    if (decimalLayout && s.derived.LoadHasDecimals) {
        if (s.derived.MaxLoad < 1000)
            load = formatNumber(p.Load, u"##0.00");
        else if (s.derived.MaxLoad < 10000)
            load = formatNumber(p.Load, u"##0.0");
        else if (s.derived.MaxLoad >= 10000)
            load = wholeLoad(p.Load);
        else
            return std::nullopt; // a maximum load that is no number
    } else {
        load = wholeLoad(p.Load);
    }

    QString suffix;
    // The suffix shows Displacement2, whereas the curve is plotted from Displacement.
    if (s.options.SettingsTable.number(Setting::SlgtCumulativeSettlement) == 1)
        suffix = u", "_qs + FormatSettlement(p.Displacement2, s.test.StandardCode) + u"(mm)"_qs;

    // Levels count from 0 in the data and from 1 in the label, so level 2 at 600 kPa without a
    // suffix reads "  (3) 600(kPa)".
    return u"  ("_qs + QString::number(readingLevel(p) + 1) + u") "_qs + load +
           (s.test.LoadInKn ? u"(kN)"_qs : u"(kPa)"_qs) + suffix;
}

// Each change of level ends one polyline and starts the next with a move, so levels are not
// joined. For readings of levels 0, 0, 1, 1 the change at index 2 labels reading 1. Stopping at
// the first unloading reading relies on the readings being in level order.
void drawSlgtLoadingCurves(const SessionParts& s, const SlgtScale& scale, ChartCanvas& canvas) {
    const std::vector<ReadingPoint>& points = s.derived.ReadingPoints;
    const int count = static_cast<int>(points.size());
    int current = -1; // the level being drawn; none before the first reading
    int i = 0;
    for (; i < count; ++i) {
        const ReadingPoint& p = points[static_cast<std::size_t>(i)];
        const int level = readingLevel(p);
        if (level > s.derived.MaxLoadLevel) break; // the unloading levels follow
        if (level != current) {
            if (current >= 0) writeLevelLabel(s, scale, i - 1, canvas);
            moveToReading(scale, p, canvas);
            current = level;
        } else {
            lineToReading(scale, p, canvas);
        }
        markReading(scale, p, canvas);
    }
    // No change of level follows the last loading reading, so it is labelled here. The loop leaves
    // i one past that reading, whether it broke off or ran out; i is 0 when there was none.
    if (i > 0 && points[static_cast<std::size_t>(i - 1)].Load <= s.derived.MaxLoad)
        writeLevelLabel(s, scale, i - 1, canvas);
}

// Unlike the loading curves, this skips readings until the first unloading level and then runs to
// the end of the list.
void drawSlgtUnloadingCurves(const SessionParts& s, const SlgtScale& scale, ChartCanvas& canvas) {
    const std::vector<ReadingPoint>& points = s.derived.ReadingPoints;
    const int count = static_cast<int>(points.size());
    int current = -1; // the unloading level being drawn; none before its first reading
    for (int i = 0; i < count; ++i) {
        const ReadingPoint& p = points[static_cast<std::size_t>(i)];
        const int level = readingLevel(p);
        if (level <= s.derived.MaxLoadLevel) continue; // a loading level
        if (level != current) {
            // Levels never decrease along the readings, so reading i - 1 ended the unloading
            // level drawn so far.
            if (current >= 0) writeLevelLabel(s, scale, i - 1, canvas);
            moveToReading(scale, p, canvas);
            current = level;
        } else {
            lineToReading(scale, p, canvas);
        }
        markReading(scale, p, canvas);
    }
    // The check of current comes first because it also rules out an empty list, on which back()
    // must not be called. As levels do not decrease, the last reading belongs to the level drawn
    // last.
    if (current >= 0 && points.back().Load <= s.derived.MaxLoad)
        writeLevelLabel(s, scale, count - 1, canvas);
}

} // namespace vrt
