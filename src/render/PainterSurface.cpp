// QPainter under the report and chart painters.
#include "render/PainterSurface.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace vrt {

namespace {

// Passes the surface's calls to a borrowed QPainter, whose state the constructor saves and the
// destructor restores. Between calls the painter holds the pen in pen_ and no brush; circles,
// glyphs and text change these for their own drawing and put them back for the outlines that
// follow. On an untransformed raster device circles are stamped from cached images instead of
// being drawn anew.
Qt::PenStyle toQt(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setBrush(Qt::NoBrush);
    pen_ = painter_.pen();
}

PainterSurface::~PainterSurface() {
    painter_.restore();
}

void PainterSurface::setPen(const SurfacePen& pen) {
    QPen made(pen.colour);
    made.setStyle(toQt(pen.style));
    made.setWidthF(pen.width);
    // The comparison holds only because glyphs and text put pen_ back after drawing in their own
    // colour.
    if (made == pen_) return;
    pen_ = made;
    painter_.setPen(pen_);
}

void PainterSurface::strokeRects(const std::vector<QRectF>& rects) {
    painter_.drawRects(rects.data(), int(rects.size()));
}

void PainterSurface::strokeLines(const std::vector<QLineF>& lines) {
    painter_.drawLines(lines.data(), int(lines.size()));
}

void PainterSurface::circles(const std::vector<SurfaceCircle>& circles, const QColor& fill) {
    painter_.setBrush(fill);
    // A cached image is right only where one unit is one pixel, so a scaled or shifted painter, or
    // one on a printer, gets real ellipses.
    const bool raster = painter_.paintEngine() &&
                        painter_.paintEngine()->type() == QPaintEngine::Raster &&
                        painter_.transform().isIdentity();
    for (const auto& [centre, r] : circles) {
        if (raster)
            stampCircle(centre, r, fill);
        else
            painter_.drawEllipse(centre, r, r);
    }
    // A brush left set would fill the rectangles strokeRects outlines next.
    painter_.setBrush(Qt::NoBrush);
}

// A marker on a raster device: the same circle, pen and fill drawn once into a small image for
// each quarter-pixel offset and stamped wherever it stands. Thousands of antialiased ellipses
// were most of the cost of a full s-lgt chart on screen.
void PainterSurface::stampCircle(QPointF centre, double r, const QColor& fill) {
    // Floor, unlike a cast, keeps the fraction from 0 up to 1 for negative centres too: -0.25
    // gives -1 and 0.75. A centre at x = 10.6 gives fx 10 and qx 2.
    const double fx = std::floor(centre.x()), fy = std::floor(centre.y());
    const int qx = int((centre.x() - fx) * 4), qy = int((centre.y() - fy) * 4);
    // Room for the outline, the offset and the soft edge: r 3 with a pen 1 wide gives 6, an image
    // 13 pixels square.
    const int half = int(std::ceil(r + pen_.widthF())) + 2;
    const SpriteKey key{r, pen_.color().rgba(), pen_.widthF(), int(pen_.style()), fill.rgba(), qx,
                        qy};
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        QImage sprite(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        QPainter p(&sprite);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen_);
        p.setBrush(fill);
        // Drawn at the middle of its quarter, the circle stands at most an eighth of a pixel off
        // along either axis: 10.6 becomes 10.625.
        p.drawEllipse(QPointF(half + qx / 4.0 + 0.125, half + qy / 4.0 + 0.125), r, r);
        p.end();
        it = sprites_.emplace(key, std::move(sprite)).first;
    }
    painter_.drawImage(QPointF(fx - half, fy - half), it->second);
}

void PainterSurface::glyphs(const QRawFont& font, const QList<quint32>& glyphs,
                            const QList<QPointF>& positions, const QColor& colour) {
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_.setPen(colour);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    painter_.setPen(pen_);
}

void PainterSurface::text(const QPointF& topLeft, double ascent, const QString& text,
                          const QFont& font, const QColor& colour) {
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), text);
    painter_.setPen(pen_);
}

void PainterSurface::image(const QRectF& box, const QString& path) {
    const QImage picture(path);
    if (!picture.isNull()) painter_.drawImage(box, picture);
}

} // namespace vrt
