// The geometry the metafile players share: a picture's logical coordinates mapped to its device
// pixels, shapes carried through that mapping, and the rectangles clips are made of.
#include "PictureGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace leafcast {

namespace {

// Far inside 32 bits: the fitting onto the page and the page's own sums add to it.
constexpr double DeviceReach = double(1 << 29);

// A quarter of an ellipse as a cubic curve: the control points lie this far along the tangents.
constexpr double Kappa = 0.5522847498307936;

// Centre and half-axes, worked out in doubles so that adding two far 32-bit edges cannot overflow.
// The half-axes come out positive even when the box's edges are swapped.
struct Box {
    double cx, cy, rx, ry;
};
Box boxOf(const Rect& r) {
    return {(double(r.left) + r.right) / 2, (double(r.top) + r.bottom) / 2,
            std::abs(double(r.right) - r.left) / 2, std::abs(double(r.bottom) - r.top) / 2};
}

// The angle of a radial point as the page shows it (y pointing down), on the unit circle the
// box makes of its ellipse.
double angleOf(const Box& b, Point p) {
    // A box without width or height counts 0 on that axis instead of dividing by zero. Negating y
    // makes angles grow counter-clockwise on the page: a point straight above the centre gives
    // pi/2.
    const double x = b.rx > 0 ? (p.x - b.cx) / b.rx : 0, y = b.ry > 0 ? (p.y - b.cy) / b.ry : 0;
    return (x == 0 && y == 0) ? 0 : std::atan2(-y, x);
}

std::vector<Point> mapped(const std::vector<QPointF>& points, const Affine& t) {
    std::vector<Point> out;
    out.reserve(points.size());
    for (const QPointF& p : points) out.push_back(devicePoint(t.map(p.x(), p.y())));
    return out;
}

std::vector<QPointF> corners(const Rect& r) {
    return {QPointF(r.left, r.top), QPointF(r.right, r.top), QPointF(r.right, r.bottom),
            QPointF(r.left, r.bottom)};
}

// A closed curve through the box's ellipse, or round the rounded rectangle's corners.
std::vector<QPointF> roundedOutline(const Rect& r, double cornerWidth, double cornerHeight) {
    // Each radius is held to half its side, so opposite corners can meet but never cross: corners
    // 30 wide on a box 20 wide get a radius of 10, not 15.
    const Rect n = normalised(r);
    const double rx = std::min(std::abs(cornerWidth) / 2, (double(n.right) - n.left) / 2);
    const double ry = std::min(std::abs(cornerHeight) / 2, (double(n.bottom) - n.top) / 2);
    const double l = n.left, t = n.top, rr = n.right, b = n.bottom;
    const double kx = rx * Kappa, ky = ry * Kappa;
    // One starting point, then three points for each of the eight pieces, 25 in all: the layout a
    // Bezier shape's points are read in.
    std::vector<QPointF> p{{l + rx, t}};
    // A straight edge is written as a cubic with its control points on its ends, so the outline
    // stays one run of cubics.
    auto line = [&](double x, double y) {
        const QPointF from = p.back();
        p.insert(p.end(), {from, QPointF(x, y), QPointF(x, y)});
    };
    auto curve = [&](QPointF c1, QPointF c2, QPointF to) { p.insert(p.end(), {c1, c2, to}); };
    line(rr - rx, t);
    curve({rr - rx + kx, t}, {rr, t + ry - ky}, {rr, t + ry});
    line(rr, b - ry);
    curve({rr, b - ry + ky}, {rr - rx + kx, b}, {rr - rx, b});
    line(l + rx, b);
    curve({l + rx - kx, b}, {l, b - ry + ky}, {l, b - ry});
    line(l, t + ry);
    curve({l, t + ry - ky}, {l + rx - kx, t}, {l + rx, t});
    return p;
}

} // namespace

// This mapping first, then `n`, so the own offset goes through `n` too: a move by 10 followed by a
// doubling moves by 20, the other way round by 10.
Affine Affine::then(const Affine& n) const {
    return {m11 * n.m11 + m12 * n.m21,      m11 * n.m12 + m12 * n.m22,
            m21 * n.m11 + m22 * n.m21,      m21 * n.m12 + m22 * n.m22,
            dx * n.m11 + dy * n.m21 + n.dx, dx * n.m12 + dy * n.m22 + n.dy};
}

bool Affine::finite() const {
    for (double v : {m11, m12, m21, m22, dx, dy})
        if (!std::isfinite(v)) return false;
    return true;
}

// The length of a unit step along x once mapped: a turn leaves it as it is, and a mirroring loses
// its sign.
double Affine::scaleX() const {
    return std::hypot(m11, m12);
}
double Affine::scaleY() const {
    return std::hypot(m21, m22);
}

int32_t devicePixel(double v) {
    // Only a NaN differs from itself; the clamp would let it through to a rounding that has no
    // defined result for it.
    if (!(v == v)) return 0;
    return int32_t(std::lround(std::clamp(v, -DeviceReach, DeviceReach)));
}

Point devicePoint(const QPointF& p) {
    return {devicePixel(p.x()), devicePixel(p.y())};
}

Rect normalised(const Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const Rect x{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    // Rectangles that only touch share nothing, so a result always has some width and height.
    if (x.left >= x.right || x.top >= x.bottom) return std::nullopt;
    return x;
}

// What is left of `area`, as long as that is a single rectangle; no value means it is not one,
// rather than that nothing is left. From 0..100 both ways, a full-height cut over 0..30 leaves
// 30..100, while one over 40..60 gives no value.
std::optional<Rect> difference(const Rect& area, const Rect& cut) {
    if (!intersection(area, cut)) return area;
    const bool wholeHeight = cut.top <= area.top && cut.bottom >= area.bottom;
    const bool wholeWidth = cut.left <= area.left && cut.right >= area.right;
    // Nothing is left: an empty rectangle at the area's corner, to tell it from no value.
    if (wholeHeight && wholeWidth) return Rect{area.left, area.top, area.left, area.top};
    Rect left = area;
    if (wholeHeight && cut.left <= area.left) return left.left = cut.right, left;
    if (wholeHeight && cut.right >= area.right) return left.right = cut.left, left;
    if (wholeWidth && cut.top <= area.top) return left.top = cut.bottom, left;
    if (wholeWidth && cut.bottom >= area.bottom) return left.bottom = cut.top, left;
    return std::nullopt;
}

std::vector<QPointF> arcOutline(const Shape& arc) {
    const Box b = boxOf(arc.box);
    const double from = angleOf(b, arc.start);
    double to = angleOf(b, arc.end);
    // An end at or before the start lies one turn further on, so the sweep runs counter-clockwise
    // and equal angles give the whole ellipse: from 90 degrees to 0 sweeps 270.
    if (to <= from) to += 2 * std::numbers::pi;
    // A piece every few degrees keeps the outline within a pixel of a page-sized ellipse.
    const int pieces = std::max(2, int(std::ceil((to - from) / (std::numbers::pi / 64))));
    std::vector<QPointF> points;
    points.reserve(size_t(pieces) + 2);
    for (int i = 0; i <= pieces; ++i) {
        const double a = from + (to - from) * i / pieces;
        points.emplace_back(b.cx + b.rx * std::cos(a), b.cy - b.ry * std::sin(a));
    }
    // Coming last, the centre joins both ends of the arc by the pie's two straight sides once the
    // polygon is closed.
    if (arc.kind == Shape::Kind::Pie) points.emplace_back(b.cx, b.cy);
    return points;
}

Shape mappedShape(const Shape& s, const Affine& t) {
    using K = Shape::Kind;
    if (s.kind == K::Polyline || s.kind == K::Polygon || s.kind == K::Bezier ||
        s.kind == K::ClosedBezier) {
        // Mapping a curve's control points maps the curve itself, so no flattening is needed.
        Shape out = s;
        for (Point& p : out.points) p = devicePoint(t.map(p.x, p.y));
        return out;
    }
    if (t.axisAligned()) {
        Shape out = s;
        const Point a = devicePoint(t.map(s.box.left, s.box.top));
        const Point z = devicePoint(t.map(s.box.right, s.box.bottom));
        // A mirroring mapping swaps edges, so they are put back in order.
        out.box = normalised({a.x, a.y, z.x, z.y});
        if (s.kind == K::RoundRect) {
            // Corner sizes are lengths: scaled without the offset or the sign.
            out.cornerWidth = devicePixel(s.cornerWidth * std::abs(t.m11));
            out.cornerHeight = devicePixel(s.cornerHeight * std::abs(t.m22));
        }
        if (s.kind == K::Arc || s.kind == K::Chord || s.kind == K::Pie) {
            out.start = devicePoint(t.map(s.start.x, s.start.y));
            out.end = devicePoint(t.map(s.end.x, s.end.y));
        }
        return out;
    }
    // Turned or sheared: outlines of points, mapped point by point.
    switch (s.kind) {
    case K::Rectangle:
        return Shape::polygon(mapped(corners(s.box), t));
    // Corners as large as the box leave the straight edges no length, which makes the outline an
    // ellipse.
    case K::Ellipse:
        return Shape::bezier(mapped(roundedOutline(s.box, double(s.box.right) - s.box.left,
                                                   double(s.box.bottom) - s.box.top),
                                    t),
                             true);
    case K::RoundRect:
        return Shape::bezier(mapped(roundedOutline(s.box, s.cornerWidth, s.cornerHeight), t), true);
    case K::Arc:
        return Shape::polyline(mapped(arcOutline(s), t));
    default: // Chord and Pie
        return Shape::polygon(mapped(arcOutline(s), t));
    }
}

QRect bitmapSource(int64_t x, int64_t y, int64_t width, int64_t height, QSize size,
                   bool fromBottom) {
    // Rows counted from the bottom are turned before a negative height is: in 100 rows, y 10 with
    // height 20 and y 30 with height -20 both come to rows 70 to 89.
    if (fromBottom) y = int64_t(size.height()) - y - height;
    if (width < 0) x += width, width = -width;
    if (height < 0) y += height, height = -height;
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + width, size.width()),
                  bottom = std::min<int64_t>(y + height, size.height());
    // A source wholly off the bitmap gives an empty rectangle.
    if (right <= left || bottom <= top) return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

} // namespace leafcast
