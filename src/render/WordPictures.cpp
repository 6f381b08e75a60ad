// Encoding the export's charts, and the tools the program's export runs with.
#include "render/WordPictures.h"

#include "core/export/WordExport.h"
#include "core/report/TableBlocks.h"
#include "render/ChartPainter.h"
#include "render/EnhancedMetafile.h"
#include "render/Metafile.h"

#include <QBuffer>
#include <QImage>

namespace vrt {

// An encoder signals failure only by returning empty bytes; the first non-empty result ends the
// search, so later encoders never run and the kind always matches the bytes.
EncodedPicture encodeInFirstFormat(const DisplayList& chart,
                                   const std::vector<PictureFormat>& formats) {
    for (const PictureFormat& format : formats)
        if (QByteArray bytes = format.encode(chart); !bytes.isEmpty())
            return {std::move(bytes), format.kind};
    return {};
}

QByteArray chartPng(const DisplayList& chart) {
    // Twips are 1440 to the inch, so 7200 twips would give 5 inches and 1500 pixels.
    const QSize size(qRound(MetafileWidthTwips / 1440.0 * 300),
                     qRound(MetafileHeightTwips / 1440.0 * 300));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into png, so a failed save could leave partial bytes there;
    // returning empty bytes keeps them from passing as a picture.
    if (!renderChartImage(chart, size).save(&buffer, "PNG")) return {};
    return png;
}

EncodedPicture encodeChartForWord(const DisplayList& chart) {
    // Built once, on the first call; the order is the preference, so png ahead of the metafiles
    // would win whenever it succeeds.
    static const std::vector<PictureFormat> formats{
        {QStringLiteral("emf"), chartEnhancedMetafile},
        {QStringLiteral("wmf"), chartMetafile},
        {QStringLiteral("png"), chartPng},
    };
    return encodeInFirstFormat(chart, formats);
}

WordExportTools programWordExportTools() {
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    tools.office = findOfficeProgram();
    tools.signatureFolder = signatureFolder();
    return tools;
}

} // namespace vrt
