// Reads an enhanced metafile back into canvas calls: the preview, printing, pictures placed on
// a page and the tests.
#include "EmfPlayer.h"

#include "EmfPlayback.h"
#include "PictureText.h"

#include <QImage>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <uemf.h>
#include <variant>

namespace leafcast {

namespace {

// The world transform mode that sets the transform outright (libuemf names the other three).
constexpr uint32_t MwtSet = 4;

} // namespace

QString emfRecordName(uint32_t type) {
    const QString name = QString::fromLatin1(U_emr_names(type));
    if (type > U_EMR_MAX || !name.startsWith(QLatin1String("U_EMR_")))
        return QStringLiteral("EMR type %1").arg(type);
    return name.mid(2);
}

namespace {

std::optional<EmfObject> stockObject(uint32_t handle) {
    if (!(handle & 0x80000000u)) return std::nullopt;
    auto solid = [](uint32_t c) { return Brush{Brush::Kind::Solid, 0, c}; };
    switch (handle & 0x7FFFFFFFu) {
    case 0:
        return solid(0xFFFFFF);
    case 1:
        return solid(0xC0C0C0);
    case 2:
        return solid(0x808080);
    case 3:
        return solid(0x404040);
    case 4:
        return solid(0);
    case 5:
        return Brush{Brush::Kind::Hollow, 0, 0};
    case 6:
        return EmfPen{PenSolid, 0, 0xFFFFFF};
    case 7:
        return EmfPen{};
    case 8:
        return EmfPen{PenNone, 0, 0};
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
        return EmfFont{};
    default:
        return std::monostate{};
    }
}

// Pen styles beyond the canvas's: a style of its own dashes, alternate dots.
int32_t penStyleOf(uint32_t style) {
    const int32_t s = int32_t(style & 0x0F);
    return s == 7 ? 1 : s == 8 ? 2 : s;
}

} // namespace

void EmfPlayback::update() {
    const State& s = state_;
    double sx = 1, sy = 1;
    // Logical units of the fixed mapping modes in millimetres; y points up in all of them.
    auto fixed = [&](double mmPerUnit) {
        sx = pixelsPerMmX_ * mmPerUnit, sy = -pixelsPerMmY_ * mmPerUnit;
    };
    switch (s.mapMode) {
    case U_MM_LOMETRIC:
        fixed(0.1);
        break;
    case U_MM_HIMETRIC:
        fixed(0.01);
        break;
    case U_MM_LOENGLISH:
        fixed(0.254);
        break;
    case U_MM_HIENGLISH:
        fixed(0.0254);
        break;
    case U_MM_TWIPS:
        fixed(25.4 / 1440);
        break;
    case U_MM_ISOTROPIC:
    case U_MM_ANISOTROPIC:
        sx = s.windowExt.x() != 0 ? s.viewportExt.x() / s.windowExt.x() : 1;
        sy = s.windowExt.y() != 0 ? s.viewportExt.y() / s.windowExt.y() : 1;
        if (s.mapMode == U_MM_ISOTROPIC) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx), sy = std::copysign(m, sy);
        }
        break;
    default:
        break;
    }
    const Affine page{sx,
                      0,
                      0,
                      sy,
                      s.viewportOrg.x() - s.windowOrg.x() * sx,
                      s.viewportOrg.y() - s.windowOrg.y() * sy};
    t_ = s.world.then(page);
}

Pen EmfPlayback::devicePen() const {
    const EmfPen& p = state_.pen;
    return {p.style, p.width == 0 ? 0 : devicePixel(std::abs(double(p.width)) * t_.meanScale()),
            p.colour};
}

TextStyle EmfPlayback::deviceFont() const {
    TextStyle style = state_.font.style;
    // A height of 0 asks for the default size, 12 points.
    style.height = style.height == 0 ? devicePixel(pixelsPerMmY_ * 25.4 / 6)
                                     : devicePixel(style.height * t_.scaleY());
    style.colour = state_.textColour;
    if (!t_.axisAligned()) {
        // The base line turns with the world.
        const double a = style.escapement * std::numbers::pi / 1800;
        const double x = t_.m11 * std::cos(a) - t_.m21 * std::sin(a);
        const double y = t_.m12 * std::cos(a) - t_.m22 * std::sin(a);
        style.escapement = devicePixel(std::atan2(-y, x) * 1800 / std::numbers::pi);
    }
    return style;
}

void EmfPlayback::paint(const Shape& s, bool stroke, bool fill, std::optional<Brush> own) {
    const Pen pen = stroke ? devicePen() : Pen{PenNone, 0, 0};
    const Brush brush = own                          ? *own
                        : fill && state_.brushUsable ? state_.brush
                                                     : Brush{Brush::Kind::Hollow, 0, 0};
    if (sentPen_ != pen) canvas_.setPen(pen), sentPen_ = pen;
    if (sentBrush_ != brush) canvas_.setBrush(brush), sentBrush_ = brush;
    canvas_.draw(s);
}

void EmfPlayback::shape(const Shape& logicalShape) {
    Shape s = logicalShape;
    if (state_.clockwise &&
        (s.kind == Shape::Kind::Arc || s.kind == Shape::Kind::Chord || s.kind == Shape::Kind::Pie))
        std::swap(s.start, s.end);
    const Shape d = mappedShape(s, t_);
    if (inPath_)
        path_.add(d);
    else
        paint(d, true, true);
}

void EmfPlayback::finishPath(bool stroke, bool fill) {
    for (const Shape& s : endedPath_) paint(fill ? closedForm(s) : s, stroke, fill);
    endedPath_.clear();
}

void EmfPlayback::setClip(std::optional<Shape> area) {
    if (area) {
        clips_.take(*area);
        canvas_.clipTo(*area);
    } else if (state_.clip)
        canvas_.clearClip();
    state_.clip = SharedClip(std::move(area));
}

bool EmfPlayback::clip(const Shape& area, uint32_t mode) {
    const std::optional<std::optional<Shape>> after =
        combinedClip(state_.clip.get(), area, mode, bounds_);
    if (after && !state_.clip.holds(*after)) setClip(*after);
    return after.has_value();
}

void EmfPlayback::select(uint32_t handle) {
    std::optional<EmfObject> object = stockObject(handle);
    if (!object) {
        const auto made = objects_.find(handle);
        if (made == objects_.end()) return;
        object = made->second;
    }
    if (const EmfPen* p = std::get_if<EmfPen>(&*object)) {
        state_.pen = *p;
    } else if (const Brush* b = std::get_if<Brush>(&*object)) {
        state_.brush = *b, state_.brushUsable = true;
    } else if (const EmfFont* f = std::get_if<EmfFont>(&*object)) {
        state_.font = *f;
    } else if (std::holds_alternative<EmfUnusable>(*object)) {
        state_.brushUsable = false;
    }
}

void EmfPlayback::restore(int32_t relative) {
    if (restoreSavedState(saved_, state_, relative, canvas_, clips_)) update();
}

void EmfPlayback::lineTo(QPointF to) {
    if (inPath_)
        path_.lineTo(device(state_.position), device(to));
    else
        paint(Shape::polyline({device(state_.position), device(to)}), true, false);
    state_.position = to;
}

// Lines from the current position to the arc and along it; the position ends at its end.
void EmfPlayback::arcTo(const std::vector<QPointF>& outline) {
    if (outline.empty()) return;
    std::vector<Point> points{device(state_.position)};
    for (const QPointF& p : outline) points.push_back(device(p));
    if (inPath_) {
        for (size_t i = 1; i < points.size(); ++i) path_.lineTo(points[0], points[i]);
    } else {
        paint(Shape::polyline(std::move(points)), true, false);
    }
    state_.position = outline.back();
}

void EmfPlayback::polyline(EmfRecord& r, bool wide, uint32_t type) {
    const std::vector<Point> points = r.points(28, r.u32(24), wide);
    if (!r.ok()) return;
    std::vector<QPointF> at;
    for (const Point& p : points) at.push_back(logical(p));
    auto all = [&] {
        std::vector<Point> out;
        for (const QPointF& p : at) out.push_back(device(p));
        return out;
    };
    switch (type) {
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINE16:
        shape(Shape::polyline(points));
        break;
    case U_EMR_POLYGON:
    case U_EMR_POLYGON16:
        shape(Shape::polygon(points));
        break;
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIER16: {
        std::vector<Point> curve = points;
        if (curve.size() < 4) break;
        curve.resize(1 + (curve.size() - 1) / 3 * 3);
        shape(Shape::bezier(std::move(curve), false));
        break;
    }
    case U_EMR_POLYLINETO:
    case U_EMR_POLYLINETO16:
        if (at.empty()) break;
        if (inPath_) {
            for (const QPointF& p : at) path_.lineTo(device(state_.position), device(p));
        } else {
            std::vector<Point> line{device(state_.position)};
            for (const Point& p : all()) line.push_back(p);
            paint(Shape::polyline(std::move(line)), true, false);
        }
        state_.position = at.back();
        break;
    default: { // the curves from the current position
        const size_t whole = at.size() / 3 * 3;
        if (whole == 0) break;
        std::vector<Point> curve = all();
        curve.resize(whole);
        if (inPath_) {
            path_.curveTo(device(state_.position), curve);
        } else {
            curve.insert(curve.begin(), device(state_.position));
            paint(Shape::bezier(std::move(curve), false), true, false);
        }
        state_.position = at[whole - 1];
        break;
    }
    }
}

void EmfPlayback::polyPolyline(EmfRecord& r, bool wide, bool closed) {
    const uint32_t figures = r.u32(24), total = r.u32(28);
    if (!r.need(32, figures, 4)) return;
    const uint64_t pointsAt = 32 + 4 * uint64_t(figures);
    const std::vector<Point> points = r.points(pointsAt, total, wide);
    uint64_t used = 0;
    for (uint32_t i = 0; i < figures && r.ok(); ++i) used += r.u32(32 + 4 * uint64_t(i));
    if (!r.ok() || used > total) {
        r.fail(); // counts of more points than the record holds
        return;
    }
    size_t from = 0;
    for (uint32_t i = 0; i < figures; ++i) {
        const size_t n = r.u32(32 + 4 * uint64_t(i));
        std::vector<Point> figure(points.begin() + std::ptrdiff_t(from),
                                  points.begin() + std::ptrdiff_t(from + n));
        from += n;
        if (n < 2) continue;
        shape(closed ? Shape::polygon(std::move(figure)) : Shape::polyline(std::move(figure)));
    }
}

void EmfPlayback::polyDraw(EmfRecord& r, bool wide) {
    const uint32_t count = r.u32(24);
    const std::vector<Point> points = r.points(28, count, wide);
    const uint64_t typesAt = 28 + uint64_t(count) * (wide ? 8 : 4);
    if (!r.ok() || !r.need(typesAt, count, 1)) return;
    PathFigures own;
    PathFigures& figures = inPath_ ? path_ : own;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t kind = r.u8(typesAt + i);
        const QPointF at = logical(points[i]);
        if ((kind & 6) == 6) {
            figures.moveTo(device(at));
            state_.position = at;
        } else if (kind & 4) { // curves come in threes, the last point's flags closing them
            if (uint64_t(i) + 2 >= count) break;
            const QPointF c2 = logical(points[i + 1]), to = logical(points[i + 2]);
            figures.curveTo(device(state_.position), {device(at), device(c2), device(to)});
            state_.position = to;
            i += 2;
            kind = r.u8(typesAt + i);
        } else {
            figures.lineTo(device(state_.position), device(at));
            state_.position = at;
        }
        if (kind & 1) figures.close();
    }
    if (!inPath_)
        for (const Shape& s : own.take()) paint(s, true, false);
}

bool EmfPlayback::play(EmfRecord& r) {
    const uint32_t type = r.type();
    // A bitmap held back for the other half of its mask pair is drawn before anything else.
    if (type != U_EMR_STRETCHDIBITS && type != U_EMR_BITBLT && type != U_EMR_STRETCHBLT)
        bitmaps_.flush();
    switch (type) {
    case U_EMR_HEADER:
    case U_EMR_COMMENT:
    case U_EMR_SETBRUSHORGEX:
    case U_EMR_SETMAPPERFLAGS:
    case U_EMR_SETPOLYFILLMODE:
    case U_EMR_SETSTRETCHBLTMODE:
    case U_EMR_SETCOLORADJUSTMENT:
    case U_EMR_SETMETARGN:
    case U_EMR_SETMITERLIMIT:
    case U_EMR_FLATTENPATH:
    case U_EMR_SELECTPALETTE:
    case U_EMR_SETPALETTEENTRIES:
    case U_EMR_RESIZEPALETTE:
    case U_EMR_REALIZEPALETTE:
    case U_EMR_SETICMMODE:
    case U_EMR_SETCOLORSPACE:
    case U_EMR_DELETECOLORSPACE:
    case U_EMR_SETICMPROFILEA:
    case U_EMR_SETICMPROFILEW:
    case U_EMR_COLORCORRECTPALETTE:
    case U_EMR_COLORMATCHTOTARGETW:
    case U_EMR_SETLAYOUT:
    case U_EMR_SETTEXTJUSTIFICATION:
    case U_EMR_PIXELFORMAT:
    case U_EMR_FORCEUFIMAPPING:
        break; // nothing a page shows
    case U_EMR_CREATEPALETTE:
    case U_EMR_CREATECOLORSPACE:
    case U_EMR_CREATECOLORSPACEW:
        objects_[r.u32(8)] = std::monostate{};
        break;
    case U_EMR_SETMAPMODE:
        state_.mapMode = r.u32(8);
        update();
        break;
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETVIEWPORTORGEX:
    case U_EMR_SETVIEWPORTEXTEX: {
        const QPointF v(r.i32(8), r.i32(12));
        (type == U_EMR_SETWINDOWORGEX     ? state_.windowOrg
         : type == U_EMR_SETWINDOWEXTEX   ? state_.windowExt
         : type == U_EMR_SETVIEWPORTORGEX ? state_.viewportOrg
                                          : state_.viewportExt) = v;
        update();
        break;
    }
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX: {
        QPointF& ext = type == U_EMR_SCALEWINDOWEXTEX ? state_.windowExt : state_.viewportExt;
        const double xNum = r.i32(8), xDen = r.i32(12), yNum = r.i32(16), yDen = r.i32(20);
        if (xDen != 0) ext.rx() = ext.x() * xNum / xDen;
        if (yDen != 0) ext.ry() = ext.y() * yNum / yDen;
        update();
        break;
    }
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
        const Affine x{r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28)};
        const uint32_t mode = type == U_EMR_SETWORLDTRANSFORM ? MwtSet : r.u32(32);
        if (!r.ok()) return false;
        if (mode == U_MWT_IDENTITY)
            state_.world = {};
        else if (mode == U_MWT_LEFTMULTIPLY)
            state_.world = x.then(state_.world);
        else if (mode == U_MWT_RIGHTMULTIPLY)
            state_.world = state_.world.then(x);
        else if (mode == MwtSet)
            state_.world = x;
        update();
        break;
    }
    case U_EMR_SETBKMODE:
        state_.opaque = r.u32(8) == U_OPAQUE;
        break;
    case U_EMR_SETBKCOLOR:
        state_.backColour = r.colour(8);
        break;
    case U_EMR_SETTEXTCOLOR:
        state_.textColour = r.colour(8);
        break;
    case U_EMR_SETTEXTALIGN:
        state_.textAlign = r.u32(8);
        break;
    case U_EMR_SETARCDIRECTION:
        state_.clockwise = r.u32(8) == U_AD_CLOCKWISE;
        break;
    case U_EMR_SETROP2:
        if (r.u32(8) != U_R2_COPYPEN) skip(r);
        break;
    case U_EMR_CREATEPEN:
        objects_[r.u32(8)] = EmfPen{penStyleOf(r.u32(12)), r.i32(16), r.colour(24)};
        break;
    case U_EMR_EXTCREATEPEN: {
        const uint32_t style = r.u32(28);
        // A cosmetic pen is one pixel wide whatever the mapping.
        const int32_t width = (style & 0x000F0000u) ? int32_t(r.u32(32) & 0x7FFFFFFF) : 0;
        objects_[r.u32(8)] = EmfPen{penStyleOf(style), width, r.colour(40)};
        r.u32(48); // the count of its dashes: the record holds the whole pen
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        const uint32_t style = r.u32(12);
        const Brush::Kind kind = style == U_BS_HATCHED ? Brush::Kind::Hatched
                                 : style == U_BS_NULL  ? Brush::Kind::Hollow
                                                       : Brush::Kind::Solid;
        objects_[r.u32(8)] = Brush{kind, int32_t(r.u32(20)), r.colour(16)};
        break;
    }
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
        objects_[r.u32(8)] = EmfUnusable{};
        skip(r);
        break;
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        EmfFont f;
        f.style.height = int32_t(std::min<int64_t>(std::abs(int64_t(r.i32(12))), INT32_MAX));
        f.style.escapement = r.i32(20);
        f.style.weight = r.i32(28) > 0 ? r.i32(28) : 400;
        f.style.italic = r.u8(32) != 0;
        f.style.underline = r.u8(33) != 0;
        f.charset = r.u8(35);
        for (uint64_t i = 0; i < U_LF_FACESIZE; ++i) {
            const uint16_t unit = r.u16(40 + 2 * i);
            if (!unit) break;
            f.style.family += QChar(unit);
        }
        if (!r.ok()) return false;
        objects_[r.u32(8)] = f;
        break;
    }
    case U_EMR_SELECTOBJECT:
        select(r.u32(8));
        break;
    case U_EMR_DELETEOBJECT:
        objects_.erase(r.u32(8));
        break;
    case U_EMR_SAVEDC:
        if (!saveState(saved_, state_)) skip(r);
        break;
    case U_EMR_RESTOREDC:
        restore(r.i32(8));
        break;
    case U_EMR_MOVETOEX:
        state_.position = logical(r.point(8));
        if (inPath_) path_.moveTo(device(state_.position));
        break;
    case U_EMR_LINETO:
        lineTo(logical(r.point(8)));
        break;
    case U_EMR_SETPIXELV: {
        const Point at = device(r.point(8));
        const Brush colour{Brush::Kind::Solid, 0, r.colour(16)};
        if (r.ok()) paint(Shape::rectangle({at.x, at.y, at.x + 1, at.y + 1}), false, true, colour);
        break;
    }
    case U_EMR_RECTANGLE:
        shape(Shape::rectangle(r.rect(8)));
        break;
    case U_EMR_ELLIPSE:
        shape(Shape::ellipse(r.rect(8)));
        break;
    case U_EMR_ROUNDRECT:
        shape(Shape::roundRect(r.rect(8), r.i32(24), r.i32(28)));
        break;
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE: {
        const Shape::Kind kind = type == U_EMR_ARC     ? Shape::Kind::Arc
                                 : type == U_EMR_CHORD ? Shape::Kind::Chord
                                                       : Shape::Kind::Pie;
        shape(Shape::arc(kind, r.rect(8), r.point(24), r.point(32)));
        break;
    }
    case U_EMR_ARCTO: {
        Shape arc = Shape::arc(Shape::Kind::Arc, r.rect(8), r.point(24), r.point(32));
        if (!r.ok()) return false;
        if (state_.clockwise) std::swap(arc.start, arc.end);
        std::vector<QPointF> outline = arcOutline(arc);
        if (state_.clockwise) std::reverse(outline.begin(), outline.end());
        arcTo(outline);
        break;
    }
    case U_EMR_ANGLEARC: {
        const QPointF centre = logical(r.point(8));
        const double radius = r.u32(16), from = r.f32(20), sweep = r.f32(24);
        if (!r.ok()) return false;
        if (!std::isfinite(from) || !std::isfinite(sweep)) break;
        const double turn = std::clamp(sweep, -360.0, 360.0);
        const int pieces = std::max(2, int(std::ceil(std::abs(turn) / 3)));
        std::vector<QPointF> outline;
        for (int i = 0; i <= pieces; ++i) {
            const double a = (from + turn * i / pieces) * std::numbers::pi / 180;
            outline.emplace_back(centre.x() + radius * std::cos(a),
                                 centre.y() - radius * std::sin(a));
        }
        arcTo(outline);
        break;
    }
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYLINETO:
        polyline(r, true, type);
        break;
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16:
        polyline(r, false, type);
        break;
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON:
        polyPolyline(r, true, type == U_EMR_POLYPOLYGON);
        break;
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16:
        polyPolyline(r, false, type == U_EMR_POLYPOLYGON16);
        break;
    case U_EMR_POLYDRAW:
    case U_EMR_POLYDRAW16:
        polyDraw(r, type == U_EMR_POLYDRAW);
        break;
    case U_EMR_BEGINPATH:
        inPath_ = true;
        path_ = {};
        endedPath_.clear();
        break;
    case U_EMR_ENDPATH:
        inPath_ = false;
        endedPath_ = path_.take();
        break;
    case U_EMR_ABORTPATH:
        inPath_ = false;
        path_ = {};
        endedPath_.clear();
        break;
    case U_EMR_CLOSEFIGURE:
        if (inPath_) path_.close();
        break;
    case U_EMR_STROKEPATH:
        finishPath(true, false);
        break;
    case U_EMR_FILLPATH:
        finishPath(false, true);
        break;
    case U_EMR_STROKEANDFILLPATH:
        finishPath(true, true);
        break;
    case U_EMR_SELECTCLIPPATH: {
        const uint32_t mode = r.u32(8);
        if (endedPath_.size() != 1 || !clip(closedForm(endedPath_.front()), mode)) {
            if (!endedPath_.empty()) skip(r);
        }
        endedPath_.clear();
        break;
    }
    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_EXCLUDECLIPRECT: {
        const Shape area = mappedShape(Shape::rectangle(r.rect(8)), t_);
        if (!clip(area, type == U_EMR_INTERSECTCLIPRECT ? U_RGN_AND : U_RGN_DIFF)) skip(r);
        break;
    }
    case U_EMR_OFFSETCLIPRGN:
        if (state_.clip) {
            const QPointF o = t_.map(r.i32(8), r.i32(12)) - t_.map(0, 0);
            Affine move;
            move.dx = o.x(), move.dy = o.y();
            setClip(mappedShape(*state_.clip, move));
        }
        break;
    case U_EMR_EXTSELECTCLIPRGN: {
        const uint32_t size = r.u32(8), mode = r.u32(12);
        if (!r.need(16, size, 1)) return false;
        if (size == 0) {
            if (mode == U_RGN_COPY)
                setClip(std::nullopt);
            else
                skip(r);
            break;
        }
        const uint32_t count = r.u32(24);
        if (size < 32 || !r.need(48, count, 16) || 32 + 16 * uint64_t(count) > size) return false;
        // Device rectangles: one (or bands of one) is a rectangle of the canvas.
        Rect all = r.rect(48);
        int64_t area = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const Rect b = normalised(r.rect(48 + 16 * uint64_t(i)));
            all = {std::min(all.left, b.left), std::min(all.top, b.top),
                   std::max(all.right, b.right), std::max(all.bottom, b.bottom)};
            area += (int64_t(b.right) - b.left) * (int64_t(b.bottom) - b.top);
        }
        const bool rectangle =
            count == 0 || area == (int64_t(all.right) - all.left) * (int64_t(all.bottom) - all.top);
        if (!rectangle || !clip(Shape::rectangle(count ? all : Rect{}), mode)) skip(r);
        break;
    }
    case U_EMR_EXTTEXTOUTW:
    case U_EMR_EXTTEXTOUTA:
        if (!extTextOut(r, type == U_EMR_EXTTEXTOUTW)) {
            if (!r.ok()) return false;
            skip(r);
        }
        break;
    case U_EMR_SMALLTEXTOUT:
        if (!smallTextOut(r)) {
            if (!r.ok()) return false;
            skip(r);
        }
        break;
    case U_EMR_STRETCHDIBITS: {
        const Point at = r.point(24), from = r.point(32), size = r.point(40), to = r.point(72);
        const uint32_t rop = r.u32(68);
        const Rect target{at.x, at.y, clampedSum(int64_t(at.x) + to.x),
                          clampedSum(int64_t(at.y) + to.y)};
        // The source rectangle counts from the bottom row of a bottom-up bitmap.
        bool outside = false;
        const QImage image = dibImage(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), r.u32(64),
                                      images_, bitmapPart(target, from, size, true, rop), &outside);
        if (!r.ok()) return false;
        blit(r, target, image, outside, rop, true);
        break;
    }
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT: {
        const Point at = r.point(24), size = r.point(32), from = r.point(44);
        const uint32_t rop = r.u32(40), cbBmi = r.u32(88);
        const Point source = type == U_EMR_STRETCHBLT ? r.point(100) : size;
        const Rect target{at.x, at.y, clampedSum(int64_t(at.x) + size.x),
                          clampedSum(int64_t(at.y) + size.y)};
        bool outside = false;
        const QImage image =
            cbBmi ? dibImage(r, r.u32(84), cbBmi, r.u32(92), r.u32(96), r.u32(80), images_,
                             bitmapPart(target, from, source, false, rop), &outside)
                  : QImage();
        if (!r.ok()) return false;
        blit(r, target, image, outside, rop, cbBmi != 0);
        break;
    }
    case U_EMR_ALPHABLEND:
        alphaBlend(r);
        break;
    default:
        skip(r);
        break;
    }
    return r.ok();
}

std::optional<MetafilePage> metafileHeader(const QByteArray& bytes) {
    if (bytes.size() < qsizetype(sizeof(U_EMRHEADER))) return std::nullopt;
    U_EMRHEADER h;
    std::memcpy(&h, bytes.constData(), sizeof h);
    if (h.emr.iType != U_EMR_HEADER || h.dSignature != U_ENHMETA_SIGNATURE) return std::nullopt;
    MetafilePage page;
    page.frame = {h.rclFrame.left, h.rclFrame.top, h.rclFrame.right, h.rclFrame.bottom};
    page.deviceWidth = h.szlDevice.cx, page.deviceHeight = h.szlDevice.cy;
    page.deviceWidthMm = h.szlMillimeters.cx, page.deviceHeightMm = h.szlMillimeters.cy;
    if (page.deviceWidthMm > 0)
        page.dotsPerInchX = devicePixel(page.deviceWidth * 25.4 / page.deviceWidthMm);
    if (page.deviceHeightMm > 0)
        page.dotsPerInchY = devicePixel(page.deviceHeight * 25.4 / page.deviceHeightMm);
    return page;
}

bool playMetafile(const QByteArray& bytes, Canvas& canvas, QString* error,
                  QMap<QString, int>* skipped) {
    const std::optional<MetafilePage> page = metafileHeader(bytes);
    if (!page) {
        if (error) *error = QStringLiteral("not an enhanced metafile");
        return false;
    }
    // Records are read in place, field by field.
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    EmfPlayback player(canvas, *page, skipped, bytes.size());
    while (end - at >= 8) {
        uint32_t type, size;
        std::memcpy(&type, at, 4);
        std::memcpy(&size, at + 4, 4);
        auto malformed = [&] {
            if (error) *error = QStringLiteral("malformed record of type %1").arg(type);
            return false;
        };
        // Each field a record is played from is checked as it is read (libuemf's own check
        // refuses sound region records and writes to the standard error).
        if (size < 8 || size % 4 != 0 || size > uint64_t(end - at)) return malformed();
        if (type == U_EMR_EOF) return true;
        EmfRecord record(at, size);
        if (!player.play(record)) return malformed();
        if (player.imagesSpent() || player.clipsSpent()) {
            if (error) *error = player.imagesSpent() ? tooManyImagePixels() : tooMuchClip();
            return false;
        }
        at += size;
    }
    if (error) *error = QStringLiteral("no end record");
    return false;
}

} // namespace leafcast
