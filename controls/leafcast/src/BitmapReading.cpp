// Compressed images (PNG, JPEG and the other formats Qt reads) read within the pixel bound, and
// no larger than they are drawn.
#include "BitmapReading.h"

#include <QImageReader>
#include <algorithm>

namespace leafcast {

namespace {

uint32_t bigEndian(const QByteArray& b, qsizetype at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | uchar(b[at + i]);
    return v;
}

// The pHYs chunk before the image data, in pixels a metre (its unit 1).
std::optional<QSize> pngDotsPerMetre(const QByteArray& b) {
    for (qsizetype at = 8; at + 12 <= b.size();) {
        const uint32_t length = bigEndian(b, at, 4);
        const QByteArray kind = b.mid(at + 4, 4);
        if (kind == "IDAT" || kind == "IEND") break;
        if (kind == "pHYs" && length >= 9 && at + 8 + 9 <= b.size()) {
            if (uchar(b[at + 16]) != 1) return std::nullopt;
            return QSize(int(std::min<uint32_t>(bigEndian(b, at + 8, 4), INT32_MAX)),
                         int(std::min<uint32_t>(bigEndian(b, at + 12, 4), INT32_MAX)));
        }
        if (length > uint32_t(b.size())) break;
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

// The JFIF segment's density before the frame starts: dots an inch (unit 1) or a centimetre
// (unit 2), turned into dots a metre as Qt's reader turns them.
std::optional<QSize> jpegDotsPerMetre(const QByteArray& b) {
    for (qsizetype at = 2; at + 4 <= b.size();) {
        if (uchar(b[at]) != 0xFF) break;
        const uchar marker = uchar(b[at + 1]);
        // The frames and the scan start: no JFIF segment comes after them.
        if ((marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
             marker != 0xCC) ||
            marker == 0xDA)
            break;
        const qsizetype length = qsizetype(bigEndian(b, at + 2, 2));
        if (marker == 0xE0 && length >= 14 && at + 2 + 14 <= b.size() &&
            b.mid(at + 4, 5) == QByteArray("JFIF", 5)) {
            const int unit = uchar(b[at + 11]);
            const double x = bigEndian(b, at + 12, 2), y = bigEndian(b, at + 14, 2);
            if (unit == 1) return QSize(int(100. * x / 2.54), int(100. * y / 2.54));
            if (unit == 2) return QSize(int(100. * x), int(100. * y));
            return std::nullopt;
        }
        if (length < 2) break;
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

QString tooManyPixels(QSize size) {
    return QStringLiteral("%1 x %2 pixels, more than the %3 a bitmap may hold")
        .arg(size.width())
        .arg(size.height())
        .arg(ImagePixelLimit);
}

QImage readWithinBound(QImageReader& reader, QSize size, QRect clip, QSize wanted, QString* why) {
    // What the image takes as it is read: its pixels in the format it is read in, at least four
    // bytes each (a reader may convert); an image whose size is not known before, the most the
    // bound allows.
    const QImage::Format format = reader.imageFormat();
    const int bits = format != QImage::Format_Invalid
                         ? std::max(32, int(QImage::toPixelFormat(format).bitsPerPixel()))
                         : 64;
    const int64_t pixels =
        size.isValid() ? int64_t(size.width()) * size.height() : int64_t(ImagePixelLimit);
    constexpr int64_t Mega = int64_t(1) << 20;
    reader.setAllocationLimit(int((pixels * bits / 8 + Mega - 1) / Mega + 1));
    if (!clip.isEmpty()) reader.setClipRect(clip);
    if (!wanted.isEmpty()) reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (image.isNull()) {
        if (why) *why = reader.errorString();
        return {};
    }
    // A header that lied about the size is not believed either.
    QSize expected = !wanted.isEmpty() ? wanted : !clip.isEmpty() ? clip.size() : size;
    // One turned a quarter as it is read (its orientation says so) comes out across.
    if (reader.autoTransform() &&
        (reader.transformation() & QImageIOHandler::TransformationRotate90))
        expected.transpose();
    if (expected.isValid() && image.size() != expected) {
        if (why) *why = QStringLiteral("not of the size its header gives");
        return {};
    }
    return image;
}

std::optional<QSize> resolutionBeforeReading(const QByteArray& bytes) {
    // What Qt gives an image that tells no resolution.
    static const QSize byDefault = [] {
        const QImage probe(1, 1, QImage::Format_RGB32);
        return QSize(probe.dotsPerMeterX(), probe.dotsPerMeterY());
    }();
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return pngDotsPerMetre(bytes).value_or(byDefault);
    if (bytes.startsWith("\xFF\xD8")) return jpegDotsPerMetre(bytes).value_or(byDefault);
    return std::nullopt;
}

} // namespace leafcast
