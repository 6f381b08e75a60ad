// The bitmaps of both metafile players drawn as their raster operations ask; a mask and its image
// drawn one after the other into one box (a transparent image as two bitmaps) are drawn as one
// image with transparent pixels, which shows the same on every device.
#pragma once

#include "Canvas.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace leafcast {

// The raster operations of bitmap records: the bitmap copied, copied inverted, and combined
// with the page below it.
inline constexpr uint32_t SrcCopyRop = 0x00CC0020, NotSrcCopyRop = 0x00330008,
                          SrcPaintRop = 0x00EE0086, SrcAndRop = 0x008800C6,
                          SrcInvertRop = 0x00660046;

class BitmapBlits {
public:
    explicit BitmapBlits(Canvas& canvas) : canvas_(canvas) {}
    // A bitmap held back is drawn when the picture ends.
    ~BitmapBlits() { flush(); }
    BitmapBlits(const BitmapBlits&) = delete;
    BitmapBlits& operator=(const BitmapBlits&) = delete;

    // Whether a bitmap of raster operation `rop` is drawn.
    static bool drawable(uint32_t rop);
    // `picture` into the device box `target` as the drawable `rop` asks. One OR-ed or AND-ed onto
    // the page is held back: the next may be the other half of a mask pair.
    void draw(const Rect& target, const QImage& picture, uint32_t rop);
    // Draws the bitmap held back: before any record but a bitmap's.
    void flush();

private:
    struct Held {
        Rect target;
        QImage picture;
        RasterOp op;
    };
    Canvas& canvas_;
    std::optional<Held> held_;
};

// The image a mask pair draws: `first` then `second` into one box, one OR-ed and the other
// AND-ed onto the page (in either order), where every pixel of the first either sets the page
// (white OR-ed, black AND-ed) or leaves it, and the second leaves it wherever the first does.
// Its pixels are the second's where the first sets the page and transparent where it leaves it.
// A mask of grey levels between the two gives each pixel its opacity (an image with an alpha
// channel), the second's colour drawn by it wherever it is not wholly transparent.
// Nothing when the two are no such pair.
std::optional<QImage> maskedImage(const QImage& first, RasterOp firstOp, const QImage& second,
                                  RasterOp secondOp);

// Nearest-pixel sampling of `from` pixels onto `to` (no more than `from`): pixel i of the result
// takes pixel (2i + 1) from / (2 to) of the source. Bitmaps sampled apart (a run-length mask as
// it is decoded, its image after it) take the same pixels.
struct Sampling {
    int64_t from = 1, to = 1;
    int64_t source(int64_t i) const { return (2 * i + 1) * from / (2 * to); }
    // The first pixel of the result whose source is `k` or beyond (`to` when there is none): the
    // pixels of the result that sources k to m - 1 give are firstAt(k) to firstAt(m) - 1.
    int64_t firstAt(int64_t k) const {
        const int64_t a = 2 * to * k - from, b = 2 * from; // i >= a / b, rounded up
        const int64_t i = a <= 0 ? 0 : (a + b - 1) / b;
        return std::min(i, to);
    }
};

// `picture` sampled to `size` (no larger than it) by Sampling, pixel for pixel.
QImage sampledImage(const QImage& picture, QSize size);

// `picture` scaled smoothly to `width` x `height` (no larger than it). A large one is scaled a
// band of rows at a time, so that no copy of it at four bytes a pixel is made whole (a bitmap of
// runs is held at a byte a pixel); a null image when memory runs out.
QImage scaledDown(const QImage& picture, int width, int height);

// The part of a bitmap of `pixels` drawn into `target` (its pixel 0 at target's left and top,
// mirrored where the box runs backwards) that shows within `area` (nothing: everywhere): the
// source pixels it takes, whole ones so that none is stretched, and the box they fill, which
// passes the area by less than one of them. Nothing when no part of it shows. A photo placed at
// its size in a box metres wide keeps the part on the page, not its 24 MP.
struct ShownPart {
    QRect source;
    Rect target;
};
std::optional<ShownPart> shownPart(const Rect& target, QSize pixels,
                                   const std::optional<Rect>& area);

} // namespace leafcast
