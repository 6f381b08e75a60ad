// Reads a picture file whole, from regular files only and within a size bound.
#include "PictureFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leafcast {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool readPictureFile(const QString& file, QByteArray* bytes, QString* why, qint64 limit) {
    bytes->clear();
    const QByteArray name = QFile::encodeName(file);
    if (name.isEmpty() || name.contains('\0')) {
        *why = QStringLiteral("no valid file name");
        return false;
    }
    // Not blocking, so that opening a pipe without a writer returns at once and is refused.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = systemReason(errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        *why = systemReason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *why = QStringLiteral("no regular file");
        return false;
    }
    QByteArray data;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            *why = systemReason(errno);
            return false;
        }
        if (n == 0) break;
        if (data.size() + n > limit) {
            *why = QStringLiteral("larger than %1 MB").arg(limit >> 20);
            return false;
        }
        data.append(chunk, n);
    }
    *bytes = std::move(data);
    return true;
}

} // namespace leafcast
