// Reads an enhanced metafile back into canvas calls: the preview, printing and the tests.
#include "EmfPlayer.h"

#include <QImage>
#include <map>
#include <uemf.h>
#include <uemf_safe.h>
#include <variant>

namespace leafcast {

namespace {

uint32_t rgbOf(U_COLORREF c) {
    return uint32_t(c.Red) | uint32_t(c.Green) << 8 | uint32_t(c.Blue) << 16;
}

Rect rectOf(const U_RECTL& r) {
    return {r.left, r.top, r.right, r.bottom};
}

Point pointOf(const U_POINTL& p) {
    return {p.x, p.y};
}

struct Font {
    TextStyle style;
};
using Object = std::variant<Pen, Brush, Font>;

// Stock objects the player knows; any other stock object selects nothing.
std::optional<Object> stockObject(uint32_t handle) {
    switch (handle) {
    case U_WHITE_BRUSH:
        return Brush{};
    case U_BLACK_BRUSH:
        return Brush{Brush::Kind::Solid, 0, 0};
    case U_NULL_BRUSH:
        return Brush{Brush::Kind::Hollow, 0, 0};
    case U_BLACK_PEN:
        return Pen{};
    case U_WHITE_PEN:
        return Pen{PenSolid, 0, 0xFFFFFF};
    case U_NULL_PEN:
        return Pen{PenNone, 0, 0};
    default:
        return std::nullopt;
    }
}

// A 24-bit bottom-up DIB of the record, the kind EmfCanvas writes; other kinds give no image.
QImage dibImage(const char* record, const U_EMRSTRETCHDIBITS& r) {
    if (r.cbBmiSrc < sizeof(U_BITMAPINFOHEADER)) return {};
    const auto* header = reinterpret_cast<const U_BITMAPINFOHEADER*>(record + r.offBmiSrc);
    if (header->biBitCount != 24 || header->biCompression != U_BI_RGB || header->biWidth <= 0 ||
        header->biHeight == 0)
        return {};
    const int width = header->biWidth, height = std::abs(header->biHeight);
    const int64_t stride = (int64_t(width) * 3 + 3) & ~3;
    if (stride * height > int64_t(r.cbBitsSrc)) return {};
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        const int row = header->biHeight > 0 ? height - 1 - y : y;
        const auto* from = reinterpret_cast<const uchar*>(record + r.offBitsSrc + row * stride);
        uchar* to = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return image;
}

class Player {
public:
    explicit Player(Canvas& canvas) : canvas_(canvas) {}

    void play(const char* record, uint32_t type);

private:
    struct State {
        Pen pen;
        Brush brush;
        TextStyle font;
        std::optional<Shape> clip;
    };

    void shape(const Shape& s) {
        if (inPath_)
            path_ = s;
        else
            canvas_.draw(s);
    }
    void select(uint32_t handle) {
        std::optional<Object> object = stockObject(handle);
        if (!object) {
            const auto made = objects_.find(handle);
            if (made == objects_.end()) return;
            object = made->second;
        }
        if (const Pen* p = std::get_if<Pen>(&*object)) {
            state_.pen = *p;
            canvas_.setPen(*p);
        } else if (const Brush* b = std::get_if<Brush>(&*object)) {
            state_.brush = *b;
            canvas_.setBrush(*b);
        } else {
            const uint32_t colour = state_.font.colour;
            state_.font = std::get<Font>(*object).style;
            state_.font.colour = colour;
        }
    }
    void restore() {
        if (saved_.empty()) return;
        const State back = saved_.back();
        saved_.pop_back();
        if (!(back.pen == state_.pen)) canvas_.setPen(back.pen);
        if (!(back.brush == state_.brush)) canvas_.setBrush(back.brush);
        if (back.clip != state_.clip) {
            if (back.clip)
                canvas_.clipTo(*back.clip);
            else
                canvas_.clearClip();
        }
        state_ = back;
    }

    Canvas& canvas_;
    std::map<uint32_t, Object> objects_;
    State state_;
    std::vector<State> saved_;
    bool inPath_ = false;
    std::optional<Shape> path_;
};

template <typename Record> const Record& as(const char* record) {
    return *reinterpret_cast<const Record*>(record);
}

template <typename PointType> std::vector<Point> pointsOf(const PointType* points, uint32_t count) {
    std::vector<Point> out;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) out.push_back({points[i].x, points[i].y});
    return out;
}

void Player::play(const char* record, uint32_t type) {
    switch (type) {
    case U_EMR_CREATEPEN: {
        const auto& r = as<U_EMRCREATEPEN>(record);
        objects_[r.ihPen] =
            Pen{int32_t(r.lopn.lopnStyle), r.lopn.lopnWidth.x, rgbOf(r.lopn.lopnColor)};
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        const auto& r = as<U_EMRCREATEBRUSHINDIRECT>(record);
        const Brush::Kind kind = r.lb.lbStyle == U_BS_HATCHED ? Brush::Kind::Hatched
                                 : r.lb.lbStyle == U_BS_NULL  ? Brush::Kind::Hollow
                                                              : Brush::Kind::Solid;
        objects_[r.ihBrush] = Brush{kind, int32_t(r.lb.lbHatch), rgbOf(r.lb.lbColor)};
        break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        const auto& r = as<U_EMREXTCREATEFONTINDIRECTW>(record);
        const U_LOGFONT& f = r.elfw.elfLogFont;
        TextStyle style;
        for (int i = 0; i < U_LF_FACESIZE && f.lfFaceName[i]; ++i)
            style.family += QChar(f.lfFaceName[i]);
        style.height = std::abs(f.lfHeight);
        style.weight = f.lfWeight;
        style.escapement = f.lfEscapement;
        style.italic = f.lfItalic != 0;
        style.underline = f.lfUnderline != 0;
        objects_[r.ihFont] = Font{style};
        break;
    }
    case U_EMR_SELECTOBJECT:
        select(as<U_EMRSELECTOBJECT>(record).ihObject);
        break;
    case U_EMR_DELETEOBJECT:
        objects_.erase(as<U_EMRDELETEOBJECT>(record).ihObject);
        break;
    case U_EMR_SETTEXTCOLOR:
        state_.font.colour = rgbOf(as<U_EMRSETTEXTCOLOR>(record).crColor);
        break;
    case U_EMR_RECTANGLE:
        shape(Shape::rectangle(rectOf(as<U_EMRRECTANGLE>(record).rclBox)));
        break;
    case U_EMR_ELLIPSE:
        shape(Shape::ellipse(rectOf(as<U_EMRELLIPSE>(record).rclBox)));
        break;
    case U_EMR_ROUNDRECT: {
        const auto& r = as<U_EMRROUNDRECT>(record);
        shape(Shape::roundRect(rectOf(r.rclBox), r.szlCorner.cx, r.szlCorner.cy));
        break;
    }
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE: {
        const auto& r = as<U_EMRARC>(record);
        const Shape::Kind kind = type == U_EMR_ARC     ? Shape::Kind::Arc
                                 : type == U_EMR_CHORD ? Shape::Kind::Chord
                                                       : Shape::Kind::Pie;
        shape(Shape::arc(kind, rectOf(r.rclBox), pointOf(r.ptlStart), pointOf(r.ptlEnd)));
        break;
    }
    case U_EMR_POLYLINE16:
    case U_EMR_POLYGON16: {
        const auto& r = as<U_EMRPOLYLINE16>(record);
        std::vector<Point> points = pointsOf(r.apts, r.cpts);
        shape(type == U_EMR_POLYGON16 ? Shape::polygon(std::move(points))
                                      : Shape::polyline(std::move(points)));
        break;
    }
    case U_EMR_POLYLINE:
    case U_EMR_POLYGON: {
        const auto& r = as<U_EMRPOLYLINE>(record);
        std::vector<Point> points = pointsOf(r.aptl, r.cptl);
        shape(type == U_EMR_POLYGON ? Shape::polygon(std::move(points))
                                    : Shape::polyline(std::move(points)));
        break;
    }
    case U_EMR_POLYBEZIER16: {
        const auto& r = as<U_EMRPOLYBEZIER16>(record);
        shape(Shape::bezier(pointsOf(r.apts, r.cpts), false));
        break;
    }
    case U_EMR_POLYBEZIER: {
        const auto& r = as<U_EMRPOLYBEZIER>(record);
        shape(Shape::bezier(pointsOf(r.aptl, r.cptl), false));
        break;
    }
    case U_EMR_STROKEANDFILLPATH:
    case U_EMR_FILLPATH:
    case U_EMR_STROKEPATH:
        // The paths EmfCanvas writes for drawing are closed curves; the path is used up.
        if (path_) {
            Shape area = *path_;
            if (area.kind == Shape::Kind::Bezier) area.kind = Shape::Kind::ClosedBezier;
            canvas_.draw(area);
            path_.reset();
        }
        break;
    case U_EMR_SAVEDC:
        saved_.push_back(state_);
        break;
    case U_EMR_RESTOREDC:
        restore();
        break;
    case U_EMR_BEGINPATH:
        inPath_ = true;
        path_.reset();
        break;
    case U_EMR_ENDPATH:
        inPath_ = false;
        break;
    case U_EMR_SELECTCLIPPATH:
        if (path_) {
            // A curve in a path bounds an area.
            if (path_->kind == Shape::Kind::Bezier) path_->kind = Shape::Kind::ClosedBezier;
            canvas_.clipTo(*path_);
            state_.clip = path_;
        }
        break;
    case U_EMR_EXTTEXTOUTW: {
        const auto& r = as<U_EMREXTTEXTOUTW>(record);
        const auto* units = reinterpret_cast<const uint16_t*>(record + r.emrtext.offString);
        QString text;
        for (uint32_t i = 0; i < r.emrtext.nChars; ++i) text += QChar(units[i]);
        canvas_.text(pointOf(r.emrtext.ptlReference), text, state_.font);
        break;
    }
    case U_EMR_STRETCHDIBITS: {
        const auto& r = as<U_EMRSTRETCHDIBITS>(record);
        const QImage image = dibImage(record, r);
        if (!image.isNull())
            canvas_.image({r.Dest.x, r.Dest.y, r.Dest.x + r.cDest.x, r.Dest.y + r.cDest.y}, image);
        break;
    }
    default:
        break;
    }
}

} // namespace

std::optional<MetafilePage> metafileHeader(const QByteArray& bytes) {
    if (bytes.size() < qsizetype(sizeof(U_EMRHEADER))) return std::nullopt;
    const auto& h = as<U_EMRHEADER>(bytes.constData());
    if (h.emr.iType != U_EMR_HEADER || h.dSignature != U_ENHMETA_SIGNATURE) return std::nullopt;
    MetafilePage page;
    page.frame = rectOf(h.rclFrame);
    page.deviceWidth = h.szlDevice.cx, page.deviceHeight = h.szlDevice.cy;
    page.deviceWidthMm = h.szlMillimeters.cx, page.deviceHeightMm = h.szlMillimeters.cy;
    if (page.deviceWidthMm > 0)
        page.dotsPerInchX = int32_t(std::lround(page.deviceWidth * 25.4 / page.deviceWidthMm));
    if (page.deviceHeightMm > 0)
        page.dotsPerInchY = int32_t(std::lround(page.deviceHeight * 25.4 / page.deviceHeightMm));
    return page;
}

bool playMetafile(const QByteArray& bytes, Canvas& canvas, QString* error) {
    if (!metafileHeader(bytes)) {
        if (error) *error = QStringLiteral("not an enhanced metafile");
        return false;
    }
    // Records are read in place; a copy of the bytes makes sure they are aligned.
    const QByteArray aligned(bytes.constData(), bytes.size());
    const char* at = aligned.constData();
    const char* end = at + aligned.size();
    Player player(canvas);
    while (end - at >= 8) {
        const auto& emr = as<U_EMR>(at);
        if (emr.nSize < 8 || emr.nSize % 4 != 0 || emr.nSize > uint32_t(end - at) ||
            !U_emf_record_safe(at)) {
            if (error) *error = QStringLiteral("malformed record of type %1").arg(emr.iType);
            return false;
        }
        if (emr.iType == U_EMR_EOF) return true;
        player.play(at, emr.iType);
        at += emr.nSize;
    }
    if (error) *error = QStringLiteral("no end record");
    return false;
}

} // namespace leafcast
