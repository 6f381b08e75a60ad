// Reads a picture file whole, from regular files only and within a size bound.
#pragma once

#include <QByteArray>
#include <QString>

namespace leafcast {

// One past any sensible page's picture: a larger file is refused rather than loaded.
inline constexpr qint64 PictureSizeLimit = qint64(256) << 20;

// The bytes of `file`, or false with the reason. A device, a pipe or a folder is refused before
// anything is read (a device can feed bytes without end and a pipe block for ever), and the
// bytes are counted as they arrive, whatever size the system reports. A name that the system
// would read as another (one holding a NUL) is refused too.
bool readPictureFile(const QString& file, QByteArray* bytes, QString* why,
                     qint64 limit = PictureSizeLimit);

} // namespace leafcast
