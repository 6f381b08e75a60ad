// The page painter of the report: texts, ruled cells, lines, picture files and chart pictures
// (replayed as vectors) in twips from the sheet's corner, header and footer on every page.
#include "render/ReportPainter.h"

#include "core/base/SafeWrite.h"
#include "core/report/PrintReport.h"
#include "core/report/ReportComposition.h"
#include "render/ChartPainter.h"
#include "render/Fonts.h"
#include "render/PainterSurface.h"
#include "render/PdfDocument.h"
#include "render/ShapedTexts.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vrt {

namespace {

// The fonts of one painting, by family, size and weight, each with the texts shaped in it. A
// page uses two or three fonts, so the last one asked for is tried first.
class ReportFonts {
public:
    struct Entry {
        QString family;
        double points;
        bool bold;
        QFontMetricsF metrics;
        ShapedTexts texts;
    };

    Entry& get(const QString& family, double points, bool bold) {
        const auto same = [&](const Entry& e) {
            return e.points == points && e.bold == bold && e.family == family;
        };
        if (last_ && same(*last_)) return *last_;
        for (const auto& e : fonts_)
            if (same(*e)) return *(last_ = e.get());
        QFont font(family);
        // The painter draws in twips, a point is 20 of them; a size in pixels of the painter's
        // coordinates holds on every device (sizes come in tenths of a point at the finest).
        font.setPixelSize(std::max(1, qRound(points * 20)));
        font.setBold(bold);
        // A tab in a text goes on to the next half inch from where the text begins, as the word
        // processors' default stops put it in the Word and RTF documents.
        constexpr double TabStopTwips = 720;
        fonts_.push_back(std::make_unique<Entry>(
            Entry{family, points, bold, QFontMetricsF(font), ShapedTexts(font, TabStopTwips)}));
        return *(last_ = fonts_.back().get());
    }

private:
    std::vector<std::unique_ptr<Entry>> fonts_;
    Entry* last_ = nullptr;
};

// The texts of a page gathered into one glyph run for each font and drawn together: a PDF page
// then opens a text object a few times instead of once for every cell. The glyphs stand where
// each text would have put them.
class GlyphBatch {
public:
    void add(QPointF origin, const PlacedGlyphs& run) {
        auto it = std::find_if(batches_.begin(), batches_.end(),
                               [&](const Batch& b) { return b.font == run.font; });
        if (it == batches_.end()) it = batches_.insert(batches_.end(), Batch{run.font, {}, {}});
        it->glyphs.append(run.glyphs);
        for (const QPointF& at : run.positions) it->positions.append(at + origin);
    }
    void flush(PageSurface& surface) {
        for (const Batch& b : batches_) surface.glyphs(b.font, b.glyphs, b.positions, Qt::black);
        batches_.clear();
    }

private:
    struct Batch {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Batch> batches_;
};

void drawText(GlyphBatch& batch, ReportFonts& fonts, const QString& text, const QRectF& box,
              const QString& family, double points, bool bold, int align) {
    ReportFonts::Entry& font = fonts.get(family, points, bold);
    const ShapedText& shaped = font.texts.shape(text);
    const double x = align == ReportAlign::Centre  ? box.center().x() - shaped.width / 2
                     : align == ReportAlign::Right ? box.right() - shaped.width
                                                   : box.left();
    // Each item is one line in a box of the line's height: the font's height is centred in it.
    const double y = box.center().y() - font.metrics.height() / 2;
    for (const PlacedGlyphs& run : shaped.runs) batch.add(QPointF(x, y), run);
}

// The running header and footer lines of a page, as the document places them for it.
struct SheetRunning {
    std::vector<ReportDocument::RunningLine> lines;
    QString font;
    double points = 11;
};

SheetRunning runningOf(const ReportDocument& doc, int index) {
    SheetRunning running{{}, doc.fontName(), doc.headerFooterSize()};
    const QString number = doc.runningNumberOf(index);
    for (bool footer : {false, true})
        if (footer ? doc.printsFooter() : doc.printsHeader())
            for (ReportDocument::RunningLine& line : doc.runningLines(footer, number))
                running.lines.push_back(std::move(line));
    return running;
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

// Rulings are gathered and stroked together, and texts drawn under one pen, between the
// pictures (which cover what lies under them): black ink on black ink looks the same in any
// order, and a PDF page then switches its pen and font state a few times instead of at every
// cell.
void paintItems(PageSurface& surface, ReportFonts& fonts, const std::vector<ReportItem>& items,
                const SheetRunning& running) {
    const SurfacePen rule{Qt::black, 10, PenStyle::Solid}; // half a point
    std::vector<QRectF> frames;
    std::vector<QLineF> lines;
    const auto flushRulings = [&] {
        if (frames.empty() && lines.empty()) return;
        surface.setPen(rule);
        if (!frames.empty()) surface.strokeRects(frames);
        if (!lines.empty()) surface.strokeLines(lines);
        frames.clear();
        lines.clear();
    };
    GlyphBatch texts;
    for (const ReportItem& item : items) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            drawText(texts, fonts, item.text, item.box, item.fontName, item.fontSize, item.bold,
                     item.align);
            break;
        case ReportItem::Kind::Line:
            lines.emplace_back(item.box.topLeft(), item.box.bottomRight());
            break;
        case ReportItem::Kind::Frame:
            frames.push_back(item.box);
            break;
        case ReportItem::Kind::Image: {
            flushRulings();
            texts.flush(surface);
            surface.image(item.box, item.imagePath);
            break;
        }
        case ReportItem::Kind::Chart:
            flushRulings();
            texts.flush(surface);
            if (item.chart) {
                const QRectF target = placedTarget(*item.chart, item.box);
                paintDisplayList(surface, *item.chart, target);
            }
            break;
        }
    }
    flushRulings();
    for (const ReportDocument::RunningLine& line : running.lines)
        drawText(texts, fonts, line.text, line.box, running.font, running.points, false,
                 line.align);
    texts.flush(surface);
}

void paintSheet(QPainter& painter, ReportFonts& fonts, const std::vector<ReportItem>& items,
                const SheetRunning& running, const QRectF& target) {
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / ReportDocument::PageWidth,
                  target.height() / ReportDocument::PageHeight);
    {
        PainterSurface surface(painter);
        paintItems(surface, fonts, items, running);
    }
    painter.restore();
}

} // namespace

void keepLargeBuffersInHeap() {
    // A page's items, its PDF content and Qt's PDF engine (printing) take buffers of hundreds of
    // kilobytes to megabytes for every page. With glibc's defaults they came from fresh memory
    // each page and went back to the system after it (mapped, faulted in, trimmed): a third of
    // the time of a long report. Kept in the heap, they are reused.
    static const bool tuned = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)tuned;
}

void paintReportPage(QPainter& painter, const ReportDocument& doc, int index,
                     const QRectF& target) {
    if (index < 0 || index >= doc.pageCount()) return;
    paintReportPage(painter, doc, index, doc.pages()[static_cast<std::size_t>(index)].items,
                    target);
}

void paintReportPage(QPainter& painter, const ReportDocument& doc, int index,
                     const std::vector<ReportItem>& items, const QRectF& target) {
    if (index < 0 || index >= doc.pageCount()) return;
    useSearchableFaces(); // the page may be printed
    ReportFonts fonts;
    paintSheet(painter, fonts, items, runningOf(doc, index), target);
}

namespace {

// A PDF file in the making, on the thread that made it: each page painted as it comes.
class PdfPages {
public:
    void paint(const std::vector<ReportItem>& items, const SheetRunning& running) {
        paintItems(pdf_.beginPage(SheetPoints, TwipsPerPoint), fonts_, items, running);
        pdf_.endPage();
    }
    // Ends the file: its bytes; nothing, and why in `error`, when it cannot be made.
    std::optional<QByteArray> finish(QString* error) {
        if (pdf_.pageCount() == 0) pdf_.beginPage(SheetPoints, TwipsPerPoint); // one blank page
        return pdf_.finish(error);
    }

private:
    static constexpr double TwipsPerPoint = 20;
    static constexpr QSizeF SheetPoints{ReportDocument::PageWidth / TwipsPerPoint,
                                        ReportDocument::PageHeight / TwipsPerPoint};
    PdfDocument pdf_{QStringLiteral("VRT")};
    ReportFonts fonts_;
};

// Paints the pages into one PDF on a thread of its own while the composition goes on. The pages
// come in order through a short queue, for which the composition waits when it is full: a few
// pages are held at a time, as when they are painted in turn.
class PdfPaintingThread {
public:
    PdfPaintingThread() : worker_([this] { run(); }) {}
    ~PdfPaintingThread() {
        finish(nullptr);
        worker_.join();
    }
    PdfPaintingThread(const PdfPaintingThread&) = delete;
    PdfPaintingThread& operator=(const PdfPaintingThread&) = delete;

    void add(std::vector<ReportItem> items, SheetRunning running) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return queue_.size() < QueuedPages; });
        queue_.push_back({std::move(items), std::move(running)});
        ready_.notify_one();
    }
    // Ends the file once every page is painted: its bytes, or nothing and why in `error`. The
    // thread lets go of its fonts (thousands of shaped texts) meanwhile, and the destructor
    // waits for that.
    std::optional<QByteArray> finish(QString* error) {
        std::unique_lock lock(mutex_);
        done_ = true;
        ready_.notify_one();
        ended_.wait(lock, [&] { return written_; });
        if (error) *error = error_;
        return std::exchange(bytes_, std::nullopt);
    }

private:
    static constexpr std::size_t QueuedPages = 4;
    struct Queued {
        std::vector<ReportItem> items;
        SheetRunning running;
    };
    void run() {
        // While the composition works towards its first page (some tenth of the whole), the
        // faces are registered and the file begun here.
        registerSearchableFaces();
        PdfPages pdf; // its fonts belong to this thread
        for (;;) {
            Queued page;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return done_ || !queue_.empty(); });
                if (queue_.empty()) break;
                page = std::move(queue_.front());
                queue_.pop_front();
            }
            room_.notify_one();
            pdf.paint(page.items, page.running);
        }
        QString error;
        std::optional<QByteArray> bytes = pdf.finish(&error);
        {
            const std::lock_guard lock(mutex_);
            bytes_ = std::move(bytes);
            error_ = error;
            written_ = true;
        }
        ended_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable ready_, room_, ended_;
    std::deque<Queued> queue_;
    bool done_ = false;
    bool written_ = false; // the file is ended, its bytes in bytes_
    std::optional<QByteArray> bytes_;
    QString error_;
    std::thread worker_; // last: it starts once the rest is made
};

QString writtenPdf(const QString& path, const std::optional<QByteArray>& bytes,
                   const QString& error) {
    if (!bytes) return error;
    if (std::optional<WriteFailure> failure = writeFileSafely(path, *bytes)) return failure->text();
    return {};
}

} // namespace

QString writeReportPdf(const ReportDocument& doc, const QString& path) {
    useSearchableFaces();
    keepLargeBuffersInHeap();
    PdfPages pdf;
    for (int i = 0; i < doc.pageCount(); ++i)
        pdf.paint(doc.pages()[static_cast<std::size_t>(i)].items, runningOf(doc, i));
    QString error;
    const std::optional<QByteArray> bytes = pdf.finish(&error);
    return writtenPdf(path, bytes, error);
}

QString writeComposedReportPdf(const SessionParts& s, const QString& path,
                               ComposedPdfOutcome* outcome) {
    return writeComposedReportPdf([&s](ReportDocument& doc) { return composeReport(doc, s); }, path,
                                  outcome);
}

QString writeComposedReportPdf(const ReportComposer& compose, const QString& path,
                               ComposedPdfOutcome* outcome) {
    ComposedPdfOutcome local;
    ComposedPdfOutcome& out = outcome ? *outcome : local;
    installFontSubstitutions(); // here: the painting thread registers the faces
    keepLargeBuffersInHeap();
    PdfPaintingThread pdf;
    ReportDocument doc;
    doc.keepCalls(false); // nothing reads them
    doc.setPageWriter([&pdf](const ReportDocument& d, int index, std::vector<ReportItem> items) {
        pdf.add(std::move(items), runningOf(d, index));
    });
    out.report = compose(doc);
    const bool whole = doc.finishAllPages();
    QString error;
    const std::optional<QByteArray> bytes = pdf.finish(&error);
    out.pages = doc.pageCount();
    if (out.pages == 0) return NothingToPrintText;
    // A page drawn on after it was painted would be missing from the file: no file then.
    if (!whole) return QStringLiteral("报告未能完整写出：%1").arg(QDir::toNativeSeparators(path));
    return writtenPdf(path, bytes, error);
}

} // namespace vrt
