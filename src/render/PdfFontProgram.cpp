// The TrueType font program a PDF embeds for the glyphs it draws with a face, and its figures.
#include "render/PdfFontProgram.h"

#include "render/FontTables.h"
#include "render/GlyphCharacters.h"
#include "render/TrueTypeGlyph.h"

#include <QPainterPath>
#include <QPointF>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>

namespace vrt {

namespace {

// A face's small table, and its fields read with a fallback when the table is too short.
struct SmallFaceTable {
    QByteArray data;
    bool has(qsizetype size) const { return data.size() >= size; }
    quint32 word(qsizetype at, quint32 fallback) const {
        return at + 2 <= data.size() ? sfnt::read16(data, at) : fallback;
    }
    int signedWord(qsizetype at, int fallback) const {
        return at + 2 <= data.size() ? qint16(sfnt::read16(data, at)) : fallback;
    }
    quint32 longWord(qsizetype at, quint32 fallback) const {
        return at + 4 <= data.size() ? sfnt::read32(data, at) : fallback;
    }
};

void appendSigned16(QByteArray& data, int value) {
    sfnt::append16(data, quint32(quint16(qint16(std::clamp(value, -32768, 32767)))));
}

// The name without what a PDF name may not hold: blanks, delimiters, '#' and anything not ASCII.
QByteArray withoutPdfDelimiters(const QString& text) {
    QByteArray name;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0x20 && u < 0x7F && !QByteArrayView("()<>[]{}/%#").contains(char(u)))
            name.append(char(u));
    }
    return name;
}

QByteArray programHeaderTable(const SmallFaceTable& head, int unitsPerEm,
                              const TrueTypeGlyph& box) {
    QByteArray table;
    sfnt::append32(table, 0x00010000);
    sfnt::append32(table, head.longWord(4, 0x00010000)); // the face's revision
    sfnt::append32(table, 0);                            // the whole-file sum, filled in last
    sfnt::append32(table, 0x5F0F3CF5);
    sfnt::append16(table, 0x0003); // baseline at y = 0, left side bearing at x = 0
    sfnt::append16(table, quint32(unitsPerEm));
    if (head.has(36))
        table.append(head.data.mid(20, 16)); // created and modified
    else
        table.append(16, '\0');
    for (int v : {box.xMin, box.yMin, box.xMax, box.yMax}) appendSigned16(table, v);
    sfnt::append16(table, head.word(44, 0)); // style
    sfnt::append16(table, head.word(46, 8)); // smallest readable size
    sfnt::append16(table, 2);                // mixed directions
    sfnt::append16(table, 1);                // long offsets in 'loca'
    sfnt::append16(table, 0);                // glyph data format
    return table;
}

// The program's glyphs and horizontal metrics, and the figures its tables tell of them.
struct ProgramOutlines {
    QByteArray glyf, loca, hmtx;
    std::vector<int> advances; // in font units, as 'hmtx' holds them
    TrueTypeGlyph box;         // of all glyphs' points
    int mostPoints = 0, mostContours = 0, widest = 0;
    int leastLeft = 0, leastRight = 0, farthestRight = 0; // of the glyphs with contours
};

ProgramOutlines programOutlines(const QRawFont& unscaled, const std::vector<quint32>& faceGlyphs,
                                const std::vector<QPointF>& advances, bool reverse) {
    ProgramOutlines outlines;
    sfnt::append32(outlines.loca, 0);
    bool anyContours = false;
    for (std::size_t i = 0; i < faceGlyphs.size(); ++i) {
        const TrueTypeGlyph glyph = trueTypeGlyph(unscaled.pathForGlyph(faceGlyphs[i]), reverse);
        const int advance = std::clamp(int(std::lround(advances[i].x())), 0, 0xFFFF);
        outlines.glyf += glyph.data;
        sfnt::append32(outlines.loca, quint32(outlines.glyf.size()));
        sfnt::append16(outlines.hmtx, quint32(advance));
        appendSigned16(outlines.hmtx, glyph.xMin);
        outlines.advances.push_back(advance);
        outlines.widest = std::max(outlines.widest, advance);
        if (glyph.contours == 0) continue;
        outlines.mostPoints = std::max(outlines.mostPoints, glyph.points);
        outlines.mostContours = std::max(outlines.mostContours, glyph.contours);
        TrueTypeGlyph& box = outlines.box;
        if (!anyContours) {
            box.xMin = glyph.xMin, box.yMin = glyph.yMin, box.xMax = glyph.xMax;
            box.yMax = glyph.yMax;
            outlines.leastLeft = glyph.xMin, outlines.leastRight = advance - glyph.xMax;
            outlines.farthestRight = glyph.xMax;
            anyContours = true;
            continue;
        }
        box.xMin = std::min(box.xMin, glyph.xMin), box.yMin = std::min(box.yMin, glyph.yMin);
        box.xMax = std::max(box.xMax, glyph.xMax), box.yMax = std::max(box.yMax, glyph.yMax);
        outlines.leastLeft = std::min(outlines.leastLeft, glyph.xMin);
        outlines.leastRight = std::min(outlines.leastRight, advance - glyph.xMax);
        outlines.farthestRight = std::max(outlines.farthestRight, glyph.xMax);
    }
    return outlines;
}

QByteArray programHorizontalHeader(const SmallFaceTable& hhea, int unitsPerEm,
                                   const ProgramOutlines& outlines) {
    QByteArray table;
    sfnt::append32(table, 0x00010000);
    appendSigned16(table, hhea.signedWord(4, unitsPerEm * 4 / 5)); // ascender
    appendSigned16(table, hhea.signedWord(6, -unitsPerEm / 5));    // descender
    appendSigned16(table, hhea.signedWord(8, 0));                  // line gap
    sfnt::append16(table, quint32(outlines.widest));
    for (int v : {outlines.leastLeft, outlines.leastRight, outlines.farthestRight})
        appendSigned16(table, v);
    appendSigned16(table, hhea.signedWord(18, 1)); // caret slope rise
    appendSigned16(table, hhea.signedWord(20, 0)); // run
    appendSigned16(table, hhea.signedWord(22, 0)); // offset
    table.append(10, '\0');                        // reserved, metric data format
    sfnt::append16(table, quint32(outlines.advances.size()));
    return table;
}

QByteArray programProfile(const ProgramOutlines& outlines) {
    QByteArray table;
    sfnt::append32(table, 0x00010000);
    sfnt::append16(table, quint32(outlines.advances.size()));
    sfnt::append16(table, quint32(outlines.mostPoints));
    sfnt::append16(table, quint32(outlines.mostContours));
    sfnt::append32(table, 0); // composite points and contours
    sfnt::append16(table, 2); // zones
    table.append(16, '\0');   // no twilight points, storage, functions or instructions
    return table;
}

QByteArray programPostScriptTable(const SmallFaceTable& post, int unitsPerEm) {
    QByteArray table;
    sfnt::append32(table, 0x00030000);          // no glyph names
    sfnt::append32(table, post.longWord(4, 0)); // italic angle
    appendSigned16(table, post.signedWord(8, -unitsPerEm / 10));
    appendSigned16(table, post.signedWord(10, unitsPerEm / 20));
    sfnt::append32(table, post.longWord(12, 0)); // fixed pitch
    table.append(16, '\0');                      // memory needs
    return table;
}

// The face's capital height: as its OS/2 table (version 2 on) tells it, else the top of its 'H',
// else its ascent.
int faceCapHeight(const QRawFont& unscaled, const SmallFaceTable& os2, int ascent) {
    if (os2.word(0, 0) >= 2 && os2.has(90) && os2.signedWord(88, 0) > 0)
        return os2.signedWord(88, 0);
    const quint32 h = unscaled.glyphIndexesForString(QStringLiteral("H")).value(0);
    const QRectF box = h == 0 ? QRectF() : unscaled.pathForGlyph(h).boundingRect();
    return box.isEmpty() ? ascent : int(std::lround(-box.top()));
}

} // namespace

std::optional<PdfFontProgram> pdfFontProgram(const QRawFont& face,
                                             const std::vector<quint32>& glyphs) {
    if (!face.isValid()) return std::nullopt;
    const SmallFaceTable maxp{face.fontTable("maxp")};
    const quint32 glyphCount = maxp.word(4, 0);
    if (glyphCount == 0 ||
        std::any_of(glyphs.begin(), glyphs.end(), [&](quint32 g) { return g >= glyphCount; }))
        return std::nullopt;
    const int unitsPerEm = int(std::lround(face.unitsPerEm()));
    if (unitsPerEm < 16 || unitsPerEm > 16384) return std::nullopt;
    const SmallFaceTable head{face.fontTable("head")}, hhea{face.fontTable("hhea")};
    const SmallFaceTable os2{face.fontTable("OS/2")}, post{face.fontTable("post")};

    std::vector<quint32> faceGlyphs;
    faceGlyphs.reserve(glyphs.size() + 1);
    faceGlyphs.push_back(0);
    faceGlyphs.insert(faceGlyphs.end(), glyphs.begin(), glyphs.end());
    const std::size_t count = faceGlyphs.size();
    if (count > 0xFFFF) return std::nullopt;

    // At one pixel an em unit, Qt's paths and advances are in the face's own units.
    QRawFont unscaled(face);
    unscaled.setPixelSize(unitsPerEm);
    std::vector<QPointF> advances(count);
    if (!unscaled.advancesForGlyphIndexes(faceGlyphs.data(), advances.data(), int(count),
                                          QRawFont::UseDesignMetrics))
        return std::nullopt;
    // Compact (CFF) outlines run counter-clockwise, TrueType's clockwise; only the former have
    // a maximum profile of version 0.5.
    const bool compact = maxp.longWord(0, 0) == 0x00005000;

    const ProgramOutlines outlines = programOutlines(unscaled, faceGlyphs, advances, compact);
    PdfFontProgram program;
    program.widths.reserve(count);
    for (int advance : outlines.advances) program.widths.push_back(advance * 1000.0 / unitsPerEm);
    const TrueTypeGlyph& box = outlines.box;
    std::map<QByteArray, QByteArray> tables;
    tables["head"] = programHeaderTable(head, unitsPerEm, box);
    tables["hhea"] = programHorizontalHeader(hhea, unitsPerEm, outlines);
    tables["maxp"] = programProfile(outlines);
    tables["post"] = programPostScriptTable(post, unitsPerEm);
    tables["glyf"] = outlines.glyf;
    tables["loca"] = outlines.loca;
    tables["hmtx"] = outlines.hmtx;
    program.trueType = sfnt::assembleFont(0x00010000, std::move(tables));

    program.postScriptName = withoutPdfDelimiters(sfnt::postScriptName(face.fontTable("name")));
    if (program.postScriptName.isEmpty()) {
        const QByteArray family = withoutPdfDelimiters(face.familyName());
        const QByteArray style = withoutPdfDelimiters(face.styleName());
        program.postScriptName = family.isEmpty() ? QByteArrayLiteral("Font") : family;
        if (!style.isEmpty()) program.postScriptName += '-' + style;
    }
    program.characters = charactersOfGlyphs(face.fontTable("cmap"), faceGlyphs);

    const double scale = 1000.0 / unitsPerEm;
    program.xMin = head.signedWord(36, box.xMin) * scale;
    program.yMin = head.signedWord(38, box.yMin) * scale;
    program.xMax = head.signedWord(40, box.xMax) * scale;
    program.yMax = head.signedWord(42, box.yMax) * scale;
    const bool typographic = os2.has(72) && os2.signedWord(68, 0) > 0;
    const int ascent = typographic ? os2.signedWord(68, 0) : hhea.signedWord(4, box.yMax);
    program.ascent = ascent * scale;
    program.descent =
        std::min(0, typographic ? os2.signedWord(70, 0) : hhea.signedWord(6, box.yMin)) * scale;
    program.capHeight = faceCapHeight(unscaled, os2, ascent) * scale;
    program.italicAngle = qint32(post.longWord(4, 0)) / 65536.0;
    program.fixedPitch = post.longWord(12, 0) != 0;
    // The family class names serif kinds 1 to 7 and sans serif 8; failing that, a Latin text
    // face's panose serif style 2 to 10 is a serif and 11 and above is not.
    const int familyClass = int(os2.word(30, 0) >> 8);
    const bool latinPanose = os2.has(34) && quint8(os2.data[32]) == 2;
    const int serifStyle = latinPanose ? quint8(os2.data[33]) : 0;
    program.serif = (familyClass >= 1 && familyClass <= 7) ||
                    (familyClass != 8 && serifStyle >= 2 && serifStyle <= 10);
    // The stems of a regular face are about a tenth of an em thick, a bold one's nearly twice.
    const int weight = int(os2.word(4, 400));
    program.stemV = int(std::lround(10 + 220.0 * std::max(0, weight - 50) / 900));
    return program;
}

} // namespace vrt
