// A canvas over a QPainter: the preview, the printer and PDF files.
#include "PainterCanvas.h"

#include <QFont>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace leafcast {

namespace {

QColor colourOf(uint32_t rgb) {
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

Qt::PenStyle penStyleOf(int32_t style) {
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case PenNone:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle hatchOf(int32_t hatch) {
    // The hatch styles of the page: horizontal, vertical, "\", "/", cross, diagonal cross.
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// GDI takes a box's right and bottom edges as outside the box: the Qt rectangle is one shorter.
QRectF rectOf(const Rect& r) {
    const int32_t right = r.right > r.left ? r.right - 1 : r.right;
    const int32_t bottom = r.bottom > r.top ? r.bottom - 1 : r.bottom;
    return QRectF(QPointF(r.left, r.top), QPointF(right, bottom)).normalized();
}

// A bitmap fills its box's pixels, the right and bottom edges outside it.
QRectF imageBoxOf(const Rect& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

QPolygonF polygonOf(const std::vector<Point>& points) {
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const Point& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

// The angle of a radial point on the box's ellipse, in degrees counter-clockwise on the page
// from three o'clock, as QPainter measures arcs.
double angleOf(const Rect& box, Point p) {
    const QRectF r = rectOf(box);
    const double cx = r.center().x(), cy = r.center().y();
    const double sx = r.width() > 0 ? r.width() : 1, sy = r.height() > 0 ? r.height() : 1;
    return std::atan2(-(p.y - cy) / sy, (p.x - cx) / sx) * 180 / 3.14159265358979;
}

// Counter-clockwise span from start to end; equal points draw the whole ellipse, as GDI does.
double spanOf(double start, double end) {
    double span = end - start;
    while (span <= 0) span += 360;
    return span;
}

QPainterPath pathOf(const Shape& s) {
    QPainterPath path;
    switch (s.kind) {
    case Shape::Kind::Rectangle:
        path.addRect(rectOf(s.box));
        break;
    case Shape::Kind::Ellipse:
        path.addEllipse(rectOf(s.box));
        break;
    case Shape::Kind::RoundRect:
        path.addRoundedRect(rectOf(s.box), s.cornerWidth / 2.0, s.cornerHeight / 2.0);
        break;
    case Shape::Kind::Polyline:
    case Shape::Kind::Polygon:
        path.addPolygon(polygonOf(s.points));
        path.closeSubpath();
        break;
    case Shape::Kind::Arc:
    case Shape::Kind::Chord:
    case Shape::Kind::Pie: {
        const double from = angleOf(s.box, s.start);
        const double span = spanOf(from, angleOf(s.box, s.end));
        if (s.kind == Shape::Kind::Pie)
            path.moveTo(rectOf(s.box).center());
        else
            path.arcMoveTo(rectOf(s.box), from);
        path.arcTo(rectOf(s.box), from, span);
        path.closeSubpath();
        break;
    }
    case Shape::Kind::Bezier:
    case Shape::Kind::ClosedBezier:
        if (s.points.empty()) break;
        path.moveTo(s.points[0].x, s.points[0].y);
        for (size_t i = 1; i + 2 < s.points.size(); i += 3)
            path.cubicTo(s.points[i].x, s.points[i].y, s.points[i + 1].x, s.points[i + 1].y,
                         s.points[i + 2].x, s.points[i + 2].y);
        if (s.kind == Shape::Kind::ClosedBezier) path.closeSubpath();
        break;
    }
    return path;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.save();
    baseClipped_ = painter_.hasClipping();
    if (baseClipped_) baseClip_ = painter_.clipPath();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
    setPen(Pen{});
    setBrush(Brush{});
}

PainterCanvas::~PainterCanvas() {
    painter_.restore();
}

void PainterCanvas::setPen(const Pen& pen) {
    QPen qpen(colourOf(pen.colour));
    qpen.setStyle(penStyleOf(pen.style));
    // A pen of one pixel stays one pixel whatever the scale, so a thin line of the printer page
    // does not vanish from a preview at half size.
    if (pen.width <= 1)
        qpen.setCosmetic(true), qpen.setWidth(0);
    else
        qpen.setWidthF(pen.width);
    qpen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(qpen);
}

void PainterCanvas::setBrush(const Brush& brush) {
    switch (brush.kind) {
    case Brush::Kind::Solid:
        painter_.setBrush(colourOf(brush.colour));
        break;
    case Brush::Kind::Hatched:
        painter_.setBrush(QBrush(colourOf(brush.colour), hatchOf(brush.hatch)));
        break;
    case Brush::Kind::Hollow:
        painter_.setBrush(Qt::NoBrush);
        break;
    }
}

void PainterCanvas::clipTo(const Shape& area) {
    clearClip();
    painter_.setClipPath(pathOf(area), baseClipped_ ? Qt::IntersectClip : Qt::ReplaceClip);
    clipped_ = true;
}

// Back to the clip the painter came with (the picture's own box when a page is previewed).
void PainterCanvas::clearClip() {
    if (!clipped_) return;
    if (baseClipped_)
        painter_.setClipPath(baseClip_);
    else
        painter_.setClipping(false);
    clipped_ = false;
}

void PainterCanvas::draw(const Shape& s) {
    switch (s.kind) {
    case Shape::Kind::Rectangle:
        painter_.drawRect(rectOf(s.box));
        break;
    case Shape::Kind::Ellipse:
        painter_.drawEllipse(rectOf(s.box));
        break;
    case Shape::Kind::RoundRect:
        painter_.drawRoundedRect(rectOf(s.box), s.cornerWidth / 2.0, s.cornerHeight / 2.0);
        break;
    case Shape::Kind::Polyline:
        painter_.drawPolyline(polygonOf(s.points));
        break;
    case Shape::Kind::Polygon:
        painter_.drawPolygon(polygonOf(s.points));
        break;
    case Shape::Kind::Arc: {
        const double from = angleOf(s.box, s.start);
        const double span = spanOf(from, angleOf(s.box, s.end));
        painter_.drawArc(rectOf(s.box), int(std::lround(from * 16)), int(std::lround(span * 16)));
        break;
    }
    case Shape::Kind::Chord:
    case Shape::Kind::Pie:
    case Shape::Kind::ClosedBezier:
        painter_.drawPath(pathOf(s));
        break;
    case Shape::Kind::Bezier:
        painter_.strokePath(pathOf(s), painter_.pen());
        break;
    }
}

void PainterCanvas::text(Point origin, const QString& text, const TextStyle& style) {
    QFont font(style.family);
    font.setPixelSize(std::max(1, style.height));
    font.setWeight(QFont::Weight(std::clamp(style.weight / 10 * 10, 100, 900)));
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(colourOf(style.colour));
    painter_.translate(origin.x, origin.y);
    painter_.rotate(-style.escapement / 10.0);
    painter_.drawText(QPointF(0, painter_.fontMetrics().ascent()), text);
    painter_.restore();
}

void PainterCanvas::image(const Rect& target, const QImage& picture) {
    painter_.drawImage(imageBoxOf(target), picture);
}

void PainterCanvas::combineImage(const Rect& target, const QImage& picture, RasterOp op) {
    const QPaintEngine* engine = painter_.paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster) {
        painter_.save();
        painter_.setCompositionMode(op == RasterOp::Paint ? QPainter::RasterOp_SourceOrDestination
                                    : op == RasterOp::And
                                        ? QPainter::RasterOp_SourceAndDestination
                                        : QPainter::RasterOp_SourceXorDestination);
        painter_.drawImage(imageBoxOf(target), picture.convertToFormat(QImage::Format_RGB32));
        painter_.restore();
        return;
    }
    // A printer or a PDF file cannot combine with what it holds: the pixels that leave the page as
    // it is (white AND-ed, black OR-ed or exclusive-OR-ed) are left out, and the others drawn as
    // they come out on the white paper (exclusive-OR-ed inverted), or as the source OR-ed.
    QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb unchanging = op == RasterOp::And ? 0xFFFFFF : 0;
    for (int y = 0; y < drawn.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb colour = row[x] & 0xFFFFFF;
            row[x] = colour == unchanging     ? 0
                     : op == RasterOp::Invert ? (~colour & 0xFFFFFF) | 0xFF000000u
                                              : colour | 0xFF000000u;
        }
    }
    painter_.drawImage(imageBoxOf(target), drawn);
}

} // namespace leafcast
