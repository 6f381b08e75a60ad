// Reads a placeable Windows metafile into canvas calls, for pictures placed on a page.
#include "WmfPlayer.h"

#include <cmath>
#include <cstring>
#include <optional>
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
        if (at < 0 || at + 2 > size) return ok = false, 0;
        return uint16_t(data[at] | data[at + 1] << 8);
    }
    int16_t i16(qsizetype at) { return int16_t(u16(at)); }
    uint32_t u32(qsizetype at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; }
    uint8_t u8(qsizetype at) {
        if (at < 0 || at >= size) return ok = false, 0;
        return data[at];
    }
    uint32_t colour(qsizetype at) { return u32(at) & 0xFFFFFF; }
};

Bytes bytesOf(const QByteArray& b) {
    return {reinterpret_cast<const uchar*>(b.constData()), b.size()};
}

struct Font {
    TextStyle style;
};
using Object = std::variant<Pen, Brush, Font, std::monostate>;

class Player {
public:
    Player(Canvas& canvas, const QRectF& window) : canvas_(canvas) {
        org_ = window.topLeft(), ext_ = window.size(), frame_ = window;
    }

    // One record's parameters; false when they run short.
    bool play(uint16_t function, Bytes p);

private:
    Point point(int16_t x, int16_t y) const {
        const double sx = ext_.width() != 0 ? frame_.width() / ext_.width() : 1;
        const double sy = ext_.height() != 0 ? frame_.height() / ext_.height() : 1;
        return {int32_t(std::lround(frame_.left() + (x - org_.x()) * sx)),
                int32_t(std::lround(frame_.top() + (y - org_.y()) * sy))};
    }
    double scaleX() const { return ext_.width() != 0 ? frame_.width() / ext_.width() : 1; }
    double scaleY() const { return ext_.height() != 0 ? frame_.height() / ext_.height() : 1; }
    // Boxes are given bottom, right, top, left from `at`.
    Rect box(Bytes& p, qsizetype at) const {
        const Point a = point(p.i16(at + 6), p.i16(at + 4)), z = point(p.i16(at + 2), p.i16(at));
        return {a.x, a.y, z.x, z.y};
    }
    std::vector<Point> points(Bytes& p, qsizetype at, int count) const {
        std::vector<Point> out;
        for (int i = 0; i < count && p.ok; ++i)
            out.push_back(point(p.i16(at + 4 * i), p.i16(at + 4 * i + 2)));
        return out;
    }
    void create(Object object) {
        for (auto& slot : objects_)
            if (!slot) return void(slot = object);
        objects_.push_back(object);
    }
    void select(uint16_t index) {
        if (index >= objects_.size() || !objects_[index]) return;
        const Object& o = *objects_[index];
        if (const Pen* pen = std::get_if<Pen>(&o))
            canvas_.setPen(*pen);
        else if (const Brush* brush = std::get_if<Brush>(&o))
            canvas_.setBrush(*brush);
        else if (const Font* font = std::get_if<Font>(&o))
            font_ = font->style;
    }
    void text(Point at, const QByteArray& chars) {
        TextStyle style = font_;
        style.colour = textColour_;
        canvas_.text(at, QString::fromLocal8Bit(chars), style);
    }

    Canvas& canvas_;
    QPointF org_;
    QSizeF ext_;
    QRectF frame_;
    std::vector<std::optional<Object>> objects_;
    TextStyle font_;
    uint32_t textColour_ = 0;
    Point position_;
};

bool Player::play(uint16_t function, Bytes p) {
    switch (function) {
    case 0x020B: // window origin
        org_ = QPointF(p.i16(2), p.i16(0));
        break;
    case 0x020C: // window extent
        ext_ = QSizeF(p.i16(2), p.i16(0));
        break;
    case 0x02FA: { // pen
        const int32_t width = int32_t(std::lround(p.i16(2) * std::abs(scaleX())));
        create(Pen{int32_t(p.u16(0) & 0xFF), width, p.colour(6)});
        break;
    }
    case 0x02FC: { // brush
        const uint16_t style = p.u16(0);
        const Brush::Kind kind = style == 1   ? Brush::Kind::Hollow
                                 : style == 2 ? Brush::Kind::Hatched
                                              : Brush::Kind::Solid;
        create(Brush{kind, int32_t(p.u16(6)), p.colour(2)});
        break;
    }
    case 0x02FB: { // font
        Font font;
        font.style.height = int32_t(std::lround(std::abs(p.i16(0)) * std::abs(scaleY())));
        font.style.escapement = p.i16(4);
        font.style.weight = p.i16(8);
        font.style.italic = p.u8(10) != 0;
        font.style.underline = p.u8(11) != 0;
        QByteArray face;
        for (qsizetype i = 18; i < 18 + 32 && i < p.size && p.u8(i); ++i) face += char(p.u8(i));
        font.style.family = QString::fromLocal8Bit(face);
        create(font);
        break;
    }
    case 0x00F7: // palette, pattern brushes and regions take a place in the table
    case 0x01F9:
    case 0x0142:
    case 0x06FF:
        create(std::monostate{});
        break;
    case 0x012D:
        select(p.u16(0));
        break;
    case 0x01F0: {
        const uint16_t index = p.u16(0);
        if (index < objects_.size()) objects_[index].reset();
        break;
    }
    case 0x0209:
        textColour_ = p.colour(0);
        break;
    case 0x041B:
        canvas_.draw(Shape::rectangle(box(p, 0)));
        break;
    case 0x0418:
        canvas_.draw(Shape::ellipse(box(p, 0)));
        break;
    case 0x061C:
        canvas_.draw(Shape::roundRect(box(p, 4), int32_t(std::lround(p.i16(2) * scaleX())),
                                      int32_t(std::lround(p.i16(0) * scaleY()))));
        break;
    case 0x0817:
    case 0x0830:
    case 0x081A: {
        const Shape::Kind kind = function == 0x0817   ? Shape::Kind::Arc
                                 : function == 0x0830 ? Shape::Kind::Chord
                                                      : Shape::Kind::Pie;
        canvas_.draw(
            Shape::arc(kind, box(p, 8), point(p.i16(6), p.i16(4)), point(p.i16(2), p.i16(0))));
        break;
    }
    case 0x0214:
        position_ = point(p.i16(2), p.i16(0));
        break;
    case 0x0213: {
        const Point to = point(p.i16(2), p.i16(0));
        canvas_.draw(Shape::polyline({position_, to}));
        position_ = to;
        break;
    }
    case 0x0324:
    case 0x0325: {
        std::vector<Point> pts = points(p, 2, p.i16(0));
        if (!p.ok) return false;
        canvas_.draw(function == 0x0324 ? Shape::polygon(std::move(pts))
                                        : Shape::polyline(std::move(pts)));
        break;
    }
    case 0x0538: { // several polygons, each drawn on its own
        const int count = p.u16(0);
        qsizetype at = 2 + 2 * qsizetype(count);
        for (int i = 0; i < count && p.ok; ++i) {
            const int n = p.u16(2 + 2 * i);
            std::vector<Point> pts = points(p, at, n);
            at += 4 * qsizetype(n);
            if (p.ok) canvas_.draw(Shape::polygon(std::move(pts)));
        }
        break;
    }
    case 0x0521: { // text: its length, the characters padded to a word, then y and x
        const int16_t length = p.i16(0);
        if (length < 0 || 2 + qsizetype(length) > p.size) return false;
        const QByteArray chars(reinterpret_cast<const char*>(p.data + 2), length);
        const qsizetype after = 2 + ((qsizetype(length) + 1) & ~qsizetype(1));
        text(point(p.i16(after + 2), p.i16(after)), chars);
        break;
    }
    case 0x0A32: { // text with options: y, x, length, options, an optional box, the characters
        const int16_t length = p.i16(4);
        const uint16_t options = p.u16(6);
        const qsizetype from = (options & 0x0006) ? 16 : 8;
        if (length < 0 || from + qsizetype(length) > p.size) return false;
        text(point(p.i16(2), p.i16(0)),
             QByteArray(reinterpret_cast<const char*>(p.data + from), length));
        break;
    }
    default:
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

bool playWindowsMetafile(const QByteArray& bytes, Canvas& canvas, QString* error) {
    WindowsMetafileFrame frame;
    if (!windowsMetafileFrame(bytes, &frame, error)) return false;
    Bytes b = bytesOf(bytes);
    // The header gives its own size in words.
    qsizetype at = PlaceableSize + qsizetype(b.u16(PlaceableSize + 2)) * 2;
    Player player(canvas, frame.window);
    while (b.ok && at + 6 <= b.size) {
        const qsizetype size = qsizetype(b.u32(at)) * 2;
        const uint16_t function = b.u16(at + 4);
        if (size < 6 || size > b.size - at) break;
        if (function == 0) return true;
        if (!player.play(function, Bytes{b.data + at + 6, size - 6})) break;
        at += size;
    }
    if (error) *error = QStringLiteral("a record runs past the end, or no end record");
    return false;
}

} // namespace leafcast
