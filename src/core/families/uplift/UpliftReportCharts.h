// The report charts of uplift and variant tests: load-displacement, δ-lgU, δ-lgt by level and on
// the reading-time scale, the graded s-lgt chart of the single-cycle anchor standards, and s-t.
// Each draws the whole chart of the open test on a cleared canvas and changes nothing in the
// session.
#pragma once

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

// U-δ (P-s, Q-s, H-Y0): every level from the origin, compared files, the four marks.
void drawReportUpliftQs(const SessionParts& s, ChartCanvas& canvas);
void drawReportUpliftQs(const SessionParts& s, const ChartContext& context, ChartCanvas& canvas);
// δ-lgU: the loading levels up to the first of the maximum load on three to five decades.
void drawReportDeltaLgU(const SessionParts& s, ChartCanvas& canvas);
// δ-lgt, one labelled curve per loading level on decades of minutes.
void drawReportDeltaLgt(const SessionParts& s, ChartCanvas& canvas);
// s-lgt of the graded anchor and soil-nail standards: the δ-lgt chart with s titles.
void drawReportSlgtGraded(const SessionParts& s, ChartCanvas& canvas);
// δ-lgt on the time axis ticked at the reading times of the longest level.
void drawReportDeltaLgtTicks(const SessionParts& s, ChartCanvas& canvas);
// s-t: each loading level's displacement downward against its minutes on a linear axis.
void drawReportSt(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
