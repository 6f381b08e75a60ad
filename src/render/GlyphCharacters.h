// The characters a face's character map sends to given glyphs, for a PDF's text to read back.
#pragma once

#include <QByteArray>

#include <vector>

namespace vrt {

// For each of `glyphs`, the character the Unicode subtable of the character map `cmap` sends to
// it: the earliest one of the Basic Multilingual Plane, else the earliest supplementary one; 0
// when none does (and always for glyph 0, the missing glyph). The subtable is the first of
// Windows full repertoire (3/10), Windows basic plane (3/1) and the Unicode platform (0/any) in
// format 4 or 12 that is whole: one that runs past the table's end or whose ranges are out of
// order gives way to the next, and a table with none gives zeros.
std::vector<char32_t> charactersOfGlyphs(const QByteArray& cmap,
                                         const std::vector<quint32>& glyphs);

} // namespace vrt
