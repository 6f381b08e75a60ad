// The recording chart canvas.
#include "core/platform/ChartCanvas.h"

namespace vrt {

using Kind = DrawCall::Kind;

void ChartCanvas::clear() {
    *this = ChartCanvas{};
}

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

namespace {

QString number(double v) {
    return QString::number(v, 'f', 2);
}

QString colourText(Colour c) {
    return QStringLiteral("#%1%2%3")
        .arg(c.r, 2, 16, QLatin1Char('0'))
        .arg(c.g, 2, 16, QLatin1Char('0'))
        .arg(c.b, 2, 16, QLatin1Char('0'));
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

QStringList displayListText(const std::vector<DrawCall>& calls) {
    QStringList lines;
    for (const DrawCall& c : calls) {
        switch (c.kind) {
        case Kind::Window:
            lines << QStringLiteral("window %1 %2 %3 %4")
                         .arg(number(c.a), number(c.b), number(c.c), number(c.d));
            break;
        case Kind::PenColour:
            lines << QStringLiteral("pen-colour ") + colourText(c.colour);
            break;
        case Kind::PenWidth:
            lines << QStringLiteral("pen-width ") + number(c.a);
            break;
        case Kind::PenStyle:
            lines << QStringLiteral("pen-style ") +
                         (c.style == PenStyle::Dot    ? QStringLiteral("dot")
                          : c.style == PenStyle::Dash ? QStringLiteral("dash")
                                                      : QStringLiteral("solid"));
            break;
        case Kind::FillColour:
            lines << QStringLiteral("fill-colour ") + colourText(c.colour);
            break;
        case Kind::TextColour:
            lines << QStringLiteral("text-colour ") + colourText(c.colour);
            break;
        case Kind::Font:
            lines << QStringLiteral("font %1 %2").arg(quoted(c.text), number(c.a));
            break;
        case Kind::Text:
            lines << QStringLiteral("text %1 %2 %3").arg(number(c.a), number(c.b), quoted(c.text));
            break;
        case Kind::Line:
            lines << QStringLiteral("line %1 %2 %3 %4")
                         .arg(number(c.a), number(c.b), number(c.c), number(c.d));
            break;
        case Kind::MoveTo:
            lines << QStringLiteral("move-to %1 %2").arg(number(c.a), number(c.b));
            break;
        case Kind::LineTo:
            lines << QStringLiteral("line-to %1 %2").arg(number(c.a), number(c.b));
            break;
        case Kind::Circle:
            lines << QStringLiteral("circle %1 %2 %3").arg(number(c.a), number(c.b), number(c.c));
            break;
        }
    }
    return lines;
}

} // namespace vrt
