// The chart in view written as a picture file whose kind follows the save dialog's filter.
#include "render/ChartImageExport.h"

#include "core/base/SafeWrite.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/platform/Asker.h"
#include "render/ChartPainter.h"
#include "render/Metafile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <cerrno>

namespace vrt {

namespace {

struct ImageKind {
    const char* extension; // appended as the filter writes it
    const char* encoder;   // QImageWriter's format; none for the metafile
};

// By filter entry, from 1.
constexpr ImageKind ImageKinds[] = {
    {".JPEG", "jpeg"}, {".BMP", "bmp"}, {".JPG", "jpeg"}, {".WMF", nullptr}};

const ImageKind& kindOfFilter(int filter) {
    if (filter < 1 || filter > int(std::size(ImageKinds))) filter = ChartImageFilterPreselected;
    return ImageKinds[filter - 1];
}

// True when the file's own extension already names a picture of the filter's kind, so that
// "P1QS.jpg" under the JPEG entry stays as typed.
bool hasExtensionOfKind(const QString& path, const ImageKind& kind) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!kind.encoder) return suffix == QLatin1String("wmf");
    if (QByteArray(kind.encoder) == "jpeg")
        return suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg");
    return suffix == QLatin1String(kind.encoder);
}

// The bytes of the picture; empty when it could not be encoded.
QByteArray encodeChart(const DisplayList& picture, QSize size, const ImageKind& kind) {
    if (!kind.encoder) return chartMetafile(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind.encoder);
    if (!writer.write(renderChartImage(picture, size))) return {};
    return bytes;
}

// The warning, followed by what actually went wrong (a full disk, a folder in the way), so that
// the engineer need not guess among the causes it lists.
CommandResult failedExport(const QString& reason) {
    return CommandResult::told(
        QStringLiteral("警告"),
        QStringLiteral("导出图像保存失败！\n\n可能该文件正在被您打开中、或目标"
                       "驱动器无法使用。\n如果您仍需导出，请更改导出文件名"
                       "称、或关闭文件。\n\n") +
            reason,
        Icon::Exclamation);
}

} // namespace

QString proposedChartImageName(const SessionParts& s) {
    const QString& path = s.CurrentFilePath;
    const QString suffix = QFileInfo(path).suffix();
    const QString stem = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
    const int curve = s.view.CurveView;
    if (curve < 1 || curve > 3) return stem;
    const auto& endings = familyOf(s.test).curves.pictureNameEndings;
    return stem + QString::fromUtf16(endings[std::size_t(curve - 1)]);
}

QString chartImagePath(const QString& chosen, int filter) {
    const ImageKind& kind = kindOfFilter(filter);
    if (hasExtensionOfKind(chosen, kind)) return chosen;
    return chosen + QLatin1String(kind.extension);
}

CommandResult exportChartImage(const SessionParts& s, const DisplayList& picture, QSize size,
                               Asker& asker) {
    if (!s.isOpen()) return {};
    int filter = ChartImageFilterPreselected;
    const QString chosen =
        asker.saveFileName(QStringLiteral("保存图像"), QString::fromUtf16(ChartImageFilter),
                           proposedChartImageName(s), ChartImageFilterPreselected, &filter);
    if (chosen.isEmpty()) return {};
    // The file is of the kind the filter names, and its name says so.
    const QString path = chartImagePath(chosen, filter);
    if (QFileInfo(path).isDir())
        return failedExport(
            WriteFailure{WriteFailure::Step::Open, path, fileErrorReason(EISDIR)}.text());
    if (QFileInfo::exists(path) &&
        asker.ask(QStringLiteral("提示！"), QStringLiteral("文件已存在！是否替换？"),
                  Buttons::YesNo, Answer::Yes, Icon::Information) != Answer::Yes)
        return {};
    const QByteArray bytes = encodeChart(picture, size, kindOfFilter(filter));
    if (bytes.isEmpty()) return failedExport(QStringLiteral("图像无法生成：%1").arg(path));
    if (const auto failure = writeFileSafely(path, bytes)) return failedExport(failure->text());
    return CommandResult::told(QStringLiteral("提醒"),
                               QStringLiteral("图像已导出到目标文件：\n") + path,
                               Icon::Information);
}

} // namespace vrt
