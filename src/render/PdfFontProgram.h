// The TrueType font program a PDF embeds for the glyphs it draws with a face, and its figures.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <vector>

class QRawFont;

namespace vrt {

struct PdfFontProgram {
    QByteArray trueType;        // a TrueType font file: head, hhea, maxp, loca, glyf, hmtx and post
    QByteArray postScriptName;  // ASCII, without blanks or PDF delimiters
    std::vector<double> widths; // each glyph's advance (index: the program's glyph), 1000ths em
    std::vector<char32_t> characters; // the character each glyph stands for; 0 when none
    double ascent = 0, descent = 0, capHeight = 0; // 1000ths of an em (descent negative)
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // the face's bounding box, 1000ths of an em
    double italicAngle = 0;
    bool fixedPitch = false, serif = false;
    int stemV = 80; // a guess from the face's weight
};

// The program of the face's missing glyph (.notdef) as glyph 0 and its glyph `glyphs[i]` as
// glyph i + 1, in that order, since a PDF's content refers to them by those numbers. A glyph
// listed twice is in the program twice. Outlines come glyph by glyph from the face's paths, not
// from its outline tables (some 20 MB for a CJK face), and keep its units per em; curves are
// quadratic within half a unit of the face's. Nothing when the face is invalid, is not an
// OpenType or TrueType face, or a glyph is beyond its glyph count.
std::optional<PdfFontProgram> pdfFontProgram(const QRawFont& face,
                                             const std::vector<quint32>& glyphs);

} // namespace vrt
