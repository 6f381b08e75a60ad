// A canvas that keeps every call, for tests and for comparing a page with its metafile.
#pragma once

#include "Canvas.h"

#include <QSize>
#include <optional>

namespace leafcast {

class RecordingCanvas : public Canvas {
public:
    struct Call {
        enum class Kind { SetPen, SetBrush, ClipTo, ClearClip, Draw, Text, Image };
        Kind kind;
        Pen pen;
        Brush brush;
        Shape shape;
        Point origin;
        QString text;
        TextStyle style;
        Rect target;
        QSize imageSize;
        std::optional<RasterOp> op; // an image combined with the page
        bool alpha = false;         // an image with an alpha channel
        friend bool operator==(const Call&, const Call&) = default;
    };
    // A shape as it reached the page, with the pen, brush and clip in force.
    struct Drawn {
        Shape shape;
        Pen pen;
        Brush brush;
        std::optional<Shape> clip;
    };

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void clipTo(const Shape& area) override;
    void clearClip() override;
    void draw(const Shape& shape) override;
    void text(Point origin, const QString& text, const TextStyle& style) override;
    void image(const Rect& target, const QImage& picture) override;
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override;

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<Drawn>& drawn() const { return drawn_; }
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    bool clipped() const { return clip_.has_value(); }

private:
    std::vector<Call> calls_;
    std::vector<Drawn> drawn_;
    Pen pen_;
    Brush brush_;
    std::optional<Shape> clip_;
};

} // namespace leafcast
