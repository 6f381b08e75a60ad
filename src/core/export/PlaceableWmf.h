// The physical size of a placeable Windows metafile, from the 22-byte header in front of it:
// what a word processor gives the picture when it is inserted at its own size.
#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>

namespace vrt {

// Width and height in hundredths of a millimetre (bounding box × 2540 / units per inch,
// rounded half to even; 0 units per inch count as 1440). None for a file under 30 bytes, a
// wrong key or an empty bounding box.
std::optional<QSize> placeableWmfSize(const QByteArray& file);

} // namespace vrt
