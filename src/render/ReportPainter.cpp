// The page painter of the report: texts, ruled cells, lines, picture files and chart pictures
// (replayed as vectors) in twips from the sheet's corner, header and footer on every page.
#include "render/ReportPainter.h"

#include "core/base/SafeWrite.h"
#include "render/ChartPainter.h"
#include "render/Fonts.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace vrt {

namespace {

void drawText(QPainter& painter, const QString& text, const QRectF& box, const QString& family,
              double points, bool bold, int align, bool middle) {
    QFont font(family);
    // A point is 20 twips; the painter draws in twips, and QFont sizes in points of the device.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(points * 20 * 72 / dpi);
    font.setBold(bold);
    painter.setFont(font);
    int flags = Qt::TextSingleLine | (middle ? Qt::AlignVCenter : Qt::AlignTop);
    flags |= align == ReportAlign::Centre  ? Qt::AlignHCenter
             : align == ReportAlign::Right ? Qt::AlignRight
                                           : Qt::AlignLeft;
    painter.drawText(box, flags, text);
}

void drawRunning(QPainter& painter, const ReportDocument& doc, const QString& text, int number,
                 double y) {
    const QStringList parts = ReportDocument::headerParts(text, number);
    const QRectF box(doc.marginLeft(), y, doc.pageWidth() - doc.marginLeft() - doc.marginRight(),
                     ReportDocument::lineHeight(doc.headerFooterSize()));
    const int aligns[] = {ReportAlign::Left, ReportAlign::Centre, ReportAlign::Right};
    for (int i = 0; i < 3; ++i)
        if (!parts[i].isEmpty())
            drawText(painter, parts[i], box, doc.fontName(), doc.headerFooterSize(), false,
                     aligns[i], false);
}

} // namespace

void installReportPictureSizer() {
    ReportDocument::setPictureSizer([](const QString& path) -> std::optional<QSizeF> {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) return std::nullopt;
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
        return QSizeF(image.width() / dpmX / 0.0254 * 1440, image.height() / dpmY / 0.0254 * 1440);
    });
}

void paintReportPage(QPainter& painter, const ReportDocument& doc, int index,
                     const QRectF& target) {
    if (index < 0 || index >= doc.pageCount()) return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / doc.pageWidth(), target.height() / doc.pageHeight());
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen rule(Qt::black, 10); // half a point
    for (const ReportItem& item : doc.pages()[static_cast<std::size_t>(index)].items) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            painter.setPen(Qt::black);
            drawText(painter, item.text, item.box, item.fontName, item.fontSize, item.bold,
                     item.align, item.middle);
            break;
        case ReportItem::Kind::Line:
            painter.setPen(rule);
            painter.drawLine(item.box.topLeft(), item.box.bottomRight());
            break;
        case ReportItem::Kind::Frame:
            painter.setPen(rule);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.box);
            break;
        case ReportItem::Kind::Image: {
            const QImage image(item.imagePath);
            if (!image.isNull()) painter.drawImage(item.box, image);
            break;
        }
        case ReportItem::Kind::Chart:
            paintDisplayList(painter, item.chart, fittedTarget(item.chart, item.box));
            break;
        }
    }
    const int number = index + 1;
    if (doc.headerFooterCode() == 2 || doc.headerFooterCode() == 3)
        drawRunning(painter, doc, doc.header(), number,
                    std::max(0.0, doc.marginTop() -
                                      ReportDocument::lineHeight(doc.headerFooterSize()) - 100));
    if (doc.headerFooterCode() == 1 || doc.headerFooterCode() == 3)
        drawRunning(painter, doc, doc.footer(), number,
                    doc.pageHeight() - doc.marginBottom() + 100);
    painter.restore();
}

QString writeReportPdf(const ReportDocument& doc, const QString& path) {
    installFontSubstitutions();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1440); // a device unit is a twip
        writer.setCreator(QStringLiteral("VRT"));
        QPainter painter(&writer);
        const QRectF sheet(0, 0, doc.pageWidth(), doc.pageHeight());
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) writer.newPage();
            paintReportPage(painter, doc, i, sheet);
        }
    }
    if (std::optional<WriteFailure> failure = writeFileSafely(path, buffer.data()))
        return failure->text();
    return {};
}

} // namespace vrt
