// The drawing surface every Leafdraw call goes to, in device pixels of the reference device.
#pragma once

#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

class QImage;

namespace leafcast {

struct Point {
    int32_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A coordinate that is a sum of others stays at the end of the 32-bit range it would pass,
// rather than wrapping round to the other end and so across the whole page.
inline int32_t clampedSum(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
// The same for a coordinate worked out in floating point, rounded to the nearest whole number
// (a half to the even one); nothing at all is 0.
inline int32_t clampedRound(double v) {
    if (std::isnan(v)) return 0;
    return int32_t(std::nearbyint(std::clamp(v, double(INT32_MIN), double(INT32_MAX))));
}

// Pen styles and hatch styles carry the values a client gives (0 solid ... 5 none, 6 inside
// frame; hatches 0 to 5); a canvas draws a value it does not know as solid.
enum PenStyleValue : int32_t { PenSolid = 0, PenNone = 5 };

struct Pen {
    int32_t style = PenSolid;
    int32_t width = 0; // device pixels; 0 draws one pixel wide
    uint32_t colour = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    enum class Kind { Solid, Hatched, Hollow };
    Kind kind = Kind::Solid;
    int32_t hatch = 0;
    uint32_t colour = 0xFFFFFF;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A closed or open figure, as the primitives draw it and as a clip takes its area.
struct Shape {
    // Bezier is an open curve of cubic segments (1 + 3n points); ClosedBezier the area it
    // bounds, filled with the brush and outlined with the pen.
    enum class Kind {
        Rectangle,
        Ellipse,
        RoundRect,
        Polyline,
        Polygon,
        Arc,
        Chord,
        Pie,
        Bezier,
        ClosedBezier
    };
    Kind kind = Kind::Rectangle;
    Rect box;                // Rectangle, Ellipse, RoundRect and the arcs' ellipse
    int32_t cornerWidth = 0; // RoundRect: the ellipse that rounds each corner
    int32_t cornerHeight = 0;
    Point start, end;          // Arc, Chord, Pie: radial points, counter-clockwise from start
    std::vector<Point> points; // Polyline, Polygon, Bezier, ClosedBezier
    friend bool operator==(const Shape&, const Shape&) = default;

    static Shape rectangle(const Rect& box) { return boxed(Kind::Rectangle, box); }
    static Shape ellipse(const Rect& box) { return boxed(Kind::Ellipse, box); }
    static Shape roundRect(const Rect& box, int32_t cornerWidth, int32_t cornerHeight) {
        Shape s = boxed(Kind::RoundRect, box);
        s.cornerWidth = cornerWidth, s.cornerHeight = cornerHeight;
        return s;
    }
    // Kind Arc, Chord or Pie.
    static Shape arc(Kind kind, const Rect& box, Point start, Point end) {
        Shape s = boxed(kind, box);
        s.start = start, s.end = end;
        return s;
    }
    static Shape polyline(std::vector<Point> points) { return pointed(Kind::Polyline, points); }
    static Shape polygon(std::vector<Point> points) { return pointed(Kind::Polygon, points); }
    static Shape bezier(std::vector<Point> points, bool closed) {
        return pointed(closed ? Kind::ClosedBezier : Kind::Bezier, points);
    }

private:
    static Shape boxed(Kind kind, const Rect& box) {
        Shape s;
        s.kind = kind, s.box = box;
        return s;
    }
    static Shape pointed(Kind kind, std::vector<Point>& points) {
        Shape s;
        s.kind = kind, s.points = std::move(points);
        return s;
    }
};

struct TextStyle {
    QString family;
    int32_t height = 0;     // cell height in device pixels
    int32_t weight = 400;   // 400 normal, 700 bold
    int32_t escapement = 0; // tenths of a degree, counter-clockwise
    bool italic = false, underline = false;
    uint32_t colour = 0;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// How a bitmap's pixels combine with the page's below them, bit by bit, as bitmap records name
// the raster operations: OR-ed onto the page (SRCPAINT), AND-ed (SRCAND) or exclusive-OR-ed
// (SRCINVERT).
enum class RasterOp { Paint, And, Invert };

// The default state of a fresh page is a black one-pixel pen, a white solid brush, no clip and
// transparent text and hatch backgrounds.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPen(const Pen& pen) = 0;
    virtual void setBrush(const Brush& brush) = 0;
    // The area of a closed shape limits everything drawn until clearClip.
    virtual void clipTo(const Shape& area) = 0;
    virtual void clearClip() = 0;

    // Draws a shape with the current pen and, when it is closed, the current brush.
    virtual void draw(const Shape& shape) = 0;
    // Text with its top-left corner at `origin`, turned about it by the style's escapement.
    virtual void text(Point origin, const QString& text, const TextStyle& style) = 0;
    // A picture with an alpha channel lets the page show through where it is transparent.
    virtual void image(const Rect& target, const QImage& picture) = 0;
    // A picture combined with the page below it as `op` asks.
    virtual void combineImage(const Rect& target, const QImage& picture, RasterOp op) = 0;
    // Whether the calls cost this canvas time by the pixels they cover (a painter): a page
    // holds such a canvas to what it may paint (PaintBudget.h).
    virtual bool paintsPixels() const { return false; }
    // The pixels of the device that `target` covers, across and down (at least one each): a
    // bitmap drawn into it is kept no larger. A canvas that puts its calls on another one
    // elsewhere asks that one for the box they land in.
    virtual QSize pixelsOf(const Rect& target) const {
        auto extent = [](int32_t from, int32_t to) {
            return int(std::clamp<int64_t>(std::abs(int64_t(to) - from), 1, INT32_MAX));
        };
        return {extent(target.left, target.right), extent(target.top, target.bottom)};
    }
    // Where on the device what is drawn shows (a page: itself, within its clip); nothing:
    // everywhere. A bitmap is read for the part of its box that lies there alone.
    virtual std::optional<Rect> shownArea() const { return std::nullopt; }
    // Whether the pixels of the bitmaps drawn on it are looked at: a canvas that draws nothing
    // needs none of them decoded.
    virtual bool keepsImages() const { return true; }
};

} // namespace leafcast
