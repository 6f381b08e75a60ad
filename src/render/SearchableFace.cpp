// Rebuilds an installed OpenType face with a one-to-one character map and no glyph substitutions.
#include "render/SearchableFace.h"

#include "render/FontTables.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vrt {

namespace {

// Characters and their glyphs, in character order.
using CharacterMap = std::vector<std::pair<char32_t, quint32>>;

// The mappings of the face's full-repertoire Unicode subtable (format 12); empty when it has none.
CharacterMap readCharacterMap(const QByteArray& cmap) {
    CharacterMap map;
    if (cmap.size() < 4) return map;
    const qsizetype subtables = sfnt::read16(cmap, 2);
    for (qsizetype i = 0; i < subtables && 4 + 8 * (i + 1) <= cmap.size(); ++i) {
        const qsizetype record = 4 + 8 * i;
        const quint32 platform = sfnt::read16(cmap, record),
                      encoding = sfnt::read16(cmap, record + 2);
        const qsizetype at = sfnt::read32(cmap, record + 4);
        const bool fullUnicode = (platform == 3 && encoding == 10) ||
                                 (platform == 0 && (encoding == 4 || encoding == 6));
        if (!fullUnicode || at + 16 > cmap.size() || sfnt::read16(cmap, at) != 12) continue;
        const qsizetype groups = sfnt::read32(cmap, at + 12);
        if (groups > (cmap.size() - at - 16) / 12) continue;
        for (qsizetype g = 0; g < groups; ++g) {
            const qsizetype group = at + 16 + 12 * g;
            const char32_t first = sfnt::read32(cmap, group);
            const char32_t last = std::min<char32_t>(sfnt::read32(cmap, group + 4), 0x10FFFF);
            const quint32 glyph = sfnt::read32(cmap, group + 8);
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
    sfnt::append16(table, 4);
    sfnt::append16(table, quint32(length));
    sfnt::append16(table, 0); // language
    sfnt::append16(table, quint32(2 * count));
    for (quint32 field : sfnt::searchFields(quint32(count), 2)) sfnt::append16(table, field);
    for (const Segment& s : segments) sfnt::append16(table, s.last);
    sfnt::append16(table, 0); // reserved
    for (const Segment& s : segments) sfnt::append16(table, s.first);
    for (const Segment& s : segments) sfnt::append16(table, s.listed ? 0 : s.delta);
    std::size_t listedBefore = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // Bytes from this word to the segment's first listed glyph.
        sfnt::append16(table, segments[k].listed ? quint32(2 * (count - k + listedBefore)) : 0);
        if (segments[k].listed) listedBefore += segments[k].last - segments[k].first + 1;
    }
    for (quint32 glyph : listedGlyphs) sfnt::append16(table, glyph);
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
    sfnt::append16(table, 12);
    sfnt::append16(table, 0); // reserved
    sfnt::append32(table, quint32(16 + 12 * groups.size()));
    sfnt::append32(table, 0); // language
    sfnt::append32(table, quint32(groups.size()));
    for (const auto& group : groups)
        for (quint32 value : group) sfnt::append32(table, value);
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
    sfnt::append16(table, 0); // version
    sfnt::append16(table, 2); // subtables
    sfnt::append16(table, 3); // Windows
    sfnt::append16(table, 1); // Unicode, basic plane
    sfnt::append32(table, 20);
    sfnt::append16(table, 3);  // Windows
    sfnt::append16(table, 10); // Unicode, full repertoire
    sfnt::append32(table, quint32(20 + basic.size()));
    return table + basic + full;
}

// A naming table of the family, style, full and PostScript names alone, so that the face is
// found by `family` and by no name of the installed face.
QByteArray nameTable(const QString& family, const QString& style, const QString& postScript) {
    std::vector<std::pair<quint32, QString>> names{
        {1, family}, {2, style}, {4, family + u' ' + style}};
    if (!postScript.isEmpty()) names.emplace_back(6, postScript);
    QByteArray records, storage;
    for (const auto& [id, text] : names) {
        sfnt::append16(records, 3);     // Windows
        sfnt::append16(records, 1);     // Unicode, basic plane
        sfnt::append16(records, 0x409); // English (United States)
        sfnt::append16(records, id);
        sfnt::append16(records, quint32(text.size() * 2));
        sfnt::append16(records, quint32(storage.size()));
        for (QChar c : text) sfnt::append16(storage, c.unicode());
    }
    QByteArray table;
    sfnt::append16(table, 0);
    sfnt::append16(table, quint32(names.size()));
    sfnt::append16(table, quint32(6 + records.size()));
    return table + records + storage;
}

} // namespace

namespace {

// What the outlines (static ones), metrics and positioning need; not the glyph substitutions
// (GSUB), and not a signature (DSIG) the changes would break.
const char* const CopiedTables[] = {"BASE", "CFF ", "GDEF", "GPOS", "OS/2", "VORG", "cvt ",
                                    "fpgm", "gasp", "glyf", "hdmx", "head", "hhea", "hmtx",
                                    "kern", "loca", "maxp", "post", "prep", "vhea", "vmtx"};

// The tables a copy has of its own: the character map and the names. None when the installed
// face has no map to rebuild.
std::optional<std::map<QByteArray, QByteArray>> ownTables(const QRawFont& installed,
                                                          const QString& family) {
    const CharacterMap map = readCharacterMap(installed.fontTable("cmap"));
    if (map.empty()) return std::nullopt;
    QByteArray cmap = characterMapTable(oneCharacterPerGlyph(map));
    if (cmap.isEmpty()) return std::nullopt;
    std::map<QByteArray, QByteArray> own;
    own.emplace("cmap", std::move(cmap));
    own.emplace("name", nameTable(family, installed.styleName(),
                                  sfnt::postScriptName(installed.fontTable("name"))));
    return own;
}

// Whether the copied tables of these lengths make a face: a header, a profile and outlines.
bool makesFace(const std::map<QByteArray, quint32>& copied) {
    const auto head = copied.find("head");
    return head != copied.end() && head->second >= 54 && copied.count("maxp") != 0 &&
           (copied.count("CFF ") != 0 || copied.count("glyf") != 0);
}

// The copy of the copied tables of `lengths` (each put in place by `fill`) and `own`.
QByteArray assembleCopy(std::map<QByteArray, quint32> lengths,
                        const std::map<QByteArray, QByteArray>& own,
                        const std::function<bool(const QByteArray&, char*)>& fill,
                        qsizetype spare) {
    const bool compact = lengths.count("CFF ") != 0;
    for (const auto& [tag, table] : own) lengths[tag] = quint32(table.size());
    return sfnt::assembleFont(
        compact ? 0x4F54544F : 0x00010000, lengths,
        [&](const QByteArray& tag, char* into) {
            const auto mine = own.find(tag);
            if (mine == own.end()) return fill(tag, into);
            std::copy(mine->second.cbegin(), mine->second.cend(), into);
            return true;
        },
        spare);
}

} // namespace

QByteArray searchableFace(const QRawFont& installed, const QString& family) {
    if (!installed.isValid()) return {};
    const auto own = ownTables(installed, family);
    if (!own) return {};
    std::map<QByteArray, QByteArray> tables;
    std::map<QByteArray, quint32> lengths;
    for (const char* tag : CopiedTables) {
        QByteArray table = installed.fontTable(tag);
        if (table.isEmpty()) continue;
        lengths.emplace(QByteArray(tag), quint32(table.size()));
        tables.emplace(QByteArray(tag), std::move(table));
    }
    if (!makesFace(lengths)) return {};
    return assembleCopy(
        lengths, *own,
        [&](const QByteArray& tag, char* into) {
            const QByteArray& table = tables[tag];
            std::copy(table.cbegin(), table.cend(), into);
            return true;
        },
        0);
}

QByteArray searchableFaceOfFile(const QRawFont& installed, const QString& path, int index,
                                const QString& family, qsizetype spare) {
    if (!installed.isValid() || index < 0 || !QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    const qint64 size = file.size();
    const auto readAt = [&](qint64 at, qint64 length) {
        QByteArray bytes;
        if (at < 0 || length < 0 || at + length > size || !file.seek(at)) return bytes;
        bytes = file.read(length);
        return bytes.size() == length ? bytes : QByteArray();
    };
    // A collection lists where each of its faces' table directories is.
    qint64 face = 0;
    const QByteArray start = readAt(0, 12);
    if (start.size() < 12) return {};
    if (start.startsWith("ttcf")) {
        if (quint32(index) >= sfnt::read32(start, 8)) return {};
        const QByteArray at = readAt(12 + 4 * qint64(index), 4);
        if (at.isEmpty()) return {};
        face = sfnt::read32(at, 0);
    } else if (index != 0) {
        return {};
    }
    const QByteArray header = readAt(face, 12);
    if (header.isEmpty()) return {};
    const qint64 count = sfnt::read16(header, 4);
    const QByteArray records = readAt(face + 12, 16 * count);
    if (records.isEmpty() && count > 0) return {};
    std::map<QByteArray, std::pair<qint64, quint32>> places; // offset and length, by tag
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = sfnt::read32(records, 16 * i + 8);
        const quint32 length = sfnt::read32(records, 16 * i + 12);
        if (at + length > size) return {};
        places[records.mid(16 * i, 4)] = {at, length};
    }
    std::map<QByteArray, quint32> lengths;
    for (const char* tag : CopiedTables) {
        const auto place = places.find(QByteArray(tag));
        if (place != places.end() && place->second.second > 0)
            lengths.emplace(QByteArray(tag), place->second.second);
    }
    if (!makesFace(lengths)) return {};
    // The file is the installed face's only when it holds the face's very header, profile and
    // metrics: the faces of a collection may share their outlines and header.
    for (const char* tag : {"head", "hhea", "maxp", "OS/2", "post"}) {
        const auto place = places.find(QByteArray(tag));
        const QByteArray mine = installed.fontTable(tag);
        if (place == places.end() ? !mine.isEmpty()
                                  : readAt(place->second.first, place->second.second) != mine)
            return {};
    }
    const auto own = ownTables(installed, family);
    if (!own) return {};
    return assembleCopy(
        lengths, *own,
        [&](const QByteArray& tag, char* into) {
            const auto& [at, length] = places[tag];
            return file.seek(at) && file.read(into, length) == qint64(length);
        },
        spare);
}

} // namespace vrt
