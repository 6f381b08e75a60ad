// The pages of a self-balanced test's printed record table in both formats: the preview's section
// (25 rows a page) and the export's whole table. Printing reads the session and the settings
// and changes neither.
#pragma once

#include "core/families/selfbalanced/SelfBalancedRecordRows.h"
#include "core/family/ExportSteps.h"

#include <optional>

namespace vrt {

class ReportDocument;
struct PageNumbering;

// The form an export step of the record table names; none for other steps.
std::optional<SelfBalancedRecordForm> selfBalancedRecordFormOf(ExportStep step);

// Rows [first, first + count) of `rows` under the title (the test name and "记录表"), the pile's
// heading table when settings record 96 A asks for it, and the two heading rows, closed by the
// signature block. The pile-top form shows the columns of the
// pile-top gauges in use (all four with three in use); without one it shows none.
void printSelfBalancedRecordPage(ReportDocument& doc, const SessionParts& s,
                                 SelfBalancedRecordForm form, int first, int count,
                                 const PrintRows& rows, bool composingExport);

// The preview's record table section in `form`; nothing, not even the page break, and false
// for a test without readings.
bool composeSelfBalancedRecordSection(ReportDocument& doc, const SessionParts& s,
                                      SelfBalancedRecordForm form, bool newPageFirst,
                                      PageNumbering& numbering);

// The export's whole table of a record table step; false for any other step.
bool printSelfBalancedRecordExport(ReportDocument& doc, const SessionParts& s, ExportStep step);

} // namespace vrt
