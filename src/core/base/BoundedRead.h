// Reading a whole file that the program only expects to be small: a pipe, device or folder in
// its place, or a file far too large, is not read at all, so nothing at start-up can hang on it.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vrt {

// The bytes of the regular file at `path` when it holds at most `maxBytes`; nothing when there
// is no such file, it is no regular file, it is larger, or it cannot be read.
std::optional<QByteArray> readSmallRegularFile(const QString& path, qint64 maxBytes);

} // namespace vrt
