// The figures of a metafile path as they are recorded, in device pixels: lines and curves from
// point to point, closed or open, and whole shapes; filled, outlined or clipped to once ended.
#include "PicturePath.h"

#include "PictureGeometry.h"

namespace leafcast {

void PathFigures::moveTo(Point at) {
    end(false);
    figure_ = {at};
}

void PathFigures::lineTo(Point from, Point to) {
    if (figure_.empty()) figure_ = {from};
    // A straight segment as a curve whose control points are its ends.
    const Point last = figure_.back();
    figure_.insert(figure_.end(), {last, to, to});
}

void PathFigures::curveTo(Point from, const std::vector<Point>& points) {
    if (figure_.empty()) figure_ = {from};
    for (size_t i = 0; i + 3 <= points.size(); i += 3) {
        figure_.insert(figure_.end(), points.begin() + std::ptrdiff_t(i),
                       points.begin() + std::ptrdiff_t(i + 3));
        curved_ = true;
    }
}

void PathFigures::close() {
    end(true);
}

void PathFigures::add(const Shape& shape) {
    end(false);
    shapes_.push_back(shape);
}

std::vector<Shape> PathFigures::take() {
    end(false);
    std::vector<Shape> out;
    out.swap(shapes_);
    return out;
}

void PathFigures::end(bool closed) {
    if (figure_.size() >= 4) {
        if (curved_) {
            shapes_.push_back(Shape::bezier(figure_, closed));
        } else {
            std::vector<Point> corners;
            for (size_t i = 0; i < figure_.size(); i += 3) corners.push_back(figure_[i]);
            // A closed figure ends where it began; its polygon closes itself.
            if (closed && corners.size() > 2 && corners.back() == corners.front())
                corners.pop_back();
            shapes_.push_back(closed ? Shape::polygon(std::move(corners))
                                     : Shape::polyline(std::move(corners)));
        }
    }
    // The next figure starts where this one ended.
    const std::vector<Point> next = figure_.empty() ? std::vector<Point>{}
                                    : closed        ? std::vector<Point>{figure_.front()}
                                                    : std::vector<Point>{figure_.back()};
    figure_ = next;
    curved_ = false;
}

Shape closedForm(const Shape& shape) {
    Shape s = shape;
    if (s.kind == Shape::Kind::Polyline) s.kind = Shape::Kind::Polygon;
    if (s.kind == Shape::Kind::Bezier) s.kind = Shape::Kind::ClosedBezier;
    return s;
}

std::optional<std::optional<Shape>> combinedClip(const Shape* now, const Shape& area, uint32_t mode,
                                                 const Rect& whole) {
    constexpr uint32_t And = 1, Or = 2, Without = 4, Copy = 5;
    using Result = std::optional<std::optional<Shape>>;
    if (mode == Copy || (mode == And && !now)) return Result(area);
    if (mode == Or && !now) return Result(std::optional<Shape>()); // the page already
    const bool boxes =
        area.kind == Shape::Kind::Rectangle && (!now || now->kind == Shape::Kind::Rectangle);
    if (!boxes) return std::nullopt;
    const Rect box = normalised(area.box);
    if (mode == And) return Result(Shape::rectangle(intersection(now->box, box).value_or(Rect{})));
    if (mode == Without)
        if (const std::optional<Rect> left = difference(now ? now->box : whole, box))
            return Result(Shape::rectangle(*left));
    return std::nullopt;
}

} // namespace leafcast
