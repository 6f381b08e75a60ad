// The charts of anchor creep tests drawn from the creep table: the s-lgt chart with the creep
// coefficient of each level, and the creep coefficient against the load (α-P).
#pragma once

#include "core/charts/ValueAxis.h"
#include "core/family/ChartPlace.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace vrt {

struct SessionParts;
class ChartCanvas;

// What the screen and the report draw differently on the charts from the creep table; the
// points, ticks and labels are the same.
struct CreepChartStyle {
    double alphaLabelGap = 50; // the "α=" label this far right of a level's last point
    // No displacement (or coefficient) above 0 gives a step of 1 mm, labels 0 to 5, rather than
    // a scale with nothing on it.
    bool zeroStepIsOne = false;
    // The displacement step of an axis whose largest value is `largest`: five steps up the axis.
    float stepFor(double largest) const;
};

// The style of the charts from the creep table in a place: the report writes "α=" 60 units right
// of a level's last point, and a creep table without a displacement or coefficient above 0 still
// gets an axis of 1 mm steps there.
CreepChartStyle creepChartStyle(ChartPlace place);

// The s-lgt chart of the levels held 15 minutes or longer, from each level's T1 on, with the
// level's load and its creep coefficient.
void drawCreepSlgt(const SessionParts& s, const CreepChartStyle& style, ChartCanvas& canvas);
void drawCreepSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The minutes of the time ticks of that chart for a longest level of `maxMinutes`: up to 60
// minutes 1 to 60, beyond it further ticks up to the first one at or past `maxMinutes`.
std::vector<int> creepTickTimes(int maxMinutes);
// Whether the tick at `position` of the ticks up to `last` carries its minutes.
bool creepTickLabelled(int position, int last, bool shortTest);

// The time axis of the s-lgt chart with creep coefficients and of the Δs-lgt chart: lg minutes
// across 1000 units up to the longest level (at least 60 minutes).
struct CreepTimeScale {
    double span = 0; // lg of the time at the right edge
    double x(double minutes) const;
};
// The frame both charts share: title, axes, displacement labels of `axis`, the time ticks.
CreepTimeScale drawCreepTimeFrame(const SessionParts& s, const QString& title,
                                  const ValueAxis& axis, ChartCanvas& canvas);
// The axis of a creep chart whose own step (a fifth of its largest value) is `step`: with
// negative values among `values` it takes whole steps below 0, the step growing as needed.
ValueAxis creepAxis(float step, const ValueSpan& values);
// The plot box of the charts from the creep table; their curves are cut at its edges.
inline QRectF creepFrame() {
    return {0, 0, 1000, 1000};
}
// The dotted guides at 15, 60 and (for tests that long) 300 minutes.
void drawCreepTimeGuides(const CreepTimeScale& time, int maxMinutes, ChartCanvas& canvas);

// The α-P chart: each creep level's last coefficient against its load, and the load at which
// the coefficient reaches 2.
void drawAlphaLoad(const SessionParts& s, const CreepChartStyle& style, ChartCanvas& canvas);
void drawAlphaLoadChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

// The Δs-lgt chart of the levels held 15 minutes or longer: the displacement gained since each
// level's T1, from T1 on, with the level's load and its last Δs. The fatigue standards show
// their cycle chart instead.
void drawDeltaSlgt(const SessionParts& s, const CreepChartStyle& style, ChartCanvas& canvas);
void drawDeltaSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

// The creep s-lgt chart of the loading levels on a time axis shifted by the first reading
// interval, its ticks at the reading times of the longest level: time up the vertical axis
// (drawCreepSlgtTimeUp) or along the horizontal one (drawCreepSlgtTimeAcross). The report prints
// the screen's picture.
void drawCreepSlgtTimeUp(const SessionParts& s, ChartCanvas& canvas);
void drawCreepSlgtTimeAcross(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
