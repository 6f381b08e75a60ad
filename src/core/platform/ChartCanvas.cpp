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

namespace {

// The part of the segment inside the frame (Liang and Barsky's clipping), none when it misses;
// a segment whose ends both lie in the frame is kept whole. A segment to a point that is no
// number (a damaged reading) has no part anywhere: the edges' comparisons would keep it whole.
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

// Whether the segment runs through the inside of the box, not only along or past its edge.
bool segmentCrosses(const QLineF& segment, const QRectF& box) {
    const QRectF inner = box.normalized().adjusted(0.5, 0.5, -0.5, -0.5);
    if (inner.isEmpty()) return false;
    const std::optional<QLineF> inside = clipSegment(inner, segment);
    return inside && (inside->length() > 0 || inner.contains(segment.p1()));
}

} // namespace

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

void ChartCanvas::keepLabelsClear() {
    const bool scaled = textScale_ > 1;
    if (labels_.empty() && ticks_.empty() && !scaled) {
        joined_.clear();
        return;
    }
    std::vector<DrawCall> calls = list_.calls();
    // The pieces of a title laid out at their drawer's size: grown, each keeps its place to the
    // first piece, which grows where it was written (the subscript stood inside the grown
    // "H-Y" and was left out as covering it).
    std::vector<int> title(calls.size(), -1);
    for (std::size_t g = 0; g < joined_.size(); ++g) {
        const std::vector<std::size_t>& pieces = joined_[g];
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            title[pieces[k]] = static_cast<int>(g);
            if (!scaled || k == 0) continue;
            DrawCall& c = calls[pieces[k]];
            const DrawCall& first = calls[pieces[0]];
            c.a = first.a + (c.a - first.a) * textScale_;
            c.b = first.b + (c.b - first.b) * textScale_;
        }
    }
    const std::optional<QRectF> window = list_.window();
    const QRectF area = window ? window->normalized() : QRectF();
    const bool yUp = window && window->height() < 0;
    // The texts' boxes as the display list measures them, at least as wide as any painter sets
    // them; the axis lines.
    std::vector<double> sizes(calls.size(), 30);
    std::vector<bool> curve(calls.size(), false); // drawn once the curves began
    std::vector<QLineF> axes, frame, longAxes;
    double size = 30;
    bool data = false, texts = false;
    PenStyle style = PenStyle::Solid;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        if (c.kind == Kind::Font) size = c.a;
        if (c.kind == Kind::PenStyle) style = c.style;
        if (c.kind == Kind::Text) texts = true;
        // A pen set anew once the frame has written its texts begins the curves.
        if (c.kind == Kind::LineTo || c.kind == Kind::Circle ||
            ((c.kind == Kind::PenStyle || c.kind == Kind::PenColour) && texts && scaled))
            data = true;
        // The long axis lines, and when the texts are scaled up the frame's short lines too
        // (ticks, cell borders), which the larger texts now reach.
        if (c.kind == Kind::Line && !data && style == PenStyle::Solid) {
            const QLineF l(c.a, c.b, c.c, c.d);
            if (l.dx() == 0 || l.dy() == 0) {
                if (l.length() <= 25) frame.push_back(l); // the ticks
                if (l.length() >= 300 || scaled) axes.push_back(l);
                if (l.length() >= 300) longAxes.push_back(l);
            }
        }
        sizes[i] = size;
        curve[i] = data;
    }
    const double xPerY = window ? std::max(1.0, std::fabs(window->width() / window->height())) : 1;
    const auto box = [&](std::size_t i, double x, double y) {
        const double half = textWidthInEms(calls[i].text) * sizes[i] * xPerY / 2;
        return QRectF(QPointF(x - half, y), QPointF(x + half, yUp ? y - sizes[i] : y + sizes[i]))
            .normalized();
    };
    const auto crosses = [](const QLineF& l, const QRectF& r) {
        if (l.dx() == 0)
            return l.x1() > r.left() && l.x1() < r.right() && std::max(l.y1(), l.y2()) > r.top() &&
                   std::min(l.y1(), l.y2()) < r.bottom();
        return l.y1() > r.top() && l.y1() < r.bottom() && std::max(l.x1(), l.x2()) > r.left() &&
               std::min(l.x1(), l.x2()) < r.right();
    };
    std::vector<bool> isLabel(calls.size(), false), isTick(calls.size(), false),
        dropped(calls.size(), false);
    for (std::size_t i : labels_) isLabel[i] = true;
    for (std::size_t i : ticks_) isTick[i] = true;
    std::vector<bool> isMark(calls.size(), false);
    for (std::size_t i : markLabels_) isMark[i] = true;
    const auto blank = [&](std::size_t i) { return calls[i].text.trimmed().isEmpty(); };
    const auto overlap = [](const QRectF& a, const QRectF& b) {
        return a.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b);
    };
    // Texts larger than their drawer laid them out: one across an axis line moves off it to the
    // side its middle lies on; one that no move clears is left out. The pieces of a joined title
    // move as one text, their boxes together.
    const auto offAxesTogether = [&](const std::vector<std::size_t>& members) {
        const std::size_t i = members.front();
        const auto together = [&] {
            QRectF r;
            for (std::size_t j : members) r = r.united(box(j, calls[j].a, calls[j].b));
            return r;
        };
        const auto move = [&](double dx, double dy) {
            for (std::size_t j : members) calls[j].a += dx, calls[j].b += dy;
        };
        const double gap = sizes[i] * 0.15;
        for (int round = 0; round < 3; ++round) {
            for (const QLineF& l : axes) {
                const QRectF r = together();
                if (!crosses(l, r.adjusted(0.5, 0.5, -0.5, -0.5))) continue;
                // Past the end of a short line (a tick), along it, to the side of its middle.
                if (l.length() < 300) {
                    if (l.dx() == 0) {
                        const double lo = std::min(l.y1(), l.y2()), hi = std::max(l.y1(), l.y2());
                        move(0, r.center().y() < (lo + hi) / 2 ? lo - gap - r.bottom()
                                                               : hi + gap - r.top());
                    } else {
                        const double lo = std::min(l.x1(), l.x2()), hi = std::max(l.x1(), l.x2());
                        move(r.center().x() < (lo + hi) / 2 ? lo - gap - r.right()
                                                            : hi + gap - r.left(),
                             0);
                    }
                    continue;
                }
                // To the side its drawer wrote it on: the middle of its box at the size it was
                // laid out for (grown, a tick value written just outside the frame reached into
                // it, where the first curve ran through it).
                const double drawnMiddle =
                    calls[i].b + (yUp ? -0.5 : 0.5) * sizes[i] / std::max(1.0, textScale_);
                if (l.dx() == 0)
                    move(r.center().x() < l.x1() ? l.x1() - gap - r.right()
                                                 : l.x1() + gap - r.left(),
                         0);
                else
                    move(0,
                         drawnMiddle < l.y1() ? l.y1() - gap - r.bottom() : l.y1() + gap - r.top());
            }
        }
        const QRectF r = together().adjusted(0.5, 0.5, -0.5, -0.5);
        return std::none_of(axes.begin(), axes.end(),
                            [&](const QLineF& l) { return crosses(l, r); });
    };
    const auto offAxes = [&](std::size_t i) { return offAxesTogether({i}); };
    // What the picture shows: scaled-up texts keep within it, or they would print outside the
    // picture's place on the page.
    const QRectF reach = window ? pictureReach(area) : QRectF();
    const auto within = [&](const QRectF& r) {
        return !window || reach.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r);
    };
    // A title or axis title wider than the picture shows moves sideways into it, or, too wide
    // for it on one line, goes on two, broken after "、", "-" or at a blank nearest its middle
    // (never inside a word); the second line below the first.
    std::vector<std::optional<DrawCall>> second(calls.size());
    const auto fitInside = [&](std::size_t i) {
        DrawCall& c = calls[i];
        if (within(box(i, c.a, c.b))) return;
        const auto slide = [&](DrawCall& t, const QRectF& r) {
            if (r.width() > reach.width()) return;
            if (r.left() < reach.left()) t.a += reach.left() - r.left();
            if (r.right() > reach.right()) t.a -= r.right() - reach.right();
        };
        if (box(i, c.a, c.b).width() > reach.width()) {
            qsizetype at = -1;
            const qsizetype middle = c.text.size() / 2;
            for (qsizetype k = 1; k + 1 < c.text.size(); ++k) {
                const QChar ch = c.text[k];
                if (ch != u'、' && ch != u'-' && ch != u' ') continue;
                const qsizetype cut = ch == u' ' ? k : k + 1;
                if (at < 0 || std::abs(cut - middle) < std::abs(at - middle)) at = cut;
            }
            if (at > 0) {
                DrawCall lower = c;
                lower.text = c.text.mid(at).trimmed();
                c.text = c.text.left(at).trimmed();
                lower.b = c.b + (yUp ? -1 : 1) * sizes[i] * 1.1;
                const double half = textWidthInEms(lower.text) * sizes[i] * xPerY / 2;
                slide(lower, QRectF(QPointF(lower.a - half, lower.b), QSizeF(2 * half, 1)));
                second[i] = lower;
            }
        }
        slide(c, box(i, c.a, c.b));
    };
    const auto secondBox = [&](std::size_t i) {
        const DrawCall& t = *second[i];
        const double half = textWidthInEms(t.text) * sizes[i] * xPerY / 2;
        return QRectF(QPointF(t.a - half, t.b),
                      QPointF(t.a + half, yUp ? t.b - sizes[i] : t.b + sizes[i]))
            .normalized();
    };
    // A tick label gives way to the other texts and to the tick labels before it; scaled up, so
    // does a text that covers one written before it, and every text keeps a space's width beside
    // the ones before it: the first values of two axes ran together at the corner, the first
    // value into the next, and "100" into "1000".
    std::vector<QRectF> fixed, ticks;
    // The texts written since the canvas was cleared whose boxes are in `fixed`, by index: a
    // piece of a title never crowds another piece of it.
    std::vector<std::size_t> fixedCalls;
    const auto crowds = [&](std::size_t i, const QRectF& r, const std::vector<QRectF>& others) {
        const double gap = scaled ? 0.4 * sizes[i] * xPerY : 0;
        const QRectF spaced = r.adjusted(-gap, 0, gap, 0);
        for (std::size_t k = 0; k < others.size(); ++k) {
            const bool sameTitle =
                &others == &fixed && title[i] >= 0 && title[fixedCalls[k]] == title[i];
            if (!sameTitle && overlap(spaced, others[k])) return true;
        }
        return false;
    };
    // A joined title is fitted and moved off the axes by its first piece, the others with it.
    std::vector<bool> titleClear(joined_.size(), true);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != Kind::Text || isLabel[i] || isTick[i] || blank(i)) continue;
        const int g = title[i];
        const bool laterPiece = g >= 0 && joined_[g].front() != i;
        if (scaled && laterPiece) {
            if (!titleClear[g] || crowds(i, box(i, calls[i].a, calls[i].b), fixed)) {
                dropped[i] = true;
                continue;
            }
        } else if (scaled) {
            const QPointF before(calls[i].a, calls[i].b);
            fitInside(i);
            if (g >= 0)
                for (std::size_t j : joined_[g])
                    if (j != i) {
                        calls[j].a += calls[i].a - before.x();
                        calls[j].b += calls[i].b - before.y();
                    }
            if (second[i]) {
                const QRectF r = secondBox(i);
                if (within(r) && std::none_of(fixed.begin(), fixed.end(),
                                              [&](const QRectF& t) { return overlap(r, t); })) {
                    fixed.push_back(r);
                    fixedCalls.push_back(i);
                } else
                    second[i].reset();
            }
            const bool clearOfAxes = g >= 0 ? offAxesTogether(joined_[g]) : offAxes(i);
            if (!clearOfAxes || crowds(i, box(i, calls[i].a, calls[i].b), fixed)) {
                // A title without its first piece is no title: its pieces go with it.
                if (g >= 0) titleClear[g] = false;
                dropped[i] = true;
                continue;
            }
        }
        fixed.push_back(box(i, calls[i].a, calls[i].b));
        fixedCalls.push_back(i);
    }
    for (std::size_t i : ticks_) {
        if (blank(i)) continue;
        if (scaled && (!offAxes(i) || !within(box(i, calls[i].a, calls[i].b)))) {
            dropped[i] = true;
            continue;
        }
        const QRectF r = box(i, calls[i].a, calls[i].b);
        if (crowds(i, r, fixed) || crowds(i, r, ticks)) {
            dropped[i] = true;
            continue;
        }
        ticks.push_back(r);
    }
    std::vector<QRectF> taken = fixed;
    taken.insert(taken.end(), ticks.begin(), ticks.end());
    const auto clear = [&](const QRectF& r) {
        const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
        for (const QRectF& t : taken)
            if (inner.intersects(t)) return false;
        // A label moved keeps off the axes' ticks too.
        for (const QLineF& l : axes)
            if (crosses(l, inner)) return false;
        for (const QLineF& l : frame)
            if (crosses(l, inner)) return false;
        return true;
    };
    // What the curves draw: their lines and their marks, each mark with the polyline (from one
    // move to the next) it was drawn on.
    struct Mark {
        QRectF box;
        int polyline;
    };
    std::vector<QLineF> curveLines;
    std::vector<Mark> marks;
    if (scaled) {
        double x = 0, y = 0;
        int polyline = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const DrawCall& c = calls[i];
            if (c.kind == Kind::Line) {
                if (curve[i]) curveLines.emplace_back(c.a, c.b, c.c, c.d);
                x = c.c, y = c.d;
            } else if (c.kind == Kind::LineTo) {
                if (curve[i]) curveLines.emplace_back(x, y, c.a, c.b);
                x = c.a, y = c.b;
            } else if (c.kind == Kind::MoveTo) {
                x = c.a, y = c.b;
                ++polyline;
            } else if (c.kind == Kind::Circle) {
                marks.push_back({QRectF(c.a - c.c, c.b - c.c, 2 * c.c, 2 * c.c), polyline});
            }
        }
    }
    const auto offCurves = [&](const QRectF& r) {
        return std::none_of(marks.begin(), marks.end(),
                            [&](const Mark& m) { return overlap(r, m.box); }) &&
               std::none_of(curveLines.begin(), curveLines.end(),
                            [&](const QLineF& l) { return segmentCrosses(l, r); });
    };
    // The curves' own lines, which a label written across one made unreadable and hid the curve
    // under it: what is drawn on from a move, and lines each starting where the one before ended
    // (a curve drawn point to point, its marks between). A line on its own (a mark's guide, a
    // tick) stays beside its label, as its drawer placed it.
    std::vector<QLineF> polylines;
    {
        std::optional<QLineF> before; // the last line drawn, not yet taken
        std::optional<QPointF> end;   // where the last line or move left the pen
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const DrawCall& c = calls[i];
            if (c.kind == Kind::MoveTo) {
                end = QPointF(c.a, c.b), before.reset();
            } else if (c.kind == Kind::LineTo) {
                // A line the pen goes on from is the curve's first segment.
                if (before) polylines.push_back(*before);
                if (end) polylines.emplace_back(*end, QPointF(c.a, c.b));
                end = QPointF(c.a, c.b), before.reset();
            } else if (c.kind == Kind::Line) {
                const QLineF l(c.a, c.b, c.c, c.d);
                const bool joined = end && QLineF(*end, l.p1()).length() < 1e-6;
                // A curve's lines, not the axes with their arrowheads.
                if (joined && curve[i]) {
                    if (before) polylines.push_back(*before);
                    polylines.push_back(l);
                    before.reset();
                } else {
                    before = l;
                }
                end = l.p2();
            }
        }
    }
    // What a label inks of its box: the blanks that lead or end it (a level's label set off
    // from its point by two) cover no line.
    const auto offPolylines = [&](std::size_t i, const QRectF& r) {
        const QString& t = calls[i].text;
        qsizetype lead = 0, trail = 0;
        while (lead < t.size() && t[lead] == u' ') ++lead;
        while (trail < t.size() - lead && t[t.size() - 1 - trail] == u' ') ++trail;
        const double em = r.width() / std::max(1e-9, textWidthInEms(t));
        const QRectF ink = r.adjusted(textWidthInEms(t.left(lead)) * em, 0,
                                      -textWidthInEms(t.right(trail)) * em, 0);
        return std::none_of(polylines.begin(), polylines.end(),
                            [&](const QLineF& l) { return segmentCrosses(l, ink); });
    };
    // How far a box lies from a point, a unit across the page counted as a unit up it.
    const auto distance = [&](const QRectF& r, const QPointF& p) {
        const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()}) / xPerY;
        const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
        return std::hypot(dx, dy);
    };
    // A label names the mark nearest where its drawer wrote it: it reads as naming that mark
    // only where no mark of another curve is nearer it, and no axis stands between them.
    const auto names = [&](const QRectF& r, const Mark& own) {
        const QPointF at = own.box.center();
        const double near = distance(r, at);
        for (const Mark& m : marks)
            if (m.polyline != own.polyline && distance(r, m.box.center()) < near) return false;
        const QPointF closest(std::clamp(at.x(), r.left(), r.right()),
                              std::clamp(at.y(), r.top(), r.bottom()));
        const QLineF between(at, closest);
        return std::none_of(longAxes.begin(), longAxes.end(), [&](const QLineF& l) {
            return between.intersects(l) == QLineF::BoundedIntersection;
        });
    };
    // A label moved stays within what the picture shows. Scaled up, it stays beside the point
    // it names: at the nearest place, within two lines up or down the page and a few characters
    // along it, that keeps a little off the texts, the axes, the curves and their marks; one
    // that finds none is left out, so that a small chart has fewer level labels rather than
    // labels far from their points or over one another.
    for (std::size_t i : labels_) {
        DrawCall& c = calls[i];
        if (c.text.trimmed().isEmpty()) continue;
        const double line = sizes[i] * 1.1;
        std::optional<QPointF> best;
        if (scaled) {
            const double pad = 0.1 * sizes[i];
            const Mark* own = nullptr;
            for (const Mark& m : marks)
                if (!own || QLineF(m.box.center(), QPointF(c.a, c.b)).length() <
                                QLineF(own->box.center(), QPointF(c.a, c.b)).length())
                    own = &m;
            double bestCost = 0;
            for (int v = -16; v <= 16; ++v) {
                for (int h = -8; h <= 8; ++h) {
                    const double dy = v * line / 8, dx = h * 0.5 * sizes[i] * xPerY;
                    const double cost = std::hypot(dx / xPerY, dy);
                    if (best && cost >= bestCost) continue;
                    const QRectF r = box(i, c.a + dx, c.b + dy);
                    const QRectF padded = r.adjusted(-pad * xPerY, -pad, pad * xPerY, pad);
                    if (!within(r) || !clear(padded) || !offCurves(padded) ||
                        (own && !names(r, *own)))
                        continue;
                    best = QPointF(c.a + dx, c.b + dy);
                    bestCost = cost;
                }
            }
            if (!best) {
                dropped[i] = true;
                continue;
            }
            c.a = best->x(), c.b = best->y();
            taken.push_back(box(i, c.a, c.b));
            continue;
        }
        for (const double dx : {0.0, 1.0, 2.0, 3.0, 4.0, -1.0, -2.0, -3.0, -4.0, 6.0, -6.0}) {
            for (int k = 0; k <= 24 && !best; ++k) {
                // 0, a line down the page, a line up, two down, ...
                const double steps = k == 0 ? 0 : (k % 2 ? 1 : -1) * ((k + 1) / 2);
                const double y = c.b + (yUp ? -steps : steps) * line;
                const double x = c.a + dx * sizes[i];
                const QRectF r = box(i, x, y);
                if (clear(r) && (!isMark[i] || offPolylines(i, r)) &&
                    ((k == 0 && dx == 0 && !scaled) || within(r)))
                    best = QPointF(x, y);
            }
            if (best) break;
        }
        if (best) c.a = best->x(), c.b = best->y();
        if (!best && scaled && !within(box(i, c.a, c.b))) {
            dropped[i] = true;
            continue;
        }
        taken.push_back(box(i, c.a, c.b));
    }
    // A title without one of its pieces reads as another title ("lgH-lgY曲线", "H-△Y/△H"): its
    // pieces go together, as the later ones are painted on from the one before.
    for (const std::vector<std::size_t>& pieces : joined_)
        if (std::any_of(pieces.begin(), pieces.end(), [&](std::size_t i) { return dropped[i]; }))
            for (std::size_t i : pieces) dropped[i] = true;
    std::vector<DrawCall> kept;
    kept.reserve(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (dropped[i]) continue;
        kept.push_back(std::move(calls[i]));
        if (second[i]) kept.push_back(std::move(*second[i]));
    }
    const std::optional<PlotMapping> mapping = list_.mapping();
    list_ = DisplayList(std::move(kept));
    if (mapping) list_.setMapping(*mapping);
    labels_.clear();
    ticks_.clear();
    markLabels_.clear();
    joined_.clear();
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
