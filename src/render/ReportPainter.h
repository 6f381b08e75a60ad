// Paints the pages of a report document: one routine for the preview and the printer (through
// QPainter) and the program's own PDF files.
#pragma once

#include "core/platform/ReportDocument.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPages.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace vrt {

// Lets report documents load picture files (their natural size from the image's resolution,
// 96 dots an inch when it names none).
void installReportPictureSizer();

// Paints page `index` (from 0) with the sheet filling `target`, in the painter's coordinates.
void paintReportPage(QPainter& painter, const ReportDocument& doc, int index, const QRectF& target);
// The same for page `index` of `doc` whose items are `items` (the document let them go).
void paintReportPage(QPainter& painter, const ReportDocument& doc, int index,
                     const std::vector<ReportItem>& items, const QRectF& target);

// Lets the page buffers of a long report (its items, its PDF content, the printer's PDF engine)
// be reused instead of asking the system for them every page. Once a process; glibc's allocator
// keeps up to 64 MB.
void keepLargeBuffersInHeap();

// Writes every page of a document that holds them as an A4 PDF; the error text, empty when
// written. The program's own PDFs are written as composed (writeComposedReportPdf); this is the
// same file from the held pages.
QString writeReportPdf(const ReportDocument& doc, const QString& path);

struct ComposedPdfOutcome {
    ComposedReport report; // the composition's notes and first-pass pages
    int pages = 0;
};
// Composes the report of `s` as the preview does and writes it as an A4 PDF, each page painted
// as soon as the composition is done with it and then let go: the pages of a long test are never
// held together. The same file as writeReportPdf of the composed document. The error text, empty
// when written; "没有需要打印的文件！" (and no file) when nothing was composed.
QString writeComposedReportPdf(const SessionParts& s, const QString& path,
                               ComposedPdfOutcome* outcome = nullptr);
// The same for the report `compose` composes (the preview's, the printer's).
QString writeComposedReportPdf(const ReportComposer& compose, const QString& path,
                               ComposedPdfOutcome* outcome = nullptr);

} // namespace vrt
