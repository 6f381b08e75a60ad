// Files the library writes (pages and journals), opened so that only a regular file is written.
#include "OutputFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leafcast {

namespace {

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

int openOutputFile(const QString& path, const std::vector<FileIdentity>& notOver,
                   const QString& notOverIs, QString* why) {
    // A NUL would end the name the system opens before the name that was asked for ends.
    if (path.isEmpty() || path.contains(QChar(0)))
        return *why = QString::fromLocal8Bit(std::strerror(ENOENT)), -1;
    // Not emptied as it is opened: what it is must be known first.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A pipe without a reader refuses to be opened for writing (ENXIO) before it can be
        // looked at: told for what it is, as a device is.
        const int error = errno;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return *why = QStringLiteral("%1 is no regular file").arg(path), -1;
        errno = error;
        return *why = systemReason(), -1;
    }
    struct stat st {};
    QString problem;
    if (::fstat(fd, &st) != 0)
        problem = systemReason();
    else if (!S_ISREG(st.st_mode))
        problem = QStringLiteral("%1 is no regular file").arg(path);
    else if (std::find(notOver.begin(), notOver.end(), FileIdentity{st.st_dev, st.st_ino}) !=
             notOver.end())
        problem = QStringLiteral("%1 is %2").arg(path, notOverIs);
    else if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0)
        problem = systemReason();
    if (problem.isEmpty()) return fd;
    ::close(fd);
    *why = problem;
    return -1;
}

bool identityOf(int fd, FileIdentity* identity) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return false;
    *identity = {st.st_dev, st.st_ino};
    return true;
}

} // namespace leafcast
