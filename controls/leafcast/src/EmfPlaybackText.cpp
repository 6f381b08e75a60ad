// The text and bitmap records of an enhanced metafile played: text aligned on its reference
// point in its font's character set, and bitmaps copied or blended into their boxes.
#include "EmfPlayback.h"
#include "PictureText.h"

#include <cstring>

namespace leafcast {

void EmfPlayback::textOut(QPointF reference, const QString& text,
                          std::optional<double> logicalWidth, uint32_t options,
                          std::optional<Rect> box) {
    const Brush back{Brush::Kind::Solid, 0, state_.backColour};
    if (box && (options & U_ETO_OPAQUE))
        paint(mappedShape(Shape::rectangle(*box), t_), false, true, back);
    if (text.isEmpty()) return;
    const bool update = state_.textAlign & U_TA_UPDATECP;
    const QPointF at = update ? state_.position : reference;
    const TextStyle style = deviceFont();
    // Text at its top-left corner on no background needs no measure (a page's own texts).
    const bool measured =
        update || state_.opaque || (state_.textAlign & (AlignCentre | AlignBaseline));
    const TextExtent extent = measured ? measureText(style, text) : TextExtent{};
    const double width = logicalWidth ? *logicalWidth * t_.scaleX() : extent.width;
    const QPointF onDevice = t_.map(at.x(), at.y());
    const Point origin = textOrigin(onDevice, width, extent, state_.textAlign, style.escapement);
    if (state_.opaque)
        paint(Shape::polygon(textCell(origin, width, extent, style.escapement)), false, true, back);
    canvas_.text(origin, text, style);
    if (update) {
        const double advance =
            logicalWidth ? *logicalWidth : (t_.scaleX() > 0 ? extent.width / t_.scaleX() : 0);
        const uint32_t h = state_.textAlign & AlignCentre;
        if (h == 0) state_.position.rx() += advance;
        if (h == AlignRight) state_.position.rx() -= advance;
    }
}

bool EmfPlayback::extTextOut(EmfRecord& r, bool wide) {
    const QPointF reference = logical(r.point(36));
    const uint32_t count = r.u32(44), offString = r.u32(48), options = r.u32(52);
    const bool hasBox = !(options & U_ETO_NO_RECT);
    const std::optional<Rect> box = hasBox ? std::optional<Rect>(r.rect(56)) : std::nullopt;
    const uint32_t offDx = r.u32(hasBox ? 72 : 56);
    const char* chars = r.bytes(offString, uint64_t(count) * (wide ? 2 : 1));
    std::optional<double> width;
    if (offDx != 0 && count > 0) {
        const uint64_t step = (options & U_ETO_PDY) ? 8 : 4;
        if (!r.need(offDx, count, step)) return false;
        double sum = 0;
        for (uint64_t i = 0; i < count; ++i) sum += r.i32(offDx + step * i);
        width = sum;
    }
    if (!r.ok()) return false;
    if (options & U_ETO_GLYPH_INDEX) return false; // glyphs of a font the page does not have
    QString text;
    if (wide) {
        text.resize(qsizetype(count));
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t unit;
            std::memcpy(&unit, chars + 2 * i, 2);
            text[qsizetype(i)] = QChar(unit);
        }
    } else {
        text = decodeCharset(QByteArrayView(chars, qsizetype(count)), state_.font.charset);
    }
    textOut(reference, text, width, options, box);
    return true;
}

bool EmfPlayback::smallTextOut(EmfRecord& r) {
    const QPointF reference = logical(r.point(8));
    const uint32_t count = r.u32(16), options = r.u32(20);
    const bool hasBox = !(options & U_ETO_NO_RECT);
    const std::optional<Rect> box = hasBox ? std::optional<Rect>(r.rect(36)) : std::nullopt;
    const uint64_t at = hasBox ? 52 : 36;
    const bool narrow = options & U_ETO_SMALL_CHARS;
    const char* chars = r.bytes(at, uint64_t(count) * (narrow ? 1 : 2));
    if (!r.ok()) return false;
    if (options & U_ETO_GLYPH_INDEX) return false;
    QString text;
    if (narrow) {
        text = decodeCharset(QByteArrayView(chars, qsizetype(count)), state_.font.charset);
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t unit;
            std::memcpy(&unit, chars + 2 * i, 2);
            text += QChar(unit);
        }
    }
    textOut(reference, text, std::nullopt, options, box);
    return true;
}

Rect EmfPlayback::deviceBox(const Rect& target) const {
    if (t_.axisAligned()) return mappedShape(Shape::rectangle(target), t_).box;
    const Shape turned = mappedShape(Shape::rectangle(target), t_);
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Point& p : turned.points)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    return box;
}

BitmapPart EmfPlayback::bitmapPart(const Rect& target, Point from, Point size, bool fromBottom,
                                   uint32_t rop) const {
    BitmapPart part;
    part.x = from.x, part.y = from.y, part.width = size.x, part.height = size.y;
    part.fromBottom = fromBottom;
    part.room = canvas_.pixelsOf(deviceBox(target));
    part.decode = canvas_.keepsImages() && BitmapBlits::drawable(rop);
    return part;
}

void EmfPlayback::blit(EmfRecord& r, const Rect& target, const QImage& image, bool outside,
                       uint32_t rop, bool bitmap) {
    constexpr uint32_t PatCopy = 0x00F00021, Blackness = 0x00000042, Whiteness = 0x00FF0062,
                       NoOp = 0x00AA0029;
    if (rop == NoOp) return;
    const Rect box = deviceBox(target);
    if (!bitmap || !BitmapBlits::drawable(rop) || image.isNull()) bitmaps_.flush();
    if (!bitmap) {
        if (rop != PatCopy && rop != Blackness && rop != Whiteness) return skip(r);
        std::optional<Brush> colour;
        if (rop != PatCopy)
            colour = Brush{Brush::Kind::Solid, 0, rop == Blackness ? 0u : 0xFFFFFFu};
        paint(Shape::rectangle(box), false, true, colour);
        return;
    }
    if (!BitmapBlits::drawable(rop)) return skip(r);
    // A source rectangle outside its bitmap draws nothing, and nothing is wrong with it.
    if (outside) return;
    if (image.isNull()) return skip(r);
    QImage part = image;
    // Extents of the other sign turn the picture over.
    const bool mirrorX = (target.right < target.left) != (t_.m11 < 0);
    const bool mirrorY = (target.bottom < target.top) != (t_.m22 < 0);
    if (t_.axisAligned() && (mirrorX || mirrorY)) part = part.mirrored(mirrorX, mirrorY);
    bitmaps_.draw(box, part, rop);
}

void EmfPlayback::alphaBlend(EmfRecord& r) {
    // The blend function: the operation (0, the source over the page), a constant opacity, and
    // whether the source's own fourth byte is each pixel's opacity (AC_SRC_ALPHA).
    constexpr uint8_t SourceOver = 0, SourceAlpha = 1;
    const Point at = r.point(24), size = r.point(32), from = r.point(44), source = r.point(100);
    const uint8_t operation = r.u8(40), constant = r.u8(42), format = r.u8(43);
    const uint32_t cbBmi = r.u32(88);
    if (!r.ok()) return;
    if (operation != SourceOver || cbBmi == 0) return skip(r);
    const Rect target{at.x, at.y, clampedSum(int64_t(at.x) + size.x),
                      clampedSum(int64_t(at.y) + size.y)};
    BitmapPart part = bitmapPart(target, from, source, false, SrcCopyRop);
    part.alpha = format == SourceAlpha;
    bool outside = false;
    QImage image =
        dibImage(r, r.u32(84), cbBmi, r.u32(92), r.u32(96), r.u32(80), images_, part, &outside);
    if (!r.ok()) return;
    if (!image.isNull() && constant != 255) {
        // The constant opacity over every pixel, premultiplied as the pixels are.
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                auto of = [&](int c) { return (c * constant + 127) / 255; };
                row[x] = qRgba(of(qRed(row[x])), of(qGreen(row[x])), of(qBlue(row[x])),
                               of(qAlpha(row[x])));
            }
        }
    }
    blit(r, target, image, outside, SrcCopyRop, true);
}

} // namespace leafcast
