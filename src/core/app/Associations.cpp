// File associations in the user's data folder.
#include "Associations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace vrt {

namespace {

bool writeIfMissing(const QString& path, const QByteArray& bytes) {
    if (QFile::exists(path)) return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString desktopEntry(const QString& programPath) {
    QFile pattern(QStringLiteral(":/vrt/vrt.desktop.in"));
    if (!pattern.open(QIODevice::ReadOnly)) return {};
    QString program = programPath;
    program.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return QString::fromUtf8(pattern.readAll()).replace(QStringLiteral("@VRT_PROGRAM@"), program);
}

bool installUserAssociations(const QString& dataHome, const QString& programPath) {
    const QDir home(dataHome);
    QFile mime(QStringLiteral(":/vrt/vrt-mime.xml"));
    if (!mime.open(QIODevice::ReadOnly)) return false;
    const QString package = home.filePath(QStringLiteral("mime/packages/vrt.xml"));
    const bool newType = !QFile::exists(package);
    bool ok = writeIfMissing(package, mime.readAll());
    ok = writeIfMissing(home.filePath(QStringLiteral("applications/vrt.desktop")),
                        desktopEntry(programPath).toUtf8()) &&
         ok;
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (ok && newType && !update.isEmpty())
        QProcess::execute(update, {home.filePath(QStringLiteral("mime"))});
    return ok;
}

QString installHelpPage(const QString& dataHome) {
    QFile page(QStringLiteral(":/vrt/help/index.html"));
    if (!page.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = page.readAll();
    const QString path = QDir(dataHome).filePath(QStringLiteral("vrt/help/index.html"));
    // The page of the installed version replaces an older one.
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) return path;
    current.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return {};
    return path;
}

} // namespace vrt
