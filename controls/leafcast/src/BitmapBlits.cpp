// The bitmaps of both metafile players drawn as their raster operations ask, mask pairs as one
// image with transparent pixels.
#include "BitmapBlits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace leafcast {

namespace {

// The colour of a pixel that leaves the page as it is under `op`: white AND-ed, black OR-ed.
QRgb unchangingColour(RasterOp op) {
    return op == RasterOp::And ? 0xFFFFFF : 0;
}

// `num` / `den` (den > 0) rounded to the nearest whole number, halves upwards.
int64_t roundedQuotient(int64_t num, int64_t den) {
    const int64_t twice = 2 * num + den, d = 2 * den;
    return twice >= 0 ? twice / d : -((-twice + d - 1) / d);
}

// One axis of shownPart: the box from `a` to `b` (b < a: mirrored) over `n` source pixels, seen
// within `lo` to `hi`. The source pixels [first, last) and the box's new ends; false when none
// shows.
bool shownSpan(int32_t a, int32_t b, int n, int64_t lo, int64_t hi, int* first, int* last,
               int32_t* from, int32_t* to) {
    const int64_t length = int64_t(b) - a;
    const int64_t low = std::max<int64_t>(std::min(a, b), lo),
                  high = std::min<int64_t>(std::max(a, b), hi);
    if (length == 0 || n <= 0 || low >= high) return false;
    // The fractions of the box where the shown span starts and ends, as source pixels: whole
    // ones around them.
    const int64_t span = std::abs(length);
    const int64_t near = length > 0 ? low - a : a - high, far = length > 0 ? high - a : a - low;
    *first = int(std::clamp<int64_t>(near * n / span, 0, n));
    *last = int(std::clamp<int64_t>((far * n + span - 1) / span, *first + 1, n));
    *from = clampedSum(a + roundedQuotient(length * *first, n));
    *to = clampedSum(a + roundedQuotient(length * *last, n));
    return true;
}

} // namespace

std::optional<ShownPart> shownPart(const Rect& target, QSize pixels,
                                   const std::optional<Rect>& area) {
    const Rect within = area.value_or(Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    ShownPart part;
    int left = 0, right = 0, top = 0, bottom = 0;
    if (!shownSpan(target.left, target.right, pixels.width(), within.left, within.right, &left,
                   &right, &part.target.left, &part.target.right) ||
        !shownSpan(target.top, target.bottom, pixels.height(), within.top, within.bottom, &top,
                   &bottom, &part.target.top, &part.target.bottom))
        return std::nullopt;
    part.source = QRect(left, top, right - left, bottom - top);
    return part;
}

bool BitmapBlits::drawable(uint32_t rop) {
    return rop == SrcCopyRop || rop == NotSrcCopyRop || rop == SrcPaintRop || rop == SrcAndRop ||
           rop == SrcInvertRop;
}

void BitmapBlits::draw(const Rect& target, const QImage& picture, uint32_t rop) {
    if (rop == SrcPaintRop || rop == SrcAndRop) {
        const RasterOp op = rop == SrcPaintRop ? RasterOp::Paint : RasterOp::And;
        if (held_ && held_->op != op && held_->target == target) {
            // A run-length mask is decoded at the size of its box, the image beside it may be
            // larger: the larger is sampled as the mask was.
            QImage first = held_->picture, second = picture;
            if (first.size() != second.size()) {
                const QSize common = first.size().boundedTo(second.size());
                if (first.size() != common) first = sampledImage(first, common);
                if (second.size() != common) second = sampledImage(second, common);
            }
            if (std::optional<QImage> masked = maskedImage(first, held_->op, second, op)) {
                held_.reset();
                canvas_.image(target, *masked);
                return;
            }
        }
        flush();
        held_ = Held{target, picture, op};
        return;
    }
    flush();
    if (rop == SrcInvertRop) return canvas_.combineImage(target, picture, RasterOp::Invert);
    if (rop == NotSrcCopyRop) {
        QImage inverted = picture.convertToFormat(QImage::Format_RGB32);
        inverted.invertPixels();
        return canvas_.image(target, inverted);
    }
    canvas_.image(target, picture);
}

void BitmapBlits::flush() {
    if (!held_) return;
    const Held held = std::move(*held_);
    held_.reset();
    canvas_.combineImage(held.target, held.picture, held.op);
}

std::optional<QImage> maskedImage(const QImage& first, RasterOp firstOp, const QImage& second,
                                  RasterOp secondOp) {
    if (firstOp == secondOp || firstOp == RasterOp::Invert || secondOp == RasterOp::Invert ||
        first.size() != second.size())
        return std::nullopt;
    const QImage mask = first.convertToFormat(QImage::Format_RGB32);
    const QImage colours = second.convertToFormat(QImage::Format_RGB32);
    // The colour that leaves the page under one of the two sets it under the other. A mask pixel
    // is grey: its distance from the colour that leaves the page is the pixel's opacity, black
    // or white for the two levels of a plain mask and the levels between for an image of graded
    // transparency (as LibreOffice writes an alpha channel); the image's colour is the pixel's
    // wherever it is not wholly transparent, and the one that leaves the page where it is.
    const int leaves = qRed(unchangingColour(firstOp));
    const QRgb sets = unchangingColour(secondOp);
    QImage out(first.size(), QImage::Format_ARGB32);
    if (out.isNull()) return std::nullopt;
    for (int y = 0; y < out.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* c = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int level = qRed(m[x]);
            if (qGreen(m[x]) != level || qBlue(m[x]) != level) return std::nullopt;
            const int alpha = std::abs(level - leaves);
            const QRgb colour = c[x] & 0xFFFFFF;
            if (alpha == 0 && colour != sets) return std::nullopt;
            o[x] = alpha ? qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha) : 0;
        }
    }
    return out;
}

QImage sampledImage(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty()) return {};
    const QImage from = picture.depth() == 32 ? picture
                                              : picture.convertToFormat(picture.hasAlphaChannel()
                                                                            ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32);
    QImage out(size, from.format());
    if (out.isNull()) return {};
    const Sampling across{from.width(), size.width()}, down{from.height(), size.height()};
    for (int y = 0; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(from.constScanLine(int(down.source(y))));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) to[x] = row[across.source(x)];
    }
    return out;
}

QImage scaledDown(const QImage& picture, int width, int height) {
    // Pixels of the picture converted at once: 16 MB at four bytes each.
    constexpr int64_t BandPixels = int64_t(1) << 22;
    const int64_t sourceWidth = picture.width(), sourceHeight = picture.height();
    if (sourceWidth * sourceHeight <= BandPixels || height <= 1)
        return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage out(width, height, format);
    if (out.isNull()) return {};
    // Each band of rows of the result from the rows of the picture it stands for.
    const int rowsPerBand =
        int(std::clamp<int64_t>(BandPixels / sourceWidth * height / sourceHeight, 1, height));
    for (int top = 0; top < height; top += rowsPerBand) {
        const int bottom = std::min(height, top + rowsPerBand);
        const int from = int(int64_t(top) * sourceHeight / height);
        const int to = int(std::min<int64_t>(
            sourceHeight, (int64_t(bottom) * sourceHeight + height - 1) / height));
        const QImage band =
            picture.copy(0, from, int(sourceWidth), std::max(1, to - from))
                .convertToFormat(format)
                .scaled(width, bottom - top, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (band.isNull()) return {};
        for (int y = top; y < bottom; ++y)
            std::memcpy(out.scanLine(y), band.constScanLine(y - top), size_t(out.bytesPerLine()));
    }
    return out;
}

} // namespace leafcast
