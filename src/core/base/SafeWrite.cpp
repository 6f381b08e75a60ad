// The one way the program replaces a file: through QSaveFile.
#include "core/base/SafeWrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vrt {

namespace {

qint64 writeAll(QFileDevice& file, const QByteArray& bytes) {
    return file.write(bytes);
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

QString fileErrorReason(int systemError, const QString& qtText) {
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘已满");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case EROFS:
        return QStringLiteral("磁盘只读");
    case EFBIG:
        return QStringLiteral("文件超出系统允许的大小");
    case EIO:
        return QStringLiteral("磁盘读写错误");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    case EISDIR:
        return QStringLiteral("这是文件夹，不是文件");
    default:
        break;
    }
    // Qt says "Unknown error" when the system reported nothing it could name.
    if (!qtText.isEmpty() && qtText != u"Unknown error") return qtText;
    if (systemError != 0) return QString::fromLocal8Bit(std::strerror(systemError));
    return QStringLiteral("原因不明");
}

void setSafeWriteStep(SafeWriteStep step) {
    writeStep = step ? step : writeAll;
}

std::optional<WriteFailure> writeFileSafely(const QString& path, const QByteArray& bytes) {
    // Only a regular file (or a new name) is replaced: the rename would put a file in the place
    // of a pipe or device, and Qt words a folder in English.
    const QFileInfo target(path);
    if (target.isDir())
        return WriteFailure{WriteFailure::Step::Open, path, fileErrorReason(EISDIR)};
    if (target.exists() && !target.isFile())
        return WriteFailure{WriteFailure::Step::Open, path, QStringLiteral("这不是普通文件")};
    QSaveFile file(path);
    errno = 0;
    // Unbuffered: a buffered write of a small file fails only when the file is closed, which the
    // commit does not report, so a full disk would replace the file with an empty one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteFailure{WriteFailure::Step::Open, path,
                            fileErrorReason(errno, file.errorString())};
    errno = 0;
    const qint64 written = writeStep(file, bytes);
    if (written != bytes.size()) {
        // Read before the cancel, which sets an error and errno of its own.
        const int systemError = errno;
        QString reason = fileErrorReason(
            systemError, file.error() != QFileDevice::NoError ? file.errorString() : QString());
        // Qt gives -1 for a write that failed before its first byte.
        reason += QStringLiteral("（只写入了 %1 / %2 字节）")
                      .arg(std::max<qint64>(written, 0))
                      .arg(bytes.size());
        file.cancelWriting();
        return WriteFailure{WriteFailure::Step::Write, path, reason};
    }
    errno = 0;
    if (!file.commit())
        return WriteFailure{WriteFailure::Step::Commit, path,
                            fileErrorReason(errno, file.errorString())};
    return std::nullopt;
}

} // namespace vrt
