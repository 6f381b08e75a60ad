// Where a straight line across the page lies inside a closed shape, worked out from the shape's
// geometry, so a gradient is cut to its shape the same way on every canvas.
#include "ShapeSpans.h"

#include <algorithm>
#include <cmath>

namespace leafcast {

namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;

// Columns are rows of the shape turned over its diagonal.
Point swapped(Point p) {
    return {p.y, p.x};
}

Shape turned(const Shape& s) {
    Shape t = s;
    t.box = {s.box.top, s.box.left, s.box.bottom, s.box.right};
    std::swap(t.cornerWidth, t.cornerHeight);
    t.start = swapped(s.start), t.end = swapped(s.end);
    for (Point& p : t.points) p = swapped(p);
    return t;
}

// The half width at row y of an ellipse of half axes a, b about cy; negative outside it.
double ellipseHalfWidth(double a, double b, double cy, double y) {
    if (b <= 0) return -1;
    const double d = (y - cy) / b;
    return d * d > 1 ? -1 : a * std::sqrt(1 - d * d);
}

Spans rowOfBox(const Rect& box, double inset, int32_t y) {
    const int32_t left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const int32_t top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
    if (y < top || y > bottom) return {};
    const auto from = clampedRound(std::ceil(left + inset - 1e-9));
    const auto to = clampedRound(std::floor(right - inset + 1e-9));
    if (from > to) return {};
    return {{from, to}};
}

Spans rowOfEllipse(const Rect& box, int32_t y) {
    const double cx = (double(box.left) + box.right) / 2.0,
                 cy = (double(box.top) + box.bottom) / 2.0;
    const double half = ellipseHalfWidth(std::abs(double(box.right) - box.left) / 2.0,
                                         std::abs(double(box.bottom) - box.top) / 2.0, cy, y);
    if (half < 0) return {};
    const auto from = clampedRound(std::ceil(cx - half - 1e-9));
    const auto to = clampedRound(std::floor(cx + half + 1e-9));
    if (from > to) return {};
    return {{from, to}};
}

Spans rowOfRoundRect(const Shape& s, int32_t y) {
    const Rect& b = s.box;
    const int32_t top = std::min(b.top, b.bottom), bottom = std::max(b.top, b.bottom);
    const double width = std::abs(double(b.right) - b.left), height = double(bottom) - top;
    const double a = std::min(std::abs(double(s.cornerWidth)) / 2.0, width / 2);
    const double c = std::min(std::abs(double(s.cornerHeight)) / 2.0, height / 2);
    if (y < top || y > bottom) return {};
    // In a corner's band the side is the corner ellipse's; elsewhere the box's own.
    double inset = 0;
    const double upper = top + c, lower = bottom - c;
    if (y < upper || y > lower) {
        const double half = ellipseHalfWidth(a, c, y < upper ? upper : lower, y);
        inset = half < 0 ? a : a - half;
    }
    return rowOfBox(b, inset, y);
}

// Alternate filling: the row is inside between the first and second crossing, the third and
// fourth, and so on; an edge counts its lower end and not its upper one.
Spans rowOfPolygon(const std::vector<Point>& points, int32_t y) {
    if (points.size() < 3) return {};
    std::vector<double> crossings;
    const double row = y;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        if (a.y == b.y) continue;
        const Point lo = a.y < b.y ? a : b, hi = a.y < b.y ? b : a;
        if (row < lo.y || row >= hi.y) continue;
        crossings.push_back(lo.x + (row - lo.y) * (double(hi.x) - lo.x) / (double(hi.y) - lo.y));
    }
    std::sort(crossings.begin(), crossings.end());
    Spans spans;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const auto from = clampedRound(std::ceil(crossings[i] - 1e-9));
        const auto to = clampedRound(std::floor(crossings[i + 1] + 1e-9));
        if (from <= to) spans.push_back({from, to});
    }
    // A flat top or bottom edge on this very row is inside as well.
    for (size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        if (a.y == b.y && a.y == y) spans.push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
    }
    std::sort(spans.begin(), spans.end());
    Spans merged;
    for (const auto& s : spans) {
        if (!merged.empty() && int64_t(s.first) <= int64_t(merged.back().second) + 1)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

} // namespace

std::vector<Point> flattenBezier(const std::vector<Point>& points) {
    std::vector<Point> out;
    if (points.empty()) return out;
    out.push_back(points[0]);
    constexpr int Pieces = 16;
    for (size_t i = 1; i + 2 < points.size(); i += 3) {
        const Point p0 = points[i - 1], p1 = points[i], p2 = points[i + 1], p3 = points[i + 2];
        for (int k = 1; k <= Pieces; ++k) {
            const double t = double(k) / Pieces, u = 1 - t;
            const double x =
                u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
            const double y =
                u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
            const Point p{clampedRound(std::round(x)), clampedRound(std::round(y))};
            if (!(p == out.back())) out.push_back(p);
        }
    }
    return out;
}

std::vector<std::pair<int32_t, int32_t>> spansInside(const Shape& area, bool columns, int32_t at) {
    const Shape s = columns ? turned(area) : area;
    switch (s.kind) {
    case Shape::Kind::Rectangle:
        return rowOfBox(s.box, 0, at);
    case Shape::Kind::Ellipse:
        return rowOfEllipse(s.box, at);
    case Shape::Kind::RoundRect:
        return rowOfRoundRect(s, at);
    case Shape::Kind::Polyline:
    case Shape::Kind::Polygon:
        return rowOfPolygon(s.points, at);
    case Shape::Kind::Bezier:
    case Shape::Kind::ClosedBezier:
        return rowOfPolygon(flattenBezier(s.points), at);
    case Shape::Kind::Arc:
    case Shape::Kind::Chord:
    case Shape::Kind::Pie:
        return {};
    }
    return {};
}

} // namespace leafcast
