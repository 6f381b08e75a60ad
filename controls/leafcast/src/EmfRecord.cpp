// One record of an enhanced metafile as the player reads it, every field checked against the
// record's size; and the bitmaps records carry.
#include "EmfRecord.h"

#include "BitmapBlits.h"
#include "PictureGeometry.h"

#include <QBuffer>
#include <QImageReader>
#include <bit>

namespace leafcast {

namespace {

QRgb rgbOf(uint32_t bgr) {
    return qRgb(int(bgr >> 16 & 0xFF), int(bgr >> 8 & 0xFF), int(bgr & 0xFF));
}

// The size of the part `source` kept within `room`.
QSize keptSize(const QRect& source, QSize room) {
    return source.size().boundedTo(room);
}

// A PNG or JPEG, its size read from its header and taken from the budget before it is decoded;
// the part `part` names, read at most at its room.
QImage compressedImage(const char* bytes, uint32_t size, ImageBudget& budget,
                       const BitmapPart& part, bool bottomUp, bool* outside) {
    if (!bytes) return {};
    QByteArray data = QByteArray::fromRawData(bytes, qsizetype(size));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize dimensions = reader.size();
    if (!dimensions.isValid() ||
        !budget.take(int64_t(dimensions.width()) * int64_t(dimensions.height())))
        return {};
    const QRect source = bitmapSource(part.x, part.y, part.width, part.height, dimensions,
                                      part.fromBottom && bottomUp);
    if (source.isEmpty()) {
        if (outside) *outside = true;
        return {};
    }
    if (!part.decode) return {};
    const QSize kept = keptSize(source, part.room);
    return readWithinBound(reader, dimensions,
                           source == QRect(QPoint(), dimensions) ? QRect() : source,
                           kept == dimensions ? QSize() : kept, nullptr);
}

// A bitmap compressed in runs of 8 or 4 bits a pixel, `width` x `height` pixels whose rows the
// runs fill from the bottom up: a run of one index (or of two alternating ones), an absolute run
// of indices padded to a word, the end of a line, a delta, the end of the bitmap. Only the part
// `source` (top-down rows) is kept, sampled into `image` (of 8-bit indices into the colour table,
// no larger than the part), so the pixels the escapes pass over, and those the image does not
// keep, cost nothing. Pixels that no run reaches keep the first colour. Runs and deltas that leave
// a row or the bitmap are cut where they leave it, and nothing is read past the data: a run it
// cuts short ends the bitmap.
void decodeRuns(const uchar* data, uint64_t size, int bits, const std::vector<uint32_t>& table,
                int64_t width, int64_t height, const QRect& source, QImage& image) {
    QList<QRgb> colours(256, rgbOf(0));
    for (size_t i = 0; i < table.size() && i < 256; ++i) colours[qsizetype(i)] = rgbOf(table[i]);
    image.setColorTable(colours);
    image.fill(0u);
    const Sampling across{source.width(), image.width()}, down{source.height(), image.height()};
    const int64_t left = source.left(), right = int64_t(source.left()) + source.width();
    auto nibble = [](uint8_t pair, int64_t k) { return uchar(k % 2 ? pair & 0x0F : pair >> 4); };
    // The row of the image that bitmap row y (from the bottom) is kept in, or null.
    uchar* row = nullptr;
    auto keptRow = [&](int64_t y) -> uchar* {
        const int64_t k = height - 1 - y - source.top();
        if (k < 0 || k >= source.height()) return nullptr;
        const int64_t j = down.firstAt(k);
        return j < image.height() && down.source(j) == k ? image.scanLine(int(j)) : nullptr;
    };
    // Pixels `from` to `from` + `count` of the current row, index `valueAt(i)` for the i-th.
    auto paint = [&](int64_t from, int64_t count, auto valueAt) {
        if (!row) return;
        const int64_t a = std::max({from, left, int64_t(0)}),
                      z = std::min({from + count, right, width});
        if (a >= z) return;
        for (int64_t i = across.firstAt(a - left), end = across.firstAt(z - left); i < end; ++i)
            row[i] = valueAt(left + across.source(i) - from);
    };
    int64_t x = 0, y = 0;
    uint64_t at = 0;
    row = keptRow(0);
    while (size - at >= 2 && y < height) {
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            paint(x, count, [&](int64_t k) { return bits == 8 ? value : nibble(value, k); });
            x += count;
        } else if (value == 0) {
            x = 0, row = keptRow(++y);
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (size - at < 2) break;
            x += data[at], y += data[at + 1];
            if (data[at + 1]) row = y < height ? keptRow(y) : nullptr;
            at += 2;
        } else {
            const uint64_t bytes = bits == 8 ? value : (uint64_t(value) + 1) / 2;
            if (size - at < bytes) break;
            const uchar* run = data + at;
            paint(x, value, [&](int64_t k) { return bits == 8 ? run[k] : nibble(run[k / 2], k); });
            x += value;
            at += std::min(size - at, (bytes + 1) & ~uint64_t(1));
        }
    }
}

} // namespace

QString tooManyImagePixels() {
    return QStringLiteral("its bitmaps hold more than %1 pixels in all")
        .arg(PictureImagePixelLimit);
}

QImage dibImage(EmfRecord& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
                uint32_t usage, ImageBudget& budget, const BitmapPart& part, bool* outside) {
    if (cbBmi < 40 || !r.need(offBmi, cbBmi, 1) || !r.need(offBits, cbBits, 1)) return {};
    const uint32_t headerSize = r.u32(offBmi);
    const int64_t width = r.i32(offBmi + 4), rows = r.i32(offBmi + 8);
    const uint32_t bits = r.u16(offBmi + 14), compression = r.u32(offBmi + 16);
    const uint32_t used = r.u32(offBmi + 32);
    if (headerSize < 40 || headerSize > cbBmi) return {};
    if (compression == 4 || compression == 5)
        return compressedImage(r.bytes(offBits, cbBits), cbBits, budget, part, rows > 0, outside);
    const int64_t height = std::abs(rows);
    if (width <= 0 || height == 0 || width * height > ImagePixelLimit) return {};
    // Runs of 8 or 4 bits a pixel fill a bitmap from its bottom row up.
    const bool runs = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    if (runs && rows < 0) return {};
    if (compression != 0 && !runs && !(compression == 3 && (bits == 16 || bits == 32))) return {};
    std::vector<uint32_t> table;
    if (bits <= 8) {
        if (bits != 1 && bits != 4 && bits != 8) return {};
        if (usage != 0) return {}; // indices into a palette the picture does not hold
        const uint64_t n = used ? used : (1u << bits);
        if (n > 256 || !r.fits(uint64_t(offBmi) + headerSize, n, 4) || headerSize + 4 * n > cbBmi)
            return {};
        for (uint64_t i = 0; i < n; ++i) table.push_back(r.colour(offBmi + headerSize + 4 * i));
    } else if (bits != 16 && bits != 24 && bits != 32) {
        return {};
    }
    uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x3E0, masks[2] = 0x1F;
    if (compression == 3) {
        // After a plain header, or inside a larger one: the same place.
        const uint64_t at = uint64_t(offBmi) + 40;
        if (at + 12 > uint64_t(offBmi) + cbBmi) return {};
        for (int i = 0; i < 3; ++i) masks[i] = r.u32(at + 4 * uint64_t(i));
    }
    const int64_t stride = ((width * bits + 31) / 32) * 4;
    if (!runs && stride * height > int64_t(cbBits)) return {};
    const auto* data = reinterpret_cast<const uchar*>(r.bytes(offBits, cbBits));
    if (!data) return {};
    const QRect source = bitmapSource(part.x, part.y, part.width, part.height,
                                      QSize(int(width), int(height)), part.fromBottom && rows > 0);
    if (source.isEmpty()) {
        if (outside) *outside = true;
        return {};
    }
    if (runs) {
        // Held at a byte a pixel of what is kept: the part drawn, no larger than its box.
        const QSize kept = keptSize(source, part.room);
        if (!budget.take(int64_t(kept.width()) * kept.height()) || !part.decode) return {};
        QImage image(kept, QImage::Format_Indexed8);
        if (!image.isNull())
            decodeRuns(data, cbBits, int(bits), table, width, height, source, image);
        return image;
    }
    if (!budget.take(width * height) || !part.decode) return {};
    auto channel = [](uint32_t v, uint32_t mask) -> int {
        if (!mask) return 0;
        const int shift = std::countr_zero(mask);
        const uint64_t top = mask >> shift;
        return int(uint64_t((v & mask) >> shift) * 255 / top);
    };
    // An alpha-blended bitmap of 32 bits keeps its opacity, its colours premultiplied by it (and
    // no more than it, as a premultiplied image must hold them).
    const bool alpha = part.alpha && bits == 32 && compression == 0;
    QImage image(int(width), int(height),
                 alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int64_t y = 0; y < height; ++y) {
        const uchar* row = data + (rows > 0 ? height - 1 - y : y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (int64_t x = 0; x < width; ++x) {
            uint32_t rgb = 0; // 0xBBGGRR
            if (bits <= 8) {
                const int64_t bit = x * bits;
                const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                rgb = index < table.size() ? table[index] : 0;
                out[x] = rgbOf(rgb);
                continue;
            }
            const uchar* p = row + x * (bits / 8);
            if (alpha) {
                const int a = p[3];
                out[x] = qRgba(std::min<int>(p[2], a), std::min<int>(p[1], a),
                               std::min<int>(p[0], a), a);
                continue;
            }
            const uint32_t v = bits == 16 ? uint32_t(p[0] | p[1] << 8)
                               : bits == 24
                                   ? uint32_t(p[0] | p[1] << 8 | p[2] << 16)
                                   : uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24;
            out[x] = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
        }
    }
    return source == image.rect() ? image : image.copy(source);
}

QImage packedDibImage(EmfRecord& r, uint64_t at, uint32_t usage, ImageBudget& budget,
                      const BitmapPart& part, bool* outside) {
    const uint32_t headerSize = r.u32(at);
    const uint32_t bits = r.u16(at + 14), compression = r.u32(at + 16), used = r.u32(at + 32);
    if (!r.ok() || headerSize < 40 || at > UINT32_MAX) return {};
    uint64_t table = 0;
    if (bits <= 8) table = 4 * uint64_t(used ? used : (1u << std::min(bits, 8u)));
    if (compression == 3 && headerSize == 40) table = 12;
    const uint64_t info = headerSize + table;
    if (!r.fits(at, info, 1) || at + info > UINT32_MAX) return {};
    // The pixels reach to the record's end.
    const uint64_t end = r.size();
    return dibImage(r, uint32_t(at), uint32_t(info), uint32_t(at + info), uint32_t(end - at - info),
                    usage, budget, part, outside);
}

} // namespace leafcast
