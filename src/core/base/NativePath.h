// File names as the system keeps them: bytes, nearly always UTF-8, but a name made by another
// system (a GBK name copied from a Windows disk) need not be. Such a name travels through the
// program as a QString whose bytes that are no UTF-8 are each the code unit U+DC80..U+DCFF, so
// it comes back to the very same bytes; Qt's own file classes would turn them into another
// name, so whole files are read, looked at and written through the functions here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vrt {

// The name of the bytes `native`, each byte that is no part of valid UTF-8 kept as U+DC00 + byte.
QString pathFromNativeBytes(QByteArrayView native);
// The bytes the system knows the name `path` by: UTF-8, and the kept bytes as they were.
QByteArray nativeBytesOfPath(const QString& path);
// The program's arguments as names: `argv` after the program's own name.
QStringList argumentsFromNative(int argc, char** argv);

// What lies at a path, as stat() sees it (following links).
struct PathFacts {
    enum class Kind { Missing, RegularFile, Folder, Other };
    Kind kind = Kind::Missing;
    qint64 size = 0;
    int error = 0; // the system's error when there is nothing, or it cannot be looked at
    bool exists() const { return kind != Kind::Missing; }
};
PathFacts factsOfPath(const QString& path);

// At most `maxBytes` bytes from the start of the file at `path`, or the system's error number.
struct FileBytes {
    std::optional<QByteArray> bytes;
    int error = 0;
};
FileBytes readFileStart(const QString& path, qint64 maxBytes);
// The `length` bytes of the file at `path` from byte `offset` on, fewer where the file ends before
// them, or the system's error number.
FileBytes readFileRange(const QString& path, qint64 offset, qint64 length);

// 0 when the file at `path` opens for reading (without waiting on a pipe), else the system's
// error number.
int errorOpeningForReading(const QString& path);
// Renames `from` to `to`; 0, or the system's error number. What is there under `to` (a file, a
// link) is never replaced: EEXIST.
int renamePath(const QString& from, const QString& to);

// The path as the file dialog hands it over: a name the dialog could only show with U+FFFD in
// place of bytes that are no UTF-8 is matched, part by part, against the folder's entries; the
// one entry that shows the same becomes the name with its own bytes. Any other path is returned
// as it is.
QString pathWithItsOwnBytes(const QString& shown);

} // namespace vrt
