// A canvas that puts what is drawn on it, scaled and moved, onto another one: a picture's own
// coordinates fitted into the box it is placed in.
#pragma once

#include "BitmapBlits.h"
#include "Canvas.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace leafcast {

class FittedCanvas : public Canvas {
public:
    // Maps the rectangle `from` (the picture's coordinates) onto `to` (the page's).
    FittedCanvas(Canvas& page, const QRectF& from, const Rect& to)
        : page_(page), scaleX_(from.width() != 0 ? (double(to.right) - to.left) / from.width() : 0),
          scaleY_(from.height() != 0 ? (double(to.bottom) - to.top) / from.height() : 0),
          moveX_(to.left - from.left() * scaleX_), moveY_(to.top - from.top() * scaleY_) {}

    void setPen(const Pen& pen) override {
        Pen fitted = pen;
        fitted.width = length(pen.width, (std::abs(scaleX_) + std::abs(scaleY_)) / 2);
        page_.setPen(fitted);
    }
    void setBrush(const Brush& brush) override { page_.setBrush(brush); }
    void clipTo(const Shape& area) override { page_.clipTo(fitted(area)); }
    void clearClip() override { page_.clearClip(); }
    void draw(const Shape& shape) override { page_.draw(fitted(shape)); }
    void text(Point origin, const QString& text, const TextStyle& style) override {
        TextStyle fittedStyle = style;
        fittedStyle.height = length(style.height, std::abs(scaleY_));
        page_.text(point(origin), text, fittedStyle);
    }
    // A bitmap larger than the box it is drawn into on the page is kept at the box's size: a
    // picture's images are not held at a size nobody sees.
    void image(const Rect& target, const QImage& picture) override {
        const Rect to = box(target);
        page_.image(to, keptAt(to, picture));
    }
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override {
        const Rect to = box(target);
        page_.combineImage(to, keptAt(to, picture), op);
    }

    QSize pixelsOf(const Rect& target) const override { return page_.pixelsOf(box(target)); }
    bool keepsImages() const override { return page_.keepsImages(); }

private:
    static QImage keptAt(const Rect& to, const QImage& picture) {
        const int64_t width = std::max<int64_t>(std::abs(int64_t(to.right) - to.left), 1),
                      height = std::max<int64_t>(std::abs(int64_t(to.bottom) - to.top), 1);
        if (picture.width() <= width && picture.height() <= height) return picture;
        return scaledDown(picture, int(std::min<int64_t>(width, picture.width())),
                          int(std::min<int64_t>(height, picture.height())));
    }
    // Halves away from zero; beyond the 32-bit range at its end.
    static int32_t rounded(double v) { return clampedRound(std::round(v)); }
    static int32_t length(int32_t v, double scale) { return rounded(v * scale); }
    Point point(Point p) const {
        return {rounded(moveX_ + p.x * scaleX_), rounded(moveY_ + p.y * scaleY_)};
    }
    Rect box(const Rect& r) const {
        const Point a = point({r.left, r.top}), z = point({r.right, r.bottom});
        return {a.x, a.y, z.x, z.y};
    }
    Shape fitted(Shape s) const {
        s.box = box(s.box);
        s.cornerWidth = length(s.cornerWidth, std::abs(scaleX_));
        s.cornerHeight = length(s.cornerHeight, std::abs(scaleY_));
        s.start = point(s.start), s.end = point(s.end);
        for (Point& p : s.points) p = point(p);
        return s;
    }

    Canvas& page_;
    double scaleX_, scaleY_, moveX_, moveY_;
};

} // namespace leafcast
