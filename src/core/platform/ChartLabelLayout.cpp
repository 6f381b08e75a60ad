// The layout pass of the chart canvas: texts drawn larger than their drawers laid them out kept
// off one another, the axes and the curves, tick labels that crowd left out, labels moved.
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace vrt {

using Kind = DrawCall::Kind;

namespace {

// Whether the segment runs through the inside of the box, not only along or past its edge.
bool segmentCrosses(const QLineF& segment, const QRectF& box) {
    const QRectF inner = box.normalized().adjusted(0.5, 0.5, -0.5, -0.5);
    if (inner.isEmpty()) return false;
    const std::optional<QLineF> inside = clipSegment(inner, segment);
    return inside && (inside->length() > 0 || inner.contains(segment.p1()));
}

} // namespace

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
    // for it on one line, goes on two, broken after "、", "，", "-" or at a blank nearest its
    // middle (never inside a word); the second line below the first.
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
                if (ch != u'、' && ch != u'，' && ch != u'-' && ch != u' ') continue;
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
    // A text that names something (a title, an axis's name or unit: a letter in it) is not left
    // out for meeting a text or an axis at its larger size, as a value may be: it moves to the
    // nearest place within two lines up or down and eight characters along that keeps off the
    // axes and the texts placed before it, within the picture and off the curves where one
    // does (the axes' names met the chart's title or the axes' values and were lost, so that
    // a small chart showed no unit). A joined title moves as one, and so does a title's second
    // line with its first.
    const auto namesSomething = [&](const std::vector<std::size_t>& members) {
        return std::any_of(members.begin(), members.end(), [&](std::size_t j) {
            return std::any_of(calls[j].text.begin(), calls[j].text.end(),
                               [](QChar ch) { return ch.isLetter(); });
        });
    };
    const auto moveNameClear = [&](const std::vector<std::size_t>& members,
                                   const std::vector<QPointF>& from, std::size_t first) {
        const double size = sizes[first], line = size * 1.1;
        const auto boxesAt = [&](double dx, double dy) {
            std::vector<std::pair<std::size_t, QRectF>> boxes;
            for (std::size_t k = 0; k < members.size(); ++k)
                boxes.emplace_back(members[k], box(members[k], from[k].x() + dx, from[k].y() + dy));
            if (second[first]) boxes.emplace_back(first, secondBox(first).translated(dx, dy));
            return boxes;
        };
        std::optional<QPointF> best;
        for (const bool offData : {true, false}) {
            double bestCost = 0;
            for (int v = -16; v <= 16; ++v)
                for (int h = -16; h <= 16; ++h) {
                    const double dy = v * line / 8, dx = h * 0.5 * size * xPerY;
                    const double cost = std::hypot(dx / xPerY, dy);
                    if (best && cost >= bestCost) continue;
                    bool clear = true;
                    for (const auto& [j, r] : boxesAt(dx, dy)) {
                        const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
                        if (!within(r) || crowds(j, r, fixed) || (offData && !offCurves(r)) ||
                            std::any_of(axes.begin(), axes.end(),
                                        [&](const QLineF& l) { return crosses(l, inner); })) {
                            clear = false;
                            break;
                        }
                    }
                    if (!clear) continue;
                    best = QPointF(dx, dy);
                    bestCost = cost;
                }
            if (best) break;
        }
        if (!best) return false;
        for (std::size_t k = 0; k < members.size(); ++k)
            calls[members[k]].a = from[k].x() + best->x(),
            calls[members[k]].b = from[k].y() + best->y();
        if (second[first]) second[first]->a += best->x(), second[first]->b += best->y();
        return true;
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
            const std::vector<std::size_t> members =
                g >= 0 ? joined_[g] : std::vector<std::size_t>{i};
            const QPointF before(calls[i].a, calls[i].b);
            fitInside(i);
            for (std::size_t j : members)
                if (j != i) {
                    calls[j].a += calls[i].a - before.x();
                    calls[j].b += calls[i].b - before.y();
                }
            // Where the fitted title stands before the axes move it: a name's search for a
            // clear place starts there.
            std::vector<QPointF> fitted;
            for (std::size_t j : members) fitted.emplace_back(calls[j].a, calls[j].b);
            const auto crowdsAny = [&] {
                for (std::size_t j : members)
                    if (crowds(j, box(j, calls[j].a, calls[j].b), fixed)) return true;
                return second[i] && crowds(i, secondBox(i), fixed);
            };
            // Moved off an axis past the picture's edge, a name would be cut there ("锚杆荷载-弹性
            // 位移、" pushed right of the elastic-plastic chart's upright axis).
            const auto insidePicture = [&] {
                return std::all_of(
                           members.begin(), members.end(),
                           [&](std::size_t j) { return within(box(j, calls[j].a, calls[j].b)); }) &&
                       (!second[i] || within(secondBox(i)));
            };
            const bool name = namesSomething(members);
            bool placed = (g >= 0 ? offAxesTogether(members) : offAxes(i)) &&
                          (!name || insidePicture()) && !crowdsAny();
            if (!placed && name) placed = moveNameClear(members, fitted, i);
            if (!placed) {
                // A title without its first piece is no title: its pieces go with it.
                if (g >= 0) titleClear[g] = false;
                dropped[i] = true;
                second[i].reset();
                continue;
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

} // namespace vrt
