// What a page may cost a canvas that paints pixels (a painter): the pixels its calls cover.
#pragma once

#include "Canvas.h"

#include <cstdint>

namespace leafcast {

// A page may cover the area it is drawn within this many times over on a painter, as its file
// may hold at most PageSizeLimit bytes: a page-sized shape costs a painter the whole page, so a
// short journal line could otherwise keep a printer busy for seconds.
inline constexpr int64_t PaintCoversPerPage = 8;

// Counts the pixels of `area` each call covers (a line its length by its pen's width, a filled
// shape its bounding box, a text or a bitmap its box) against a budget of `pixels`.
class PaintBudget {
public:
    PaintBudget(const Rect& area, int64_t pixels) : area_(area), left_(pixels), limit_(pixels) {}

    // False once the call would pass the budget; from then on every call is refused.
    bool shape(const Shape& shape, const Pen& pen, const Brush& brush);
    bool text(Point origin, const QString& text, const TextStyle& style);
    bool image(const Rect& target);
    bool spent() const { return spent_; }
    // Why the budget refuses: empty while it has not.
    QString failure() const;

private:
    bool charge(double pixels);
    // The pixels of `box` inside the area.
    double areaInside(double left, double top, double right, double bottom) const;
    // A line from a to b `width` pixels wide, as much of it as lies in the area.
    double line(Point a, Point b, double width) const;
    double outline(const Shape& shape, double width) const;

    Rect area_;
    double left_;
    int64_t limit_;
    bool spent_ = false;
};

} // namespace leafcast
