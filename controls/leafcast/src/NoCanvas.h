// A canvas that draws nowhere: a page read through only for what its records do to the state.
#pragma once

#include "Canvas.h"

namespace leafcast {

class NoCanvas : public Canvas {
public:
    void setPen(const Pen&) override {}
    void setBrush(const Brush&) override {}
    void clipTo(const Shape&) override {}
    void clearClip() override {}
    void draw(const Shape&) override {}
    void text(Point, const QString&, const TextStyle&) override {}
    void image(const Rect&, const QImage&) override {}
    void combineImage(const Rect&, const QImage&, RasterOp) override {}
    bool keepsImages() const override { return false; }
};

} // namespace leafcast
