// Text as the metafile players meet it: 8-bit characters read in their font's character set,
// and a text's reference point, aligned as the picture asks, turned into its top-left corner.
#include "PictureText.h"

#include "PictureGeometry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace leafcast {

namespace {

// The code pages Windows reads each character set in, the closest name first.
std::array<const char*, 2> codePagesOf(int charset) {
    // A null second name ends the list for decodeCharset, which tries the names in order and takes
    // the first one a decoder exists for.
    switch (charset) {
    case 128:
        return {"windows-31j", "Shift_JIS"};
    case 129:
        return {"windows-949", "EUC-KR"};
    case 130:
        return {"johab", "windows-949"};
    case 134:
        return {"GBK", "GB18030"};
    case 136:
        return {"windows-950", "Big5"};
    case 161:
        return {"windows-1253", nullptr};
    case 162:
        return {"windows-1254", nullptr};
    case 163:
        return {"windows-1258", nullptr};
    case 177:
        return {"windows-1255", nullptr};
    case 178:
        return {"windows-1256", nullptr};
    case 186:
        return {"windows-1257", nullptr};
    case 204:
        return {"windows-1251", nullptr};
    case 222:
        return {"windows-874", nullptr};
    case 238:
        return {"windows-1250", nullptr};
    case 255:
        return {"IBM437", nullptr};
    default:
        return {"windows-1252", nullptr};
    }
}

struct Turn {
    double ux, uy, downX, downY; // along the base line, and down across it
};
// An escapement of 1800 tenths is half a turn, hence the divisor. Device y grows downwards, so the
// sine is negated in uy to turn the base line counter-clockwise: 900 gives along (0, -1), up the
// page, and down (1, 0), to the right.
Turn turnOf(int32_t escapement) {
    const double a = escapement * std::numbers::pi / 1800;
    return {std::cos(a), -std::sin(a), std::sin(a), std::cos(a)};
}

} // namespace

QString decodeCharset(QByteArrayView bytes, int charset) {
    // Set 2 passes the table by, as its default would read byte 0x80 as the euro sign; Latin-1
    // keeps each byte as the character of the same number.
    if (charset != 2)
        for (const char* name : codePagesOf(charset)) {
            if (!name) break;
            QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
            if (decoder.isValid()) return decoder.decode(bytes);
        }
    // Also reached when no listed name has a decoder, so text still comes out, one character a
    // byte.
    return QString::fromLatin1(bytes);
}

TextExtent measureText(const TextStyle& style, const QString& text) {
    const double height = std::max(1, style.height);
    // Font metrics need a running QGuiApplication. Without one the sizes are proportions of the
    // height: height 10 and three characters give ascent 8, descent 2, width 15.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {0.8 * height, 0.2 * height, 0.5 * height * double(text.size())};
    // As the painter sets it.
    QFont font(style.family);
    font.setPixelSize(std::max(1, style.height));
    // Integer division drops the units before the clamp: 555 becomes 550, 0 becomes 100 and 1000
    // becomes 900.
    font.setWeight(QFont::Weight(std::clamp(style.weight / 10 * 10, 100, 900)));
    font.setItalic(style.italic);
    const QFontMetricsF metrics(font);
    return {metrics.ascent(), metrics.descent(), metrics.horizontalAdvance(text)};
}

Point textOrigin(QPointF reference, double width, const TextExtent& extent, uint32_t align,
                 int32_t escapement) {
    double along = 0, across = 0;
    if ((align & AlignCentre) == AlignCentre)
        along = -width / 2;
    else if (align & AlignRight)
        along = -width;
    if ((align & AlignBaseline) == AlignBaseline)
        across = -extent.ascent;
    else if (align & AlignBottom)
        across = -(extent.ascent + extent.descent);
    const Turn t = turnOf(escapement);
    // The offsets are turned and added as doubles and rounded once. With reference (100, 50),
    // width 20, ascent 8, descent 2 and flags right and bottom, unturned, the corner is (80, 40).
    return devicePoint(reference +
                       QPointF(t.ux * along + t.downX * across, t.uy * along + t.downY * across));
}

std::vector<Point> textCell(Point origin, double width, const TextExtent& extent,
                            int32_t escapement) {
    const Turn t = turnOf(escapement);
    const double h = extent.ascent + extent.descent;
    const QPointF o(origin.x, origin.y), along(t.ux * width, t.uy * width),
        down(t.downX * h, t.downY * h);
    // The corners run round the cell in order, so the polygon does not cross itself when turned.
    return {devicePoint(o), devicePoint(o + along), devicePoint(o + along + down),
            devicePoint(o + down)};
}

} // namespace leafcast
