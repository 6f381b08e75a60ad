// The colours and point marks the anchor load-displacement and elastic-plastic charts share.
#pragma once

#include "core/platform/ChartCanvas.h"

#include <QLineF>

#include <array>

namespace vrt::anchormarks {

inline const Colour Black{0, 0, 0};
inline const Colour Purple{128, 0, 128};
inline const Colour Blue{0, 0, 255};
inline const Colour Teal{0, 128, 128};
// The point markers' radius at a chart zoom of 100 per cent; the viewer scales the drawing.
inline constexpr double MarkerSize = 7;

enum class Triangle { Upright, Inverted };

// The base, the two sides and the centre line of a triangle mark around (x, y).
inline std::array<QLineF, 4> triangleSides(double x, double y, Triangle shape) {
    const double h = MarkerSize / 2 + 1;
    // The side the base lies on and the apex opposite it.
    const double base = shape == Triangle::Upright ? y - h : y + h;
    const double apex = shape == Triangle::Upright ? y + h : y - h;
    return {QLineF(x - h, base, x + h, base), QLineF(x - h, base, x, apex),
            QLineF(x, apex, x + h, base), QLineF(x, apex, x, base)};
}

} // namespace vrt::anchormarks
