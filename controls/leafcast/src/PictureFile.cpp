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

// A size as a reader takes it in: "256 MB", "2.9 GB", "64 bytes".
QString sizeText(qint64 bytes) {
    constexpr qint64 Mega = qint64(1) << 20, Giga = qint64(1) << 30;
    if (bytes >= Giga) return QStringLiteral("%1 GB").arg(double(bytes) / Giga, 0, 'f', 1);
    if (bytes >= Mega && bytes % Mega == 0) return QStringLiteral("%1 MB").arg(bytes / Mega);
    if (bytes >= Mega) return QStringLiteral("%1 MB").arg(double(bytes) / Mega, 0, 'f', 1);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// "larger than 256 MB (2.9 GB)": the bound and what the file holds, or has held so far.
QString tooLarge(qint64 limit, qint64 size) {
    return QStringLiteral("larger than %1 (%2)").arg(sizeText(limit), sizeText(size));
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
    // A file that says it is larger than the bound is refused before any of it is read.
    if (info.st_size > limit) {
        *why = tooLarge(limit, info.st_size);
        return false;
    }
    QByteArray data;
    // The size the file reports, read without growing the buffer on the way; a file that
    // reports 0 (those under /proc) grows it as it is read.
    data.reserve(qsizetype(info.st_size));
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
            *why = tooLarge(limit, data.size() + n);
            return false;
        }
        data.append(chunk, n);
    }
    *bytes = std::move(data);
    return true;
}

} // namespace leafcast
