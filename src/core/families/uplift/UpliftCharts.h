// The curves of uplift pile tests and of the variant standards that share them: the U-δ (or
// P-s, Q-s, H-Y0) load-displacement chart, the δ-lgU chart and the δ-lgt chart, all drawn
// upward from the load or time axis on the variant frame.
#pragma once

#include "core/charts/ChartStyle.h"
#include "core/model/SettingItems.h"

#include <QString>

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

// Whether the print settings ask for the horizontal single-cycle form of the chart whose report
// section flag is `section` (the Q-s or the s-lgt curve page): the titles then read H-Y0 and Y0.
bool horizontalSingleCycleTitles(const SessionParts& s, Setting section);

// The load-displacement chart: every level, compared files and marks.
void drawUpliftQsOnScreen(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);
// The δ-lgU chart: the loading levels up to the first of the maximum load on a decade load axis.
void drawUpliftLgUOnScreen(const SessionParts& s, ChartCanvas& canvas);
// The δ-lgt chart: each loading level's readings against the logarithm of the minutes.
void drawUpliftLgtOnScreen(const SessionParts& s, ChartCanvas& canvas);
// The s-lgt chart of the single-cycle anchor standards: the δ-lgt chart's decades and levels
// under its own title.
void drawAnchorSlgtChart(const SessionParts& s, ChartCanvas& canvas);
// The same chart in a given style (the report's): its frame drawn as the δ-lgt chart's is.
void drawGradedSlgtChart(const SessionParts& s, const ChartStyle& style, ChartCanvas& canvas);
// The δ-lgt chart on the concise time axis: from the first reading interval to twice the
// longest level, ticks at the reading times of that level; the loading levels, or the
// unloading ones when Setting::SlgtDrawsUnloading is set.
void drawUpliftTickedLgtOnScreen(const SessionParts& s, ChartCanvas& canvas);

// The same charts in a chart style of their own (the report's origin, window and text sizes):
// one computation of points, ticks and labels for the screen and the report.
void drawUpliftQsChart(const SessionParts& s, const ChartContext& context, const ChartStyle& style,
                       ChartCanvas& canvas);
void drawUpliftLgUChart(const SessionParts& s, const ChartStyle& style, ChartCanvas& canvas);
void drawUpliftLgtChart(const SessionParts& s, const ChartStyle& style, ChartCanvas& canvas);
void drawUpliftTickedLgtChart(const SessionParts& s, const ChartStyle& style, ChartCanvas& canvas);
// The value label of curve mark k; the report writes the H and Yo form when
// Setting::PrintHorizontalSingleCycleCurves asks for single-cycle horizontal curves.
QString upliftMarkText(const SessionParts& s, int k, const QString& loadText, float displacement,
                       const ChartStyle& style);

} // namespace vrt
