// The printed load-settlement table: its rows (the texts of the screen's table) and its pages,
// with the rows of one load level merged in the load column.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"
#include "core/report/PageSetup.h"
#include "core/report/TableBlocks.h"
#include "core/tables/LoadSettlementTable.h"

#include <vector>

namespace vrt {

struct SessionParts;

using LoadSettlementReportRows = std::vector<LoadSettlementRowTexts>;

// The rows of the table, up to the end mark of the load-settlement rows; reads the test only.
LoadSettlementReportRows GetLoadSettlementRows(const SessionParts& s);

// The width of each of the five columns: 1800 twips less 4 for each millimetre of the margin
// increases, and never more than a fifth of the printable width.
double loadSettlementColumnWidth(const ReportDocument& doc, const SettingsRecords& settings);

// Rows [first, first + count) of `rows` as one page: title, heading line, table, signature
// block. The heading line pads for the export document when `composingExport`.
void PrintLoadSettlementTable(ReportDocument& doc, const SessionParts& s, int first, int count,
                              const LoadSettlementReportRows& rows, bool composingExport,
                              const QString& signatures = signatureFolder());

// The section of the preview: the rows built once, printed a page at a time (25 or 32 rows as
// the record format says), each page labelled when table pages are numbered.
void composeLoadSettlementSection(ReportDocument& doc, const SessionParts& s, PageNumbering& numbering);

} // namespace vrt
