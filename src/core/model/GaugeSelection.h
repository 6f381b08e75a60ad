// Gauge selection of three-gauge anchor tests: which of gauges 1# to 4# the curves show, the
// captions of the per-gauge curve tools, and the level summary of each selected gauge.
#pragma once

namespace vrt {

struct Session;
class ToolStates;

// Remembers gauges 1# to 4# as the file was read and whether exactly three of them are in use.
void InitGaugeCurveSelection(Session& s);
// Leaves only the gauge of the current curve set (1 to 3) on and names its curve tool.
void UpdateGaugeCurveMenu(Session& s, ToolStates& tools);
// Puts gauges 1# to 4# back as the file was read.
void RestoreGaugeSelection(Session& s);
// Recomputes the level summary for the current gauge set and keeps a copy of it for sets 1
// to 3 in GaugeCurvePoints1 to GaugeCurvePoints3.
void BuildGaugeCurvePoints(Session& s, ToolStates& tools);
// Radius of the anchor charts' point markers at a whole-number chart zoom.
int MarkerRadius(int zoom);

} // namespace vrt
