// The one way the program replaces a file: the bytes into a new file beside it (beside the file a
// link names), which is renamed over the old one only when all of them reached the disk.
#include "core/base/SafeWrite.h"

#include "core/base/NativePath.h"
#include "core/base/WritesInProgress.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vrt {

namespace {

// In pieces of 64 KB: the system keeps what one large write puts into a file in pages of up to
// 2 MB, and a process that maps the file (the cached font faces are read where they lie) is then
// charged a whole such page for every byte it reads in it.
qint64 writeAll(int fd, const QByteArray& bytes) {
    constexpr qint64 Piece = 64 * 1024;
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written,
                                  size_t(std::min(bytes.size() - written, Piece)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // errno says why
        written += n;
    }
    return written;
}

// The permissions a new file gets: what the user's umask leaves of rw for all.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file's name: beside the target, so that the rename stays on one disk, and short
// enough that a target whose name is as long as the system allows still gets one.
QByteArray temporaryTemplate(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1).left(200);
    return folder + name + ".XXXXXX";
}

// The file a write to `native` replaces: the name itself, or the file its symbolic link names,
// followed through links to links (a relative link read from its own folder). A dangling link
// gives the name it holds, written when its folder exists. Renaming over the link itself
// turned it into a file of its own and left the file it named as it was. Nothing, and `error`
// set, for a chain that does not end.
std::optional<QByteArray> fileWritten(QByteArray native, int& error) {
    constexpr int MostLinks = 40; // as the system follows them
    for (int links = 0; links <= MostLinks; ++links) {
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return native;
        QByteArray text(qsizetype(st.st_size > 0 ? st.st_size : 255) + 1, Qt::Uninitialized);
        ssize_t n = 0;
        while ((n = ::readlink(native.constData(), text.data(), size_t(text.size()))) ==
               ssize_t(text.size()))
            text.resize(text.size() * 2); // grown since it was looked at
        if (n < 0) {
            error = errno;
            return std::nullopt;
        }
        text.truncate(n);
        native = text.startsWith('/') ? text : native.left(native.lastIndexOf('/') + 1) + text;
    }
    error = ELOOP;
    return std::nullopt;
}

// A file the user may not write is read-only, and so is one without any write permission bit for
// root too, whom the system lets write anything: the rename would replace either all the same.
bool readOnlyFile(const QByteArray& native, const struct stat& facts) {
    if ((facts.st_mode & 0222) == 0) return true;
    return ::access(native.constData(), W_OK) != 0 && errno == EACCES;
}

SafeWriteStep writeStep = writeAll;

} // namespace

QString WriteFailure::text() const {
    switch (step) {
    case Step::Open:
        return QStringLiteral("无法写入文件 %1：%2").arg(path, reason);
    case Step::Write:
        return QStringLiteral("写入文件 %1 失败：%2").arg(path, reason);
    default:
        return QStringLiteral("保存文件 %1 失败：%2").arg(path, reason);
    }
}

QString fileErrorReason(int systemError) {
    // The numbers a file, a folder or the disk under them can fail with; the system's own texts
    // are English ("Invalid cross-device link"), Qt's too.
    struct Words {
        int error;
        const char16_t* words;
    };
    static constexpr Words Known[] = {
        {ENOSPC, u"磁盘已满"},
        {EDQUOT, u"磁盘已满"},
        {EACCES, u"没有权限"},
        {EPERM, u"没有权限"},
        {EROFS, u"磁盘只读"},
        {EFBIG, u"文件超出系统允许的大小"},
        {EIO, u"磁盘读写错误"},
        {ENOENT, u"文件或文件夹不存在"},
        {EISDIR, u"这是文件夹，不是文件"},
        {ENAMETOOLONG, u"文件名太长"},
        {ELOOP, u"符号链接层数过多"},
        {EXDEV, u"临时文件与目标文件不在同一个磁盘上，不能改名替换"},
        {ENOTDIR, u"路径中有一段不是文件夹"},
        {EEXIST, u"文件已存在"},
        {ENOTEMPTY, u"文件夹不是空的"},
        {EBUSY, u"文件或设备正被使用"},
        {ETXTBSY, u"文件正被运行，不能写入"},
        {EMFILE, u"打开的文件太多"},
        {ENFILE, u"打开的文件太多"},
        {ENOMEM, u"内存不足"},
        {EMLINK, u"链接太多"},
        {EAGAIN, u"暂时无法进行，请稍后再试"},
        {EINTR, u"操作被打断"},
        {EINVAL, u"文件系统不接受此操作"},
        {ENXIO, u"设备不存在"},
        {ENODEV, u"设备不存在"},
        {ENOMEDIUM, u"设备中没有介质"},
        {EBADF, u"文件未打开或不能这样使用"},
        {ESPIPE, u"这不是普通文件"},
        {EPIPE, u"接收数据的一方已关闭"},
        {EOVERFLOW, u"文件太大，无法处理"},
        {ENOLCK, u"无法锁定文件"},
        {ENOSYS, u"文件系统不支持此操作"},
        {EOPNOTSUPP, u"文件系统不支持此操作"},
        {ESTALE, u"网络文件已失效"},
        {ETIMEDOUT, u"操作超时"},
        {ENOTCONN, u"网络连接中断"},
        {ECONNRESET, u"网络连接中断"},
        {ECONNABORTED, u"网络连接中断"},
        {ENETDOWN, u"网络连接中断"},
        {ENETUNREACH, u"网络连接中断"},
        {EHOSTDOWN, u"网络连接中断"},
        {EHOSTUNREACH, u"网络连接中断"},
        {EUCLEAN, u"文件系统已损坏"},
        {EILSEQ, u"文件名中有系统不接受的字符"},
        {ECANCELED, u"操作已取消"},
        {ENOEXEC, u"这不是可运行的程序"},
        {E2BIG, u"参数太长"},
    };
    if (systemError == 0) return QStringLiteral("原因不明");
    for (const Words& w : Known)
        if (w.error == systemError) return QString::fromUtf16(w.words);
    return QStringLiteral("系统错误（错误号 %1）").arg(systemError);
}

void setSafeWriteStep(SafeWriteStep step) {
    writeStep = step ? step : writeAll;
}

namespace {

// What fills the temporary file (open as `fd`): the bytes written, or why it stopped short (the
// reason in the program's words).
using FillStep = std::function<std::optional<QString>(int fd)>;

std::optional<WriteFailure> replaceSafely(const QString& path, const FillStep& fill) {
    using Step = WriteFailure::Step;
    // Only a regular file (or a new name) is replaced: the rename would put a file in the place
    // of a pipe or device.
    const PathFacts target = factsOfPath(path);
    if (target.kind == PathFacts::Kind::Folder)
        return WriteFailure{Step::Open, path, fileErrorReason(EISDIR)};
    if (target.kind == PathFacts::Kind::Other)
        return WriteFailure{Step::Open, path, QStringLiteral("这不是普通文件")};
    int linkError = 0;
    const std::optional<QByteArray> written = fileWritten(nativeBytesOfPath(path), linkError);
    if (!written) return WriteFailure{Step::Open, path, fileErrorReason(linkError)};
    const QByteArray& native = *written;
    struct stat old {};
    const bool replacing = ::stat(native.constData(), &old) == 0;
    if (replacing && readOnlyFile(native, old))
        return WriteFailure{Step::Open, path, QStringLiteral("文件只读")};
    const mode_t mode = replacing ? (old.st_mode & 07777) : newFileMode();

    QByteArray temporary = temporaryTemplate(native);
    const int fd = createTemporaryOfWrite(temporary);
    if (fd < 0) return WriteFailure{Step::Open, path, fileErrorReason(errno)};
    // Renamed or removed before this ends.
    const TemporaryOfWrite held(temporary);
    const auto fail = [&](Step step, QString reason) {
        ::close(fd);
        ::unlink(temporary.constData());
        return WriteFailure{step, path, std::move(reason)};
    };
    if (auto stopped = fill(fd)) return fail(Step::Write, std::move(*stopped));
    // The bytes must be on the disk before the old file goes; a disk full of delayed writes
    // says so here.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        return fail(Step::Commit, fileErrorReason(errno));
    if (::close(fd) != 0) {
        const int systemError = errno;
        ::unlink(temporary.constData());
        return WriteFailure{Step::Commit, path, fileErrorReason(systemError)};
    }
    if (::rename(temporary.constData(), native.constData()) != 0) {
        const int systemError = errno;
        ::unlink(temporary.constData());
        return WriteFailure{Step::Commit, path, fileErrorReason(systemError)};
    }
    return std::nullopt;
}

// A disk that filled part-way: the system took some bytes, and errno says why it stopped.
QString shortWriteReason(int systemError, qint64 written, qint64 total) {
    return fileErrorReason(systemError) +
           QStringLiteral("（只写入了 %1 / %2 字节）").arg(std::max<qint64>(written, 0)).arg(total);
}

} // namespace

std::optional<WriteFailure> writeFileSafely(const QString& path, const QByteArray& bytes) {
    return replaceSafely(path, [&](int fd) -> std::optional<QString> {
        errno = 0;
        const qint64 written = writeStep(fd, bytes);
        if (written == bytes.size()) return std::nullopt;
        return shortWriteReason(errno, written, bytes.size());
    });
}

std::optional<WriteFailure> copyFileSafely(const QString& path, const QString& source) {
    const int in = ::open(nativeBytesOfPath(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return WriteFailure{
            WriteFailure::Step::Open, path,
            QStringLiteral("无法读取 %1（%2）").arg(source, fileErrorReason(errno))};
    struct stat facts {};
    const qint64 total = ::fstat(in, &facts) == 0 ? qint64(facts.st_size) : 0;
    const auto failure = replaceSafely(path, [&](int fd) -> std::optional<QString> {
        constexpr qint64 Piece = 1 << 20;
        QByteArray piece(Piece, Qt::Uninitialized);
        qint64 copied = 0;
        for (;;) {
            const ssize_t got = ::read(in, piece.data(), size_t(Piece));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0)
                return QStringLiteral("无法读取 %1（%2）").arg(source, fileErrorReason(errno));
            if (got == 0) return std::nullopt;
            piece.resize(got);
            errno = 0;
            const qint64 written = writeStep(fd, piece);
            if (written != got)
                return shortWriteReason(errno, copied + written, std::max(total, copied + got));
            copied += got;
            piece.resize(Piece);
        }
    });
    ::close(in);
    return failure;
}

} // namespace vrt
