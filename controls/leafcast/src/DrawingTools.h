// How each drawing call takes its pen, brush and gradient background from the drawing state.
#pragma once

#include "Canvas.h"
#include "leafcast/DrawingState.h"

#include <cstdint>
#include <vector>

namespace leafcast {

// Page coordinates in 0.1 mm to device pixels: the factor dpi / 254 is formed first, and the
// product rounded to the nearest pixel, a half to the even one.
struct PixelScale {
    int32_t dotsPerInchX = 0, dotsPerInchY = 0;
    int32_t x(int32_t tenthsMm) const;
    int32_t y(int32_t tenthsMm) const; // also radii and lengths without a direction
    Rect box(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
};

// The steps i from 0 to `count` whose lines, at origin + step x i, lie within [low, high]: the
// first and the last, or first > last when none does; with a step of 0 only the first. Lines
// wholly off the page are never drawn, so a box or a grid of billions of lines costs no more
// than the page it is on.
struct StepRange {
    int64_t first = 0, last = -1;
};
StepRange stepsWithin(int64_t origin, int64_t step, int64_t count, int64_t low, int64_t high);

// A call's own pen: all three 0 or less stand for "left out", and the properties' pen is used.
struct PenArgs {
    int32_t width = 0, colour = 0, style = 0;
};

class DrawingTools {
public:
    DrawingTools(Canvas& canvas, const DrawingState& state, PixelScale scale);

    // The pen of a call (or of the properties), selected until the matching restorePen.
    void selectPen(int32_t width, int32_t style, int32_t colour);
    void restorePen();
    // A brush of `colour` (0: FillColor), hatched by FillStyle 0 to 5, solid above.
    void selectBrush(int32_t colour);
    void restoreBrush();

    // A colour ramp of one-pixel lines across the box (0.1 mm) in the direction of `type`;
    // with `clip`, each line is cut to the pieces of it inside that shape.
    void gradientBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t begin,
                     int32_t end, int32_t type, const Shape* clip = nullptr);
    // The gradient of the drawing state over the box (0.1 mm), cut to `clip` when given, if
    // GradientFill is on.
    void gradientBehind(const Rect& box, const Shape* clip);

    // The outline of a shape, its interior left as it is. With `gradientBehind` and
    // GradientFill on, the gradient over `box` (0.1 mm) is painted first, cut to the shape.
    void outlineShape(const Shape& shape, const Rect& box, const PenArgs& pen, bool gradientBehind);
    // Selects the pen and brush these tools hold again, after something else drew on the canvas.
    void reselect();
    // The interior only: no pen.
    void fillShape(const Shape& shape, int32_t fillColour);
    void outlineAndFillShape(const Shape& shape, const PenArgs& pen, int32_t fillColour);

    const PixelScale& scale() const { return scale_; }
    Canvas& canvas() const { return canvas_; }
    // The pixels lines are drawn within (the page and a margin for wide pens); all by default.
    void setVisibleArea(const Rect& area) { visible_ = area; }
    const Rect& visibleArea() const { return visible_; }
    const DrawingState& state() const { return state_; }

private:
    void setPen(const Pen& pen);
    void setBrush(const Brush& brush);

    Canvas& canvas_;
    const DrawingState& state_;
    PixelScale scale_;
    Rect visible_{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    Pen pen_;     // selected now; a fresh page's black one-pixel pen
    Brush brush_; // and its white brush
    std::vector<Pen> pens_;
    std::vector<Brush> brushes_;
};

} // namespace leafcast
