// The painters' surface on a QPainter: the screen, the printer and images.
#pragma once

#include "render/PageSurface.h"

#include <QImage>
#include <QPen>
#include <map>
#include <tuple>

// Keeps a borrowed painter, the pen it holds between calls and the circle images made so far,
// which go with the surface. The painter must outlive the surface, and other code must not change
// its pen meanwhile, since setPen skips a pen equal to the one remembered.
class QPainter;

namespace vrt {

class PainterSurface : public PageSurface {
public:
    // Draws antialiased on `painter`, whose state is put back when the surface goes.
    explicit PainterSurface(QPainter& painter);
    ~PainterSurface() override;
    // A copy would restore the painter's state a second time.
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    void setPen(const SurfacePen& pen) override;
    void strokeRects(const std::vector<QRectF>& rects) override;
    void strokeLines(const std::vector<QLineF>& lines) override;
    void circles(const std::vector<SurfaceCircle>& circles, const QColor& fill) override;
    void glyphs(const QRawFont& font, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                const QColor& colour) override;
    void text(const QPointF& topLeft, double ascent, const QString& text, const QFont& font,
              const QColor& colour) override;
    void image(const QRectF& box, const QString& path) override;

private:
    void stampCircle(QPointF centre, double r, const QColor& fill);

    // What decides a circle's pixels. Anything new that alters the drawing must join both the key
    // and its comparison, or circles that differ would share an image.
    struct SpriteKey {
        double r;
        QRgb pen;
        double penWidth;
        int penStyle;
        QRgb fill;
        int qx, qy;
        bool operator<(const SpriteKey& o) const {
            return std::tie(r, pen, penWidth, penStyle, fill, qx, qy) <
                   std::tie(o.r, o.pen, o.penWidth, o.penStyle, o.fill, o.qx, o.qy);
        }
    };

    QPainter& painter_;
    QPen pen_;
    std::map<SpriteKey, QImage> sprites_;
};

} // namespace vrt
