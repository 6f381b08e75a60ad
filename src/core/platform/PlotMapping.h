// The mapping between a chart's values and its logical units, as the drawer that drew the chart
// used it: the pointer's position is read back through it, and the points under the pointer
// are found with it, so no second copy of a frame's geometry exists.
#pragma once

#include <QPointF>
#include <QRectF>

namespace vrt {

// One axis: linear (units = origin + scale * value) or logarithmic (units = origin + scale *
// lg(value - shift)).
struct AxisMapping {
    enum class Kind {
        Linear,
        Log,      // values at or below `shift` have no place on the axis
        LogMin1,  // lg of values below 1 (after the shift) counts as 0: they sit at the origin
        Mirrored, // linear on both sides of the origin, each side reading the distance from it
    };
    Kind kind = Kind::Linear;
    double origin = 0;
    double scale = 1;
    double shift = 0;

    static AxisMapping linear(double origin, double scale) {
        return {Kind::Linear, origin, scale, 0};
    }
    static AxisMapping logarithmic(Kind kind, double origin, double scale, double shift = 0) {
        return {kind, origin, scale, shift};
    }
    static AxisMapping mirrored(double origin, double scale) {
        return {Kind::Mirrored, origin, scale, 0};
    }

    // False for a value the axis cannot place (a logarithm of nothing, a scale of 0).
    bool places(double value) const;
    double toUnits(double value) const;
    double toValue(double units) const;
};

// The points of a chart the pointer can take.
enum class PlotPoints {
    OfChart,         // those the chart named draws: levels on a load axis, readings on a time axis
    LoadingReadings, // the readings of the loading levels, whatever the curve options show
    CreepReadings,   // the readings of the creep table, from each level's T1 on
    None,            // the chart has values under the pointer but no points to take
};

// Both axes and the plot box; `chart` names the chart as the drawer's caller numbers them. One
// axis carries the load (or the time), the other the displacement: the vertical charts lay the
// displacement up the chart, the anchor charts across it.
struct PlotMapping {
    int chart = 0;
    AxisMapping x;
    AxisMapping y;
    QRectF box{0, 0, 1000, 1000}; // left, bottom, width, height in logical units
    bool displacementAcross = false;
    PlotPoints points = PlotPoints::OfChart;

    bool inBox(double x, double y) const {
        return x >= box.left() && x <= box.right() && y >= box.top() && y <= box.bottom();
    }
    const AxisMapping& valueAxis() const { return displacementAcross ? y : x; }
    const AxisMapping& displacementAxis() const { return displacementAcross ? x : y; }
    // The position (x, y) read along each of the two axes.
    double alongValueAxis(double x, double y) const { return displacementAcross ? y : x; }
    double alongDisplacementAxis(double x, double y) const { return displacementAcross ? x : y; }
    // The plot box's extent along the displacement axis.
    double displacementLow() const { return displacementAcross ? box.left() : box.top(); }
    double displacementHigh() const { return displacementAcross ? box.right() : box.bottom(); }
    // Where a point of load (or time) `value` and displacement `displacement` lies.
    QPointF place(double value, double displacement) const {
        const double v = valueAxis().toUnits(value), d = displacementAxis().toUnits(displacement);
        return displacementAcross ? QPointF(d, v) : QPointF(v, d);
    }
};

} // namespace vrt
