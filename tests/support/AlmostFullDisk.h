// A folder on a disk that fills up: a tmpfs of 64 KB where the test may mount one (as root),
// else the safe write's write step stopped part-way with the system's "no space" error, the way
// such a disk stops it. Files placed before `leaveRoom` are the user's old files.
#pragma once

#include "core/base/SafeWrite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testsupport {

class AlmostFullDisk {
public:
    AlmostFullDisk() {
        mounted_ =
            folder_.isValid() && ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(),
                                         "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    ~AlmostFullDisk() {
        vrt::setSafeWriteStep(nullptr);
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    AlmostFullDisk(const AlmostFullDisk&) = delete;
    AlmostFullDisk& operator=(const AlmostFullDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // Writes a file as it stood before the disk filled.
    bool place(const QString& name, const QByteArray& bytes) const {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // From now on only about `room` bytes more fit on the disk.
    bool leaveRoom(qint64 room) {
        if (!mounted_) {
            roomLeft() = room;
            vrt::setSafeWriteStep(writeUntilFull);
            return true;
        }
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(folder_.path()).constData(), &disk) != 0) return false;
        const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_bsize);
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly)) return false;
        const QByteArray block(int(std::max<qint64>(0, free - room)), 'x');
        return filler.write(block) == block.size();
    }

private:
    static qint64& roomLeft() {
        static qint64 room = 0;
        return room;
    }
    static qint64 writeUntilFull(int fd, const QByteArray& bytes) {
        const qint64 fits = std::min<qint64>(roomLeft(), bytes.size());
        const qint64 written = ::write(fd, bytes.constData(), size_t(fits));
        if (written == bytes.size()) return written;
        errno = ENOSPC;
        return written;
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace testsupport
