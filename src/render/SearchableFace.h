// Rebuilds an installed OpenType face so that the text of a PDF drawn with it reads back as drawn.
#pragma once

#include <QByteArray>

class QRawFont;
class QString;

namespace vrt {

// The PDF writers (Qt's and the program's own) tell a reader which character a glyph stands for
// by looking the glyph up in the face's character map: the earliest character of the Basic
// Multilingual Plane that the map sends to the glyph names it, and a glyph the map does not
// reach is named by nothing. The CJK
// faces send a radical (U+2F2F) and its ideograph (U+5DE5) to one glyph, and their glyph
// substitutions draw digits after a Latin letter with glyphs no character reaches, so "工" read
// back as "⼯" and "S-12" as "S-".
//
// The face returned holds the outlines and metrics of `installed` under the family name
// `family`, with a character map in which a glyph is reached from one character of that plane
// only (a Basic Latin character if it has one, otherwise the last in code order that is not a
// radical, stroke or compatibility ideograph) and without glyph substitutions, so each glyph
// drawn is the one its character maps to. The characters left out keep the installed face as
// the fallback family, which draws them with the same glyph and, being the earlier of two
// characters on a glyph, names them rightly. Empty when `installed` has no full-repertoire
// Unicode character map (format 12) to rebuild or its basic plane does not fit a format 4 map.
QByteArray searchableFace(const QRawFont& installed, const QString& family);
// The same face with the tables it copies read from the installed face's file `path` (face
// `index` of a collection) where they lie, into their places in the copy: the face's own
// mapping of the file, whose pages the process would be charged for, is not read, and no table
// is held twice. Room for `spare` more bytes is reserved after it. Empty when the file does not
// hold that face (its header table is not the installed face's) or cannot be read.
QByteArray searchableFaceOfFile(const QRawFont& installed, const QString& path, int index,
                                const QString& family, qsizetype spare = 0);

} // namespace vrt
