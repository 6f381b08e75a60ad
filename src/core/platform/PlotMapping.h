// The mapping between a chart's values and its logical units, as the drawer that drew the chart
// used it: the pointer's position is read back through it, and the points under the pointer
// are found with it, so no second copy of a frame's geometry exists.
#pragma once

#include <QRectF>

namespace vrt {

// One axis: linear (units = origin + scale * value) or logarithmic (units = origin + scale *
// lg(value - shift)).
struct AxisMapping {
    enum class Kind {
        Linear,
        Log,     // values at or below `shift` have no place on the axis
        LogMin1, // lg of values below 1 (after the shift) counts as 0: they sit at the origin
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

    // False for a value the axis cannot place (a logarithm of nothing, a scale of 0).
    bool places(double value) const;
    double toUnits(double value) const;
    double toValue(double units) const;
};

// Both axes and the plot box; `chart` names the chart as the drawer's caller numbers them.
struct PlotMapping {
    int chart = 0;
    AxisMapping x;
    AxisMapping y;
    QRectF box{0, 0, 1000, 1000}; // left, bottom, width, height in logical units

    bool inBox(double x, double y) const {
        return x >= box.left() && x <= box.right() && y >= box.top() && y <= box.bottom();
    }
};

} // namespace vrt
