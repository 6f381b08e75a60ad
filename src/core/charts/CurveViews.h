// The curve commands (Q-s, s-lgQ, s-lgt): they make the curve the one on show, put the plot back
// at its origin and have the curve drawn for the open test.
#pragma once

#include "core/app/CommandResult.h"
#include "core/charts/ChartContext.h"

namespace vrt {

struct Session;
struct SessionParts;
class ChartCanvas;

inline constexpr int QsCurve = 1;
inline constexpr int SlgqCurve = 2;
inline constexpr int SlgtCurve = 3;
inline constexpr int DeltaSlgtCurve = 4; // Δs-lgt of anchor creep tests, the fatigue chart
inline constexpr int AlphaLoadCurve = 5; // α-P of anchor creep tests
// The equivalent pile-top curve of a self-balanced test, the family chart of this name: the
// chart of its conversion table (FamilyCurves::tableChart), shown with that table, and redrawn
// as long as it is on show.
inline constexpr int ConvertedCurve = 6;
inline constexpr const char16_t* ConvertedCurveChart = u"zph-converted";

// Shows curve `view` (1 Q-s, 2 s-lgQ, 3 s-lgt, 4 Δs-lgt, 5 α-P, 6 the converted curve of a
// family that has one) of the open test; a family with charts of its own shows those in the views
// they take (a horizontal test's H0-t-Y0 and ΔY0/ΔH-H charts in views 1 and 2). Like the drawers of
// each curve, returns a change of the view when the curve was drawn; a view in which the family
// has no chart of its own changes nothing.
CommandResult showCurve(Session& s, int view, ChartContext& context, ChartCanvas& canvas);
// The curve a redraw after a change draws: the Q-s, s-lgQ, s-lgt, Δs-lgt or α-P curve on show
// (CurveView 1 to 5; self-balanced data draw their own variant of it), the converted curve on
// show, a family's own chart in
// the view on show (the horizontal charts), or 0 when another drawing is on show, which then
// keeps its picture.
int curveToRedraw(const SessionParts& s);
// How the menu and the toolbar name the Q-s, s-lgQ or s-lgt command (view 1 to 3) for the open
// test where it draws a chart of its family that the shared wording does not name ("P-s曲线",
// "弹性位移、塑性位移曲线"); empty otherwise.
QString curveCommandCaption(const SessionParts& s, int view);
// Draws the curve on show again after a change (nothing when curveToRedraw gives 0).
CommandResult showCurrentCurve(Session& s, ChartContext& context, ChartCanvas& canvas);
// Keeps the chart shown and the table shown together where a family has a chart that belongs to
// one of its tables (the converted curve and the conversion table): after `result`, that table
// is shown with that chart and with no other, so that no number of one is read off the other.
// A curve the command chose brings its table (another curve leaves that table for the family's
// table of the other curves); otherwise the chart follows the table shown, and is drawn again
// whenever that table is.
void pairChartWithTable(const SessionParts& s, CommandResult& result);

} // namespace vrt
