// The one way the program replaces a file: through QSaveFile.
#include "core/base/SafeWrite.h"

#include <QSaveFile>

namespace vrt {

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

std::optional<WriteFailure> writeFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure{WriteFailure::Step::Open, path, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return WriteFailure{WriteFailure::Step::Write, path, reason};
    }
    if (!file.commit()) return WriteFailure{WriteFailure::Step::Commit, path, file.errorString()};
    return std::nullopt;
}

} // namespace vrt
