// Reads a placeable Windows metafile into canvas calls, for pictures placed on a page.
#include "WmfPlayer.h"

#include "BitmapBlits.h"
#include "EmfRecord.h"
#include "PictureGeometry.h"
#include "PicturePath.h"
#include "PictureText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <uemf.h>
#include <uwmf.h>
#include <variant>

namespace leafcast {

namespace {

constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr qsizetype PlaceableSize = 22, HeaderSize = 18;

// Little-endian values read with their bounds checked.
struct Bytes {
    const uchar* data = nullptr;
    qsizetype size = 0;
    bool ok = true;

    uint16_t u16(qsizetype at) {
        if (at < 0 || at > size - 2) return ok = false, 0;
        return uint16_t(data[at] | data[at + 1] << 8);
    }
    int16_t i16(qsizetype at) { return int16_t(u16(at)); }
    uint32_t u32(qsizetype at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; }
    uint8_t u8(qsizetype at) {
        if (at < 0 || at >= size) return ok = false, 0;
        return data[at];
    }
    uint32_t colour(qsizetype at) { return u32(at) & 0xFFFFFF; }
    // `count` bytes from `at`; null, and the record spoilt, when they run past it.
    const char* chars(qsizetype at, qsizetype count) {
        if (at < 0 || count < 0 || at > size || count > size - at) return ok = false, nullptr;
        return reinterpret_cast<const char*>(data + at);
    }
};

Bytes bytesOf(const QByteArray& b) {
    return {reinterpret_cast<const uchar*>(b.constData()), b.size()};
}

// A record's name by its function, whose low byte numbers the kind ("META_STRETCHDIB").
QString recordName(uint16_t function) {
    const QString name = QString::fromLatin1(U_wmr_names(function & 0xFF));
    if (!name.startsWith(QLatin1String("U_WMR_")) || name.endsWith(QLatin1String("INVALID")))
        return QStringLiteral("META record 0x%1").arg(function, 4, 16, QLatin1Char('0'));
    return QStringLiteral("META_") + name.mid(6);
}

struct PenSpec {
    int32_t style = PenSolid;
    int32_t width = 0; // logical units
    uint32_t colour = 0;
};
struct FontSpec {
    TextStyle style; // height in logical units
    int charset = 1;
};
struct Unusable {}; // a pattern brush
using Object = std::variant<PenSpec, Brush, FontSpec, Unusable, std::monostate>;

class Player {
public:
    Player(Canvas& canvas, const WindowsMetafileFrame& frame, QMap<QString, int>* skipped,
           int64_t pictureBytes)
        : canvas_(canvas), skipped_(skipped), frame_(frame.window), clips_(pictureBytes) {
        state_.org = frame_.topLeft(), state_.ext = frame_.size();
        // The box's units an inch, for a font of no height.
        unitsPerInch_ = frame.heightHundredthsMm > 0
                            ? std::abs(frame_.height()) * 2540 / frame.heightHundredthsMm
                            : 96;
        whole_ = normalised({devicePixel(frame_.left()), devicePixel(frame_.top()),
                             devicePixel(frame_.right()), devicePixel(frame_.bottom())});
    }

    // One record's parameters; false when they run short.
    bool play(uint16_t function, Bytes p);
    // Whether the picture's bitmaps went past the pixels one picture may hold.
    bool imagesSpent() const { return images_.spent(); }
    // Whether its clips cost more than the picture may spend on them.
    bool clipsSpent() const { return clips_.spent(); }

private:
    struct State {
        PenSpec pen;
        Brush brush;
        bool brushUsable = true;
        FontSpec font;
        uint32_t textColour = 0, backColour = 0xFFFFFF, textAlign = 0;
        bool opaque = true;
        QPointF org;
        QSizeF ext;
        QPointF position;
        SharedClip clip;
    };

    Affine mapping() const {
        const double sx = state_.ext.width() != 0 ? frame_.width() / state_.ext.width() : 1;
        const double sy = state_.ext.height() != 0 ? frame_.height() / state_.ext.height() : 1;
        return {
            sx, 0, 0, sy, frame_.left() - state_.org.x() * sx, frame_.top() - state_.org.y() * sy};
    }
    Point point(double x, double y) const { return devicePoint(mapping().map(x, y)); }
    // Boxes are given bottom, right, top, left from `at`, in logical units.
    Rect box(Bytes& p, qsizetype at) const {
        return {p.i16(at + 6), p.i16(at + 4), p.i16(at + 2), p.i16(at)};
    }
    std::vector<Point> points(Bytes& p, qsizetype at, int count) const {
        std::vector<Point> out;
        if (count < 0 || at + 4 * qsizetype(count) > p.size) return p.ok = false, out;
        for (int i = 0; i < count; ++i) out.push_back({p.i16(at + 4 * i), p.i16(at + 4 * i + 2)});
        return out;
    }
    // An object takes the lowest free place of the table, as the format numbers them; the free
    // places are kept in a heap, so a create costs no walk of the table.
    void create(Object object) {
        if (free_.empty()) return objects_.push_back(std::move(object));
        std::pop_heap(free_.begin(), free_.end(), std::greater<>());
        objects_[free_.back()] = std::move(object);
        free_.pop_back();
    }
    void remove(uint16_t index) {
        if (index >= objects_.size() || !objects_[index]) return;
        objects_[index].reset();
        free_.push_back(index);
        std::push_heap(free_.begin(), free_.end(), std::greater<>());
    }
    void select(uint16_t index);
    void skip(uint16_t function) { countSkipped(skipped_, recordName(function)); }
    void paint(const Shape& logical, bool fill, std::optional<Brush> own = std::nullopt);
    void setClip(std::optional<Shape> area) {
        if (area) {
            clips_.take(*area);
            canvas_.clipTo(*area);
        } else if (state_.clip)
            canvas_.clearClip();
        state_.clip = SharedClip(std::move(area));
    }
    bool clip(const Shape& area, uint32_t mode) {
        const auto after = combinedClip(state_.clip.get(), area, mode, whole_);
        if (after && !state_.clip.holds(*after)) setClip(*after);
        return after.has_value();
    }
    void restore(int16_t relative);
    void text(QPointF at, const QByteArray& chars, std::optional<double> logicalWidth);
    // A bitmap record: its pixels copied into the target box (logical units), or the box filled
    // as a pattern operation asks; false when its bitmap runs past the record.
    bool bitmap(uint16_t function, Bytes& p);

    Canvas& canvas_;
    BitmapBlits bitmaps_{canvas_};
    QMap<QString, int>* skipped_;
    QRectF frame_;
    double unitsPerInch_;
    Rect whole_;
    std::vector<std::optional<Object>> objects_;
    std::vector<size_t> free_; // the empty places of objects_, a heap of the lowest first
    ImageBudget images_;
    ClipBudget clips_;
    State state_;
    std::vector<State> saved_;
    std::optional<Pen> sentPen_;
    std::optional<Brush> sentBrush_;
};

void Player::select(uint16_t index) {
    if (index >= objects_.size() || !objects_[index]) return;
    const Object& o = *objects_[index];
    if (const PenSpec* pen = std::get_if<PenSpec>(&o))
        state_.pen = *pen;
    else if (const Brush* brush = std::get_if<Brush>(&o))
        state_.brush = *brush, state_.brushUsable = true;
    else if (const FontSpec* font = std::get_if<FontSpec>(&o))
        state_.font = *font;
    else if (std::holds_alternative<Unusable>(o))
        state_.brushUsable = false;
}

void Player::paint(const Shape& logical, bool fill, std::optional<Brush> own) {
    const Affine t = mapping();
    const PenSpec& spec = state_.pen;
    const Pen pen = own ? Pen{PenNone, 0, 0}
                        : Pen{spec.style, devicePixel(spec.width * t.meanScale()), spec.colour};
    const Brush brush = own                          ? *own
                        : fill && state_.brushUsable ? state_.brush
                                                     : Brush{Brush::Kind::Hollow, 0, 0};
    if (sentPen_ != pen) canvas_.setPen(pen), sentPen_ = pen;
    if (sentBrush_ != brush) canvas_.setBrush(brush), sentBrush_ = brush;
    canvas_.draw(mappedShape(logical, t));
}

void Player::restore(int16_t relative) {
    restoreSavedState(saved_, state_, relative, canvas_, clips_);
}

void Player::text(QPointF at, const QByteArray& chars, std::optional<double> logicalWidth) {
    const Affine t = mapping();
    TextStyle style = state_.font.style;
    // A height of 0 asks for the default size, 12 points.
    style.height = devicePixel(style.height == 0 ? unitsPerInch_ / 6 : style.height * t.scaleY());
    style.colour = state_.textColour;
    const QString decoded = decodeCharset(chars, state_.font.charset);
    if (decoded.isEmpty()) return;
    const bool update = state_.textAlign & 1;
    const QPointF from = update ? state_.position : at;
    // Text at its top-left corner on no background needs no measure (a page's own texts).
    const bool measured =
        update || state_.opaque || (state_.textAlign & (AlignCentre | AlignBaseline));
    const TextExtent extent = measured ? measureText(style, decoded) : TextExtent{};
    const double width = logicalWidth ? *logicalWidth * t.scaleX() : extent.width;
    const Point origin =
        textOrigin(t.map(from.x(), from.y()), width, extent, state_.textAlign, style.escapement);
    if (state_.opaque) {
        std::vector<Point> cell = textCell(origin, width, extent, style.escapement);
        // The cell is in the frame's coordinates already: drawn through no mapping.
        const Brush back{Brush::Kind::Solid, 0, state_.backColour};
        if (sentPen_ != Pen{PenNone, 0, 0})
            canvas_.setPen(Pen{PenNone, 0, 0}), sentPen_ = Pen{PenNone, 0, 0};
        if (sentBrush_ != back) canvas_.setBrush(back), sentBrush_ = back;
        canvas_.draw(Shape::polygon(std::move(cell)));
    }
    canvas_.text(origin, decoded, style);
    if (update) {
        const double advance =
            logicalWidth ? *logicalWidth : (t.scaleX() > 0 ? extent.width / t.scaleX() : 0);
        const uint32_t h = state_.textAlign & AlignCentre;
        if (h == 0) state_.position.rx() += advance;
        if (h == AlignRight) state_.position.rx() -= advance;
    }
}

bool Player::bitmap(uint16_t function, Bytes& p) {
    constexpr uint32_t PatCopy = 0x00F00021, Blackness = 0x00000042, Whiteness = 0x00FF0062;
    const uint32_t rop = p.u32(0);
    // Where each form keeps its boxes and its bitmap (none: a pattern operation).
    struct Form {
        qsizetype source, target, dib;
        bool bottomUp;
    };
    Form f{};
    bool withBitmap = true;
    if (function == 0x0F43) {
        f = {6, 14, 22, true};
    } else if (function == 0x0B41) {
        withBitmap = p.size > 22;
        f = withBitmap ? Form{4, 12, 20, false} : Form{4, 14, 0, false};
    } else {
        withBitmap = p.size > 18;
        f = withBitmap ? Form{-1, 8, 16, false} : Form{-1, 10, 0, false};
    }
    // Boxes are height, width, y, x; a bit block transfer's source is as large as its target.
    const int32_t h = p.i16(f.target), w = p.i16(f.target + 2), y = p.i16(f.target + 4),
                  x = p.i16(f.target + 6);
    const qsizetype from = f.source >= 0 ? f.source : 4;
    const int32_t sh = f.source >= 0 ? p.i16(from) : h, sw = f.source >= 0 ? p.i16(from + 2) : w;
    const int32_t sy = p.i16(from + (f.source >= 0 ? 4 : 0)),
                  sx = p.i16(from + (f.source >= 0 ? 6 : 2));
    if (!p.ok) return false;
    const Rect target{x, y, x + w, y + h};
    if (!withBitmap) {
        bitmaps_.flush();
        if (rop == PatCopy)
            paint(Shape::rectangle(target), true,
                  state_.brushUsable ? state_.brush : Brush{Brush::Kind::Hollow, 0, 0});
        else if (rop == Blackness || rop == Whiteness)
            paint(Shape::rectangle(target), true,
                  Brush{Brush::Kind::Solid, 0, rop == Blackness ? 0u : 0xFFFFFFu});
        else
            skip(function);
        return true;
    }
    EmfRecord record(reinterpret_cast<const char*>(p.data), uint32_t(p.size));
    const uint32_t usage = function == 0x0F43 ? p.u16(4) : 0;
    const Affine t = mapping();
    const Rect box = mappedShape(Shape::rectangle(target), t).box;
    // The source counts from the bottom row of a bottom-up bitmap in a stretched bitmap record;
    // the bitmap is kept no larger than the box it is drawn into.
    BitmapPart part;
    part.x = sx, part.y = sy, part.width = sw, part.height = sh, part.fromBottom = f.bottomUp;
    part.room = canvas_.pixelsOf(box);
    part.decode = canvas_.keepsImages() && BitmapBlits::drawable(rop);
    bool outside = false;
    QImage image = packedDibImage(record, uint64_t(f.dib), usage, images_, part, &outside);
    if (!record.ok()) return false;
    if (!BitmapBlits::drawable(rop) || (image.isNull() && !outside)) {
        bitmaps_.flush();
        skip(function);
        return true;
    }
    if (outside) return true;
    const bool mirrorX = (w < 0) != (t.m11 < 0), mirrorY = (h < 0) != (t.m22 < 0);
    if (mirrorX || mirrorY) image = image.mirrored(mirrorX, mirrorY);
    bitmaps_.draw(box, image, rop);
    return true;
}

bool Player::play(uint16_t function, Bytes p) {
    // A bitmap held back for the other half of its mask pair is drawn before anything else.
    if (function != 0x0F43 && function != 0x0B41 && function != 0x0940) bitmaps_.flush();
    switch (function) {
    case 0x0103: // mapping mode: the picture is fitted to its box whatever the mode
    case 0x0105: // relabs, poly fill mode, stretch mode, character extra, justification
    case 0x0106:
    case 0x0107:
    case 0x0108:
    case 0x020A:
    case 0x0231: // mapper flags, layout, palettes, escapes: nothing a page shows
    case 0x0149:
    case 0x0234:
    case 0x0035:
    case 0x0037:
    case 0x0436:
    case 0x0139:
    case 0x0626:
        break;
    case 0x020B: // window origin
        state_.org = QPointF(p.i16(2), p.i16(0));
        break;
    case 0x020C: // window extent
        state_.ext = QSizeF(p.i16(2), p.i16(0));
        break;
    case 0x020F: // window origin moved
        state_.org += QPointF(p.i16(2), p.i16(0));
        break;
    case 0x0410: { // window extent scaled: y denominator, y numerator, x denominator, x numerator
        const double yDen = p.i16(0), yNum = p.i16(2), xDen = p.i16(4), xNum = p.i16(6);
        if (xDen != 0) state_.ext.rwidth() = state_.ext.width() * xNum / xDen;
        if (yDen != 0) state_.ext.rheight() = state_.ext.height() * yNum / yDen;
        break;
    }
    case 0x001E:
        if (!saveState(saved_, state_)) skip(function);
        break;
    case 0x0127:
        restore(p.i16(0));
        break;
    case 0x012E:
        state_.textAlign = p.u16(0);
        break;
    case 0x0102:
        state_.opaque = p.u16(0) == 2;
        break;
    case 0x0201:
        state_.backColour = p.colour(0);
        break;
    case 0x0209:
        state_.textColour = p.colour(0);
        break;
    case 0x0104: // mix mode: only copying the pen is drawn as asked
        if (p.u16(0) != 13) skip(function);
        break;
    case 0x02FA: // pen: style, width (x, y), colour
        create(PenSpec{int32_t(p.u16(0) & 0x0F), std::abs(p.i16(2)), p.colour(6)});
        break;
    case 0x02FC: { // brush: style, colour, hatch
        const uint16_t style = p.u16(0);
        const Brush::Kind kind = style == 1   ? Brush::Kind::Hollow
                                 : style == 2 ? Brush::Kind::Hatched
                                              : Brush::Kind::Solid;
        create(Brush{kind, int32_t(p.u16(6)), p.colour(2)});
        break;
    }
    case 0x02FB: { // font: height, width, escapement, orientation, weight, flags, character set
        FontSpec font;
        font.style.height = std::abs(p.i16(0));
        font.style.escapement = p.i16(4);
        font.style.weight = p.i16(8) > 0 ? p.i16(8) : 400;
        font.style.italic = p.u8(10) != 0;
        font.style.underline = p.u8(11) != 0;
        font.charset = p.u8(13);
        QByteArray face;
        for (qsizetype i = 18; i < 18 + 32 && i < p.size && p.u8(i); ++i) face += char(p.u8(i));
        font.style.family = decodeCharset(face, font.charset);
        create(font);
        break;
    }
    case 0x01F9: // pattern brushes, drawn as no brush
    case 0x0142:
        create(Unusable{});
        skip(function);
        break;
    case 0x00F7: // palettes and regions take a place in the table
    case 0x06FF:
        create(std::monostate{});
        break;
    case 0x012D:
        select(p.u16(0));
        break;
    case 0x01F0: {
        remove(p.u16(0));
        break;
    }
    case 0x041B:
        paint(Shape::rectangle(box(p, 0)), true);
        break;
    case 0x0418:
        paint(Shape::ellipse(box(p, 0)), true);
        break;
    case 0x061C:
        paint(Shape::roundRect(box(p, 4), p.i16(2), p.i16(0)), true);
        break;
    case 0x0817:
    case 0x0830:
    case 0x081A: {
        const Shape::Kind kind = function == 0x0817   ? Shape::Kind::Arc
                                 : function == 0x0830 ? Shape::Kind::Chord
                                                      : Shape::Kind::Pie;
        paint(Shape::arc(kind, box(p, 8), {p.i16(6), p.i16(4)}, {p.i16(2), p.i16(0)}), true);
        break;
    }
    case 0x0214:
        state_.position = QPointF(p.i16(2), p.i16(0));
        break;
    case 0x0213: {
        const QPointF to(p.i16(2), p.i16(0));
        if (!p.ok) return false;
        paint(Shape::polyline({{int32_t(state_.position.x()), int32_t(state_.position.y())},
                               {int32_t(to.x()), int32_t(to.y())}}),
              false);
        state_.position = to;
        break;
    }
    case 0x0324:
    case 0x0325: {
        std::vector<Point> pts = points(p, 2, p.i16(0));
        if (!p.ok) return false;
        paint(function == 0x0324 ? Shape::polygon(std::move(pts)) : Shape::polyline(std::move(pts)),
              function == 0x0324);
        break;
    }
    case 0x0538: { // several polygons, each drawn on its own
        const int count = p.u16(0);
        qsizetype at = 2 + 2 * qsizetype(count);
        for (int i = 0; i < count && p.ok; ++i) {
            const int n = p.u16(2 + 2 * i);
            std::vector<Point> pts = points(p, at, n);
            at += 4 * qsizetype(n);
            if (p.ok) paint(Shape::polygon(std::move(pts)), true);
        }
        break;
    }
    case 0x041F: { // a pixel: colour, y, x
        const uint32_t colour = p.colour(0);
        if (!p.ok) return false;
        paint(Shape::rectangle({p.i16(6), p.i16(4), p.i16(6) + 1, p.i16(4) + 1}), true,
              Brush{Brush::Kind::Solid, 0, colour});
        break;
    }
    case 0x061D: { // a pattern fill: operation, height, width, y, x
        const uint32_t rop = p.u32(0);
        const int32_t h = p.i16(4), w = p.i16(6), y = p.i16(8), x = p.i16(10);
        if (!p.ok) return false;
        const Rect r{x, y, x + w, y + h};
        if (rop == 0x00F00021)
            paint(Shape::rectangle(r), true,
                  state_.brushUsable ? state_.brush : Brush{Brush::Kind::Hollow, 0, 0});
        else if (rop == 0x00000042 || rop == 0x00FF0062)
            paint(Shape::rectangle(r), true,
                  Brush{Brush::Kind::Solid, 0, rop == 0x42 ? 0u : 0xFFFFFFu});
        else
            skip(function);
        break;
    }
    case 0x0F43:
    case 0x0B41:
    case 0x0940:
        if (!bitmap(function, p)) return false;
        break;
    case 0x0416: // clip rectangles: bottom, right, top, left
    case 0x0415: {
        const Shape area = mappedShape(Shape::rectangle(box(p, 0)), mapping());
        if (!p.ok) return false;
        if (!clip(area, function == 0x0416 ? 1 : 4)) skip(function);
        break;
    }
    case 0x0220: // the clip moved: y, x
        if (state_.clip) {
            const Affine t = mapping();
            const QPointF o = t.map(p.i16(2), p.i16(0)) - t.map(0, 0);
            Affine move;
            move.dx = o.x(), move.dy = o.y();
            setClip(mappedShape(*state_.clip, move));
        }
        break;
    case 0x0521: { // text: its length, the characters padded to a word, then y and x
        const int16_t length = p.i16(0);
        const char* chars = p.chars(2, length);
        if (!chars) return false;
        const qsizetype after = 2 + ((qsizetype(length) + 1) & ~qsizetype(1));
        const QPointF at(p.i16(after + 2), p.i16(after));
        if (!p.ok) return false;
        text(at, QByteArray(chars, length), std::nullopt);
        break;
    }
    case 0x0A32: { // text with options: y, x, length, options, an optional box, the characters,
                   // then optional advances
        const int16_t length = p.i16(4);
        const uint16_t options = p.u16(6);
        const qsizetype from = (options & 0x0006) ? 16 : 8;
        const char* chars = p.chars(from, length);
        if (!chars) return false;
        const QPointF at(p.i16(2), p.i16(0));
        if (options & 0x0002) { // the box filled with the background colour
            const Rect r{p.i16(8), p.i16(10), p.i16(12), p.i16(14)};
            paint(Shape::rectangle(r), true, Brush{Brush::Kind::Solid, 0, state_.backColour});
        }
        std::optional<double> width;
        const qsizetype advances = from + ((qsizetype(length) + 1) & ~qsizetype(1));
        if (length > 0 && advances + 2 * qsizetype(length) <= p.size) {
            double sum = 0;
            for (qsizetype i = 0; i < length; ++i) sum += p.i16(advances + 2 * i);
            width = sum;
        }
        if (!p.ok) return false;
        text(at, QByteArray(chars, length), width);
        break;
    }
    default:
        skip(function);
        break;
    }
    return p.ok;
}

} // namespace

bool windowsMetafileFrame(const QByteArray& bytes, WindowsMetafileFrame* frame, QString* error) {
    Bytes b = bytesOf(bytes);
    if (b.size < PlaceableSize + HeaderSize || b.u32(0) != PlaceableKey) {
        if (error) *error = QStringLiteral("no placeable Windows metafile");
        return false;
    }
    const int16_t left = b.i16(6), top = b.i16(8), right = b.i16(10), bottom = b.i16(12);
    const uint16_t perInch = b.u16(14);
    if (perInch == 0) {
        if (error) *error = QStringLiteral("no placeable Windows metafile");
        return false;
    }
    frame->window = QRectF(left, top, double(right) - left, double(bottom) - top);
    frame->widthHundredthsMm = (double(right) - left) * 2540 / perInch;
    frame->heightHundredthsMm = (double(bottom) - top) * 2540 / perInch;
    return true;
}

bool playWindowsMetafile(const QByteArray& bytes, Canvas& canvas, QString* error,
                         QMap<QString, int>* skipped) {
    WindowsMetafileFrame frame;
    if (!windowsMetafileFrame(bytes, &frame, error)) return false;
    Bytes b = bytesOf(bytes);
    // The header gives its own size in words.
    qsizetype at = PlaceableSize + qsizetype(b.u16(PlaceableSize + 2)) * 2;
    Player player(canvas, frame, skipped, bytes.size());
    while (b.ok && at + 6 <= b.size) {
        const qsizetype size = qsizetype(b.u32(at)) * 2;
        const uint16_t function = b.u16(at + 4);
        if (size < 6 || size > b.size - at) break;
        if (function == 0) return true;
        if (!player.play(function, Bytes{b.data + at + 6, size - 6})) break;
        if (player.imagesSpent() || player.clipsSpent()) {
            if (error) *error = player.imagesSpent() ? tooManyImagePixels() : tooMuchClip();
            return false;
        }
        at += size;
    }
    if (error) *error = QStringLiteral("a record runs past the end, or no end record");
    return false;
}

} // namespace leafcast
