// The report of the open test composed section by section on a report document: the page
// frame, the table sections the print settings switch on, their paging and page numbers. A
// composition reads the session and never changes it.
#pragma once

#include "core/model/Settings.h"
#include "core/report/PageSetup.h"

#include <functional>

namespace vrt {

struct SessionParts;

// Prints rows [first, first + count) of a section as one page.
using TablePagePrinter = std::function<void(ReportDocument& doc, int first, int count)>;

// Cuts `rowCount` rows into pages of `pageSize`, prints each and, when `numbered`, labels it.
// Returns the number of pages.
int composePagedSection(ReportDocument& doc, const SettingsRecords& settings, int rowCount,
                        int pageSize, const TablePagePrinter& printer, bool numbered,
                        PageNumbering& numbering);

// A table section of the record-table kind: `rowCount` rows, 25 or 32 a page as the record table
// format asks, numbered as the table pages are.
void composeTablePages(ReportDocument& doc, const SettingsRecords& settings, int rowCount,
                       const TablePagePrinter& printer, PageNumbering& numbering);

// A section that may run over several pages and is labelled on its first and its last page.
void composeSummarySection(ReportDocument& doc, const SettingsRecords& settings,
                           const std::function<void(ReportDocument&)>& printer, bool numbered,
                           PageNumbering& numbering);

// Labels every page from page `first` (from 0) to the one being composed, in order: what a
// section that may run onto further pages composed there (a curve page under a level table of
// very many levels).
void labelComposedPages(ReportDocument& doc, const SettingsRecords& settings, int first,
                        PageNumbering& numbering);

// Rows a page of the record-type tables: 25 in format one, 32 in format two.
int recordPageSize(const SettingsRecords& settings);

struct ReportMargins {
    double top = ReportDocument::BaseMargin, bottom = ReportDocument::BaseMargin;
    double left = ReportDocument::BaseMargin, right = ReportDocument::BaseMargin;
};

// One pass of the preview composition: the sections and curve part of the report plan; `notes`
// gets what the sections printed as "--" because it could not be computed, and the charts that
// could not be drawn or placed, which `chartsLeftOut` gets as well.
void BuildPreview(ReportDocument& doc, const SessionParts& s, const ReportMargins& base,
                  PageNumbering& numbering, QStringList* notes = nullptr,
                  QStringList* chartsLeftOut = nullptr);

struct ComposedReport {
    int firstPassPages = 0;
    QStringList notes;
    // The notes of charts that could not be drawn or placed: pictures the report lacks.
    QStringList chartsLeftOut;
};

// The preview's two passes: the first counts the pages and labels, the second prints the
// labels with their totals and is the document shown, printed or written.
ComposedReport composeReport(ReportDocument& doc, const SessionParts& s,
                             const ReportMargins& base = {});

} // namespace vrt
