// Keeps the searchable copies of the installed faces in the user's cache folder, so that a
// process writing a PDF maps a copy made once instead of making it again.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QRawFont;

namespace vrt {

// The program's own cache folder: "vrt" in $XDG_CACHE_HOME, or in ~/.cache when that is unset
// or not an absolute path.
QString programCacheFolder();

// What a copy is made from: the installed face's file (path, size and time of last change) and
// its face within the file, the face's own header table, the copy's family, and the version of
// the way copies are made. A copy cached under another key is stale.
QByteArray searchableFaceKey(const QString& fontFile, int faceIndex, const QRawFont& installed,
                             const QString& family);

// A cache file is the face itself (so that it is read where it lies) followed by its key and a
// trailer of a mark, the lengths of face and key and a checksum of both. Whether `file` is one
// whole such file made for `key`: its length, mark, key and checksum all agree. The checksum is
// not computed again while the file is the one last found whole (same inode, size and times of
// last write and change, noted beside it in "NAME.checked").
bool holdsCachedFace(const QString& file, const QByteArray& key);

// Writes `face` as the cache file `file` for `key`: into a temporary file beside it that
// replaces it only when whole, so a process reading it at the same time sees the old file or the
// new one. False when the file cannot be written.
bool writeCachedFace(const QString& file, const QByteArray& key, const QByteArray& face);

// The room a face needs after its bytes to be written as a cache file for `key` without being
// copied: a maker that reserves it spares a copy of the face.
qsizetype cachedFaceSpare(const QByteArray& key);

// The cache file `name` in `folder` holding the face `make` makes for `key`. When the folder has
// none, or one that is damaged or stale, the face is made and written there; nothing cached is
// used unchecked. Empty when no face is made or the folder cannot take it; `made` then holds the
// face made (empty when none is).
QString cachedFaceFile(const QString& folder, const QString& name, const QByteArray& key,
                       const std::function<QByteArray()>& make, QByteArray& made);

} // namespace vrt
