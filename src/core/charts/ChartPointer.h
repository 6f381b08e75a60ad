// The pointer over the on-screen chart: the test values under it, the point it is over and the
// readout of the status bar, read through the mapping the chart's drawer published.
#pragma once

#include "core/platform/PlotMapping.h"

#include <QString>
#include <optional>

namespace vrt {

struct SessionParts;

// What the last pointer move found; the drag and the marks work on it.
struct HoverState {
    bool PointHovered = false; // a point lies under the pointer
    float HoverLoad = 0;       // Q-s chart: the hovered level's load, else the pointer's (0 off it)
    float HoverSettlement = 0; // Q-s chart: the same for the settlement
    int DragLevelSaved = -1;   // Q-s and s-lgQ charts: the hovered level of the level summary
    int DragLevel = -1;        // s-lgt chart: the level of the hovered reading
    int HoverMinutes = 0;      // s-lgt chart: minutes at the pointer, or of the hovered reading
    int HoverPointIndex = -1;  // s-lgt chart: the hovered reading point
};

// Over a point the pointer shows the sizing arrow along the chart's displacement axis.
enum class PointerShape { Arrow, UpDown, LeftRight };

struct PointerReadout {
    QString caption; // the status bar's readout; empty off the plot box
    PointerShape shape = PointerShape::Arrow;
};

// The chart number of a mapping published by a family's own chart whose points the family finds
// itself (FamilyCurves::pointUnderPointer): the hover keeps the index of the point.
inline constexpr int FamilyPointsChart = 100;

// A point is under the pointer when it lies at most this many units away along both axes.
inline constexpr double HitTolerance = 7;

// A pointer move to (x, y) in chart units over the chart drawn with `mapping`: writes `hover`
// and returns the readout. Without a mapping (nothing drawn, or a chart that publishes none)
// there are no values and no points: nothing is hovered.
PointerReadout chartPointerMove(const SessionParts& s, const std::optional<PlotMapping>& mapping,
                                double x, double y, HoverState& hover);

// The settlement `units` along the chart's displacement axis as the readout shows it (two
// decimals, three on rock).
QString pointerSettlementText(const SessionParts& s, const PlotMapping& mapping, double units);

} // namespace vrt
