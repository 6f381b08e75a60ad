// The results summary that ends a batch export: one page headed "试验结果汇总表" with one table
// row per file of the batch, in the single-pile or the foundation layout.
#pragma once

#include "core/platform/ReportDocument.h"

namespace vrt {

struct SessionParts;

// Prints the title and the table at the composing position from the batch's results rows
// (slot k - 1 for the k-th file, BatchMode files). Reads the session and changes nothing.
void PrintResultSummary(ReportDocument& doc, const SessionParts& s);

} // namespace vrt
