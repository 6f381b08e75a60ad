// A canvas over a QPainter: the preview, the printer and PDF files.
#pragma once

#include "Canvas.h"

#include <QPainterPath>

class QPainter;

namespace leafcast {

// Draws in the painter's coordinates as they stand, one unit a device pixel of the page; the
// caller sets the transform that puts the page where it belongs.
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter);
    ~PainterCanvas() override;

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void clipTo(const Shape& area) override;
    void clearClip() override;
    void draw(const Shape& shape) override;
    void text(Point origin, const QString& text, const TextStyle& style) override;
    void image(const Rect& target, const QImage& picture) override;
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override;
    bool paintsPixels() const override { return true; }

private:
    QPainter& painter_;
    bool clipped_ = false;
    bool baseClipped_ = false;
    QPainterPath baseClip_;
};

} // namespace leafcast
