// The recording chart canvas.
#include "core/platform/ChartCanvas.h"

#include "core/base/EscapedText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace vrt {

using Kind = DrawCall::Kind;

DisplayList::DisplayList(std::vector<DrawCall> calls) {
    calls_.reserve(calls.size());
    for (DrawCall& call : calls) append(std::move(call));
}

void DisplayList::append(DrawCall call) {
    switch (call.kind) {
    case Kind::Window:
        if (call.c != 0 && call.d != 0) window_ = QRectF(call.a, call.b, call.c, call.d);
        break;
    case Kind::Font:
        fontSize_ = call.a;
        break;
    case Kind::Text: {
        // The text hangs from its anchor: down the page, which is down the y axis unless the
        // window points y up. Its height is in y units; painted into a square, one y unit is
        // |width / height| x units.
        const bool yUp = window_ && window_->height() < 0;
        const double xPerY = window_ ? std::fabs(window_->width() / window_->height()) : 1.0;
        const double half = textWidthInEms(call.text) * fontSize_ * xPerY / 2;
        include(call.a - half, call.b);
        include(call.a + half, yUp ? call.b - fontSize_ : call.b + fontSize_);
        break;
    }
    case Kind::Line:
        include(call.a, call.b);
        include(call.c, call.d);
        currentX_ = call.c;
        currentY_ = call.d;
        break;
    case Kind::MoveTo:
        currentX_ = call.a;
        currentY_ = call.b;
        break;
    case Kind::LineTo:
        include(currentX_, currentY_);
        include(call.a, call.b);
        currentX_ = call.a;
        currentY_ = call.b;
        break;
    case Kind::Circle:
        include(call.a - call.c, call.b - call.c);
        include(call.a + call.c, call.b + call.c);
        break;
    case Kind::PenColour:
    case Kind::PenWidth:
    case Kind::PenStyle:
    case Kind::FillColour:
    case Kind::TextColour:
        break;
    }
    calls_.push_back(std::move(call));
}

void DisplayList::include(double x, double y) {
    if (!drawn_) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
        drawn_ = true;
        return;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}

std::optional<QRectF> DisplayList::extent() const {
    if (!drawn_) return std::nullopt;
    return QRectF(QPointF(minX_, minY_), QPointF(maxX_, maxY_));
}

double textWidthInEms(const QString& text) {
    double ems = 0;
    for (const QChar c : text) {
        if (c.isLowSurrogate()) continue; // the pair counts once, at its high half
        // From the CJK radicals on, the scripts and forms the charts use are full width.
        // So are the symbols the titles use (△, ○), which the CJK faces set full width.
        const char16_t u = c.unicode();
        ems += u >= 0x2E80 || (u >= 0x2460 && u <= 0x27BF) ? 1.0 : 0.7;
    }
    return ems;
}

namespace {

// The text cut after each place `breaksAfter` says a line may end at.
template <class BreaksAfter> QStringList piecesOf(const QString& text, BreaksAfter breaksAfter) {
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype k = 0; k < text.size(); ++k)
        if (breaksAfter(k)) {
            pieces << text.mid(from, k + 1 - from);
            from = k + 1;
        }
    if (from < text.size()) pieces << text.mid(from);
    return pieces;
}

} // namespace

QStringList textLinesWithin(const QString& text, double ems) {
    const auto fits = [&](const QString& line) { return textWidthInEms(line.trimmed()) <= ems; };
    QStringList lines;
    QString line;
    const auto add = [&](const QString& piece) {
        if (line.isEmpty() || fits(line + piece)) {
            line += piece;
            return;
        }
        lines << line.trimmed();
        line = piece;
    };
    for (const QString& clause :
         piecesOf(text, [&](qsizetype k) { return text[k] == u'，' || text[k] == u'、'; })) {
        if (fits(line + clause) || fits(clause)) {
            add(clause);
            continue;
        }
        // A clause too wide for a line breaks at its blanks, a number kept with the word before
        // it ("不大于 0，" stood "不大于" over "0，").
        for (const QString& word : piecesOf(clause, [&](qsizetype k) {
                 return clause[k] == u' ' && k + 1 < clause.size() && !clause[k + 1].isDigit();
             }))
            add(word);
    }
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

QRectF fittedTarget(const DisplayList& picture, const QRectF& area) {
    const double side = std::min(area.width(), area.height());
    const std::optional<QRectF> window = picture.window();
    if (!window) return {area.topLeft(), QSizeF(side, side)};
    // The logical rectangle to show: the window and what was drawn, upright.
    QRectF shown = window->normalized();
    // Axis names and arrowheads run a little past the window and are taken in; a curve that
    // runs far past it (a compared file of larger loads) is not, so that it cannot shrink the
    // chart itself to a corner of the view.
    const QRectF reach = pictureReach(shown);
    if (const std::optional<QRectF> drawn = picture.extent()) shown |= (*drawn & reach);
    const double w = std::fabs(window->width()), h = std::fabs(window->height());
    // Painted as a square of side S, the shown rectangle is shown.width * S / w wide and
    // shown.height * S / h high.
    const double fitted =
        std::min(area.width() * w / shown.width(), area.height() * h / shown.height());
    // The device position of a logical point for a target at the origin, then moved so that the
    // shown rectangle starts at the area's corner.
    const auto deviceX = [&](double x) { return (x - window->left()) * fitted / window->width(); };
    const auto deviceY = [&](double y) { return (y - window->top()) * fitted / window->height(); };
    const double left = std::min(deviceX(shown.left()), deviceX(shown.right()));
    const double top = std::min(deviceY(shown.top()), deviceY(shown.bottom()));
    return {area.left() - left, area.top() - top, fitted, fitted};
}

QRectF pictureReach(const QRectF& window) {
    const QRectF upright = window.normalized();
    return upright.adjusted(-upright.width() / 4, -upright.height() / 4, upright.width() / 4,
                            upright.height() / 4);
}

QRectF placedShown(const DisplayList& picture, double aspect) {
    const std::optional<QRectF> window = picture.window();
    if (!window) return {};
    const QRectF upright = window->normalized();
    const QRectF reach = pictureReach(upright);
    const bool yUp = window->height() < 0;
    // The lines and circles, then the texts: a text is as high as its font and, the box
    // stretching the picture's units, as wide as its font is in the box's units of width.
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    // What lies beyond the reach is not in the picture: points are taken to its edge.
    const auto include = [&](double x0, double y0, double x1, double y1) {
        for (const QPointF p : {QPointF(x0, y0), QPointF(x1, y1)}) {
            const double px = std::clamp(p.x(), reach.left(), reach.right());
            const double py = std::clamp(p.y(), reach.top(), reach.bottom());
            if (!any) left = right = px, top = bottom = py;
            left = std::min(left, px), right = std::max(right, px);
            top = std::min(top, py), bottom = std::max(bottom, py);
            any = true;
        }
    };
    double x = 0, y = 0;
    for (const DrawCall& c : picture.calls()) {
        if (c.kind == Kind::Line) include(c.a, c.b, c.c, c.d), x = c.c, y = c.d;
        if (c.kind == Kind::MoveTo) x = c.a, y = c.b;
        if (c.kind == Kind::LineTo) include(x, y, c.a, c.b), x = c.a, y = c.b;
        if (c.kind == Kind::Circle) include(c.a - c.c, c.b - c.c, c.a + c.c, c.b + c.c);
    }
    const QRectF lines = any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
    // A text's width in x units depends on how the box stretches what it shows, which depends
    // on the texts: a few rounds settle it.
    QRectF shown = any ? lines : upright;
    for (int round = 0; round < 8; ++round) {
        const double xPerY = shown.height() > 0 ? shown.width() / shown.height() * aspect : 1.0;
        QRectF next = lines;
        bool drawn = any;
        double size = 30;
        for (const DrawCall& c : picture.calls()) {
            if (c.kind == Kind::Font) size = c.a;
            if (c.kind != Kind::Text) continue;
            // Texts are scaled by the smaller of the box's two scales.
            const double half = textWidthInEms(c.text) * size * std::min(1.0, xPerY) / 2;
            const double high = size * std::min(1.0, 1 / xPerY);
            QRectF box =
                QRectF(QPointF(c.a - half, c.b), QPointF(c.a + half, yUp ? c.b - high : c.b + high))
                    .normalized() &
                reach;
            if (box.isEmpty()) continue;
            next = drawn ? next.united(box) : box;
            drawn = true;
        }
        shown = drawn ? next : upright;
    }
    return shown;
}

QRectF placedTarget(const DisplayList& picture, const QRectF& box) {
    const std::optional<QRectF> window = picture.window();
    if (!window || box.width() <= 0 || box.height() <= 0) return box;
    const QRectF shown = placedShown(picture, box.height() / box.width());
    if (shown.width() <= 0 || shown.height() <= 0) return box;
    const double sx = box.width() / shown.width(), sy = box.height() / shown.height();
    const double w = std::fabs(window->width()), h = std::fabs(window->height());
    // Device edges of the window: its left at x = window left, its top where y = window top
    // (the upper edge of a y-up window is its largest y).
    const double left = window->width() > 0 ? box.left() + (window->left() - shown.left()) * sx
                                            : box.left() + (shown.right() - window->left()) * sx;
    const double top = window->height() < 0 ? box.top() + (shown.bottom() - window->top()) * sy
                                            : box.top() + (window->top() - shown.top()) * sy;
    return {left, top, w * sx, h * sy};
}

std::optional<double> smallestTextPoints(const DisplayList& picture, const QRectF& box) {
    const std::optional<QRectF> window = picture.window();
    if (!window) return std::nullopt;
    const QRectF target = placedTarget(picture, box);
    const double twipsPerUnit = std::min(std::fabs(target.width() / window->width()),
                                         std::fabs(target.height() / window->height()));
    std::optional<double> smallest;
    double size = 30;
    for (const DrawCall& c : picture.calls()) {
        if (c.kind == Kind::Font) size = c.a;
        if (c.kind != Kind::Text || c.text.trimmed().isEmpty()) continue;
        const double points = size * twipsPerUnit / 20;
        if (!smallest || points < *smallest) smallest = points;
    }
    return smallest;
}

namespace {

// Points on the frame's edge count as inside, whatever the last bits of their arithmetic.
constexpr double EdgeTolerance = 1e-3;

} // namespace

bool frameHolds(const QRectF& frame, double x, double y) {
    const QRectF upright = frame.normalized();
    return x >= upright.left() - EdgeTolerance && x <= upright.right() + EdgeTolerance &&
           y >= upright.top() - EdgeTolerance && y <= upright.bottom() + EdgeTolerance;
}

// Liang and Barsky's clipping.
std::optional<QLineF> clipSegment(const QRectF& frame, const QLineF& segment) {
    for (const double v : {segment.x1(), segment.y1(), segment.x2(), segment.y2()})
        if (!std::isfinite(v)) return std::nullopt;
    if (frameHolds(frame, segment.x1(), segment.y1()) &&
        frameHolds(frame, segment.x2(), segment.y2()))
        return segment;
    const double dx = segment.dx(), dy = segment.dy();
    double enter = 0, leave = 1;
    // Each edge as p × t <= q along the segment's parameter t.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {segment.x1() - frame.left(), frame.right() - segment.x1(),
                         segment.y1() - frame.top(), frame.bottom() - segment.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave) return std::nullopt;
    if (enter == 0 && leave == 1) return segment;
    return QLineF(segment.pointAt(enter), segment.pointAt(leave));
}

void ChartCanvas::clipTo(const QRectF& frame) {
    clip_ = frame.normalized();
}

void ChartCanvas::unclip() {
    clip_.reset();
}

void ChartCanvas::clear() {
    const double scale = textScale_;
    *this = ChartCanvas{};
    textScale_ = scale;
}

void ChartCanvas::setWindow(double left, double top, double width, double height) {
    list_.append({Kind::Window, left, top, width, height});
}

void ChartCanvas::setPenColour(Colour colour) {
    penColour_ = colour;
    DrawCall call{Kind::PenColour};
    call.colour = colour;
    list_.append(call);
}

void ChartCanvas::setPenWidth(double width) {
    penWidth_ = width;
    list_.append({Kind::PenWidth, width});
}

void ChartCanvas::setPenStyle(PenStyle style) {
    penStyle_ = style;
    DrawCall call{Kind::PenStyle};
    call.style = style;
    list_.append(call);
}

void ChartCanvas::setFillColour(Colour colour) {
    fillColour_ = colour;
    DrawCall call{Kind::FillColour};
    call.colour = colour;
    list_.append(call);
}

void ChartCanvas::setTextColour(Colour colour) {
    textColour_ = colour;
    DrawCall call{Kind::TextColour};
    call.colour = colour;
    list_.append(call);
}

void ChartCanvas::setFont(const QString& family, double size) {
    fontFamily_ = family;
    fontSize_ = size * textScale_;
    DrawCall call{Kind::Font, fontSize_};
    call.text = family;
    list_.append(call);
}

void ChartCanvas::beginJoinedText() {
    joined_.emplace_back();
    joining_ = true;
}

void ChartCanvas::text(double x, double y, const QString& text) {
    DrawCall call{Kind::Text, x, y};
    if (joining_) {
        call.follows = !joined_.back().empty();
        joined_.back().push_back(list_.size());
    }
    call.text = text;
    list_.append(call);
}

void ChartCanvas::label(double x, double y, const QString& label) {
    labels_.push_back(list_.size());
    text(x, y, label);
}

void ChartCanvas::markLabel(double x, double y, const QString& text) {
    markLabels_.push_back(list_.size());
    label(x, y, text);
}

void ChartCanvas::tickLabel(double x, double y, const QString& label) {
    ticks_.push_back(list_.size());
    text(x, y, label);
}

void ChartCanvas::segment(double x1, double y1, double x2, double y2, bool continues) {
    currentX_ = x2;
    currentY_ = y2;
    const QLineF whole(x1, y1, x2, y2);
    const std::optional<QLineF> kept = clip_ ? clipSegment(*clip_, whole) : whole;
    if (!kept) {
        ++clipped_;
        return;
    }
    const bool cut = *kept != whole;
    if (cut) ++clipped_;
    // What is left of a line that only touches the frame is nothing to draw.
    if (cut && kept->length() < 10 * EdgeTolerance) return;
    // A line on from where the recorded calls left the pen stays a line on, so that an unclipped
    // drawing is recorded as it was drawn.
    if (continues && !cut && recordedX_ == x1 && recordedY_ == y1)
        list_.append({Kind::LineTo, x2, y2});
    else
        list_.append({Kind::Line, kept->x1(), kept->y1(), kept->x2(), kept->y2()});
    recordedX_ = kept->x2();
    recordedY_ = kept->y2();
}

void ChartCanvas::line(double x1, double y1, double x2, double y2) {
    segment(x1, y1, x2, y2, false);
}

void ChartCanvas::moveTo(double x, double y) {
    list_.append({Kind::MoveTo, x, y});
    currentX_ = recordedX_ = x;
    currentY_ = recordedY_ = y;
}

void ChartCanvas::lineTo(double x, double y) {
    segment(currentX_, currentY_, x, y, true);
}

void ChartCanvas::circle(double x, double y, double radius) {
    if (clip_ && !frameHolds(*clip_, x, y)) {
        ++clipped_;
        return;
    }
    list_.append({Kind::Circle, x, y, radius});
}

void ChartCanvas::marker(double x, double y, std::initializer_list<QLineF> lines) {
    if (clip_ && !frameHolds(*clip_, x, y)) {
        ++clipped_;
        return;
    }
    const std::optional<QRectF> clip = std::exchange(clip_, std::nullopt);
    for (const QLineF& l : lines) line(l.x1(), l.y1(), l.x2(), l.y2());
    clip_ = clip;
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
    return u'"' + escapedControlCharacters(text) + u'"';
}

} // namespace

QStringList displayListText(const DisplayList& list) {
    QStringList lines;
    for (const DrawCall& c : list.calls()) {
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
            lines << QStringLiteral("text %1 %2 %3").arg(number(c.a), number(c.b), quoted(c.text)) +
                         (c.follows ? QStringLiteral(" after") : QString());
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
