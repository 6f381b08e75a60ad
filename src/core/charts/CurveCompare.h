// Comparing the Q-s curve with other test files: each compared file is read into a table of its
// own (never the open test's), its load-settlement rows built by the open test's reading
// schedule, and reduced to one point per level; up to 19 curves share the chart with the open
// test. The comparison lives in memory only: no undo step, no change of the test.
#pragma once

#include "core/app/CommandResult.h"
#include "core/charts/ValueAxis.h"
#include "core/model/LevelSummary.h"

#include <QString>
#include <vector>

namespace vrt {

struct Session;
struct SessionParts;
struct ViewState;
struct ChartContext;
class RowTable;
class Asker;

inline const QString CompareFileFilter = QStringLiteral(
    "All files(*.*)|*.*|vrt , vmk , vhn|*.vrt;*.vmk; *.vhn|vrt|*.vrt|vmk|*.vmk|vhn|*.vhn");

// One compared file reduced to its levels.
struct ComparedCurve {
    std::vector<LevelSummaryRow> points; // load, level and cumulative settlement, minutes
    float maxLoad = 0;
    QString name;     // HeaderItem::PileOrTestNumber, trimmed
    QString fileName; // the compared file's name without its folder
    QString notice;   // what the open says of the file (ReadOutcome::notice); empty when nothing
};

// The levels of the load-settlement rows of `table`: a row whose elapsed minutes are 0 starts a
// level, so the row before it ends one; the last row ends the last level.
ComparedCurve reduceComparedRows(const RowTable& table);

// Reads the file at `path` into the compared-file table of the view and reduces it. The message
// that says why it cannot be compared (the open's words for a file it does not open), or nothing
// when `curve` was filled, with the open's notice of the file.
std::optional<CommandMessage> readComparedCurve(Session& s, const QString& path,
                                                ComparedCurve& curve);

// Puts a curve in the next slot: the first and second compared files, then slots 1 to 17; with
// 20 curves on the chart a further file replaces the last one. Each compared curve is named by
// its pile number, or by its file name where another curve on the chart (the open test's
// included) has the same pile number, so that no two compared curves read alike.
void addComparedCurve(ViewState& view, ChartContext& context, ComparedCurve curve);

// Ends the comparison: no compared curve is drawn; the open test, when `testOpen`, stays a curve
// of its own and keeps its name.
void closeComparison(ViewState& view, ChartContext& context, bool testOpen);

// What the compared curves a load-displacement chart shows reach: their settlements and their
// largest load, over the rows their drawers draw. With automatic steps the chart's axes hold
// them, so that every compared curve stays inside the axes with its name at its largest load.
struct ComparedReach {
    ValueSpan settlements;
    double largestLoad = 0;
};
ComparedReach comparedReach(const SessionParts& s, const ChartContext& context);

// "曲线对比": asks for one file or several and adds their curves in turn, as many as the chart
// has room for (19 compared files; with the chart full one file replaces the last curve). A file
// that cannot be compared is left out with its reason, the others are compared all the same; the
// files past the room are named as left out. The Q-s chart is shown when a curve was added.
CommandResult CompareCurves(Session& s, ChartContext& context, Asker& asker);
// "关闭曲线对比".
CommandResult CloseCurveCompare(Session& s, ChartContext& context);

} // namespace vrt
