// The report charts of vertical tests: the Q-s (p-s) chart and its variant labelled at the level
// loads, the s-lgQ (s-lgp) chart and the s-lgt chart, each on decades or on the concise axis.
// The Q-s, s-lgQ and s-lgt charts first hand a test of another kind to the report chart of its
// own kind. Drawing reads the session and changes nothing.
#pragma once

#include <QString>

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

// The report chart (by its name in the report chart registry) that the Q-s, s-lgQ and s-lgt
// charts hand the open test to; empty when they draw it themselves.
QString reportQsHandOver(const SessionParts& s);
QString reportSlgqHandOver(const SessionParts& s);
QString reportSlgtHandOver(const SessionParts& s);

// The Q-s chart with five equal load steps, the compared curves of `context` and the marks;
// without a context, no compared curve.
void drawReportQsChart(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);
void drawReportQsChart(const SessionParts& s, ChartCanvas& canvas);
// The Q-s chart whose load axis is labelled at the loads of the levels.
void drawReportQsLevelsChart(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);
void drawReportQsLevelsChart(const SessionParts& s, ChartCanvas& canvas);
// The s-lgQ chart on three to five decades of load, chosen by the load axis step.
void drawReportSlgqChart(const SessionParts& s, ChartCanvas& canvas);
// The s-lgQ chart on the concise load axis, from a fraction of the first level's load to the
// maximum load, one tick per level.
void drawReportSlgqConciseChart(const SessionParts& s, ChartCanvas& canvas);
// The s-lgt chart on three or four decades of minutes, the loading or the unloading levels as
// settings record 60 C chooses.
void drawReportSlgtChart(const SessionParts& s, ChartCanvas& canvas);
// The s-lgt chart on the concise time axis: up to twice the longest level, ticks at its readings.
void drawReportSlgtConciseChart(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
