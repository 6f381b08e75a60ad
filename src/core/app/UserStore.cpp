// Choosing the per-user store's file.
#include "core/app/UserStore.h"

#include "core/export/WorkFolder.h"

#include <QDir>
#include <QFileInfo>

namespace vrt {

// A file that does not exist yet passes both checks and keeps the usual path with an empty notice.
UserStoreFile chooseUserStoreFile(const QString& configFolder, const QString& organisation,
                                  const QString& application) {
    UserStoreFile chosen;
    chosen.path =
        QDir(configFolder)
            .filePath(organisation + QLatin1Char('/') + application + QStringLiteral(".conf"));
    const QFileInfo info(chosen.path);
    QString why;
    // A size of exactly MaxUserStoreFileSize is still accepted.
    if (info.exists() && !info.isFile())
        why = QStringLiteral("不是普通文件（文件夹、设备或管道）");
    else if (info.isFile() && info.size() > MaxUserStoreFileSize)
        why = QStringLiteral("过大（%1 字节）").arg(info.size());
    if (why.isEmpty()) return chosen;
    // Built before the path is replaced below, so that it names the file that was refused.
    chosen.notice =
        QStringLiteral("程序的记录文件 %1 %2，没有读取。本次打开的文件和对话框的文件夹不会记下。")
            .arg(QDir::toNativeSeparators(chosen.path), why);
    chosen.standIn = std::make_shared<WorkFolder>("store");
    // If the temporary folder could not be made, the path is left empty while the notice stays
    // set, so callers must expect an empty path.
    chosen.path = chosen.standIn->isValid() ? chosen.standIn->filePath(QStringLiteral("store.conf"))
                                            : QString();
    return chosen;
}

} // namespace vrt
