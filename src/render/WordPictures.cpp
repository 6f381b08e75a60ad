// Encoding the export's charts, and the tools the program's export runs with.
#include "render/WordPictures.h"

#include "core/export/WordExport.h"
#include "core/report/TableBlocks.h"
#include "render/ChartPainter.h"
#include "render/Metafile.h"

#include <QBuffer>
#include <QImage>

namespace vrt {

EncodedPicture encodeChartForWord(const DisplayList& chart) {
    QByteArray wmf = chartMetafile(chart);
    if (!wmf.isEmpty()) return {std::move(wmf), QStringLiteral("wmf")};
    const QSize size(qRound(MetafileWidthTwips / 1440.0 * 300),
                     qRound(MetafileHeightTwips / 1440.0 * 300));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!renderChartImage(chart, size).save(&buffer, "PNG")) return {};
    return {png, QStringLiteral("png")};
}

WordExportTools programWordExportTools() {
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    tools.saveChart = [](const DisplayList& chart, const QString& path) {
        return saveChartMetafile(chart, path).isEmpty();
    };
    tools.office = findOfficeProgram();
    tools.signatureFolder = signatureFolder();
    return tools;
}

} // namespace vrt
