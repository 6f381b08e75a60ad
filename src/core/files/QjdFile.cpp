// Reading and writing the jack and sensor parameter file.
#include "core/files/QjdFile.h"

#include "core/base/LittleEndian.h"
#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"

#include <algorithm>

namespace vrt {

namespace {

// This has to stay equal to QjdCapacity, or a list filled in the editor could be written but not
// opened again.
constexpr qint64 MaxRecords = 3001; // the list the window edits holds no more

} // namespace

// `out` must have room for 40 bytes. The fields lie without gaps: Kind at 0, Number at 2 to 21,
// Type at 22 and the four values from 24 to 39. A changed offset here needs the same change in
// unpack, or existing files would be misread.
void QjdRecord::pack(char* out) const {
    putInt16(out, Kind);
    std::copy(Number.bytes.begin(), Number.bytes.end(), out + 2);
    putInt16(out + 22, Type);
    putFloat(out + 24, Value1);
    putFloat(out + 28, Value2);
    putFloat(out + 32, Value3);
    putFloat(out + 36, Value4);
}

// No field is checked, so any 40 bytes give a record; odd Kind and Type values reach the callers
// as stored.
QjdRecord QjdRecord::unpack(const char* in) {
    QjdRecord r;
    r.Kind = getInt16(in);
    std::copy(in + 2, in + 22, r.Number.bytes.begin());
    r.Type = getInt16(in + 22);
    r.Value1 = getFloat(in + 24);
    r.Value2 = getFloat(in + 28);
    r.Value3 = getFloat(in + 32);
    r.Value4 = getFloat(in + 36);
    return r;
}

std::optional<QjdRead> readQjdFile(const QString& path, QString* error) {
    const auto fail = [error](const QString& why) -> std::optional<QjdRead> {
        if (error) *error = why;
        return std::nullopt;
    };
    const PathFacts info = factsOfPath(path);
    // A pipe or device could keep the read waiting for ever.
    if (info.kind != PathFacts::Kind::RegularFile)
        return fail(QStringLiteral("%1 不是参数文件。").arg(path));
    // This comes to 3001 × 40 = 120040 bytes, used both to refuse a larger file and to bound the
    // read.
    constexpr qint64 MaxBytes = MaxRecords * QjdRecord::DiskSize;
    if (info.size > MaxBytes)
        return fail(QStringLiteral("参数文件超过%1条记录，不能打开。").arg(MaxRecords));
    const FileBytes file = readFileStart(path, MaxBytes);
    if (!file.bytes) return fail(fileErrorReason(file.error));
    const QByteArray& bytes = *file.bytes;
    QjdRead read;
    // A file of 100 bytes gives 100 / 40 = 2 whole records, and the remaining 20 bytes become the
    // tail. A size that divides evenly leaves the tail empty.
    const qsizetype whole = bytes.size() / QjdRecord::DiskSize; // a record cut off is left out
    read.trailingBytes = bytes.size() - whole * QjdRecord::DiskSize;
    read.tail = bytes.right(read.trailingBytes);
    read.records.reserve(std::size_t(whole));
    for (qsizetype k = 0; k < whole; ++k)
        read.records.push_back(QjdRecord::unpack(bytes.constData() + k * QjdRecord::DiskSize));
    return read;
}

std::optional<QString> writeQjdFile(const QString& path, const std::vector<QjdRecord>& records,
                                    const QByteArray& tail) {
    // The buffer gets its full size first, so each pack fills its own 40-byte slot in place; the
    // tail is appended only afterwards.
    QByteArray bytes(qsizetype(records.size()) * QjdRecord::DiskSize, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k].pack(bytes.data() + qsizetype(k) * QjdRecord::DiskSize);
    bytes += tail;
    if (const auto failure = writeFileSafely(path, bytes)) return failure->text();
    return std::nullopt;
}

} // namespace vrt
