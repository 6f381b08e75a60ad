// Reading a written package back with libzip and the well-formedness check, and the words for
// what goes wrong in making one.
#include "core/export/OfficePackage.h"

#include "core/base/SafeWrite.h"
#include "core/export/WellFormedXml.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <iterator>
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
    // One 64 KB buffer serves the whole part, so memory use does not grow with the part's size.
    std::vector<char> buffer(1 << 16);
    bool readFailed = false;
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
        readFailed = n < 0;
        // Three things end the loop: a read error (n < 0), the end of the part (n = 0), or feed()
        // refusing the data. On reaching the end, libzip also compares the checksum and reports a
        // mismatch as a read error.
        if (n <= 0 || !xml.feed(buffer.data(), static_cast<std::size_t>(n))) break;
    }
    zip_fclose(f);
    // A failed read comes before any XML verdict: the text was cut short, so a position in it
    // would mislead.
    if (readFailed) return QStringLiteral("无法读出");
    // finish() is called only if no problem is known yet, so the place of an earlier one is kept.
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
    // Cleared so that a value found after a failed open does not stem from an earlier call.
    errno = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        // Taken at once, because the calls below may change errno.
        const int systemError = errno;
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        QString text = zipErrorReason(error);
        // Only codes of the ZIP_ET_SYS type have a system error behind them; for the others errno
        // would say nothing about the cause.
        if (zip_error_system_type(&reason) == ZIP_ET_SYS && systemError != 0)
            text += QStringLiteral("（%1）").arg(fileErrorReason(systemError));
        zip_error_fini(&reason);
        return QStringLiteral("文件包无法打开：%1").arg(text);
    }
    std::optional<QString> problem;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < entries && !problem; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = QString::fromUtf8(zip_get_name(zip, index, 0));
        // Pictures and other parts that are not XML are passed over, as are the parts the caller
        // names in `checked`. The first faulty part ends the loop.
        if ((!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels"))) ||
            checked.contains(name))
            continue;
        if (const auto wrong = partProblem(zip, index)) problem = name + QLatin1Char(' ') + *wrong;
    }
    // Closes the archive without writing anything back.
    zip_discard(zip);
    return problem;
}

QString zipErrorReason(int zipError) {
    // By libzip's numbers, as its own texts are English ("Seek error").
    static constexpr const char16_t* Words[] = {
        u"原因不明",           u"不支持分卷压缩包", u"临时文件改名失败", u"关闭压缩包失败",
        u"文件定位失败",       u"读取失败",         u"写入失败",         u"校验和不符",
        u"压缩包已关闭",       u"文件不存在",       u"文件已存在",       u"无法打开文件",
        u"无法建立临时文件",   u"压缩出错",         u"内存不足",         u"压缩包中的内容已改变",
        u"不支持此压缩方式",   u"文件提前结束",     u"参数无效",         u"这不是压缩包",
        u"压缩程序库内部出错", u"压缩包已损坏",     u"无法删除文件",     u"压缩包中的内容已删除",
        u"不支持此加密方式",   u"压缩包只读",       u"没有给出密码",     u"密码不对",
        u"不支持此操作",       u"压缩包正被使用",   u"无法取得文件位置", u"压缩数据无效",
        u"操作已取消",
    };
    // The position in the list is the error number, so the order matters as much as the count
    // checked here: 19 (ZIP_ER_NOZIP) must stay "这不是压缩包".
    static_assert(std::size(Words) == ZIP_ER_CANCELLED + 1,
                  "one text for each of libzip's numbers");
    if (zipError >= 0 && zipError < int(std::size(Words)))
        return QString::fromUtf16(Words[zipError]);
    // Reached for a negative number or one beyond the list, as a newer libzip may return.
    return QStringLiteral("压缩程序库错误（错误号 %1）").arg(zipError);
}

QString workFolderFailureText(const QString& target, int systemError, const QString& otherReason) {
    const QString reason = systemError != 0
                               ? fileErrorReason(systemError)
                               : QStringLiteral("工作文件无法写成（%1）").arg(otherReason);
    return QStringLiteral("无法在临时文件夹 %1 中生成 %2：%3")
        .arg(QDir::toNativeSeparators(QDir::tempPath()), QDir::toNativeSeparators(target), reason);
}

QString zipFailureText(zip_error_t* error, const QString& target) {
    // For other types the second code is not an errno value (with zlib errors it is zlib's own),
    // so 0 is passed and the text falls back to libzip's reason.
    const int systemError =
        zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    return workFolderFailureText(target, systemError, zipErrorReason(zip_error_code_zip(error)));
}

QString zipFailureText(zip_t* zip, const QString& target) {
    // The error belongs to the archive, so this must be called before `zip` is closed or
    // discarded.
    return zipFailureText(zip_get_error(zip), target);
}

} // namespace vrt
