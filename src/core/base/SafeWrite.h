// Writing a whole file safely: the bytes go to a temporary file beside it, which replaces the
// file only once every byte is written, so a failed write leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vrt {

// Why a safe write failed: the step that failed and the system's words for it.
struct WriteFailure {
    enum class Step { Open, Write, Commit };
    Step step = Step::Open;
    QString path;
    QString reason;

    // "无法写入文件 PATH：REASON", "写入文件 PATH 失败：REASON" or "保存文件 PATH 失败：REASON".
    QString text() const;
};

// Writes `bytes` as the whole file at `path` (its folder must exist). Nothing on success. A
// symbolic link is followed: the file it names is replaced (made, for a link whose file is not
// there yet) and the link stays. A file without write permission is refused ("文件只读"), also
// for root, and so is anything but a regular file.
std::optional<WriteFailure> writeFileSafely(const QString& path, const QByteArray& bytes);
// The same with the bytes of the file `source`, copied a piece at a time: a finished document
// made in a work folder is never held whole in memory.
std::optional<WriteFailure> copyFileSafely(const QString& path, const QString& source);

// The cause of a failed file operation in the program's words, by the system's error number:
// the common ones (a full disk, no permission, a read-only disk, ...) by name, any other as
// "系统错误（错误号 N）", 0 as "原因不明". Never the system's or Qt's English text. Qt leaves a
// write that the system cut short without an error of its own, so the number is what names a full
// disk.
QString fileErrorReason(int systemError);

// The step that puts the bytes into the temporary file (open as `fd`); the count of bytes it
// wrote, errno saying why when it is short. Tests replace it to fail the way a disk that fills
// part-way does; nullptr restores the real one.
using SafeWriteStep = qint64 (*)(int fd, const QByteArray& bytes);
void setSafeWriteStep(SafeWriteStep step);

} // namespace vrt
