// The Q-s, s-lgQ and s-lgt places of the report: each first hands a test of another kind to the
// chart of its own kind (by name in the report chart registry), and otherwise draws the vertical
// chart in the report's frame. Drawing reads the session and changes nothing.
#pragma once

#include <QString>

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

// The report chart (by its name in the report chart registry) that the Q-s, s-lgQ and s-lgt
// places hand the open test to; empty when the vertical chart draws it.
QString reportQsHandOver(const SessionParts& s);
QString reportSlgqHandOver(const SessionParts& s);
QString reportSlgtHandOver(const SessionParts& s);

// The Q-s place: the chart with five equal load steps (or labelled at the level loads, as the
// curve options say), the compared curves of `context` and the marks.
void drawReportQsChart(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);
// The s-lgQ place: the chart on three to five decades of load, chosen by the load axis step.
void drawReportSlgqChart(const SessionParts& s, ChartCanvas& canvas);
// The s-lgt place: the chart on three or four decades of minutes, the loading or the unloading
// levels as Setting::SlgtDrawsUnloading chooses.
void drawReportSlgtChart(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
