// The printed summary table of a self-balanced test: title, heading table of the pile's data,
// the level table of the downward, upward and pile-top series, the maxima line and signatures.
#pragma once

#include "core/platform/ReportDocument.h"
#include "core/report/TableBlocks.h"

#include <QStringList>

namespace vrt {

struct SessionParts;

// Prints the summary table at the composing position; returns notes on values that could
// not be printed (may be empty). Changes nothing in the session.
QStringList printSelfBalancedSummaryTable(ReportDocument& doc, const SessionParts& s,
                                          const QString& folder = signatureFolder());

} // namespace vrt
