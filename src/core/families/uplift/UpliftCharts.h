// The curves of uplift pile tests and of the variant standards that share them: the U-δ (or
// P-s, Q-s, H-Y0) load-displacement chart, the δ-lgU chart, the δ-lgt chart by level and on the
// reading-time scale, the graded s-lgt chart and the report's s-t chart, all drawn upward from the
// load or time axis on the variant frame. Each chart has one drawer for the screen and the report:
// the place chooses the chart style (origin, window, text sizes), the points, ticks and labels
// are computed once.
#pragma once

#include "core/charts/ChartStyle.h"
#include "core/family/ChartPlace.h"
#include "core/model/SettingItems.h"

#include <QString>

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

// Whether the report plan chose the horizontal single-cycle curves and the chart is that of the
// report section flag `section` (the Q-s or the s-lgt curve page): the titles then read H-Y0 and
// Y0.
bool horizontalSingleCycleTitles(const SessionParts& s, Setting section);

// The load-displacement chart: every level, compared files and marks.
void drawUpliftQs(const SessionParts& s, const ChartContext& context, ChartPlace place,
                  ChartCanvas& canvas);
// The δ-lgU chart: the loading levels up to the first of the maximum load on a decade load axis.
void drawUpliftLgU(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The δ-lgt chart: each loading level's readings against the logarithm of the minutes.
void drawUpliftLgt(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The s-lgt chart of the graded (single-cycle) anchor and soil-nail standards: the δ-lgt chart's
// decades and levels under s titles.
void drawGradedSlgt(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The δ-lgt chart on the concise time axis: from the first reading interval to twice the
// longest level, ticks at the reading times of that level; the loading levels, or the
// unloading ones when Setting::SlgtDrawsUnloading is set.
void drawUpliftTickedLgt(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// The s-t chart: each loading level's displacement downward from the time axis along the top,
// against its minutes on a linear axis. Only the report shows it; it has the report's frame.
void drawUpliftSt(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

// The value label of curve mark k; the report writes the H and Yo form when its plan chose the
// single-cycle horizontal curves.
QString upliftMarkText(const SessionParts& s, int k, const QString& loadText, float displacement,
                       const ChartStyle& style);

// The chart style of the load-displacement and δ-lgU charts in a place: the screen's, or the
// report's lifted 40 units in its wider window.
ChartStyle upliftChartStyle(ChartPlace place);

} // namespace vrt
