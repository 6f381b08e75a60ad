// A canvas that records an enhanced metafile file through libuemf.
#include "EmfCanvas.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <uemf.h>
#include <unistd.h>

namespace leafcast {

namespace {

U_COLORREF colourRef(uint32_t rgb) {
    return colorref_set(uint8_t(rgb & 0xFF), uint8_t((rgb >> 8) & 0xFF),
                        uint8_t((rgb >> 16) & 0xFF));
}

U_RECTL rectl(const Rect& r) {
    return rectl_set(point32_set(r.left, r.top), point32_set(r.right, r.bottom));
}

U_RECTL boundsOf(const std::vector<Point>& points) {
    if (points.empty()) return rectl(Rect{});
    Rect b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
    }
    return rectl(b);
}

bool fitsSixteenBits(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(), [](const Point& p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
}

// A run of cubic Bezier segments, in the 16-bit form when every point fits it.
char* bezierRecord(const std::vector<Point>& points) {
    const U_RECTL bounds = boundsOf(points);
    const auto count = uint32_t(points.size());
    if (fitsSixteenBits(points)) {
        std::vector<U_POINT16> small;
        small.reserve(points.size());
        for (const Point& p : points) small.push_back(point16_set(int16_t(p.x), int16_t(p.y)));
        return U_EMRPOLYBEZIER16_set(bounds, count, small.data());
    }
    std::vector<U_POINTL> wide;
    wide.reserve(points.size());
    for (const Point& p : points) wide.push_back(point32_set(p.x, p.y));
    return U_EMRPOLYBEZIER_set(bounds, count, wide.data());
}

// A polyline or polygon, in the 16-bit form when every point fits it.
char* pointsRecord(const std::vector<Point>& points, bool closed) {
    const U_RECTL bounds = boundsOf(points);
    const auto count = uint32_t(points.size());
    if (fitsSixteenBits(points)) {
        std::vector<U_POINT16> small;
        small.reserve(points.size());
        for (const Point& p : points) small.push_back(point16_set(int16_t(p.x), int16_t(p.y)));
        return closed ? U_EMRPOLYGON16_set(bounds, count, small.data())
                      : U_EMRPOLYLINE16_set(bounds, count, small.data());
    }
    std::vector<U_POINTL> wide;
    wide.reserve(points.size());
    for (const Point& p : points) wide.push_back(point32_set(p.x, p.y));
    return closed ? U_EMRPOLYGON_set(bounds, count, wide.data())
                  : U_EMRPOLYLINE_set(bounds, count, wide.data());
}

char* shapeRecord(const Shape& s, bool asArea) {
    switch (s.kind) {
    case Shape::Kind::Rectangle:
        return U_EMRRECTANGLE_set(rectl(s.box));
    case Shape::Kind::Ellipse:
        return U_EMRELLIPSE_set(rectl(s.box));
    case Shape::Kind::RoundRect:
        return U_EMRROUNDRECT_set(rectl(s.box), sizel_set(s.cornerWidth, s.cornerHeight));
    case Shape::Kind::Polyline:
        return pointsRecord(s.points, asArea);
    case Shape::Kind::Polygon:
        return pointsRecord(s.points, true);
    case Shape::Kind::Arc:
        // An arc bounds no area: as a clip it is taken as its chord.
        if (!asArea)
            return U_EMRARC_set(rectl(s.box), point32_set(s.start.x, s.start.y),
                                point32_set(s.end.x, s.end.y));
        [[fallthrough]];
    case Shape::Kind::Chord:
        return U_EMRCHORD_set(rectl(s.box), point32_set(s.start.x, s.start.y),
                              point32_set(s.end.x, s.end.y));
    case Shape::Kind::Pie:
        return U_EMRPIE_set(rectl(s.box), point32_set(s.start.x, s.start.y),
                            point32_set(s.end.x, s.end.y));
    case Shape::Kind::Bezier:
    case Shape::Kind::ClosedBezier:
        return bezierRecord(s.points);
    }
    return nullptr;
}

} // namespace

struct EmfCanvas::Writer {
    EMFTRACK* track = nullptr;
    EMFHANDLES* handles = nullptr;
    uint32_t pen = 0, brush = 0, font = 0; // objects made here and selected; 0 a stock one
    // The pen and brush asked for, and those the file has selected (a fresh page's stock black
    // pen and white brush): made and selected only when a shape is drawn with others, so that
    // shapes in one pen cost the pen once, however often it is asked for between them.
    Pen wantedPen, writtenPen;
    Brush wantedBrush, writtenBrush;
    struct Saved {
        uint32_t pen, brush, font;
    };
    std::vector<Saved> saved; // selections the clips' SaveDC keep
    // The clip asked for, and the one the file holds: written only when something is drawn
    // under a clip other than the file's. Whether they are the same is settled when either
    // changes (a clip costs its picture its points once), so a shape costs no look at a clip.
    std::optional<Shape> wantedClip, writtenClip;
    bool clipWritten = true;
    // The font selected (its colour left out) and the text colour in force, written only when
    // they change; a restore takes the colour back, which is then written again.
    std::optional<TextStyle> fontStyle;
    std::optional<uint32_t> textColour;
    bool ok = true;
    bool finished = false;
    size_t limit = PageSizeLimit;
    QString failure; // why the page failed, when it was no record of its own

    ~Writer() {
        if (track) {
            // emf_finish closes the stream; emf_free does not when the file is given up.
            if (track->fp) std::fclose(track->fp);
            track->fp = nullptr;
            emf_free(&track);
        }
        if (handles) emf_htable_free(&handles);
    }

    // Appends a record made by libuemf, and takes it. Once a record could not be made or kept,
    // nothing more is added: the page has failed.
    void add(char* record) {
        if (!record) return void(ok = false);
        if (ok && room(reinterpret_cast<const U_ENHMETARECORD*>(record)->nSize) &&
            emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track, U_REC_FREE) == 0)
            return;
        ok = false;
        std::free(record);
    }

    // Whether `bytes` more fit the page, its buffer grown to hold them. libuemf's own growth
    // keeps a null buffer when memory runs out and copies into it, so the buffer is grown here
    // (doubling, up to the bound) and libuemf never grows it.
    bool room(size_t bytes) {
        if (!ok) return false;
        const size_t needed = track->used + bytes;
        if (bytes > limit || needed > limit) {
            failure = QStringLiteral("the page would hold more than %1 bytes").arg(limit);
            return ok = false;
        }
        if (needed <= track->allocated) return true;
        const size_t next = std::max(needed, std::min(limit, track->allocated * 2));
        char* grown = static_cast<char*>(std::realloc(track->buf, next));
        if (!grown) {
            failure = QStringLiteral("out of memory for a page of %1 bytes").arg(next);
            return ok = false;
        }
        track->buf = grown;
        track->allocated = next;
        return true;
    }

    // Runs `make`, which allocates; a page whose memory runs out fails instead of ending the
    // program.
    template <typename Make> bool allocated(Make make) {
        try {
            make();
            return true;
        } catch (const std::bad_alloc&) {
            failure = QStringLiteral("out of memory");
            return ok = false;
        }
    }

    bool kept(uint32_t handle) const {
        return std::any_of(saved.begin(), saved.end(), [&](const Saved& s) {
            return s.pen == handle || s.brush == handle || s.font == handle;
        });
    }

    void release(uint32_t handle) {
        if (handle && !kept(handle)) add(deleteobject_set(&handle, handles));
    }

    // Selects an object just made in place of `current`, and deletes the one it replaces.
    void select(uint32_t& current, uint32_t made) {
        add(selectobject_set(made, handles));
        release(current);
        current = made;
    }
};

EmfCanvas::EmfCanvas(std::unique_ptr<Writer> writer) : w_(std::move(writer)) {}

EmfCanvas::~EmfCanvas() {
    if (w_ && !w_->finished) finish(nullptr);
}

bool hiddenInName(char32_t c) {
    const QChar::Category kind = QChar::category(c);
    return kind == QChar::Other_Control ||
           (kind == QChar::Other_Format && c != 0x200C && c != 0x200D);
}

bool usablePageName(const QString& path) {
    const QList<uint> characters = path.toUcs4();
    if (std::any_of(characters.begin(), characters.end(), hiddenInName)) return false;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return !name.trimmed().isEmpty();
}

namespace {

// libuemf's record of a page being made, writing to `fd` (taken) without a buffer of its own, so
// that a failed write is seen by the write itself; null when memory runs out.
EMFTRACK* pageTrack(int fd) {
    constexpr size_t Initial = 1 << 16;
    auto* track = static_cast<EMFTRACK*>(std::calloc(1, sizeof(EMFTRACK)));
    if (track) track->buf = static_cast<char*>(std::malloc(Initial));
    if (track && track->buf) track->fp = ::fdopen(fd, "wb");
    if (!track || !track->buf || !track->fp) {
        if (track) std::free(track->buf);
        std::free(track);
        ::close(fd);
        return nullptr;
    }
    std::setvbuf(track->fp, nullptr, _IONBF, 0);
    track->allocated = Initial;
    track->chunk = Initial;
    return track;
}

} // namespace

std::unique_ptr<EmfCanvas> EmfCanvas::create(const QString& path, const MetafilePage& page,
                                             QString* error,
                                             const std::vector<FileIdentity>& notOver,
                                             size_t limit) {
    auto w = std::make_unique<Writer>();
    w->limit = limit;
    QString why;
    const int fd = usablePageName(path)
                       ? openOutputFile(path, notOver, QStringLiteral("a journal"), &why)
                       : (why = QStringLiteral("%1 is no valid file name").arg(path), -1);
    if (fd < 0) {
        if (error) *error = why;
        return nullptr;
    }
    w->track = pageTrack(fd);
    if (!w->track) {
        if (error) *error = QStringLiteral("out of memory");
        return nullptr;
    }
    if (emf_htable_create(64, 64, &w->handles) != 0) {
        if (error) *error = QStringLiteral("out of memory");
        return nullptr;
    }
    // The bounds are the frame in the device's pixels.
    const Rect bounds{clampedSum(int64_t(page.frame.left) * page.dotsPerInchX / 2540),
                      clampedSum(int64_t(page.frame.top) * page.dotsPerInchY / 2540),
                      clampedSum(int64_t(page.frame.right) * page.dotsPerInchX / 2540),
                      clampedSum(int64_t(page.frame.bottom) * page.dotsPerInchY / 2540)};
    w->add(U_EMRHEADER_set(rectl(bounds), rectl(page.frame), nullptr, 0, nullptr,
                           sizel_set(page.deviceWidth, page.deviceHeight),
                           sizel_set(page.deviceWidthMm, page.deviceHeightMm), 0));
    // One logical unit a device pixel; text and hatches leave what lies below them visible.
    w->add(U_EMRSETMAPMODE_set(U_MM_TEXT));
    w->add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    return std::unique_ptr<EmfCanvas>(new EmfCanvas(std::move(w)));
}

void EmfCanvas::setPen(const Pen& pen) {
    w_->wantedPen = pen;
}

void EmfCanvas::setBrush(const Brush& brush) {
    w_->wantedBrush = brush;
}

void EmfCanvas::selectObjects(bool filled) {
    if (w_->wantedPen != w_->writtenPen) {
        const Pen& pen = w_->wantedPen;
        uint32_t made = 0;
        w_->add(createpen_set(
            &made, w_->handles,
            logpen_set(uint32_t(pen.style), point32_set(pen.width, 0), colourRef(pen.colour))));
        w_->select(w_->pen, made);
        w_->writtenPen = pen;
    }
    if (filled && w_->wantedBrush != w_->writtenBrush) {
        const Brush& brush = w_->wantedBrush;
        const uint32_t style = brush.kind == Brush::Kind::Solid     ? U_BS_SOLID
                               : brush.kind == Brush::Kind::Hatched ? U_BS_HATCHED
                                                                    : U_BS_NULL;
        uint32_t made = 0;
        w_->add(createbrushindirect_set(&made, w_->handles,
                                        logbrush_set(style, colourRef(brush.colour), brush.hatch)));
        w_->select(w_->brush, made);
        w_->writtenBrush = brush;
    }
}

void EmfCanvas::clipTo(const Shape& area) {
    w_->wantedClip = area;
    w_->clipWritten = w_->wantedClip == w_->writtenClip;
}

void EmfCanvas::clearClip() {
    w_->wantedClip.reset();
    w_->clipWritten = !w_->writtenClip;
}

void EmfCanvas::writeClip() {
    if (!w_->ok || w_->clipWritten) return;
    leaveClip();
    if (w_->wantedClip) {
        // SaveDC keeps the clip of the page to come back to: libuemf writes no empty region.
        w_->add(U_EMRSAVEDC_set());
        w_->saved.push_back({w_->pen, w_->brush, w_->font});
        w_->add(U_EMRBEGINPATH_set());
        w_->add(shapeRecord(*w_->wantedClip, true));
        w_->add(U_EMRENDPATH_set());
        w_->add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
    }
    w_->writtenClip = w_->wantedClip;
    w_->clipWritten = true;
}

void EmfCanvas::leaveClip() {
    if (w_->saved.empty()) return;
    const Writer::Saved back = w_->saved.back();
    w_->add(U_EMRRESTOREDC_set(-1));
    w_->saved.pop_back();
    w_->textColour.reset();
    w_->writtenClip.reset();
    w_->clipWritten = !w_->wantedClip;
    // The restore selected the objects saved with the clip again: those in use since go back
    // in, and the saved ones, no longer in use, are deleted.
    for (auto [current, saved] : {std::pair{w_->pen, back.pen}, std::pair{w_->brush, back.brush},
                                  std::pair{w_->font, back.font}}) {
        if (current == saved) continue;
        if (current) w_->add(selectobject_set(current, w_->handles));
        w_->release(saved);
    }
}

void EmfCanvas::draw(const Shape& shape) {
    // A failed page takes nothing more: the calls that follow cost no records.
    if (!w_->ok) return;
    writeClip();
    const bool filled = shape.kind != Shape::Kind::Polyline && shape.kind != Shape::Kind::Arc &&
                        shape.kind != Shape::Kind::Bezier;
    selectObjects(filled);
    if (shape.kind != Shape::Kind::ClosedBezier) {
        w_->add(shapeRecord(shape, false));
        return;
    }
    // The area a curve bounds is a path, outlined and filled at once.
    w_->add(U_EMRBEGINPATH_set());
    w_->add(shapeRecord(shape, true));
    w_->add(U_EMRENDPATH_set());
    w_->add(U_EMRSTROKEANDFILLPATH_set(boundsOf(shape.points)));
}

void EmfCanvas::selectFont(const TextStyle& style) {
    // Face names are UTF-16 of at most 31 characters and the closing zero.
    uint16_t face[U_LF_FACESIZE] = {};
    const QString name = style.family.left(U_LF_FACESIZE - 1);
    for (qsizetype i = 0; i < name.size(); ++i) face[i] = name[i].unicode();
    uint16_t noStyle[1] = {0};
    const U_LOGFONT logFont = logfont_set(
        clampedSum(-int64_t(style.height)), 0, style.escapement, style.escapement, style.weight,
        style.italic, style.underline, 0, U_DEFAULT_CHARSET, U_OUT_TT_ONLY_PRECIS,
        U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
    const U_LOGFONT_PANOSE full = logfont_panose_set(logFont, face, noStyle, 0, U_PAN_ALL0);
    uint32_t made = 0;
    w_->add(extcreatefontindirectw_set(&made, w_->handles, nullptr,
                                       reinterpret_cast<const char*>(&full)));
    w_->select(w_->font, made);
    w_->fontStyle = style;
}

void EmfCanvas::text(Point origin, const QString& text, const TextStyle& style) {
    if (text.isEmpty() || !w_->ok) return;
    // Two bytes a unit and four of its advance: a text the page cannot hold is measured no
    // further, nor copied.
    if (!w_->room(sizeof(U_EMREXTTEXTOUTW) + 6 * size_t(text.size()) + 4)) return;
    writeClip();
    // The font and the colour are written when they change: texts in one font cost a font once,
    // however many there are.
    TextStyle wanted = style;
    wanted.colour = 0;
    if (!w_->font || w_->fontStyle != wanted) selectFont(wanted);
    if (w_->textColour != style.colour) {
        w_->add(U_EMRSETTEXTCOLOR_set(colourRef(style.colour)));
        w_->textColour = style.colour;
    }

    // Each UTF-16 unit gets its advance from the font when there are fonts to ask, else an
    // average of half the height; the second half of a pair advances nothing.
    std::vector<uint32_t> dx;
    std::vector<uint16_t> units;
    if (!w_->allocated([&] { dx.assign(size_t(text.size()), 0), units.resize(dx.size()); })) return;
    const bool measured = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    QFont font(style.family);
    font.setPixelSize(std::max(1, style.height));
    const QFontMetricsF metrics(font);
    double total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        units[size_t(i)] = text[i].unicode();
        if (text[i].isLowSurrogate()) continue;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const double advance =
            measured ? metrics.horizontalAdvance(text.mid(i, pair ? 2 : 1)) : style.height / 2.0;
        dx[size_t(i)] = uint32_t(std::max(0L, std::lround(advance)));
        total += advance;
    }
    const Rect box{origin.x, origin.y, clampedRound(origin.x + std::round(total)),
                   clampedSum(int64_t(origin.y) + style.height)};
    char* line = emrtext_set(point32_set(origin.x, origin.y), U_NUM_STR(units.size()), 2,
                             units.data(), U_ETO_NONE, rectl(Rect{}), dx.data());
    if (!line) {
        w_->ok = false;
        return;
    }
    w_->add(U_EMREXTTEXTOUTW_set(rectl(box), U_GM_COMPATIBLE, 1, 1,
                                 reinterpret_cast<PU_EMRTEXT>(line)));
    std::free(line);
}

void EmfCanvas::image(const Rect& target, const QImage& picture) {
    if (picture.isNull() || !w_->ok) return;
    if (!picture.hasAlphaChannel()) return bitmap(target, picture, U_SRCCOPY);
    const QImage colours = picture.convertToFormat(QImage::Format_ARGB32);
    bool transparent = false, graded = false;
    for (int y = 0; y < colours.height() && !graded; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        for (int x = 0; x < colours.width(); ++x) {
            const int alpha = qAlpha(from[x]);
            transparent = transparent || alpha < 255;
            graded = graded || (alpha > 0 && alpha < 255);
        }
    }
    if (!transparent) return bitmap(target, colours, U_SRCCOPY);
    // Graded opacity (a soft edge, a watermark) is blended onto the page by each pixel's own
    // opacity: the record of an alpha channel, which readers of every kind know.
    if (graded) return bitmap(target, colours, U_SRCCOPY, true);
    // Pixels wholly transparent or wholly opaque, as readers of every kind draw them: a mask
    // white where the picture is OR-ed onto the page, then the picture, white where it is
    // transparent, AND-ed onto it.
    QImage mask(colours.size(), QImage::Format_RGB32), shown(colours.size(), QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
        auto* s = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < colours.width(); ++x) {
            const bool opaque = qAlpha(from[x]) == 255;
            m[x] = opaque ? 0xFFFFFFFFu : 0xFF000000u;
            s[x] = opaque ? from[x] : 0xFFFFFFFFu;
        }
    }
    bitmap(target, mask, U_SRCPAINT);
    bitmap(target, shown, U_SRCAND);
}

void EmfCanvas::combineImage(const Rect& target, const QImage& picture, RasterOp op) {
    if (picture.isNull() || !w_->ok) return;
    bitmap(target, picture,
           op == RasterOp::Paint ? U_SRCPAINT
           : op == RasterOp::And ? U_SRCAND
                                 : U_SRCINVERT);
}

void EmfCanvas::bitmap(const Rect& target, const QImage& picture, uint32_t rop, bool blended) {
    if (!w_->ok) return;
    writeClip();
    // A bottom-up DIB of 24 bits, each row padded to four bytes, or of 32 bits with each pixel's
    // opacity, its colours premultiplied by it: its size is known before any of it is made, so a
    // bitmap the page cannot hold costs no copy of it.
    const int width = picture.width(), height = picture.height(), bits = blended ? 32 : 24;
    const size_t stride = (size_t(width) * (bits / 8) + 3) & ~size_t(3),
                 bytes = stride * size_t(height);
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(width, height, 1, bits, U_BI_RGB, uint32_t(bytes), 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    if (!info) return void(w_->ok = false);
    // The record's head as libuemf makes it, with no pixels; they are written into the page after
    // it, so that a bitmap costs no copy of its own beside the page.
    char none = 0;
    const U_POINTL at = point32_set(target.left, target.top),
                   extent = point32_set(clampedSum(int64_t(target.right) - target.left),
                                        clampedSum(int64_t(target.bottom) - target.top)),
                   origin = point32_set(0, 0), size = point32_set(width, height);
    // Blended: the source over the page by its pixels' own opacity (AC_SRC_OVER, AC_SRC_ALPHA).
    const U_BLEND over{0, 0, 255, U_AC_SRC_ALPHA};
    char* head = blended ? U_EMRALPHABLEND_set(rectl(target), at, extent, origin, size,
                                               xform_set(1, 0, 0, 1, 0, 0), colourRef(0),
                                               U_DIB_RGB_COLORS, over, info, 0, &none)
                         : U_EMRSTRETCHDIBITS_set(rectl(target), at, extent, origin, size,
                                                  U_DIB_RGB_COLORS, rop, info, 0, &none);
    std::free(info);
    if (!head) return void(w_->ok = false);
    // Where each kind keeps the offset and the size of its pixels.
    const size_t offBitsAt = blended ? offsetof(U_EMRALPHABLEND, offBitsSrc)
                                     : offsetof(U_EMRSTRETCHDIBITS, offBitsSrc),
                 cbBitsAt = blended ? offsetof(U_EMRALPHABLEND, cbBitsSrc)
                                    : offsetof(U_EMRSTRETCHDIBITS, cbBitsSrc);
    uint32_t headBytes = 0, recordBytes = 0;
    std::memcpy(&headBytes, head + offBitsAt, 4);
    std::memcpy(&recordBytes, head + 4, 4);
    const bool laidOut = headBytes == recordBytes;
    if (!laidOut || !w_->room(headBytes + bytes)) {
        std::free(head);
        if (!laidOut) w_->ok = false;
        return;
    }
    char* record = w_->track->buf + w_->track->used;
    std::memcpy(record, head, headBytes);
    std::free(head);
    const uint32_t total = uint32_t(headBytes + bytes), pixelBytes = uint32_t(bytes);
    std::memcpy(record + 4, &total, 4);
    std::memcpy(record + cbBitsAt, &pixelBytes, 4);
    // Bottom-up rows of blue, green and red (and the opacity), each padded to four bytes,
    // converted a band of rows at a time.
    constexpr int BandRows = 64;
    const QImage::Format format =
        blended ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB888;
    char* pixels = record + headBytes;
    for (int top = 0; top < height; top += BandRows) {
        const int rows = std::min(BandRows, height - top);
        const QImage band = picture.copy(0, top, width, rows).convertToFormat(format);
        if (band.isNull()) return void(w_->ok = false);
        for (int y = top; y < top + rows; ++y) {
            const uchar* from = band.constScanLine(y - top);
            char* to = pixels + size_t(height - 1 - y) * stride;
            if (blended) {
                // Premultiplied ARGB in memory is blue, green, red and opacity already.
                for (int x = 0; x < width; ++x) {
                    const QRgb p = reinterpret_cast<const QRgb*>(from)[x];
                    to[4 * x] = char(qBlue(p)), to[4 * x + 1] = char(qGreen(p));
                    to[4 * x + 2] = char(qRed(p)), to[4 * x + 3] = char(qAlpha(p));
                }
                continue;
            }
            for (int x = 0; x < width; ++x) {
                to[3 * x] = char(from[3 * x + 2]);
                to[3 * x + 1] = char(from[3 * x + 1]);
                to[3 * x + 2] = char(from[3 * x]);
            }
            std::memset(to + 3 * size_t(width), 0, stride - 3 * size_t(width));
        }
    }
    w_->track->used += headBytes + bytes;
    w_->track->records++;
}

void EmfCanvas::abandon(const QString& reason) {
    if (!w_->ok) return;
    w_->ok = false;
    w_->failure = reason;
}

QString EmfCanvas::failure() const {
    if (w_->ok) return {};
    return w_->failure.isEmpty() ? QStringLiteral("a record could not be made") : w_->failure;
}

std::optional<FileIdentity> EmfCanvas::identity() const {
    FileIdentity identity;
    if (!w_->track || !w_->track->fp || !identityOf(::fileno(w_->track->fp), &identity))
        return std::nullopt;
    return identity;
}

bool EmfCanvas::finish(QString* error) {
    if (w_->finished) return w_->ok;
    w_->finished = true;
    while (!w_->saved.empty()) leaveClip();
    // The objects made for the page are deleted before it ends, the stock ones selected in
    // their place first (a selected object cannot be deleted).
    if (w_->pen) w_->add(selectobject_set(U_BLACK_PEN, w_->handles));
    if (w_->brush) w_->add(selectobject_set(U_WHITE_BRUSH, w_->handles));
    if (w_->font) w_->add(selectobject_set(U_DEVICE_DEFAULT_FONT, w_->handles));
    w_->release(w_->pen), w_->release(w_->brush), w_->release(w_->font);
    w_->pen = w_->brush = w_->font = 0;
    w_->add(U_EMREOF_set(0, nullptr, w_->track));
    errno = 0;
    if (!w_->ok || emf_finish(w_->track, w_->handles) != 0) {
        if (error)
            *error =
                w_->ok ? QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)) : failure();
        w_->ok = false;
        return false;
    }
    w_->track->fp = nullptr; // emf_finish closed it
    return true;
}

} // namespace leafcast
