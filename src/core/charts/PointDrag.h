// Dragging a point of the Q-s, s-lgQ or s-lgt curve (or of the anchor chart in its place) to
// correct its displacement: every pointer move shifts the dragged level's (or reading's)
// displacements and readings so that the point lies at the pointer's displacement, and
// recomputes; the release makes the drag one undo step.
#pragma once

#include "core/app/CommandResult.h"
#include "core/charts/ChartPointer.h"
#include "core/platform/PlotMapping.h"

namespace vrt {

struct Session;
struct SessionParts;

struct DragState {
    bool active = false; // a drag is in progress
    bool moved = false;  // it has changed the test
    int curve = 0;       // the chart it started on (1 Q-s, 2 s-lgQ, 3 s-lgt)
    int level = -1;      // the dragged level
    int minutes = 0;     // s-lgt chart: elapsed minutes of the dragged reading
};

// A left press: starts a drag of the hovered point. False, and nothing starts, without an open
// test, without a hovered point, on a chart without points, or for a self-balanced test (its
// upward and downward level tables would no longer match the readings).
bool startPointDrag(const SessionParts& s, const std::optional<PlotMapping>& mapping,
                    const HoverState& hover, DragState& drag);

// A pointer move to (x, y) (chart units) during the drag: the dragged point is put at the
// displacement there, read along the chart's displacement axis (up the vertical charts, across
// the anchor charts) and taken at the edge of the plot box beyond it; the test is recomputed and
// the readout returned. The offset applied is the pointer's displacement less the point's, so
// the point follows the pointer at each move and the release keeps the last one.
QString dragPointTo(Session& s, const PlotMapping& mapping, double x, double y, DragState& drag);

// Shifts the dragged level (Q-s, s-lgQ) or reading (s-lgt) by `offset` mm: its load-settlement
// displacements and the readings of every enabled gauge (the first reading of a level, taken
// under the load before, stays), each kept to three decimals; then recomputes. False, and
// nothing changed, when the dragged level or reading no longer exists.
bool shiftDraggedPoint(Session& s, const DragState& drag, float offset);
// The displacement the dragged point has now: of the level's last load-settlement row, or of
// the dragged reading's row; nothing when it no longer exists.
std::optional<float> draggedPointDisplacement(const SessionParts& s, const DragState& drag);

// The release: a drag that changed the test marks it modified and is one undo step, with the
// table and the curve shown afresh; a press and release without a change does nothing.
CommandResult endPointDrag(Session& s, DragState& drag);

} // namespace vrt
