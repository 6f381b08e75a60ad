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

// Writes `bytes` as the whole file at `path` (its folder must exist). Nothing on success.
std::optional<WriteFailure> writeFileSafely(const QString& path, const QByteArray& bytes);

} // namespace vrt
