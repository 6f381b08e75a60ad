// What the report and chart painters draw on: a QPainter (screen, printer, images) or a page of
// the program's own PDF writer. Coordinates are the surface's device units.
#pragma once

#include "core/platform/ChartCanvas.h" // PenStyle

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

class QFont;

namespace vrt {

// A pen as the painters use it: square ends and bevelled joins, the dashes of its style in
// units of its width.
struct SurfacePen {
    QColor colour = Qt::black;
    double width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const SurfacePen& o) const {
        return colour == o.colour && width == o.width && style == o.style;
    }
};

// A circle's centre and radius.
using SurfaceCircle = std::pair<QPointF, double>;

class PageSurface {
public:
    virtual ~PageSurface() = default;

    virtual void setPen(const SurfacePen& pen) = 0;
    virtual void strokeRects(const std::vector<QRectF>& rects) = 0;
    virtual void strokeLines(const std::vector<QLineF>& lines) = 0;
    // Each circle filled with `fill` and outlined with the pen.
    virtual void circles(const std::vector<SurfaceCircle>& circles, const QColor& fill) = 0;
    // Glyphs of one face at their baseline points.
    virtual void glyphs(const QRawFont& font, const QList<quint32>& glyphs,
                        const QList<QPointF>& positions, const QColor& colour) = 0;
    // A line of text in `font` (its pixel size in device units) with its top left at `topLeft`;
    // `ascent` is the font's, as the caller measured it.
    virtual void text(const QPointF& topLeft, double ascent, const QString& text, const QFont& font,
                      const QColor& colour) = 0;
    // The picture file at `path` stretched over `box`; nothing when it does not load. A surface
    // that keeps pictures reads a file once.
    virtual void image(const QRectF& box, const QString& path) = 0;
};

} // namespace vrt
