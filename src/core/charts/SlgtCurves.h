// Positions on the s-lgt chart and the level curves drawn there: one polyline per load level of
// displacement against the logarithm of the minutes elapsed in the level, labelled at its end.
#pragma once

#include "core/charts/ValueAxis.h"
#include "core/model/DerivedResults.h"
#include "core/platform/PlotMapping.h"

#include <QString>
#include <optional>
#include <vector>

namespace vrt {

struct SessionParts;
class ChartCanvas;

// Where a time and a displacement lie in the plot box (x 0..1000, y 0..1000 from its origin,
// time axis at the top). The standard axis gives each decade of minutes `decade` units; the
// concise axis runs from the first reading of a level (`firstReading` minutes) to
// `axisEndMinutes`.
struct SlgtScale {
    double offsetX = 0; // the plot box's origin: the screen's at 0, the report's lifted by 80
    double offsetY = 0;
    double labelColumn = 1040; // where the standard chart puts a label that would start past 1000
    bool concise = false;
    double decade = 1000.0 / 3;
    int firstReading = 0;
    int axisEndMinutes = 0;
    double logSpan = 1;   // concise: lg of the minutes the axis spans; above 0
    ValueAxis settlement; // mm per 200 units of y, from 0 or from negative whole steps

    // The standard scale: three decades below 1000 minutes, four from there on.
    static SlgtScale standard(int maxElapsedMinutes, const ValueAxis& settlement);
    // The concise scale, or nothing when the axis would span one minute or less (its
    // logarithm would be 0 and no time would have a place on it).
    static std::optional<SlgtScale> conciseScale(int firstReading, int axisEndMinutes,
                                                 const ValueAxis& settlement);

    double x(float minutes) const;
    // A tick time of the concise axis, taken in whole minutes.
    double tickX(int minutes) const;
    double y(float displacement) const;
    // The x where a level label starts, 120 right of the level's last reading. The standard
    // chart pulls a label that would start past the box back to `labelColumn` beside it.
    double labelX(double readingX) const;
    // The same scale for the pointer: minutes along x, displacement along y.
    PlotMapping mapping(int chart) const;
    // The plot box; the level curves are cut at its edges.
    QRectF frame() const { return {offsetX, offsetY, 1000, 1000}; }
};

// The level a reading belongs to, counted from 0.
int readingLevel(const ReadingPoint& p);
// The displacements of the readings of the loading levels (up to the level of the maximum load),
// or of the unloading levels after it; none without an open test.
ValueSpan levelReadings(const SessionParts& s, bool unloading);

// The label of the level of a reading: "  (n) ", the load with its unit and, when settings
// Setting::SlgtCumulativeSettlement is 1, ", " and the reading's displacement with "(mm)". Nothing
// when the test's maximum load cannot choose a load format.
std::optional<QString> slgtLevelLabel(const SessionParts& s, int reading);

// The curves of the loading levels (up to the first level of the maximum load), each labelled
// at its last reading.
void drawSlgtLoadingCurves(const SessionParts& s, const SlgtScale& scale, ChartCanvas& canvas);
// The curves of the unloading levels (after the first level of the maximum load), each labelled
// at its last reading; nothing is drawn or labelled for a loading level.
void drawSlgtUnloadingCurves(const SessionParts& s, const SlgtScale& scale, ChartCanvas& canvas);

// The ticks of the concise time axis at the reading times of the longest level (`ticks`, its
// last reading first), with the labels a crowded axis has room for.
void drawReadingTimeTicks(const std::vector<int>& ticks, const SlgtScale& scale,
                          ChartCanvas& canvas);
// Which ticks of a reading-time axis carry their minutes, `times` in the order drawn (the origin
// at 0 first): up to nine ticks the first eight, from ten on the first five, the seventh, the
// ninth and the last; a time of three digits counts from the eighth on; none below
// `smallestLabelled` minutes. The concise time axes of every family label their ticks so.
std::vector<bool> readingTimeTickLabels(const std::vector<int>& times, int smallestLabelled);

} // namespace vrt
