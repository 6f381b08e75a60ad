// What a page may cost a canvas that paints pixels (a painter): the pixels its calls cover.
#include "PaintBudget.h"

#include <algorithm>
#include <cmath>

namespace leafcast {

namespace {

bool closedKind(Shape::Kind kind) {
    return kind != Shape::Kind::Polyline && kind != Shape::Kind::Arc && kind != Shape::Kind::Bezier;
}

} // namespace

double PaintBudget::areaInside(double left, double top, double right, double bottom) const {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const double w = std::min(right, double(area_.right)) - std::max(left, double(area_.left));
    const double h = std::min(bottom, double(area_.bottom)) - std::max(top, double(area_.top));
    return w < 0 || h < 0 ? 0 : (w + 1) * (h + 1);
}

double PaintBudget::line(Point a, Point b, double width) const {
    const double half = width / 2;
    const double l = std::max(std::min<double>(a.x, b.x) - half, double(area_.left));
    const double r = std::min(std::max<double>(a.x, b.x) + half, double(area_.right));
    const double t = std::max(std::min<double>(a.y, b.y) - half, double(area_.top));
    const double z = std::min(std::max<double>(a.y, b.y) + half, double(area_.bottom));
    if (l > r || t > z) return 0;
    // No longer than the line, nor than a way across the part of the area it passes through.
    const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    return (std::min(length, (r - l) + (z - t)) + 1) * width;
}

double PaintBudget::outline(const Shape& s, double width) const {
    double total = 0;
    if (!s.points.empty()) {
        for (size_t i = 1; i < s.points.size(); ++i)
            total += line(s.points[i - 1], s.points[i], width);
        if (closedKind(s.kind)) total += line(s.points.back(), s.points.front(), width);
        return total;
    }
    // Curves of a box are taken as the box's edges, which are never shorter.
    const Point corners[4] = {{s.box.left, s.box.top},
                              {s.box.right, s.box.top},
                              {s.box.right, s.box.bottom},
                              {s.box.left, s.box.bottom}};
    for (int i = 0; i < 4; ++i) total += line(corners[i], corners[(i + 1) % 4], width);
    return total;
}

bool PaintBudget::shape(const Shape& s, const Pen& pen, const Brush& brush) {
    double pixels = pen.style == PenNone ? 0 : outline(s, std::max(1, pen.width));
    if (closedKind(s.kind) && brush.kind != Brush::Kind::Hollow) {
        if (s.points.empty()) {
            pixels += areaInside(s.box.left, s.box.top, s.box.right, s.box.bottom);
        } else {
            const auto [xl, xr] =
                std::minmax_element(s.points.begin(), s.points.end(),
                                    [](const Point& p, const Point& q) { return p.x < q.x; });
            const auto [yt, yb] =
                std::minmax_element(s.points.begin(), s.points.end(),
                                    [](const Point& p, const Point& q) { return p.y < q.y; });
            pixels += areaInside(xl->x, yt->y, xr->x, yb->y);
        }
    }
    return charge(pixels);
}

bool PaintBudget::text(Point origin, const QString& text, const TextStyle& style) {
    // A character at most as wide as the font is high; a turned text within the circle of its
    // length about its origin.
    const double h = std::max(1, style.height), w = double(text.size()) * h;
    if (style.escapement % 3600 == 0)
        return charge(areaInside(origin.x, origin.y, origin.x + w, origin.y + h));
    const double e = std::max(w, h);
    return charge(areaInside(origin.x - e, origin.y - e, origin.x + e, origin.y + e));
}

bool PaintBudget::image(const Rect& target) {
    return charge(areaInside(target.left, target.top, target.right, target.bottom));
}

bool PaintBudget::charge(double pixels) {
    if (spent_) return false;
    if (pixels > left_) return !(spent_ = true);
    left_ -= pixels;
    return true;
}

QString PaintBudget::failure() const {
    if (!spent_) return {};
    return QStringLiteral("the page would paint more than %1 pixels").arg(limit_);
}

} // namespace leafcast
