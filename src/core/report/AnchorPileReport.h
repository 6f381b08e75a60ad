// The printed anchor-pile uplift table: reading by reading the load, the clock time and the
// readings of gauges 5# to 12# (the uplift of the anchor piles), and its pages.
#pragma once

#include "core/platform/ReportDocument.h"
#include "core/report/PageSetup.h"
#include "core/report/TableBlocks.h"

#include <array>
#include <vector>

namespace vrt {

struct SessionParts;

// Load, time and gauges 5# to 12# of one reading, as printed.
using AnchorPileRow = std::array<QString, 10>;
using AnchorPileRows = std::vector<AnchorPileRow>;

// One row per reading up to the end mark; none without an open document. Reads the test only.
AnchorPileRows GetAnchorPileRows(const SessionParts& s);

// The twelve column widths: number, load, time, gauges 5# to 12#, remarks; narrowed in
// proportion when they would not fit between the margins.
std::vector<double> anchorPileColumnWidths(const ReportDocument& doc);

// Rows [first, first + count) of `rows` as one page, numbered from first + 1.
void PrintAnchorPileTable(ReportDocument& doc, const SessionParts& s, int first, int count,
                          const AnchorPileRows& rows, bool composingExport,
                          const QString& signatures = signatureFolder());

// The section of the preview: the rows built once, printed a page at a time (25 rows, 32 in
// the record format two), each page labelled when table pages are numbered.
void composeAnchorPileSection(ReportDocument& doc, const SessionParts& s, PageNumbering& numbering);

} // namespace vrt
