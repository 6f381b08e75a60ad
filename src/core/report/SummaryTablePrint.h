// The printed data summary table of a vertical, plate or anchor test: the level layout, the
// cycle layout of multi-cycle anchor tests and the cyclic anchor summary. The printers read the
// level results the recompute left and change nothing of the test.
#pragma once

#include "core/platform/ReportDocument.h"
#include "core/report/TableBlocks.h"

#include <QStringList>

namespace vrt {

struct SessionParts;
struct StoredTest;

// The three forms of the table.
enum class SummaryLayout { Levels, Cycles, AnchorCycles };
SummaryLayout summaryLayoutOf(const StoredTest& test);

// Prints the table at the composing position and ends with the box after which the next
// section starts on a new page. Returns the notes on values that could not be printed ("--"
// stands in their cells); `folder` holds the signature pictures.
QStringList PrintSummaryTable(ReportDocument& doc, const SessionParts& s,
                              const QString& folder = signatureFolder());

// The summary of the cyclic anchor standards, which the data summary table hands over to.
QStringList PrintAnchorSummaryTable(ReportDocument& doc, const SessionParts& s);

} // namespace vrt
