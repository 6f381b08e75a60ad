// Reading a whole small regular file, never a pipe or device.
#include "core/base/BoundedRead.h"

#include "core/base/NativePath.h"

namespace vrt {

std::optional<QByteArray> readSmallRegularFile(const QString& path, qint64 maxBytes) {
    const PathFacts info = factsOfPath(path);
    if (info.kind != PathFacts::Kind::RegularFile || info.size > maxBytes) return std::nullopt;
    // The file may have grown since it was looked at: never more than the bound.
    const FileBytes read = readFileStart(path, maxBytes + 1);
    if (!read.bytes || read.bytes->size() > maxBytes) return std::nullopt;
    return read.bytes;
}

} // namespace vrt
