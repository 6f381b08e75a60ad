// Reading and writing the big-endian fields and tables of OpenType and TrueType font files.
#include "render/FontTables.h"

#include <QtEndian>

#include <algorithm>

namespace vrt::sfnt {

// Doubling stops at the largest power of two not above `count`: 10 entries of 16 bytes give power
// 8 and log 3, so {128, 3, 32}.
std::array<quint32, 3> searchFields(quint32 count, quint32 size) {
    quint32 power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    return {power * size, log, count * size - power * size};
}

quint32 tableChecksum(const QByteArray& data) {
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    // Ten bytes make two whole words, and the last two bytes become the high half of a third. When
    // nothing is left over, the final word is zero and adds nothing. The sum wraps modulo 2^32.
    const qsizetype whole = data.size() / 4 * 4;
    quint32 sum = 0;
    for (qsizetype at = 0; at < whole; at += 4) sum += qFromBigEndian<quint32>(bytes + at);
    quint32 last = 0; // the table is padded with zeros to a long word
    for (qsizetype at = whole; at < whole + 4; ++at)
        last = (last << 8) | (at < data.size() ? bytes[at] : 0);
    return sum + last;
}

QByteArray assembleFont(quint32 version, std::map<QByteArray, QByteArray> tables) {
    std::map<QByteArray, quint32> lengths;
    for (const auto& [tag, data] : tables) lengths.emplace(tag, quint32(data.size()));
    // `lengths` has the same tags as `tables`, so the lookup finds an entry for each tag and
    // inserts none.
    return assembleFont(version, lengths, [&](const QByteArray& tag, char* into) {
        const QByteArray& data = tables[tag];
        std::copy(data.cbegin(), data.cend(), into);
        return true;
    });
}

QByteArray assembleFont(quint32 version, const std::map<QByteArray, quint32>& lengths,
                        const std::function<bool(const QByteArray& tag, char* into)>& fill,
                        qsizetype spare) {
    const quint32 count = quint32(lengths.size());
    // Twelve bytes of header and 16 per directory entry, then the rounded tables: lengths 54 and
    // 10 give 44 + 56 + 12 = 112.
    quint32 size = 12 + 16 * count;
    for (const auto& [tag, length] : lengths) size += (length + 3) / 4 * 4;
    QByteArray font;
    // Reserved before the bytes are appended, so the spare capacity is there without a second
    // allocation.
    font.reserve(qsizetype(size) + spare);
    font.append(qsizetype(size), '\0');
    QByteArray directory;
    append32(directory, version);
    append16(directory, count);
    for (quint32 field : searchFields(count, 16)) append16(directory, field);
    quint32 offset = 12 + 16 * count;
    quint32 tablesSum = 0;
    qsizetype headAt = -1;
    for (const auto& [tag, length] : lengths) {
        char* at = font.data() + offset;
        if (!fill(tag, at)) return {};
        // The checksums below must see this field as zero, whatever `fill` put there. A shorter
        // table has no such field and is left alone.
        if (tag == "head" && length >= 12) {
            headAt = offset;
            std::fill(at + 8, at + 12, '\0'); // the whole-file sum, made below
        }
        const quint32 sum = tableChecksum(QByteArray::fromRawData(at, length));
        tablesSum += sum;
        directory.append(tag);
        append32(directory, sum);
        append32(directory, offset);
        append32(directory, length);
        // Must round as the size above does, or the tables would overrun the buffer.
        offset += (length + 3) / 4 * 4;
    }
    std::copy(directory.cbegin(), directory.cend(), font.data());
    if (headAt >= 0) {
        // The tables start on long words and are padded with zeros: the file's sum is the sum
        // of the directory's and the tables'.
        QByteArray adjustment;
        // Both sums counted the field as zero, so writing the difference brings the whole file's
        // sum to 0xB1B0AFBA, modulo 2^32. The directory keeps the checksum taken with the field
        // zeroed.
        append32(adjustment, 0xB1B0AFBA - (tableChecksum(directory) + tablesSum));
        std::copy(adjustment.cbegin(), adjustment.cend(), font.data() + headAt + 8);
    }
    return font;
}

QString postScriptName(const QByteArray& name) {
    if (name.size() < 6) return {};
    const qsizetype records = read16(name, 2), storage = read16(name, 4);
    for (qsizetype i = 0; i < records && 6 + 12 * (i + 1) <= name.size(); ++i) {
        const qsizetype record = 6 + 12 * i;
        const quint32 platform = read16(name, record), id = read16(name, record + 6);
        const qsizetype length = read16(name, record + 8);
        const qsizetype at = storage + read16(name, record + 10);
        // A string running past the table is skipped, and a later record may still supply the
        // name.
        if (id != 6 || at + length > name.size()) continue;
        const QByteArray bytes = name.mid(at, length);
        if (platform == 1) return QString::fromLatin1(bytes);
        if (platform != 3) continue;
        QString text;
        // Big-endian UTF-16 units; an odd last byte is dropped.
        for (qsizetype k = 0; k + 1 < bytes.size(); k += 2) text.append(QChar(read16(bytes, k)));
        return text;
    }
    return {};
}

} // namespace vrt::sfnt
