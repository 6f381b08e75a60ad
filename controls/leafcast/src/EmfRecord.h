// One record of an enhanced metafile as the player reads it, every field checked against the
// record's size; and the bitmaps records carry.
#pragma once

#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BitmapReading.h"
#include "Canvas.h"

namespace leafcast {

// A record's bytes. Every field, offset and count is read through it and checked against the
// record's own size, in 64 bits; one that does not fit makes the record malformed.
class EmfRecord {
public:
    EmfRecord(const char* data, uint32_t size) : data_(data), size_(size) {}

    uint32_t type() { return u32(0); }
    uint64_t size() const { return size_; }
    bool ok() const { return ok_; }
    bool fits(uint64_t at, uint64_t count, uint64_t unit) const {
        return at <= size_ && count <= (size_ - at) / unit;
    }
    void fail() { ok_ = false; }
    bool need(uint64_t at, uint64_t count, uint64_t unit) {
        if (!fits(at, count, unit)) ok_ = false;
        return ok_;
    }
    uint32_t u32(uint64_t at) { return read<uint32_t>(at); }
    int32_t i32(uint64_t at) { return read<int32_t>(at); }
    uint16_t u16(uint64_t at) { return read<uint16_t>(at); }
    uint8_t u8(uint64_t at) { return read<uint8_t>(at); }
    float f32(uint64_t at) { return read<float>(at); }
    Point point(uint64_t at) { return {i32(at), i32(at + 4)}; }
    Rect rect(uint64_t at) { return {i32(at), i32(at + 4), i32(at + 8), i32(at + 12)}; }
    uint32_t colour(uint64_t at) { return u32(at) & 0xFFFFFF; }
    // `count` points from `at`, of 32-bit or 16-bit coordinates.
    std::vector<Point> points(uint64_t at, uint64_t count, bool wide) {
        std::vector<Point> out;
        if (!need(at, count, wide ? 8 : 4)) return out;
        out.reserve(size_t(count));
        for (uint64_t i = 0; i < count; ++i)
            out.push_back(wide ? point(at + 8 * i)
                               : Point{read<int16_t>(at + 4 * i), read<int16_t>(at + 4 * i + 2)});
        return out;
    }
    const char* bytes(uint64_t at, uint64_t count) {
        return need(at, count, 1) ? data_ + at : nullptr;
    }

private:
    template <typename T> T read(uint64_t at) {
        T v{};
        if (need(at, 1, sizeof(T))) std::memcpy(&v, data_ + at, sizeof(T));
        return v;
    }

    const char* data_;
    uint64_t size_;
    bool ok_ = true;
};

// What is left of a picture's pixel bound as its bitmaps are read.
class ImageBudget {
public:
    // Whether an image of `pixels` is within the bounds; once one is past the picture's, the
    // picture is spent.
    bool take(int64_t pixels) {
        if (pixels <= 0 || pixels > ImagePixelLimit) return false;
        if (pixels > left_) return spent_ = true, false;
        left_ -= pixels;
        return true;
    }
    bool spent() const { return spent_; }

private:
    int64_t left_ = PictureImagePixelLimit;
    bool spent_ = false;
};

// The reason a picture whose bitmaps are past the bound is refused.
QString tooManyImagePixels();

// What a record draws of its bitmap, and at what size.
struct BitmapPart {
    // The source rectangle as the record gives it: `fromBottom`, its y counts from the bottom
    // row of a bottom-up bitmap.
    int64_t x = 0, y = 0, width = 0, height = 0;
    bool fromBottom = false;
    // The most pixels across and down worth keeping: those of the box it is drawn into on the
    // device. A run-length bitmap is decoded at no more, and a PNG or JPEG read at no more, so
    // that they cost the box, whatever their headers claim.
    QSize room{INT32_MAX, INT32_MAX};
    // Whether the pixels are wanted: a check of the picture that draws nothing takes them from
    // the budget as drawing does, and decodes nothing.
    bool decode = true;
    // A 32-bit bitmap's fourth byte is each pixel's opacity, its colours premultiplied by it (an
    // alpha-blended bitmap).
    bool alpha = false;
};

// The part of a device-independent bitmap of the record that `part` names: 1, 4, 8, 16, 24 and
// 32 bits a pixel, with a colour table or masks, run-length compressed of 8 or 4 bits, or a PNG or
// JPEG. A null image for any other kind, for one past the bounds `budget` keeps (its pixels are
// taken from it before it is decoded: a compressed one's by its header, a run-length one's as it
// is decoded), and for a source rectangle outside the bitmap (then `outside` is set). Offsets
// and sizes past the record spoil it.
QImage dibImage(EmfRecord& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
                uint32_t usage, ImageBudget& budget, const BitmapPart& part,
                bool* outside = nullptr);

// A packed bitmap from `at` to the record's end (its header, colour table or masks, then its
// pixels), as Windows metafile records carry one.
QImage packedDibImage(EmfRecord& r, uint64_t at, uint32_t usage, ImageBudget& budget,
                      const BitmapPart& part, bool* outside = nullptr);

} // namespace leafcast
