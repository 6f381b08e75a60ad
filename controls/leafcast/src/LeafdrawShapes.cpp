// Leafdraw's shapes: circles, ellipses, arcs, chords, pies, boxes, rounded and turned
// rectangles, decorated boxes, polygons, stars, lines, vectors, grids and tables.
#include "leafcast/Leafdraw.h"

#include "DrawingTools.h"
#include "ReportJournal.h"
#include "leafcast/Colours.h"

#include <cmath>
#include <cstdlib>

namespace leafcast {

namespace {

using J = ReportJournal;

// Angles arrive in degrees and end as whole pixels, so the digits left out here are far below what
// the rounding that follows can show.
constexpr double Pi = 3.14159265358979;

// Forwards to clampedRound and nothing more, so halves and values out of range are treated as that
// function treats them.
int32_t roundEven(double v) {
    return clampedRound(v);
}

// The box of the circle of radius R about (cx, cy).
Rect around(int32_t cx, int32_t cy, int32_t R) {
    // The sums are made in 64 bits because a centre of 2000000000 and a radius of 500000000 would
    // overflow 32. A negative R swaps the edges: a centre of 100 with R = -20 gives left 120 and
    // right 80.
    return {clampedSum(int64_t(cx) - R), clampedSum(int64_t(cy) - R), clampedSum(int64_t(cx) + R),
            clampedSum(int64_t(cy) + R)};
}

// Callers widen their float angle to double first, so sine and cosine are computed in double
// precision as well.
double radians(double degrees) {
    return degrees * Pi / 180;
}

} // namespace

// Returns from the enclosing method when the journal fails, so it fits only where an Outcome can
// be returned, and it belongs before any drawing. The macro is variadic because the braced field
// lists hold commas that would otherwise split its arguments. It expands to a bare if: used as the
// branch of an if with an else, it needs braces, or that else would attach to the macro's own if.
#define LEAF_JOURNAL(...)                                                                          \
    if (Outcome logged = journal(__VA_ARGS__); !logged.ok()) return logged

// The common end of the closed shapes: the variant decides which arguments count. `shape` is in
// page pixels, while `gradientBox` is in the units of the public call; mixing the two compiles
// without a word. Fill reads just the shape and fcol, and Outline is the one variant that passes
// the gradient on, so callers hand in zeros or an empty box for the rest.
void Leafdraw::drawClosed(Variant variant, const Shape& shape, const Rect& gradientBox,
                          bool gradient, int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol) {
    // With no drawing tools there is nothing to draw on; the callers have already returned by
    // then, so this repeats their check.
    if (!tools_) return;
    switch (variant) {
    case Variant::Outline:
        // The braces build the pen in the order width, colour, style, which is not the order
        // selectPen takes further down.
        tools_->outlineShape(shape, gradientBox, {pwidth, pcol, psty}, gradient);
        break;
    case Variant::Fill:
        tools_->fillShape(shape, fcol);
        break;
    case Variant::OutlineAndFill:
        tools_->outlineAndFillShape(shape, {pwidth, pcol, psty}, fcol);
        break;
    }
}

// Circles and ellipses: the radius (or margin) follows the vertical resolution both ways.

Outcome Leafdraw::L_Circle(int32_t x, int32_t y, int32_t r, int32_t pwidth, int32_t pcol,
                           int32_t psty) {
    // The journal comes before the check for an open page, here and in the calls below, so a call
    // made while no page is recorded is still journalled, draws nothing and returns success.
    LEAF_JOURNAL("LCircle", {J::number(x), J::number(y), J::number(r), J::number(pwidth),
                             J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    const int32_t cx = s.x(x), cy = s.y(y), R = s.y(r);
    // The magnitude is taken in 64 bits because that of -2147483648 does not fit in 32. It also
    // makes x - a and its neighbours 64-bit sums, which clampedSum then brings back into range.
    const int64_t a = std::abs(int64_t(r));
    // The ellipse gets the pixel box and the gradient the same circle in the call's units. Using
    // the magnitude keeps the gradient's left edge from passing its right one when r is negative.
    drawClosed(Variant::Outline, Shape::ellipse(around(cx, cy, R)),
               {clampedSum(x - a), clampedSum(y - a), clampedSum(x + a), clampedSum(y + a)}, true,
               pwidth, pcol, psty, 0);
    return {};
}

Outcome Leafdraw::F_Circle(int32_t x, int32_t y, int32_t r, int32_t fcol) {
    LEAF_JOURNAL("FCircle", {J::number(x), J::number(y), J::number(r), J::number(fcol)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    const int32_t cx = s.x(x), cy = s.y(y), R = s.y(r);
    // The empty box, the false and the three zeros fill places that the Fill variant does not
    // read.
    drawClosed(Variant::Fill, Shape::ellipse(around(cx, cy, R)), {}, false, 0, 0, 0, fcol);
    return {};
}

Outcome Leafdraw::LF_Circle(int32_t x, int32_t y, int32_t r, int32_t pwidth, int32_t pcol,
                            int32_t psty, int32_t fcol) {
    LEAF_JOURNAL("LFCircle", {J::number(x), J::number(y), J::number(r), J::number(pwidth),
                              J::number(pcol), J::number(psty), J::number(fcol)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    const int32_t cx = s.x(x), cy = s.y(y), R = s.y(r);
    // This variant takes its colour from fcol and passes no gradient on, hence the empty box.
    drawClosed(Variant::OutlineAndFill, Shape::ellipse(around(cx, cy, R)), {}, false, pwidth, pcol,
               psty, fcol);
    return {};
}

namespace {

// The scaled box, grown by the margin r on all four sides. With edges at pixels 100 and 300 and R
// = 10 it spans 90 to 310; with R = -10 it shrinks to 110 to 290. A negative margin of more than
// half the width makes the left edge pass the right one.
Rect ellipseBox(const PixelScale& s, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t r) {
    const int32_t R = s.y(r);
    return {clampedSum(int64_t(s.x(X1)) - R), clampedSum(int64_t(s.y(Y1)) - R),
            clampedSum(int64_t(s.x(X2)) + R), clampedSum(int64_t(s.y(Y2)) + R)};
}

} // namespace

Outcome Leafdraw::L_Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t r,
                            int32_t pwidth, int32_t pcol, int32_t psty) {
    LEAF_JOURNAL("LEllipse", {J::number(X1), J::number(Y1), J::number(X2), J::number(Y2),
                              J::number(r), J::number(pwidth), J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    // Widened to 64 bits for the same reason as in L_Circle. The gradient's box stays in the
    // call's units and is widened by the size of r whatever its sign.
    const int64_t a = std::abs(int64_t(r));
    drawClosed(Variant::Outline, Shape::ellipse(ellipseBox(tools_->scale(), X1, Y1, X2, Y2, r)),
               {clampedSum(X1 - a), clampedSum(Y1 - a), clampedSum(X2 + a), clampedSum(Y2 + a)},
               true, pwidth, pcol, psty, 0);
    return {};
}

Outcome Leafdraw::F_Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t r,
                            int32_t fcol) {
    LEAF_JOURNAL("FEllipse", {J::number(X1), J::number(Y1), J::number(X2), J::number(Y2),
                              J::number(r), J::number(fcol)});
    if (!tools_) return {};
    // Filling needs no pen and no gradient box; ellipseBox still applies the margin, so the filled
    // and outlined forms cover the same ellipse.
    drawClosed(Variant::Fill, Shape::ellipse(ellipseBox(tools_->scale(), X1, Y1, X2, Y2, r)), {},
               false, 0, 0, 0, fcol);
    return {};
}

Outcome Leafdraw::LF_Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t r,
                             int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol) {
    LEAF_JOURNAL("LFEllipse",
                 {J::number(X1), J::number(Y1), J::number(X2), J::number(Y2), J::number(r),
                  J::number(pwidth), J::number(pcol), J::number(psty), J::number(fcol)});
    if (!tools_) return {};
    drawClosed(Variant::OutlineAndFill,
               Shape::ellipse(ellipseBox(tools_->scale(), X1, Y1, X2, Y2, r)), {}, false, pwidth,
               pcol, psty, fcol);
    return {};
}

// Arcs, chords and pies run clockwise on the page from sa to ea: the primitive, which runs
// counter-clockwise, gets the end point first.
Outcome Leafdraw::arcFamily(const char* tag, int kind, Variant variant, int32_t x, int32_t y,
                            int32_t r, float sa, float ea, int32_t pwidth, int32_t pcol,
                            int32_t psty, int32_t fcol) {
    // The variant settles which parameters the public call had, and so which fields are
    // journalled: pen fields when there is an outline, the colour when there is a filling. A field
    // list that strays from the public signature would record a call that was not made.
    const bool withPen = variant != Variant::Fill, withBrush = variant != Variant::Outline;
    // The braces round each branch are needed: the macro is an if of its own and would otherwise
    // take the else that follows.
    if (withPen && withBrush) {
        LEAF_JOURNAL(tag, {J::number(x), J::number(y), J::number(r), J::single(sa), J::single(ea),
                           J::number(pwidth), J::number(pcol), J::number(psty), J::number(fcol)});
    } else if (withPen) {
        LEAF_JOURNAL(tag, {J::number(x), J::number(y), J::number(r), J::single(sa), J::single(ea),
                           J::number(pwidth), J::number(pcol), J::number(psty)});
    } else {
        LEAF_JOURNAL(tag, {J::number(x), J::number(y), J::number(r), J::single(sa), J::single(ea),
                           J::number(fcol)});
    }
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    const int32_t cx = s.x(x), cy = s.y(y), R = s.y(r);
    // A point on the circle in the direction of `angle`. Page y grows downwards, so a growing
    // angle runs clockwise: about (100, 100) with R = 50, 0 degrees gives (150, 100) and 90
    // degrees gives (100, 150), straight below the centre.
    auto radial = [&](float angle) {
        const double a = radians(double(angle));
        return Point{roundEven(cx + R * std::cos(a)), roundEven(cy + R * std::sin(a))};
    };
    // The two points are whole pixels, so a small radius makes angles coarse. With R = 2, 0 and 10
    // degrees both land 2 pixels right of the centre, and start and end become the same point.
    const Shape shape = Shape::arc(Shape::Kind(kind), around(cx, cy, R), radial(ea), radial(sa));
    // No gradient for this family, not even for its outlines.
    drawClosed(variant, shape, {}, false, pwidth, pcol, psty, fcol);
    return {};
}

// The wrappers of this family differ in three things: the tag they are journalled under, the kind
// of figure and the variant. The last 0 here stands in for fcol, which an outline neither draws
// nor journals.
Outcome Leafdraw::L_Arc(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth,
                        int32_t pcol, int32_t psty) {
    return arcFamily("LArc", int(Shape::Kind::Arc), Variant::Outline, x, y, r, sa, ea, pwidth, pcol,
                     psty, 0);
}
Outcome Leafdraw::L_Chord(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth,
                          int32_t pcol, int32_t psty) {
    return arcFamily("LChord", int(Shape::Kind::Chord), Variant::Outline, x, y, r, sa, ea, pwidth,
                     pcol, psty, 0);
}
Outcome Leafdraw::LF_Chord(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth,
                           int32_t pcol, int32_t psty, int32_t fcol) {
    return arcFamily("LFChord", int(Shape::Kind::Chord), Variant::OutlineAndFill, x, y, r, sa, ea,
                     pwidth, pcol, psty, fcol);
}
// The three zeros are the pen, which the Fill variant leaves out of both the journal and the
// drawing.
Outcome Leafdraw::F_Chord(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t fcol) {
    return arcFamily("FChord", int(Shape::Kind::Chord), Variant::Fill, x, y, r, sa, ea, 0, 0, 0,
                     fcol);
}
Outcome Leafdraw::L_Pie(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth,
                        int32_t pcol, int32_t psty) {
    return arcFamily("LPie", int(Shape::Kind::Pie), Variant::Outline, x, y, r, sa, ea, pwidth, pcol,
                     psty, 0);
}
Outcome Leafdraw::LF_Pie(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth,
                         int32_t pcol, int32_t psty, int32_t fcol) {
    return arcFamily("LFPie", int(Shape::Kind::Pie), Variant::OutlineAndFill, x, y, r, sa, ea,
                     pwidth, pcol, psty, fcol);
}
Outcome Leafdraw::F_Pie(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t fcol) {
    return arcFamily("FPie", int(Shape::Kind::Pie), Variant::Fill, x, y, r, sa, ea, 0, 0, 0, fcol);
}

// Boxes.

Outcome Leafdraw::LF_Box(int32_t l, int32_t t, int32_t r, int32_t b, int32_t pwidth, int32_t pcol,
                         int32_t psty, int32_t fcol) {
    LEAF_JOURNAL("LFBox", {J::number(l), J::number(t), J::number(r), J::number(b),
                           J::number(pwidth), J::number(pcol), J::number(psty), J::number(fcol)});
    if (!tools_) return {};
    // box() takes the call's edges to pixels, and the same conversion serves the filled, outlined
    // and combined boxes, so their edges agree when one is drawn over another.
    drawClosed(Variant::OutlineAndFill, Shape::rectangle(tools_->scale().box(l, t, r, b)), {},
               false, pwidth, pcol, psty, fcol);
    return {};
}

Outcome Leafdraw::F_Box(int32_t l, int32_t t, int32_t r, int32_t b, int32_t fcol) {
    LEAF_JOURNAL("FBox", {J::number(l), J::number(t), J::number(r), J::number(b), J::number(fcol)});
    if (!tools_) return {};
    drawClosed(Variant::Fill, Shape::rectangle(tools_->scale().box(l, t, r, b)), {}, false, 0, 0, 0,
               fcol);
    return {};
}

Outcome Leafdraw::L_Box(int32_t l, int32_t t, int32_t r, int32_t b, int32_t pwidth, int32_t pcol,
                        int32_t psty) {
    LEAF_JOURNAL("LBox", {J::number(l), J::number(t), J::number(r), J::number(b), J::number(pwidth),
                          J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    // `p` holds the pixel edges for the outline; the gradient below gets the unscaled l, t, r, b
    // instead.
    const Rect p = tools_->scale().box(l, t, r, b);
    // An outline of five points over the gradient, which fills the box to its edges.
    const Shape outline = Shape::polyline({{p.left, p.top},
                                           {p.right, p.top},
                                           {p.right, p.bottom},
                                           {p.left, p.bottom},
                                           {p.left, p.top}});
    // The fifth point repeats the first, because a polyline does not close itself and would lack
    // its left side.
    drawClosed(Variant::Outline, outline, {l, t, r, b}, true, pwidth, pcol, psty, 0);
    return {};
}

Outcome Leafdraw::L_RoundBox(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cw, int32_t ch,
                             int32_t pwidth, int32_t pcol, int32_t psty) {
    LEAF_JOURNAL("LRoundBox",
                 {J::number(l), J::number(t), J::number(r), J::number(b), J::number(cw),
                  J::number(ch), J::number(pwidth), J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    // Unlike a circle's radius, the corner size follows the resolution of its own axis: the width
    // is scaled with x and the height with y.
    drawClosed(Variant::Outline, Shape::roundRect(s.box(l, t, r, b), s.x(cw), s.y(ch)),
               {l, t, r, b}, true, pwidth, pcol, psty, 0);
    return {};
}

Outcome Leafdraw::F_RoundBox(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cw, int32_t ch,
                             int32_t fcol) {
    LEAF_JOURNAL("FRoundBox", {J::number(l), J::number(t), J::number(r), J::number(b),
                               J::number(cw), J::number(ch), J::number(fcol)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    // The corners are scaled as in L_RoundBox, so a filling and an outline drawn with the same
    // numbers have the same corners.
    drawClosed(Variant::Fill, Shape::roundRect(s.box(l, t, r, b), s.x(cw), s.y(ch)), {}, false, 0,
               0, 0, fcol);
    return {};
}

Outcome Leafdraw::LF_RoundBox(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cw, int32_t ch,
                              int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol) {
    LEAF_JOURNAL("LFRoundBox", {J::number(l), J::number(t), J::number(r), J::number(b),
                                J::number(cw), J::number(ch), J::number(pwidth), J::number(pcol),
                                J::number(psty), J::number(fcol)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    drawClosed(Variant::OutlineAndFill, Shape::roundRect(s.box(l, t, r, b), s.x(cw), s.y(ch)), {},
               false, pwidth, pcol, psty, fcol);
    return {};
}

// Rectangles turned about their centre; the half sizes are whole pixels.
Outcome Leafdraw::rectangleFamily(const char* tag, Variant variant, int32_t l, int32_t t, int32_t r,
                                  int32_t b, float rot, int32_t pwidth, int32_t pcol, int32_t psty,
                                  int32_t fcol) {
    // As in arcFamily, the fields follow the public call's parameters, and the braces keep the
    // macro's if apart from the else branches.
    if (variant == Variant::Fill) {
        LEAF_JOURNAL(tag, {J::number(l), J::number(t), J::number(r), J::number(b), J::single(rot),
                           J::number(fcol)});
    } else if (variant == Variant::Outline) {
        LEAF_JOURNAL(tag, {J::number(l), J::number(t), J::number(r), J::number(b), J::single(rot),
                           J::number(pwidth), J::number(pcol), J::number(psty)});
    } else {
        LEAF_JOURNAL(tag, {J::number(l), J::number(t), J::number(r), J::number(b), J::single(rot),
                           J::number(pwidth), J::number(pcol), J::number(psty), J::number(fcol)});
    }
    if (!tools_) return {};
    const Rect p = tools_->scale().box(l, t, r, b);
    // The difference is taken in double, since edges at opposite ends of the 32-bit range would
    // overflow. Edges at 10 and 21 have a half size of 5.5, which is rounded to a whole number.
    const int32_t hx = roundEven((double(p.right) - p.left) / 2);
    const int32_t hy = roundEven((double(p.bottom) - p.top) / 2);
    // The centre is counted from the left and top edges by the rounded half sizes, so it falls on
    // a whole pixel and can lie half a pixel off the true middle.
    const double cx = double(p.left) + hx, cy = double(p.top) + hy;
    const double theta = radians(double(rot)), c = std::cos(theta), sn = std::sin(theta);
    std::vector<Point> corners;
    // Turns the corners about the centre, clockwise on the page for a positive angle. At 90
    // degrees c is 0 and sn is 1, so the upper left corner (cx - 10, cy - 5) moves to (cx + 5, cy
    // - 10), the upper right of the turned box.
    for (const Point& k : {Point{p.left, p.top}, Point{p.right, p.top}, Point{p.right, p.bottom},
                           Point{p.left, p.bottom}})
        corners.push_back({roundEven(cx + (k.x - cx) * c - (k.y - cy) * sn),
                           roundEven(cy + (k.x - cx) * sn + (k.y - cy) * c)});
    // Without the repeated first corner the outline, an open polyline, would lack its fourth side.
    corners.push_back(corners.front());
    // Just one branch runs, so the corners are moved once; they are empty to rely on afterwards.
    const Shape shape = variant == Variant::Outline ? Shape::polyline(std::move(corners))
                                                    : Shape::polygon(std::move(corners));
    // The turned rectangles pass no gradient, even as outlines, which sets them apart from L_Box.
    drawClosed(variant, shape, {}, false, pwidth, pcol, psty, fcol);
    return {};
}

Outcome Leafdraw::F_Rectangle(int32_t l, int32_t t, int32_t r, int32_t b, float rot, int32_t fcol) {
    return rectangleFamily("FRectangle", Variant::Fill, l, t, r, b, rot, 0, 0, 0, fcol);
}
Outcome Leafdraw::LF_Rectangle(int32_t l, int32_t t, int32_t r, int32_t b, float rot,
                               int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol) {
    return rectangleFamily("LFRectangle", Variant::OutlineAndFill, l, t, r, b, rot, pwidth, pcol,
                           psty, fcol);
}
Outcome Leafdraw::L_Rectangle(int32_t l, int32_t t, int32_t r, int32_t b, float rot, int32_t pwidth,
                              int32_t pcol, int32_t psty) {
    return rectangleFamily("LRectangle", Variant::Outline, l, t, r, b, rot, pwidth, pcol, psty, 0);
}

// Decorated boxes: eight cubic segments, four straight edges and four shaped corners.
Outcome Leafdraw::decoBox(const char* tag, Variant variant, int32_t l, int32_t t, int32_t r,
                          int32_t b, const QString& hks, const QString& htps, int32_t hw,
                          int32_t vw) {
    // Both strings are journalled whole, before their length is looked at, so a call with strings
    // too short to draw is recorded too.
    LEAF_JOURNAL(tag,
                 {J::number(l), J::number(t), J::number(r), J::number(b), JournalField::text(hks),
                  JournalField::text(htps), J::number(hw), J::number(vw)});
    // The code below reads the first four characters of both strings, one for each corner. Shorter
    // strings draw nothing and still return success; characters after the fourth are ignored.
    if (hks.size() < 4 || htps.size() < 4 || !tools_) return {};
    // A negative size puts the corners outside the box; the gradient's box grows to cover them.
    const Rect gradient{
        hw < 0 ? clampedSum(int64_t(l) + hw) : l, vw < 0 ? clampedSum(int64_t(t) + vw) : t,
        hw < 0 ? clampedSum(int64_t(r) - hw) : r, vw < 0 ? clampedSum(int64_t(b) - vw) : b};
    const PixelScale& s = tools_->scale();
    // Capitals are pixels, small letters the call's own units. H and V are the corner's width and
    // height, each scaled on its own axis.
    const int32_t L = s.x(l), T = s.y(t), R = s.x(r), B = s.y(b);
    const int32_t H = s.x(hw), V = s.y(vw);
    // Indexed by corner number, 1 to 4: upper left, upper right, lower right, lower left; entry 0
    // is unused. Corners not marked "1" in hks keep size 0. With "1010" the upper left and lower
    // right corners are shaped and the other two stay square.
    int32_t h[5] = {}, v[5] = {};
    for (int i = 1; i <= 4; ++i)
        if (hks[i - 1] == QLatin1Char('1')) h[i] = H, v[i] = V;

    const auto plus = [](int32_t a, int32_t d) { return clampedSum(int64_t(a) + d); };
    const auto minus = [](int32_t a, int32_t d) { return clampedSum(int64_t(a) - d); };
    // One starting point and three more for each of the eight segments make 25. Indices divisible
    // by three are points on the outline, the others control points. A straight edge has its
    // control points on its two ends, as p[1] on p[0] and p[2] on p[3], which makes the cubic a
    // line. Entries 4, 5, 10, 11, 16, 17, 22 and 23 are left for the corner loop.
    std::vector<Point> p(25);
    p[0] = {plus(L, h[1]), T};
    p[1] = {plus(L, h[1]), T}, p[2] = {minus(R, h[2]), T}, p[3] = {minus(R, h[2]), T};
    // The upper right corner ends here, and the right edge starts from the same point.
    p[6] = {R, plus(T, v[2])};
    p[7] = {R, plus(T, v[2])}, p[8] = {R, minus(B, v[3])}, p[9] = {R, minus(B, v[3])};
    p[12] = {minus(R, h[3]), B};
    p[13] = {minus(R, h[3]), B}, p[14] = {plus(L, h[4]), B}, p[15] = {plus(L, h[4]), B};
    p[18] = {L, minus(B, v[4])};
    p[19] = {L, minus(B, v[4])}, p[20] = {L, plus(T, v[1])}, p[21] = {L, plus(T, v[1])};
    // Equal to p[0], so the outline closes. Change the two together.
    p[24] = {plus(L, h[1]), T};
    // The sum is made in double, as two large 32-bit coordinates could overflow before the
    // halving.
    auto mid = [](Point a, Point z) {
        return Point{roundEven((double(a.x) + z.x) / 2), roundEven((double(a.y) + z.y) / 2)};
    };
    // `box` is the corner of the full box, `inner` the point lying in from it by the corner's
    // width and height.
    struct Corner {
        int number, first; // the corner, and the index of its first control point
        Point box, inner;
    };
    // Listed in the order the outline meets them, clockwise from the upper right, so the control
    // points start six entries apart. The corner numbers, which pick the characters of hks and
    // htps, start at the upper left instead.
    const Corner corners[4] = {{2, 4, {R, T}, {minus(R, h[2]), plus(T, v[2])}},
                               {3, 10, {R, B}, {minus(R, h[3]), minus(B, v[3])}},
                               {4, 16, {L, B}, {plus(L, h[4]), minus(B, v[4])}},
                               {1, 22, {L, T}, {plus(L, h[1]), plus(T, v[1])}}};
    for (const Corner& c : corners) {
        // The ends of the corner's curve, set above as ends of the neighbouring straight edges.
        // For the upper right corner they are p[3] and p[6], so the edges must be filled in before
        // this loop.
        const Point a = p[size_t(c.first - 1)], z = p[size_t(c.first + 2)];
        Point first = c.box, second = c.box; // "0", and any character it does not know
        // Take an upper right corner at (100, 0) with size 20: its curve runs from (80, 0) to
        // (100, 20). Halfway along, "0" passes (97.5, 2.5), close to the box's corner, and "1"
        // (93.75, 6.25), a gentler bulge. "2" passes (90, 10) on a straight cut, "3" (86.25,
        // 13.75), curving inwards, and "4" (82.5, 17.5), deeper still. A corner of size 0 has all
        // these points in one place, so its character makes no difference.
        switch (htps[c.number - 1].unicode()) {
        case '1':
            first = mid(a, c.box), second = mid(c.box, z);
            break;
        case '2':
            first = second = mid(c.box, c.inner);
            break;
        case '3':
            first = mid(a, c.inner), second = mid(c.inner, z);
            break;
        case '4':
            first = second = c.inner;
            break;
        default:
            break;
        }
        p[size_t(c.first)] = first, p[size_t(c.first + 1)] = second;
    }
    // The flag given to bezier is true for the two variants with a filling. The call has no pen or
    // colour parameters, so all four are passed as 0.
    drawClosed(variant, Shape::bezier(std::move(p), variant != Variant::Outline), gradient, true, 0,
               0, 0, 0);
    return {};
}

Outcome Leafdraw::L_DecoBox(int32_t l, int32_t t, int32_t r, int32_t b, const QString& hks,
                            const QString& htps, int32_t hw, int32_t vw) {
    return decoBox("LDecoBox", Variant::Outline, l, t, r, b, hks, htps, hw, vw);
}
Outcome Leafdraw::LF_DecoBox(int32_t l, int32_t t, int32_t r, int32_t b, const QString& hks,
                             const QString& htps, int32_t hw, int32_t vw) {
    return decoBox("LFDecoBox", Variant::OutlineAndFill, l, t, r, b, hks, htps, hw, vw);
}
Outcome Leafdraw::F_DecoBox(int32_t l, int32_t t, int32_t r, int32_t b, const QString& hks,
                            const QString& htps, int32_t hw, int32_t vw) {
    return decoBox("FDecoBox", Variant::Fill, l, t, r, b, hks, htps, hw, vw);
}

// Polygons and stars: corners at whole-degree steps from the positive x axis, clockwise on the
// page, so that a polygon with an even step stands on its bottom edge.
Outcome Leafdraw::starFamily(const char* tag, Variant variant, int32_t X1, int32_t Y1, int32_t n,
                             int32_t ra1, int32_t ra2, bool star, float rot, int32_t pwidth,
                             int32_t pcol, int32_t psty, int32_t fcol) {
    // Unlike decoBox, this check stands before the journal: a count out of range is neither
    // recorded nor drawn, and the call still returns success. It also keeps n from being 0 in the
    // division below.
    if (n < 3 || n > (star ? 20 : 30)) return {};
    // Built up step by step because two things vary: a star adds its second radius, and the
    // variant decides on pen and colour. The order is that of the public parameters and has to
    // stay so.
    QList<JournalField> fields{J::number(X1), J::number(Y1), J::number(n), J::number(ra1)};
    if (star) fields << J::number(ra2);
    fields << J::single(rot);
    if (variant != Variant::Fill) fields << J::number(pwidth) << J::number(pcol) << J::number(psty);
    if (variant != Variant::Outline) fields << J::number(fcol);
    if (Outcome logged = journalFields(tag, fields); !logged.ok()) return logged;
    if (!tools_) return {};

    const PixelScale& s = tools_->scale();
    // The step is a whole number of degrees, so the last side takes up the error. For n = 7, 51.43
    // becomes 51: six steps cover 306 degrees and the closing side spans 54. Under the default
    // rounding mode halves go to the even number, so n = 16 gives 22, not 23.
    const double step = std::nearbyint(360.0 / n);
    // 90 degrees points straight down, and the first corner lies half a step before it. For n = 4
    // that is 45 and the next corner 135, level with each other, which gives the flat bottom edge.
    const double first = std::nearbyint(90 - step / 2);
    // Both radii use the vertical resolution, as circles do. For a polygon ra2 is 0 and `inner`
    // goes unused.
    const double cx = s.x(X1), cy = s.y(Y1), outer = s.y(ra1), inner = s.y(ra2);
    const double phi = radians(double(rot));
    auto corner = [&](double degrees, double radius) {
        const double a = radians(degrees);
        // The sum formulas written out: these are the cosine and sine of a + phi, so rot turns the
        // whole figure clockwise about its centre.
        return Point{
            roundEven(cx + radius * (std::cos(a) * std::cos(phi) - std::sin(a) * std::sin(phi))),
            roundEven(cy + radius * (std::cos(phi) * std::sin(a) + std::cos(a) * std::sin(phi)))};
    };
    std::vector<Point> points;
    // A star alternates outer and inner corners, and the order of the two pushes makes the zigzag.
    // With n = 5 the outer ones are at 54, 126 and so on, the inner ones at 90, 162 and so on,
    // halfway between, which makes ten points before closing.
    for (int i = 0; i < n; ++i) {
        points.push_back(corner(first + step * i, outer));
        if (star) points.push_back(corner(90 + step * i, inner));
    }
    points.push_back(points.front());
    // The gradient's box is the square about the outer radius, in the call's units; neither rot
    // nor the inner radius changes it.
    const int64_t a = std::abs(int64_t(ra1));
    const Rect gradient{clampedSum(X1 - a), clampedSum(Y1 - a), clampedSum(X1 + a),
                        clampedSum(Y1 + a)};
    const Shape shape = variant == Variant::Outline ? Shape::polyline(std::move(points))
                                                    : Shape::polygon(std::move(points));
    drawClosed(variant, shape, gradient, true, pwidth, pcol, psty, fcol);
    return {};
}

// A polygon passes 0 and false for the second radius and the star flag, which keeps ra2 out of its
// journal entry.
Outcome Leafdraw::L_Polygon(int32_t X1, int32_t Y1, int32_t n, int32_t ra, float rot,
                            int32_t pwidth, int32_t pcol, int32_t psty) {
    return starFamily("LPolygon", Variant::Outline, X1, Y1, n, ra, 0, false, rot, pwidth, pcol,
                      psty, 0);
}
Outcome Leafdraw::F_Polygon(int32_t X1, int32_t Y1, int32_t n, int32_t ra, float rot,
                            int32_t fcol) {
    return starFamily("FPolygon", Variant::Fill, X1, Y1, n, ra, 0, false, rot, 0, 0, 0, fcol);
}
Outcome Leafdraw::LF_Polygon(int32_t X1, int32_t Y1, int32_t n, int32_t ra, float rot,
                             int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol) {
    return starFamily("LFPolygon", Variant::OutlineAndFill, X1, Y1, n, ra, 0, false, rot, pwidth,
                      pcol, psty, fcol);
}
Outcome Leafdraw::L_Star(int32_t X1, int32_t Y1, int32_t n, int32_t ra1, int32_t ra2, float rot,
                         int32_t pwidth, int32_t pcol, int32_t psty) {
    return starFamily("LStar", Variant::Outline, X1, Y1, n, ra1, ra2, true, rot, pwidth, pcol, psty,
                      0);
}
Outcome Leafdraw::LF_Star(int32_t X1, int32_t Y1, int32_t n, int32_t ra1, int32_t ra2, float rot,
                          int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol) {
    return starFamily("LFStar", Variant::OutlineAndFill, X1, Y1, n, ra1, ra2, true, rot, pwidth,
                      pcol, psty, fcol);
}
Outcome Leafdraw::F_Star(int32_t X1, int32_t Y1, int32_t n, int32_t ra1, int32_t ra2, float rot,
                         int32_t fcol) {
    return starFamily("FStar", Variant::Fill, X1, Y1, n, ra1, ra2, true, rot, 0, 0, 0, fcol);
}

// Lines, vectors, grids and tables.

Outcome Leafdraw::L_Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t pwidth,
                         int32_t pcol, int32_t psty) {
    LEAF_JOURNAL("LLine", {J::number(X1), J::number(Y1), J::number(X2), J::number(Y2),
                           J::number(pwidth), J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    // selectPen takes width, style, colour, while the public calls take width, colour, style. All
    // three are integers, so a swap would compile unnoticed.
    tools_->selectPen(pwidth, psty, pcol);
    tools_->canvas().draw(Shape::polyline({{s.x(X1), s.y(Y1)}, {s.x(X2), s.y(Y2)}}));
    // Puts back the pen replaced above; the two calls belong together on any path that draws.
    tools_->restorePen();
    return {};
}

Outcome Leafdraw::Vector(int32_t x, int32_t y, int32_t ln, float hk, int32_t pwidth, int32_t pcol,
                         int32_t psty) {
    LEAF_JOURNAL("Vector", {J::number(x), J::number(y), J::number(ln), J::single(hk),
                            J::number(pwidth), J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    // The length uses the vertical resolution in whatever direction the line points.
    const int32_t x0 = s.x(x), y0 = s.y(y), length = s.y(ln);
    const double a = radians(double(hk));
    tools_->selectPen(pwidth, psty, pcol);
    // A plain line with no head. The heading hk is in degrees, clockwise from the positive x axis:
    // from (100, 100) with a length of 50, 180 degrees ends at (50, 100).
    tools_->canvas().draw(Shape::polyline(
        {{x0, y0}, {roundEven(x0 + std::cos(a) * length), roundEven(y0 + std::sin(a) * length)}}));
    tools_->restorePen();
    return {};
}

Outcome Leafdraw::L_Grid(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cl, int32_t rw,
                         int32_t pwidth, int32_t pcol, int32_t psty) {
    LEAF_JOURNAL("LGrid", {J::number(x), J::number(y), J::number(w), J::number(h), J::number(cl),
                           J::number(rw), J::number(pwidth), J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    // Comes before the lines, which it would otherwise cover. The box is in the call's units, and
    // x + w is summed in 64 bits before it is clamped.
    tools_->gradientBehind({x, y, clampedSum(int64_t(x) + w), clampedSum(int64_t(y) + h)}, nullptr);
    tools_->selectPen(pwidth, psty, pcol);
    const PixelScale& s = tools_->scale();
    // Kept in 64 bits so that the products of cell size and line number below cannot overflow.
    const int64_t px = s.x(x), py = s.y(y), pw = s.x(w), ph = s.y(h);
    // A count of zero or less is drawn as one cell, which also keeps the divisions below from
    // dividing by zero.
    const int64_t columns = std::max(cl, 1), rows = std::max(rw, 1);
    // Cells of whole pixels: the grid can end a few pixels short of the box's edges.
    const int64_t cellWidth = pw / columns, cellHeight = ph / rows;
    const auto at = [](int64_t v) { return clampedSum(v); };
    const Rect& visible = tools_->visibleArea();
    // Asks for just the lines between the top and bottom of the visible area, so that a huge row
    // count need not mean as many draw calls. `last` is included in the loop, since a grid has one
    // more line than it has rows.
    const StepRange across = stepsWithin(py, cellHeight, rows, visible.top, visible.bottom);
    for (int64_t i = across.first; i <= across.last; ++i)
        tools_->canvas().draw(
            Shape::polyline({{at(px), at(py + cellHeight * i)},
                             {at(px + cellWidth * columns), at(py + cellHeight * i)}}));
    // The same for the upright lines. They end at cellHeight * rows, not at the box's edge, so
    // they meet the last horizontal line: 100 pixels in 3 rows end at 99.
    const StepRange down = stepsWithin(px, cellWidth, columns, visible.left, visible.right);
    for (int64_t i = down.first; i <= down.last; ++i)
        tools_->canvas().draw(
            Shape::polyline({{at(px + cellWidth * i), at(py)},
                             {at(px + cellWidth * i), at(py + cellHeight * rows)}}));
    tools_->restorePen();
    return {};
}

Outcome Leafdraw::Table(int32_t x, int32_t y, int32_t celw, int32_t celh, int32_t cl, int32_t rw,
                        int32_t tstyle, int32_t pwidth, int32_t pcol, int32_t psty) {
    LEAF_JOURNAL("Table", {J::number(x), J::number(y), J::number(celw), J::number(celh),
                           J::number(cl), J::number(rw), J::number(tstyle), J::number(pwidth),
                           J::number(pcol), J::number(psty)});
    if (!tools_) return {};
    // Chosen before any rectangle is drawn, since the rectangles below are drawn with the current
    // pen as well as the brush.
    tools_->selectPen(pwidth, psty, pcol);
    // celw and celh are the size of one cell, so the table's box is that size times the counts.
    // The product is made in 64 bits before it is clamped.
    tools_->gradientBehind(
        {x, y, clampedSum(x + int64_t(celw) * cl), clampedSum(y + int64_t(celh) * rw)}, nullptr);
    const PixelScale& s = tools_->scale();
    const int64_t px = s.x(x), py = s.y(y), cw = s.x(celw), chh = s.y(celh);
    const auto at = [](int64_t v) { return clampedSum(v); };
    // A 64-bit product of two 32-bit values has room to spare, so right and bottom stay exact and
    // are clamped just when drawn. The cells are whole pixels already, so unlike L_Grid nothing is
    // divided.
    const int64_t right = px + cw * cl, bottom = py + chh * rw;
    Canvas& canvas = tools_->canvas();
    // With a gradient in force this rectangle is left out, as it would cover the gradient drawn
    // just above.
    if (!tools_->state().GradientFill) {
        tools_->selectBrush(0);
        canvas.draw(Shape::rectangle({at(px), at(py), at(right), at(bottom)}));
        tools_->restoreBrush();
    }
    // Style 1 shades the top row, 2 the left column and 3 both. Another value other than 0 selects
    // the brush but shades nothing.
    if (tstyle != 0) {
        tools_->selectBrush(rgbColour(220, 220, 220));
        if (tstyle == 1 || tstyle == 3)
            canvas.draw(Shape::rectangle({at(px), at(py), at(right), at(py + chh)}));
        if (tstyle == 2 || tstyle == 3)
            canvas.draw(Shape::rectangle({at(px), at(py), at(px + cw), at(bottom)}));
    }
    // The lines come after the shading, so the shaded rectangles do not hide them; as in L_Grid,
    // just the steps in the visible area are drawn.
    const Rect& visible = tools_->visibleArea();
    const StepRange across = stepsWithin(py, chh, rw, visible.top, visible.bottom);
    for (int64_t i = across.first; i <= across.last; ++i)
        canvas.draw(Shape::polyline({{at(px), at(py + i * chh)}, {at(right), at(py + i * chh)}}));
    const StepRange down = stepsWithin(px, cw, cl, visible.left, visible.right);
    for (int64_t i = down.first; i <= down.last; ++i)
        canvas.draw(Shape::polyline({{at(px + i * cw), at(py)}, {at(px + i * cw), at(bottom)}}));
    tools_->restorePen();
    // The condition must stay the same as the one that selected the grey brush, so that selecting
    // and restoring remain paired.
    if (tstyle != 0) tools_->restoreBrush();
    return {};
}

} // namespace leafcast
