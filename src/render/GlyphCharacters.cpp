// The characters a face's character map sends to given glyphs, for a PDF's text to read back.
#include "render/GlyphCharacters.h"

#include "render/FontTables.h"

#include <algorithm>
#include <functional>

namespace vrt {

namespace {

using MappingVisitor = std::function<void(char32_t, quint32)>;

// Hands each mapping of the format 4 subtable at `at` to `map`; false when the subtable is
// damaged. Its segments must follow one another, which also bounds the work by the plane's size.
bool readBasicPlaneSubtable(const QByteArray& cmap, qsizetype at, const MappingVisitor& map) {
    if (at + 14 > cmap.size()) return false;
    const qsizetype segments = sfnt::read16(cmap, at + 6) / 2;
    const qsizetype ends = at + 14, starts = ends + 2 * segments + 2;
    const qsizetype deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;
    if (rangeOffsets + 2 * segments > cmap.size()) return false;
    qint64 previousEnd = -1;
    for (qsizetype s = 0; s < segments; ++s) {
        const quint32 end = sfnt::read16(cmap, ends + 2 * s),
                      start = sfnt::read16(cmap, starts + 2 * s);
        const quint32 delta = sfnt::read16(cmap, deltas + 2 * s);
        const qsizetype rangeOffset = sfnt::read16(cmap, rangeOffsets + 2 * s);
        if (start > end || qint64(start) <= previousEnd) return false;
        previousEnd = end;
        for (quint32 c = start; c <= end && c != 0xFFFF; ++c) {
            quint32 glyph = (c + delta) & 0xFFFF;
            if (rangeOffset != 0) {
                // The offset counts from its own word to the segment's first listed glyph.
                const qsizetype listed = rangeOffsets + 2 * s + rangeOffset + 2 * (c - start);
                if (listed + 2 > cmap.size()) return false;
                glyph = sfnt::read16(cmap, listed);
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            map(char32_t(c), glyph);
        }
    }
    return true;
}

// Hands each mapping of the format 12 subtable at `at` to `map`; false when the subtable is
// damaged. Its groups must follow one another, which bounds the work by the code space's size.
bool readFullRepertoireSubtable(const QByteArray& cmap, qsizetype at, const MappingVisitor& map) {
    if (at + 16 > cmap.size()) return false;
    const qsizetype groups = sfnt::read32(cmap, at + 12);
    if (groups > (cmap.size() - at - 16) / 12) return false;
    qint64 previousLast = -1;
    for (qsizetype g = 0; g < groups; ++g) {
        const qsizetype group = at + 16 + 12 * g;
        const quint32 first = sfnt::read32(cmap, group), last = sfnt::read32(cmap, group + 4);
        const quint32 glyph = sfnt::read32(cmap, group + 8);
        if (first > last || last > 0x10FFFF || qint64(first) <= previousLast) return false;
        previousLast = last;
        for (quint32 c = first; c <= last; ++c) map(char32_t(c), glyph + (c - first));
    }
    return true;
}

// How much a subtable of `platform` and `encoding` is preferred (lower first); -1 for none.
int subtablePreference(quint32 platform, quint32 encoding) {
    if (platform == 3 && encoding == 10) return 0;
    if (platform == 3 && encoding == 1) return 1;
    if (platform == 0) return 2;
    return -1;
}

} // namespace

std::vector<char32_t> charactersOfGlyphs(const QByteArray& cmap,
                                         const std::vector<quint32>& glyphs) {
    std::vector<char32_t> characters(glyphs.size(), 0);
    if (glyphs.empty() || cmap.size() < 4) return characters;
    struct Subtable {
        int rank;
        qsizetype at;
    };
    std::vector<Subtable> subtables;
    const qsizetype records = sfnt::read16(cmap, 2);
    for (qsizetype i = 0; i < records && 4 + 8 * (i + 1) <= cmap.size(); ++i) {
        const qsizetype record = 4 + 8 * i;
        const int rank =
            subtablePreference(sfnt::read16(cmap, record), sfnt::read16(cmap, record + 2));
        if (rank >= 0) subtables.push_back({rank, qsizetype(sfnt::read32(cmap, record + 4))});
    }
    std::stable_sort(subtables.begin(), subtables.end(),
                     [](const Subtable& a, const Subtable& b) { return a.rank < b.rank; });
    // The earliest character of each glyph asked for, indexed by glyph: the basic plane's
    // characters all come before the supplementary ones, so the earliest is the one wanted.
    const quint32 largest = *std::max_element(glyphs.begin(), glyphs.end());
    std::vector<char32_t> earliest;
    std::vector<bool> wanted(std::size_t(largest) + 1, false);
    for (quint32 glyph : glyphs) wanted[glyph] = glyph != 0;
    const MappingVisitor note = [&](char32_t c, quint32 glyph) {
        if (glyph <= largest && wanted[glyph] && (earliest[glyph] == 0 || c < earliest[glyph]))
            earliest[glyph] = c;
    };
    for (const Subtable& subtable : subtables) {
        if (subtable.at < 0 || subtable.at + 2 > cmap.size()) continue;
        earliest.assign(std::size_t(largest) + 1, 0);
        const quint32 format = sfnt::read16(cmap, subtable.at);
        const bool whole = format == 4    ? readBasicPlaneSubtable(cmap, subtable.at, note)
                           : format == 12 ? readFullRepertoireSubtable(cmap, subtable.at, note)
                                          : false;
        if (!whole) continue;
        for (std::size_t i = 0; i < glyphs.size(); ++i) characters[i] = earliest[glyphs[i]];
        break;
    }
    return characters;
}

} // namespace vrt
