// Reading a written package back with libzip and the well-formedness check.
#include "core/export/OfficePackage.h"

#include "core/base/SafeWrite.h"
#include "core/export/WellFormedXml.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <vector>
#include <zip.h>

namespace vrt {

namespace {

// Reads the part to its end as it is unpacked, checking its XML as it comes: a batch document's
// main part has hundreds of megabytes.
std::optional<QString> partProblem(zip_t* zip, zip_uint64_t index) {
    zip_file_t* f = zip_fopen_index(zip, index, 0);
    if (!f) return QStringLiteral("无法读出");
    WellFormedXml xml;
    std::vector<char> buffer(1 << 16);
    bool readFailed = false;
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
        readFailed = n < 0;
        if (n <= 0 || !xml.feed(buffer.data(), static_cast<std::size_t>(n))) break;
    }
    zip_fclose(f);
    if (readFailed) return QStringLiteral("无法读出");
    if (!xml.problem()) xml.finish();
    if (!xml.problem()) return std::nullopt;
    return QStringLiteral("第%1行第%2列：%3")
        .arg(xml.problem()->line)
        .arg(xml.problem()->column)
        .arg(xml.problem()->reason);
}

} // namespace

std::optional<QString> officePackageProblem(const QString& path, const QStringList& checked) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return QStringLiteral("文件包无法打开：%1").arg(text);
    }
    std::optional<QString> problem;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < entries && !problem; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = QString::fromUtf8(zip_get_name(zip, index, 0));
        if ((!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels"))) ||
            checked.contains(name))
            continue;
        if (const auto wrong = partProblem(zip, index)) problem = name + QLatin1Char(' ') + *wrong;
    }
    zip_discard(zip);
    return problem;
}

QString workFolderFailureText(const QString& target, int systemError, const QString& libraryText) {
    const QString reason = systemError != 0
                               ? fileErrorReason(systemError)
                               : QStringLiteral("工作文件无法写成（%1）").arg(libraryText);
    return QStringLiteral("无法在临时文件夹 %1 中生成 %2：%3")
        .arg(QDir::toNativeSeparators(QDir::tempPath()), QDir::toNativeSeparators(target), reason);
}

QString zipFailureText(zip_t* zip, const QString& target) {
    zip_error_t* error = zip_get_error(zip);
    const int systemError =
        zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    return workFolderFailureText(target, systemError,
                                 QString::fromLocal8Bit(zip_error_strerror(error)));
}

} // namespace vrt
