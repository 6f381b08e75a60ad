// The report charts of uplift, variant and anchor tests: load-displacement, δ-lgU, the fitted
// s-lgQ, δ-lgt by level and on the reading-time scale, s-t, and the anchor charts with one
// curve or one per gauge. Each draws the whole chart of the open test on a cleared canvas and
// changes nothing in the session.
#pragma once

namespace vrt {

struct Session;
struct ChartContext;
class ChartCanvas;

// U-δ (P-s, Q-s, H-Y0): every level from the origin, compared files, the four marks.
void drawReportUpliftQs(const Session& s, ChartCanvas& canvas);
void drawReportUpliftQs(const Session& s, const ChartContext& context, ChartCanvas& canvas);
// δ-lgU: the loading levels up to the first of the maximum load on three to five decades.
void drawReportDeltaLgU(const Session& s, ChartCanvas& canvas);
// s-lgQ (s-lgp) on the load axis fitted from a fraction of the first level to the maximum.
void drawReportUpliftSlgq(const Session& s, ChartCanvas& canvas);
// δ-lgt, one labelled curve per loading level on decades of minutes.
void drawReportDeltaLgt(const Session& s, ChartCanvas& canvas);
// s-lgt of the graded anchor and soil-nail standards: the δ-lgt chart with s titles.
void drawReportSlgtGraded(const Session& s, ChartCanvas& canvas);
// δ-lgt on the time axis ticked at the reading times of the longest level.
void drawReportDeltaLgtTicks(const Session& s, ChartCanvas& canvas);
// s-t: each loading level's displacement downward against its minutes on a linear axis.
void drawReportSt(const Session& s, ChartCanvas& canvas);
// The anchor load-displacement chart: load upward, every level in test order.
void drawReportAnchorPs(const Session& s, ChartCanvas& canvas);
// Its three-gauge form: one curve per gauge, or the chosen gauge's (or the average) alone.
void drawReportAnchorPsThreeGauge(const Session& s, ChartCanvas& canvas);

} // namespace vrt
