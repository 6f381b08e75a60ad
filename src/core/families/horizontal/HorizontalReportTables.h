// The printed tables of a horizontal test: the data table (the readings as read), the record
// table (the averaged cycles with the displacement, the reading difference and the angle) and
// the load-horizontal displacement summary; their rows, their pages and the preview's sections.
// Printing reads the session and the settings and changes neither.
#pragma once

#include <QStringList>
#include <vector>

namespace vrt {

struct SessionParts;
struct PageNumbering;
class ReportDocument;

enum class HorizontalReportTable { Data, Record, Summary };

// The cell texts of a table's body, one list a row: the data table's 11 columns (12 with the
// oil-pressure column), the record table's 11 and the summary's 4. None without an open test.
using HorizontalReportRows = std::vector<QStringList>;
HorizontalReportRows horizontalReportRows(const SessionParts& s, HorizontalReportTable table);

// Rows of each page in the preview, in all three tables.
inline constexpr int HorizontalPageRows = 29;

// Rows [first, first + count) of `rows` as one table page under the table's title and header
// line, closed by the signature block, its rows fitted between the heading and the signature
// row.
void printHorizontalTable(ReportDocument& doc, const SessionParts& s, HorizontalReportTable table,
                          int first, int count, const HorizontalReportRows& rows);
// The whole table as the printed report pages it, each page after the first on a page of its
// own that the Word document breaks at too, without page numbers (the document numbers them);
// a table without rows prints its heading rows and the signature block.
void printHorizontalTablePages(ReportDocument& doc, const SessionParts& s,
                               HorizontalReportTable table);

// The preview's section: the rows built once, 29 a page, each page numbered when the page-number
// range covers the table (the data and record tables as table pages, the summary as summary
// pages). Nothing, not even the page break before it, for a table without rows; false then.
bool composeHorizontalSection(ReportDocument& doc, const SessionParts& s,
                              HorizontalReportTable table, bool newPageFirst,
                              PageNumbering& numbering);

} // namespace vrt
