// One record of an enhanced metafile as the player reads it, every field checked against the
// record's size; and the bitmaps records carry.
#pragma once

#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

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

// The pixels one bitmap of a picture may hold (one past any sensible image is left out), and
// those all the bitmaps of one picture may hold together: the bitmaps a picture of a few hundred
// KB can hold, PNG or JPEG, would otherwise take gigabytes.
inline constexpr int64_t ImagePixelLimit = int64_t(1) << 26;
inline constexpr int64_t PictureImagePixelLimit = int64_t(1) << 28;
// A run of 8 or 4 bits a pixel is two bytes for at most 255 pixels: a run-length bitmap holds at
// most 128 pixels for each byte of its data.
inline constexpr int64_t RunPixelsPerByte = 128;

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

// A device-independent bitmap of the record: 1, 4, 8, 16, 24 and 32 bits a pixel, with a
// colour table or masks, or a PNG or JPEG; a null image for any other kind, and for one past
// the bounds `budget` keeps (its pixels are taken from it before it is decoded). Offsets and
// sizes past the record spoil it.
QImage dibImage(EmfRecord& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
                uint32_t usage, ImageBudget& budget);

// A packed bitmap from `at` to the record's end (its header, colour table or masks, then its
// pixels), as Windows metafile records carry one.
QImage packedDibImage(EmfRecord& r, uint64_t at, uint32_t usage, ImageBudget& budget);

} // namespace leafcast
