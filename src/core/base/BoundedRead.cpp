// Reading a whole small regular file, never a pipe or device.
#include "core/base/BoundedRead.h"

#include <QFile>
#include <QFileInfo>

namespace vrt {

std::optional<QByteArray> readSmallRegularFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The file may have grown since it was looked at: never more than the bound.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) return std::nullopt;
    return bytes;
}

} // namespace vrt
