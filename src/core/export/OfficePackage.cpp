// Reading a written package back with libzip and the XML reader.
#include "core/export/OfficePackage.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>
#include <zip.h>

namespace vrt {

namespace {

std::optional<QByteArray> readEntry(zip_t* zip, zip_uint64_t index) {
    zip_file_t* f = zip_fopen_index(zip, index, 0);
    if (!f) return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    zip_fclose(f);
    if (n < 0) return std::nullopt;
    return bytes;
}

std::optional<QString> xmlProblem(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return std::nullopt;
    return QStringLiteral("第%1行第%2列：%3")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

} // namespace

std::optional<QString> officePackageProblem(const QString& path) {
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
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        const std::optional<QByteArray> xml = readEntry(zip, index);
        if (!xml)
            problem = QStringLiteral("%1 无法读出").arg(name);
        else if (const auto wrong = xmlProblem(*xml))
            problem = name + QLatin1Char(' ') + *wrong;
    }
    zip_discard(zip);
    return problem;
}

} // namespace vrt
