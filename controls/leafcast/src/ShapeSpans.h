// Where a straight line across the page lies inside a closed shape, worked out from the shape's
// geometry, so a gradient is cut to its shape the same way on every canvas.
#pragma once

#include "Canvas.h"

#include <utility>
#include <vector>

namespace leafcast {

// The pieces of the row y (or, `columns` set, of the column x = at) that lie inside `area`,
// as pairs of whole pixels from low to high, in order. Polygons, polylines and curves count
// by alternate filling; curves are flattened first. Arcs, chords and pies have no inside here.
std::vector<std::pair<int32_t, int32_t>> spansInside(const Shape& area, bool columns, int32_t at);

// The points of a run of cubic Bezier segments, as a polygon of short straight pieces.
std::vector<Point> flattenBezier(const std::vector<Point>& points);

} // namespace leafcast
