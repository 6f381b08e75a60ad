// The page painter of the report: texts, ruled cells, lines, picture files and chart pictures
// (replayed as vectors) in twips from the sheet's corner, header and footer on every page.
#include "render/ReportPainter.h"

#include "core/base/SafeWrite.h"
#include "render/ChartPainter.h"
#include "render/Fonts.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QImageReader>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace vrt {

namespace {

// A text shaped once a painting: a report repeats the same few cell texts thousands of times.
struct ShapedText {
    QList<QGlyphRun> runs;
    double width = 0;
};

// The fonts of one painting, by family, size and weight, and the texts shaped in them.
class ReportFonts {
public:
    const std::pair<QFont, QFontMetricsF>& get(const QString& key, const QString& family,
                                               double points, bool bold) {
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            QFont font(family);
            // The painter draws in twips, a point is 20 of them; a size in pixels of the painter's
            // coordinates holds on every device (sizes come in tenths of a point at the finest).
            font.setPixelSize(std::max(1, qRound(points * 20)));
            font.setBold(bold);
            it = fonts_.emplace(key, std::pair{font, QFontMetricsF(font)}).first;
        }
        return it->second;
    }
    const ShapedText& shaped(const QString& key, const QFont& font, const QString& text) {
        auto it = shaped_.find({key, text});
        if (it == shaped_.end()) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            ShapedText shapedText{layout.glyphRuns(), line.isValid() ? line.naturalTextWidth() : 0};
            it = shaped_.emplace(std::pair{key, text}, std::move(shapedText)).first;
        }
        return it->second;
    }

private:
    std::map<QString, std::pair<QFont, QFontMetricsF>> fonts_;
    std::map<std::pair<QString, QString>, ShapedText> shaped_;
};

void drawText(QPainter& painter, ReportFonts& fonts, const QString& text, const QRectF& box,
              const QString& family, double points, bool bold, int align) {
    const QString key = family + QLatin1Char('/') + QString::number(points) +
                        (bold ? QStringLiteral("b") : QString());
    const auto& [font, metrics] = fonts.get(key, family, points, bold);
    const ShapedText& shaped = fonts.shaped(key, font, text);
    const double x = align == ReportAlign::Centre  ? box.center().x() - shaped.width / 2
                     : align == ReportAlign::Right ? box.right() - shaped.width
                                                   : box.left();
    // Each item is one line in a box of the line's height: the font's height is centred in it.
    const double y = box.center().y() - metrics.height() / 2;
    for (const QGlyphRun& run : shaped.runs) painter.drawGlyphRun(QPointF(x, y), run);
}

void drawRunning(QPainter& painter, ReportFonts& fonts, const ReportDocument& doc,
                 const QString& text, int number, double y) {
    const QStringList parts = ReportDocument::headerParts(text, number);
    const QRectF box(doc.marginLeft(), y, doc.pageWidth() - doc.marginLeft() - doc.marginRight(),
                     ReportDocument::lineHeight(doc.headerFooterSize()));
    const int aligns[] = {ReportAlign::Left, ReportAlign::Centre, ReportAlign::Right};
    for (int i = 0; i < 3; ++i)
        if (!parts[i].isEmpty())
            drawText(painter, fonts, parts[i], box, doc.fontName(), doc.headerFooterSize(), false,
                     aligns[i]);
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

namespace {

void paintPage(QPainter& painter, ReportFonts& fonts, const ReportDocument& doc, int index,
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
            drawText(painter, fonts, item.text, item.box, item.fontName, item.fontSize, item.bold,
                     item.align);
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
        drawRunning(painter, fonts, doc, doc.header(), number,
                    std::max(0.0, doc.marginTop() -
                                      ReportDocument::lineHeight(doc.headerFooterSize()) - 100));
    if (doc.headerFooterCode() == 1 || doc.headerFooterCode() == 3)
        drawRunning(painter, fonts, doc, doc.footer(), number,
                    doc.pageHeight() - doc.marginBottom() + 100);
    painter.restore();
}

} // namespace

void paintReportPage(QPainter& painter, const ReportDocument& doc, int index,
                     const QRectF& target) {
    ReportFonts fonts;
    paintPage(painter, fonts, doc, index, target);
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
        ReportFonts fonts;
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) writer.newPage();
            paintPage(painter, fonts, doc, i, sheet);
        }
    }
    if (std::optional<WriteFailure> failure = writeFileSafely(path, buffer.data()))
        return failure->text();
    return {};
}

} // namespace vrt
