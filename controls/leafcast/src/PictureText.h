// Text as the metafile players meet it: 8-bit characters read in their font's character set,
// and a text's reference point, aligned as the picture asks, turned into its top-left corner.
#pragma once

#include "Canvas.h"

#include <QByteArrayView>
#include <QPointF>

namespace leafcast {

// 8-bit text in the code page of a font's character set (GB2312 134 as GBK, BIG5 136,
// SHIFTJIS 128, HANGUL 129, the Windows code pages of the others; ANSI, DEFAULT and unknown
// sets as Windows-1252, SYMBOL as Latin-1).
QString decodeCharset(QByteArrayView bytes, int charset);

struct TextExtent {
    double ascent = 0, descent = 0, width = 0; // device pixels
};
// The extent of `text` in `style` as the painter draws it (estimated where there are no fonts).
TextExtent measureText(const TextStyle& style, const QString& text);

// Alignment flags of the text records: right 2, centre 6; bottom 8, base line 24.
inline constexpr uint32_t AlignRight = 2, AlignCentre = 6, AlignBottom = 8, AlignBaseline = 24;

// The top-left corner of a text `width` wide whose reference point `reference` stands where
// `align` says, its base line turned counter-clockwise by `escapement` tenths of a degree.
Point textOrigin(QPointF reference, double width, const TextExtent& extent, uint32_t align,
                 int32_t escapement);

// The text's cell from its top-left corner, as four corners of a polygon.
std::vector<Point> textCell(Point origin, double width, const TextExtent& extent,
                            int32_t escapement);

} // namespace leafcast
