// The recording chart canvas.
#include "ChartCanvas.h"

namespace vrt {

using Kind = DrawCall::Kind;

void ChartCanvas::clear() { *this = ChartCanvas{}; }

void ChartCanvas::setWindow(double left, double top, double width, double height) {
    calls_.push_back({Kind::Window, left, top, width, height});
}

void ChartCanvas::setPenColour(Colour colour) {
    penColour_ = colour;
    DrawCall call{Kind::PenColour};
    call.colour = colour;
    calls_.push_back(call);
}

void ChartCanvas::setPenWidth(double width) {
    penWidth_ = width;
    calls_.push_back({Kind::PenWidth, width});
}

void ChartCanvas::setPenStyle(PenStyle style) {
    penStyle_ = style;
    DrawCall call{Kind::PenStyle};
    call.style = style;
    calls_.push_back(call);
}

void ChartCanvas::setFillColour(Colour colour) {
    fillColour_ = colour;
    DrawCall call{Kind::FillColour};
    call.colour = colour;
    calls_.push_back(call);
}

void ChartCanvas::setTextColour(Colour colour) {
    textColour_ = colour;
    DrawCall call{Kind::TextColour};
    call.colour = colour;
    calls_.push_back(call);
}

void ChartCanvas::setFont(const QString& family, double size) {
    fontFamily_ = family;
    fontSize_ = size;
    DrawCall call{Kind::Font, size};
    call.text = family;
    calls_.push_back(call);
}

void ChartCanvas::text(double x, double y, const QString& text) {
    DrawCall call{Kind::Text, x, y};
    call.text = text;
    calls_.push_back(call);
}

void ChartCanvas::line(double x1, double y1, double x2, double y2) {
    calls_.push_back({Kind::Line, x1, y1, x2, y2});
    currentX_ = x2;
    currentY_ = y2;
}

void ChartCanvas::moveTo(double x, double y) {
    calls_.push_back({Kind::MoveTo, x, y});
    currentX_ = x;
    currentY_ = y;
}

void ChartCanvas::lineTo(double x, double y) {
    calls_.push_back({Kind::LineTo, x, y});
    currentX_ = x;
    currentY_ = y;
}

void ChartCanvas::circle(double x, double y, double radius) {
    calls_.push_back({Kind::Circle, x, y, radius});
}

} // namespace vrt
