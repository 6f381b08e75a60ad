// Names of files as the system's bytes, and the few file operations that take them.
#include "core/base/NativePath.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vrt {

namespace {

constexpr char16_t KeptByteBase = 0xDC00;

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none
// (overlong forms, encoded surrogates and values past U+10FFFF are not valid).
int validSequenceAt(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(byte(i))) return 0;
    return length;
}

bool isKeptByte(QChar c) {
    return c.unicode() >= KeptByteBase + 0x80 && c.unicode() <= KeptByteBase + 0xFF;
}

int closeKeepingErrno(int fd) {
    const int saved = errno;
    const int result = ::close(fd);
    errno = saved;
    return result;
}

} // namespace

QString pathFromNativeBytes(QByteArrayView native) {
    QString path;
    path.reserve(native.size());
    qsizetype at = 0;
    while (at < native.size()) {
        const int length = validSequenceAt(native, at);
        if (length == 0) {
            path += QChar(char16_t(KeptByteBase + static_cast<unsigned char>(native[at])));
            ++at;
            continue;
        }
        path += QString::fromUtf8(native.sliced(at, length));
        at += length;
    }
    return path;
}

QByteArray nativeBytesOfPath(const QString& path) {
    QByteArray native;
    native.reserve(path.size());
    qsizetype begin = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        // A kept byte is a lone low surrogate: one after a high surrogate is half a character.
        if (!isKeptByte(path[i]) || (i > 0 && path[i - 1].isHighSurrogate())) continue;
        native += QStringView(path).sliced(begin, i - begin).toUtf8();
        native += static_cast<char>(path[i].unicode() - KeptByteBase);
        begin = i + 1;
    }
    native += QStringView(path).sliced(begin).toUtf8();
    return native;
}

QStringList argumentsFromNative(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << pathFromNativeBytes(QByteArrayView(argv[i]));
    return arguments;
}

PathFacts factsOfPath(const QString& path) {
    PathFacts facts;
    struct stat st {};
    if (path.isEmpty() || ::stat(nativeBytesOfPath(path).constData(), &st) != 0) {
        facts.error = path.isEmpty() ? ENOENT : errno;
        return facts;
    }
    facts.kind = S_ISREG(st.st_mode)   ? PathFacts::Kind::RegularFile
                 : S_ISDIR(st.st_mode) ? PathFacts::Kind::Folder
                                       : PathFacts::Kind::Other;
    facts.size = st.st_size;
    return facts;
}

FileBytes readFileStart(const QString& path, qint64 maxBytes) {
    // Never waits for a writer: a pipe opened by mistake gives what is there, not a hang.
    const int fd = ::open(nativeBytesOfPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {std::nullopt, errno};
    // Read straight into room made once for what the file holds (a data file is a megabyte);
    // once that is full, in pieces, for a file that grew meanwhile or told no size.
    QByteArray bytes;
    struct stat facts {};
    if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode))
        bytes.reserve(std::min<qint64>(maxBytes, qint64(facts.st_size)));
    char piece[65536];
    while (bytes.size() < maxBytes) {
        const qint64 have = bytes.size();
        const qint64 room = bytes.capacity() - have;
        // Into the room left, else into a piece appended after: reading the end of a file
        // whose size was right must not move what was read.
        const qint64 want =
            std::min<qint64>(room > 0 ? room : qint64(sizeof piece), maxBytes - have);
        if (room > 0) bytes.resize(have + want);
        const ssize_t got = ::read(fd, room > 0 ? bytes.data() + have : piece, size_t(want));
        const int error = got < 0 ? errno : 0;
        if (room > 0)
            bytes.resize(have + std::max<qint64>(got, 0));
        else if (got > 0)
            bytes.append(piece, got);
        if (error == EINTR) continue;
        if (error) {
            closeKeepingErrno(fd);
            return {std::nullopt, error};
        }
        if (got == 0) break;
    }
    ::close(fd);
    return {bytes, 0};
}

FileBytes readFileRange(const QString& path, qint64 offset, qint64 length) {
    const int fd = ::open(nativeBytesOfPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {std::nullopt, errno};
    QByteArray bytes(std::max<qint64>(length, 0), Qt::Uninitialized);
    qint64 have = 0;
    while (have < bytes.size()) {
        const ssize_t got =
            ::pread(fd, bytes.data() + have, size_t(bytes.size() - have), off_t(offset + have));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            closeKeepingErrno(fd);
            return {std::nullopt, errno};
        }
        if (got == 0) break;
        have += got;
    }
    ::close(fd);
    bytes.resize(have);
    return {bytes, 0};
}

int errorOpeningForReading(const QString& path) {
    const int fd = ::open(nativeBytesOfPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

int renamePath(const QString& from, const QString& to) {
    const QByteArray source = nativeBytesOfPath(from), target = nativeBytesOfPath(to);
    // The system refuses in one step what is there under the new name; a file system that
    // cannot is asked first (a link counts, dangling or not).
    const int done =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (done == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat there {};
    if (::lstat(target.constData(), &there) == 0) return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

QString pathWithItsOwnBytes(const QString& shown) {
    if (!shown.contains(QChar::ReplacementCharacter) || factsOfPath(shown).exists()) return shown;
    const QStringList parts = shown.split(QLatin1Char('/'));
    QString resolved = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString matched = part;
        if (part.contains(QChar::ReplacementCharacter)) {
            DIR* folder = ::opendir(
                nativeBytesOfPath(resolved.isEmpty() ? QStringLiteral("/") : resolved).constData());
            int found = 0;
            while (folder) {
                const dirent* entry = ::readdir(folder);
                if (!entry) break;
                // The dialog shows a name as Qt decodes it: each bad byte as U+FFFD.
                if (QFile::decodeName(entry->d_name) != part) continue;
                matched = pathFromNativeBytes(QByteArrayView(entry->d_name));
                ++found;
            }
            if (folder) ::closedir(folder);
            if (found != 1) return shown;
        }
        resolved += QLatin1Char('/') + matched;
    }
    return resolved;
}

} // namespace vrt
