// File associations in the user's data folder.
#include "core/app/Associations.h"

#include "core/base/BoundedRead.h"
#include "core/base/SafeWrite.h"
#include "core/files/DataFileFormats.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace vrt {

namespace {

const QByteArray MimeType = "application/x-vrt-loadtest";
// The desktop's small text files (entries, MIME packages, default-application lists): anything
// larger is not one of them.
constexpr qint64 MaxDesktopFileSize = 4 * 1024 * 1024;

// The program's own files are brought up to date at every start, so that a program moved to
// another folder is still the one the desktop starts.
bool writeIfDifferent(const QString& path, const QByteArray& bytes) {
    if (readSmallRegularFile(path, MaxDesktopFileSize) == bytes) return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return !writeFileSafely(path, bytes);
}

} // namespace

QByteArray withDefaultApplication(const QByteArray& list, const QByteArray& mimeType,
                                  const QByteArray& desktopFile) {
    const QByteArray section = "[Default Applications]";
    const QByteArray entry = mimeType + '=' + desktopFile;
    QList<QByteArray> lines = list.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    int start = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == section) start = i;
    if (start < 0) {
        lines << section << entry;
        return lines.join('\n') + '\n';
    }
    int end = start + 1;
    while (end < lines.size() && !lines[end].trimmed().startsWith('[')) ++end;
    for (int i = start + 1; i < end; ++i)
        if (lines[i].trimmed().startsWith(mimeType + '=')) {
            lines[i] = entry;
            return lines.join('\n') + '\n';
        }
    lines.insert(end, entry);
    return lines.join('\n') + '\n';
}

QByteArray mimePackage() {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    xml += "  <mime-type type=\"" + MimeType + "\">\n";
    xml += "    <comment>Static load test data</comment>\n"
           "    <comment xml:lang=\"zh_CN\">静力载荷试验数据</comment>\n";
    for (const DataFileFormat& f : dataFileFormats())
        xml += "    <glob pattern=\"*" + f.extension.toString().toUtf8() + "\"/>\n";
    return xml + "  </mime-type>\n</mime-info>\n";
}

QString desktopEntry(const QString& programPath) {
    QFile pattern(QStringLiteral(":/vrt/vrt.desktop.in"));
    if (!pattern.open(QIODevice::ReadOnly)) return {};
    QString program = programPath;
    program.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return QString::fromUtf8(pattern.readAll()).replace(QStringLiteral("@VRT_PROGRAM@"), program);
}

bool installUserAssociations(const QString& dataHome, const QString& configHome,
                             const QString& programPath) {
    const QDir home(dataHome);
    const QString package = home.filePath(QStringLiteral("mime/packages/vrt.xml"));
    const bool newType = !QFile::exists(package);
    bool ok = writeIfDifferent(package, mimePackage());
    ok = writeIfDifferent(home.filePath(QStringLiteral("applications/vrt.desktop")),
                          desktopEntry(programPath).toUtf8()) &&
         ok;
    // The program opens its data files even where another program had been chosen for them.
    const QString defaults = QDir(configHome).filePath(QStringLiteral("mimeapps.list"));
    // A list that is there but no small regular file (a pipe, a folder, something huge) is left
    // alone: reading a pipe would hang the start, and rewriting it would lose what it holds.
    const std::optional<QByteArray> before = readSmallRegularFile(defaults, MaxDesktopFileSize);
    if (before || !QFileInfo::exists(defaults))
        ok = writeIfDifferent(defaults, withDefaultApplication(before.value_or(QByteArray()),
                                                               MimeType, "vrt.desktop")) &&
             ok;
    else
        ok = false;
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (ok && newType && !update.isEmpty())
        QProcess::execute(update, {home.filePath(QStringLiteral("mime"))});
    return ok;
}

QString installHelpPage(const QString& dataHome) {
    QFile page(QStringLiteral(":/vrt/help/index.html"));
    if (!page.open(QIODevice::ReadOnly)) return {};
    const QString path = QDir(dataHome).filePath(QStringLiteral("vrt/help/index.html"));
    // The page of the installed version replaces an older one.
    return writeIfDifferent(path, page.readAll()) ? path : QString();
}

} // namespace vrt
