// Rebuilds an installed OpenType face with a one-to-one character map and no glyph substitutions.
#include "render/SearchableFace.h"

#include <QRawFont>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vrt {

namespace {

quint32 read16(const QByteArray& data, qsizetype at) {
    return (quint32(quint8(data[at])) << 8) | quint8(data[at + 1]);
}
quint32 read32(const QByteArray& data, qsizetype at) {
    return (read16(data, at) << 16) | read16(data, at + 2);
}
void append16(QByteArray& data, quint32 value) {
    data.append(char(value >> 8));
    data.append(char(value & 0xFF));
}
void append32(QByteArray& data, quint32 value) {
    append16(data, value >> 16);
    append16(data, value & 0xFFFF);
}

// The binary-search fields of a table of `count` entries of `size` bytes: search range, entry
// selector and range shift.
std::array<quint32, 3> searchFields(quint32 count, quint32 size) {
    quint32 power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    return {power * size, log, count * size - power * size};
}

// Characters and their glyphs, in character order.
using CharacterMap = std::vector<std::pair<char32_t, quint32>>;

// The mappings of the face's full-repertoire Unicode subtable (format 12); empty when it has none.
CharacterMap readCharacterMap(const QByteArray& cmap) {
    CharacterMap map;
    if (cmap.size() < 4) return map;
    const qsizetype subtables = read16(cmap, 2);
    for (qsizetype i = 0; i < subtables && 4 + 8 * (i + 1) <= cmap.size(); ++i) {
        const qsizetype record = 4 + 8 * i;
        const quint32 platform = read16(cmap, record), encoding = read16(cmap, record + 2);
        const qsizetype at = read32(cmap, record + 4);
        const bool fullUnicode = (platform == 3 && encoding == 10) ||
                                 (platform == 0 && (encoding == 4 || encoding == 6));
        if (!fullUnicode || at + 16 > cmap.size() || read16(cmap, at) != 12) continue;
        const qsizetype groups = read32(cmap, at + 12);
        if (groups > (cmap.size() - at - 16) / 12) continue;
        for (qsizetype g = 0; g < groups; ++g) {
            const qsizetype group = at + 16 + 12 * g;
            const char32_t first = read32(cmap, group);
            const char32_t last = std::min<char32_t>(read32(cmap, group + 4), 0x10FFFF);
            const quint32 glyph = read32(cmap, group + 8);
            for (char32_t c = first; c <= last; ++c) map.emplace_back(c, glyph + (c - first));
        }
        std::sort(map.begin(), map.end());
        map.erase(std::unique(map.begin(), map.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  map.end());
        return map;
    }
    return map;
}

// Radicals, strokes and compatibility ideographs share the glyph of the ideograph a text means.
bool isVariantForm(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x31C0 && c <= 0x31EF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// Whether `a` rather than `b` keeps the glyph both map to.
bool keepsGlyph(char32_t a, char32_t b) {
    const auto rank = [](char32_t c) { return c < 0x80 ? 0 : isVariantForm(c) ? 2 : 1; };
    return rank(a) != rank(b) ? rank(a) < rank(b) : a > b;
}

// Qt names a glyph by characters of the Basic Multilingual Plane only: there one character a
// glyph; the other planes stay as they are.
CharacterMap oneCharacterPerGlyph(const CharacterMap& map) {
    std::unordered_map<quint32, char32_t> keeper;
    for (const auto& [c, glyph] : map) {
        if (c > 0xFFFF || glyph == 0) continue;
        const auto [it, fresh] = keeper.try_emplace(glyph, c);
        if (!fresh && keepsGlyph(c, it->second)) it->second = c;
    }
    CharacterMap kept;
    kept.reserve(map.size());
    for (const auto& [c, glyph] : map)
        if (glyph != 0 && (c > 0xFFFF || keeper[glyph] == c)) kept.emplace_back(c, glyph);
    return kept;
}

// The Basic Multilingual Plane part of the map as a format 4 subtable; empty when it does not
// fit the format's 64 KB. A run of characters whose glyphs follow on from each other is one
// segment; the rest of a run of consecutive characters lists its glyphs one by one.
QByteArray basicPlaneSubtable(const CharacterMap& map) {
    struct Segment {
        quint32 first, last;
        quint32 delta; // glyph minus character, modulo 65536; unused when listed
        bool listed;
    };
    std::vector<Segment> segments;
    std::vector<quint32> listedGlyphs;
    const auto glyphOf = [&](std::size_t i) { return map[i].second; };
    const auto deltaOf = [&](std::size_t i) { return (map[i].second - map[i].first) & 0xFFFF; };
    // A segment costs four words, a listed glyph one: runs shorter than this are listed.
    constexpr std::size_t ShortestSegment = 6;
    std::size_t i = 0;
    while (i < map.size() && map[i].first < 0xFFFF) {
        std::size_t end = i + 1; // past the run of consecutive characters
        while (end < map.size() && map[end].first < 0xFFFF &&
               map[end].first == map[end - 1].first + 1)
            ++end;
        std::size_t listFrom = i;
        const auto list = [&](std::size_t to) {
            if (to == listFrom) return;
            segments.push_back({map[listFrom].first, map[to - 1].first, 0, true});
            for (std::size_t k = listFrom; k < to; ++k) listedGlyphs.push_back(glyphOf(k));
        };
        for (std::size_t piece = i; piece < end;) {
            std::size_t pieceEnd = piece + 1;
            while (pieceEnd < end && deltaOf(pieceEnd) == deltaOf(piece)) ++pieceEnd;
            if (pieceEnd - piece >= ShortestSegment) {
                list(piece);
                segments.push_back(
                    {map[piece].first, map[pieceEnd - 1].first, deltaOf(piece), false});
                listFrom = pieceEnd;
            }
            piece = pieceEnd;
        }
        list(end);
        i = end;
    }
    segments.push_back({0xFFFF, 0xFFFF, 1, false});
    const std::size_t count = segments.size();
    const std::size_t length = 16 + 8 * count + 2 * listedGlyphs.size();
    if (length > 0xFFFF) return {};
    QByteArray table;
    append16(table, 4);
    append16(table, quint32(length));
    append16(table, 0); // language
    append16(table, quint32(2 * count));
    for (quint32 field : searchFields(quint32(count), 2)) append16(table, field);
    for (const Segment& s : segments) append16(table, s.last);
    append16(table, 0); // reserved
    for (const Segment& s : segments) append16(table, s.first);
    for (const Segment& s : segments) append16(table, s.listed ? 0 : s.delta);
    std::size_t listedBefore = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // Bytes from this word to the segment's first listed glyph.
        append16(table, segments[k].listed ? quint32(2 * (count - k + listedBefore)) : 0);
        if (segments[k].listed) listedBefore += segments[k].last - segments[k].first + 1;
    }
    for (quint32 glyph : listedGlyphs) append16(table, glyph);
    return table;
}

// The full map as a format 12 subtable: groups of consecutive characters on consecutive glyphs.
QByteArray fullRepertoireSubtable(const CharacterMap& map) {
    std::vector<std::array<quint32, 3>> groups; // first character, last character, first glyph
    for (const auto& [c, glyph] : map) {
        if (!groups.empty()) {
            auto& group = groups.back();
            if (group[1] + 1 == c && group[2] + (c - group[0]) == glyph) {
                group[1] = c;
                continue;
            }
        }
        groups.push_back({c, c, glyph});
    }
    QByteArray table;
    append16(table, 12);
    append16(table, 0); // reserved
    append32(table, quint32(16 + 12 * groups.size()));
    append32(table, 0); // language
    append32(table, quint32(groups.size()));
    for (const auto& group : groups)
        for (quint32 value : group) append32(table, value);
    return table;
}

// A character map of two Unicode subtables for Windows, the basic plane's and the full one.
// Both are needed: without the first, FreeType makes up a basic-plane map of its own from the
// glyph names, and Qt, taking the last Unicode map it is offered, would use that one.
QByteArray characterMapTable(const CharacterMap& map) {
    QByteArray basic = basicPlaneSubtable(map);
    if (basic.isEmpty()) return {};
    if (basic.size() % 4 != 0) basic.append(2, '\0'); // the full subtable starts on a long word
    const QByteArray full = fullRepertoireSubtable(map);
    QByteArray table;
    append16(table, 0); // version
    append16(table, 2); // subtables
    append16(table, 3); // Windows
    append16(table, 1); // Unicode, basic plane
    append32(table, 20);
    append16(table, 3);  // Windows
    append16(table, 10); // Unicode, full repertoire
    append32(table, quint32(20 + basic.size()));
    return table + basic + full;
}

// The face's PostScript name (name 6), as Windows or Macintosh records hold it.
QString postScriptName(const QByteArray& name) {
    if (name.size() < 6) return {};
    const qsizetype records = read16(name, 2), storage = read16(name, 4);
    for (qsizetype i = 0; i < records && 6 + 12 * (i + 1) <= name.size(); ++i) {
        const qsizetype record = 6 + 12 * i;
        const quint32 platform = read16(name, record), id = read16(name, record + 6);
        const qsizetype length = read16(name, record + 8);
        const qsizetype at = storage + read16(name, record + 10);
        if (id != 6 || at + length > name.size()) continue;
        const QByteArray bytes = name.mid(at, length);
        if (platform == 1) return QString::fromLatin1(bytes);
        if (platform != 3) continue;
        QString text;
        for (qsizetype k = 0; k + 1 < bytes.size(); k += 2) text.append(QChar(read16(bytes, k)));
        return text;
    }
    return {};
}

// A naming table of the family, style, full and PostScript names alone, so that the face is
// found by `family` and by no name of the installed face.
QByteArray nameTable(const QString& family, const QString& style, const QString& postScript) {
    std::vector<std::pair<quint32, QString>> names{
        {1, family}, {2, style}, {4, family + u' ' + style}};
    if (!postScript.isEmpty()) names.emplace_back(6, postScript);
    QByteArray records, storage;
    for (const auto& [id, text] : names) {
        append16(records, 3);     // Windows
        append16(records, 1);     // Unicode, basic plane
        append16(records, 0x409); // English (United States)
        append16(records, id);
        append16(records, quint32(text.size() * 2));
        append16(records, quint32(storage.size()));
        for (QChar c : text) append16(storage, c.unicode());
    }
    QByteArray table;
    append16(table, 0);
    append16(table, quint32(names.size()));
    append16(table, quint32(6 + records.size()));
    return table + records + storage;
}

quint32 checksum(const QByteArray& data) {
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype whole = data.size() / 4 * 4;
    quint32 sum = 0;
    for (qsizetype at = 0; at < whole; at += 4) sum += qFromBigEndian<quint32>(bytes + at);
    quint32 last = 0; // the table is padded with zeros to a long word
    for (qsizetype at = whole; at < whole + 4; ++at)
        last = (last << 8) | (at < data.size() ? bytes[at] : 0);
    return sum + last;
}

// The font file of the tables (tags in byte order, as std::map keeps them).
QByteArray assemble(bool compactOutlines, std::map<QByteArray, QByteArray> tables) {
    const auto head = tables.find("head");
    if (head != tables.end()) head->second.replace(8, 4, QByteArray(4, '\0')); // whole-file sum
    const quint32 count = quint32(tables.size());
    QByteArray directory;
    append32(directory, compactOutlines ? 0x4F54544F : 0x00010000); // "OTTO" or TrueType outlines
    append16(directory, count);
    for (quint32 field : searchFields(count, 16)) append16(directory, field);
    quint32 offset = 12 + 16 * count;
    quint32 tablesSum = 0;
    for (const auto& [tag, data] : tables) {
        const quint32 sum = checksum(data);
        tablesSum += sum;
        directory.append(tag);
        append32(directory, sum);
        append32(directory, offset);
        append32(directory, quint32(data.size()));
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    QByteArray font;
    font.reserve(offset);
    font.append(directory);
    qsizetype headAt = -1;
    for (const auto& [tag, data] : tables) {
        if (tag == "head") headAt = font.size();
        font.append(data);
        font.append((4 - data.size() % 4) % 4, '\0');
    }
    if (headAt >= 0) {
        // The tables start on long words and are padded with zeros: the file's sum is the sum
        // of the directory's and the tables'.
        QByteArray adjustment;
        append32(adjustment, 0xB1B0AFBA - (checksum(directory) + tablesSum));
        font.replace(headAt + 8, 4, adjustment);
    }
    return font;
}

} // namespace

QByteArray searchableFace(const QRawFont& installed, const QString& family) {
    if (!installed.isValid()) return {};
    const CharacterMap map = readCharacterMap(installed.fontTable("cmap"));
    if (map.empty()) return {};
    // What the outlines (static ones), metrics and positioning need; not the glyph substitutions
    // (GSUB), and not a signature (DSIG) the changes would break.
    static const char* const copied[] = {"BASE", "CFF ", "GDEF", "GPOS", "OS/2", "VORG", "cvt ",
                                         "fpgm", "gasp", "glyf", "hdmx", "head", "hhea", "hmtx",
                                         "kern", "loca", "maxp", "post", "prep", "vhea", "vmtx"};
    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : copied) {
        QByteArray table = installed.fontTable(tag);
        if (!table.isEmpty()) tables.emplace(QByteArray(tag), std::move(table));
    }
    const bool compact = tables.count("CFF ") != 0;
    if (tables.count("head") == 0 || tables["head"].size() < 54 || tables.count("maxp") == 0 ||
        (!compact && tables.count("glyf") == 0))
        return {};
    QByteArray cmap = characterMapTable(oneCharacterPerGlyph(map));
    if (cmap.isEmpty()) return {};
    tables.emplace("cmap", std::move(cmap));
    tables.emplace("name", nameTable(family, installed.styleName(),
                                     postScriptName(installed.fontTable("name"))));
    return assemble(compact, std::move(tables));
}

} // namespace vrt
