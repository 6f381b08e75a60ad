// Compressed images (PNG, JPEG and the other formats Qt reads) read within the pixel bound, and
// no larger than they are drawn.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

class QImageReader;

namespace leafcast {

// The pixels one bitmap of a picture may hold (one past any sensible image is left out), and
// those all the bitmaps of one picture may hold together: the bitmaps a picture of a few hundred
// KB can hold, PNG or JPEG, would otherwise take gigabytes.
inline constexpr int64_t ImagePixelLimit = int64_t(1) << 26;
inline constexpr int64_t PictureImagePixelLimit = int64_t(1) << 28;

// "9000 x 8000 pixels, more than the 67108864 a bitmap may hold".
QString tooManyPixels(QSize size);

// The image `reader` reads (its size, when its header tells it, is `size`): the part `clip` of it
// (empty: the whole), scaled to `wanted` (empty: as it is). Qt's reader refuses by default what
// would take more than 128 MB (a photo of 36 MP and more); here its limit is what an image of
// `size` needs in the format it is read in, so every image within ImagePixelLimit is read, and a
// scaled one costs its scaled size where the format decodes at a smaller size (JPEG). A null image
// with the reader's reason when it cannot be read, or when it is not of the size its header gave.
QImage readWithinBound(QImageReader& reader, QSize size, QRect clip, QSize wanted, QString* why);

// The resolution, in dots a metre, that Qt's reader gives a PNG or JPEG file: that of its header
// (pHYs, JFIF), or Qt's default where it gives none. Known before the image is decoded, so that
// it can be read at the size it is drawn at (the resolution of an image read scaled is no guide:
// Qt scales a PNG's with it). Nothing for another format, whose resolution is known only once it
// is read whole.
std::optional<QSize> resolutionBeforeReading(const QByteArray& bytes);

} // namespace leafcast
