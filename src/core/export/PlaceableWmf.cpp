// Reading the placeable metafile header.
#include "core/export/PlaceableWmf.h"

#include <cmath>

namespace vrt {

namespace {

// Works out a picture's size from little-endian 16-bit header fields; le16 reads two bytes
// unchecked, so the length test has to come before any call to it.
int le16(const QByteArray& b, int at, bool isSigned) {
    const int v = uchar(b[at]) | (uchar(b[at + 1]) << 8);
    return isSigned && v >= 32768 ? v - 65536 : v;
}

} // namespace

std::optional<QSize> placeableWmfSize(const QByteArray& file) {
    if (file.size() < 30) return std::nullopt;
    if (!file.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4))) return std::nullopt;
    // Corners are signed because a box may start left of or above the origin: -100 to 1340 is 1440
    // wide.
    const int width = le16(file, 10, true) - le16(file, 6, true);
    const int height = le16(file, 12, true) - le16(file, 8, true);
    if (width <= 0 || height <= 0) return std::nullopt;
    // Read unsigned, so that 40000 units per inch does not turn negative.
    int perInch = le16(file, 14, false);
    if (perInch == 0) perInch = 1440;
    const auto hundredths = [perInch](int units) {
        return static_cast<int>(std::nearbyint(double(units) * 2540.0 / perInch));
    };
    return QSize(hundredths(width), hundredths(height));
}

} // namespace vrt
