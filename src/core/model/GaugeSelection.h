// Gauge selection of three-gauge anchor tests: which of gauges 1# to 4# the curves show, the
// level summary of each selected gauge.
#pragma once

namespace vrt {

struct Session;
struct SessionParts;

// Remembers gauges 1# to 4# as the file was read and whether exactly three of them are in use.
void InitGaugeCurveSelection(Session& s);
// The gauge (0 for 1#) that the current curve set (1 to 3) shows; -1 when no set applies.
int ShownGauge(const SessionParts& s);
// Leaves only the gauge of the current curve set on.
void SelectGaugeCurve(Session& s);
// Puts gauges 1# to 4# back as the file was read.
void RestoreGaugeSelection(Session& s);
// Recomputes the level summary for the current gauge set and keeps a copy of it for sets 1
// to 3 in GaugeCurvePoints1 to GaugeCurvePoints3.
void BuildGaugeCurvePoints(Session& s);
// Fills GaugeCurvePoints1 to GaugeCurvePoints3 of a three-gauge test (empties them otherwise),
// each computed on a copy of the test with only that gauge in use: the gauges in use, the
// load-settlement rows and the level summary of the test itself stay as they are.
void FillGaugeCurvePoints(Session& s);
// Radius of the anchor charts' point markers at a whole-number chart zoom.
int MarkerRadius(int zoom);

} // namespace vrt
