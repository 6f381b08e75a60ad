// Finding LibreOffice or WPS and running the headless conversion.
#include "core/export/OfficeConverter.h"

#include "core/export/EndingSignals.h"
#include "core/export/SessionProcess.h"

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <zip.h>

namespace vrt {

namespace {

constexpr int WaitingStepMs = 250;
constexpr qint64 BaseLimitMs = 120000, LimitPerMegabyteMs = 360000, LongestLimitMs = 3600000;

bool executableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Why the converter did not start, in the program's words: Qt's text is English.
QString startFailureReason(const QProcess& process) {
    switch (process.error()) {
    case QProcess::FailedToStart:
        return QStringLiteral("程序不存在或不能运行");
    case QProcess::Timedout:
        return QStringLiteral("程序没有及时启动");
    case QProcess::Crashed:
        return QStringLiteral("程序启动后意外结束");
    default:
        return QStringLiteral("原因不明");
    }
}

} // namespace

OfficeProgram findOfficeProgram(const QString& searchPath,
                                std::function<bool(const QString&)> isExecutable) {
    if (!isExecutable) isExecutable = executableFile;
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto find = [&](const QStringList& names, const QStringList& fixed) -> QString {
        for (const QString& folder : folders)
            for (const QString& name : names) {
                const QString path = QDir(folder).filePath(name);
                if (isExecutable(path)) return path;
            }
        for (const QString& path : fixed)
            if (isExecutable(path)) return path;
        return {};
    };
    const QString office = find({QStringLiteral("soffice"), QStringLiteral("libreoffice")},
                                {QStringLiteral("/usr/lib/libreoffice/program/soffice"),
                                 QStringLiteral("/opt/libreoffice/program/soffice"),
                                 QStringLiteral("/snap/bin/libreoffice")});
    if (!office.isEmpty()) return {OfficeProgram::Kind::LibreOffice, office};
    const QString wps =
        find({QStringLiteral("wps")}, {QStringLiteral("/opt/kingsoft/wps-office/office6/wps")});
    if (!wps.isEmpty()) return {OfficeProgram::Kind::Wps, wps};
    return {};
}

OfficeProgram findOfficeProgram() {
    return findOfficeProgram(QString::fromLocal8Bit(qgetenv("PATH")));
}

QStringList conversionArguments(const QString& input, const QString& format,
                                const QString& outFolder, const QString& profileFolder) {
    // A private profile: a running LibreOffice of the user's neither takes the job over nor
    // sees its settings changed.
    return {QStringLiteral("-env:UserInstallation=") +
                QUrl::fromLocalFile(QDir(profileFolder).absolutePath()).toString(),
            QStringLiteral("--headless"),
            QStringLiteral("--norestore"),
            QStringLiteral("--nolockcheck"),
            QStringLiteral("--convert-to"),
            format,
            QStringLiteral("--outdir"),
            outFolder,
            input};
}

qint64 documentTextBytes(const QString& docx) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(docx).constData(), ZIP_RDONLY, &error);
    if (!zip) return QFileInfo(docx).size();
    qint64 bytes = 0;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t part;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &part) != 0 ||
            !(part.valid & ZIP_STAT_NAME) || !(part.valid & ZIP_STAT_SIZE))
            continue;
        const QString name = QString::fromUtf8(part.name);
        if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")))
            bytes += static_cast<qint64>(part.size);
    }
    zip_discard(zip);
    return bytes;
}

int conversionTimeLimitMs(qint64 textBytes) {
    // Two minutes for LibreOffice to start and a small document, and six minutes for each MB
    // of the document's XML: its tables are what takes the time, and the time grows faster than
    // the size. The largest report (3300 readings, every section) took five minutes on a fast
    // machine as 19 MB of XML, seven on a loaded one; as the 5.5 MB its cells make since they
    // share table styles it takes ten there (LibreOffice reads a styled table's cells about
    // twice as slowly), and is given 35 minutes. An hour at most: beyond that, the .docx kept is
    // the better answer.
    const qint64 limit =
        BaseLimitMs + LimitPerMegabyteMs * std::max<qint64>(textBytes, 0) / (1024 * 1024);
    return static_cast<int>(std::min(limit, LongestLimitMs));
}

ConversionResult convertDocument(const OfficeProgram& program, const QString& input,
                                 const QString& format, const QString& outFolder,
                                 const QString& profileFolder, int timeoutMs,
                                 const std::function<void(int seconds)>& waiting) {
    const QString shown = QDir::toNativeSeparators(input);
    if (!program.converts())
        return {{}, QStringLiteral("没有找到可转换文档的 LibreOffice，%1 未转换。").arg(shown)};
    const QString output =
        QDir(outFolder).filePath(QFileInfo(input).completeBaseName() + QLatin1Char('.') + format);
    QFile::remove(output);
    // In a session of its own: LibreOffice's launcher starts the worker that does the work, and
    // ending the launcher alone leaves the worker writing into the folders after they were
    // removed. Every way out of here ends the whole session first (the destructor on any other).
    SessionProcess run;
    QProcess& process = run.process();
    process.setProcessChannelMode(QProcess::MergedChannels);
    // LibreOffice's own temporary folder goes into the profile: a conversion ended before its
    // time (a time limit, a signal that ends the program) leaves nothing in the system's.
    const QString ownTemporary = QDir(profileFolder).filePath(QStringLiteral("tmp"));
    QDir().mkpath(ownTemporary);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), ownTemporary);
    process.setProcessEnvironment(environment);
    if (!run.start(program.path, conversionArguments(input, format, outFolder, profileFolder),
                   timeoutMs))
        return {{},
                QStringLiteral("无法启动 %1：%2")
                    .arg(QDir::toNativeSeparators(program.path), startFailureReason(process))};
    // Waited for in short steps, so that the caller can tell that the work goes on (a caller
    // that lets events run may see the end itself: the process is then no longer running).
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(WaitingStepMs) && process.state() != QProcess::NotRunning) {
        // The program is being ended: the session and the folders are ended with it, and
        // no result is to be taken or written.
        if (endingSignalArrived()) waitForTheEnd();
        if (clock.elapsed() >= timeoutMs) {
            run.endAll();
            return {{},
                    QStringLiteral("%1 的转换未能在 %2 秒内完成，已中止。")
                        .arg(shown)
                        .arg((timeoutMs + 999) / 1000)};
        }
        if (waiting) waiting(static_cast<int>(clock.elapsed() / 1000));
    }
    if (endingSignalArrived()) waitForTheEnd(); // ended by it, not failed
    // Whatever the program left running ends before the caller reads the result or removes
    // the folders.
    run.endAll();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {{},
                QStringLiteral("转换 %1 失败（退出码 %2）：%3")
                    .arg(shown)
                    .arg(process.exitCode())
                    .arg(QString::fromLocal8Bit(process.readAll()).trimmed())};
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0)
        return {
            {},
            QStringLiteral("转换 %1 后没有得到 %2。").arg(shown, QDir::toNativeSeparators(output))};
    return {output, {}};
}

} // namespace vrt
