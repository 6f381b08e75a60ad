// Reading and writing the big-endian fields and tables of OpenType and TrueType font files.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <map>

namespace vrt::sfnt {

// The field at `at`; the caller has checked that it lies within `data`.
inline quint32 read16(const QByteArray& data, qsizetype at) {
    return (quint32(quint8(data[at])) << 8) | quint8(data[at + 1]);
}
inline quint32 read32(const QByteArray& data, qsizetype at) {
    return (read16(data, at) << 16) | read16(data, at + 2);
}
inline void append16(QByteArray& data, quint32 value) {
    data.append(char((value >> 8) & 0xFF));
    data.append(char(value & 0xFF));
}
inline void append32(QByteArray& data, quint32 value) {
    append16(data, value >> 16);
    append16(data, value & 0xFFFF);
}

// The binary-search fields of a table of `count` entries of `size` bytes: search range, entry
// selector and range shift.
std::array<quint32, 3> searchFields(quint32 count, quint32 size);

// The sum of a table's long words, the table padded with zeros to a long word.
quint32 tableChecksum(const QByteArray& data);

// The font file of `tables` (tags in byte order, as std::map keeps them), each on a long word
// and padded, with their checksums and the header's whole-file checksum adjustment. `version`
// is 0x00010000 for TrueType outlines, 0x4F54544F ("OTTO") for compact ones.
QByteArray assembleFont(quint32 version, std::map<QByteArray, QByteArray> tables);
// The same file of tables of the lengths `lengths`, each put in its place by `fill` (false: the
// table could not be had, and nothing is made), with room for `spare` bytes more reserved after
// it. No table is held twice: a face's outlines of some 20 MB are read into the file's place.
QByteArray assembleFont(quint32 version, const std::map<QByteArray, quint32>& lengths,
                        const std::function<bool(const QByteArray& tag, char* into)>& fill,
                        qsizetype spare = 0);

// The face's PostScript name (name 6) from its naming table, as Windows or Macintosh records
// hold it; empty when it has none.
QString postScriptName(const QByteArray& name);

} // namespace vrt::sfnt
