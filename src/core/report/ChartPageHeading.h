// The heading block of the export's page that carries two reduced charts with the test's data:
// the title, the information table, an empty frame of two cells where the charts go, the level
// table and the tester's and checker's labels. The charts are placed by the caller.
#pragma once

#include "core/report/CurvePageHeading.h"
#include "core/report/ExportComposition.h"

#include <functional>

namespace vrt {

// The information table's cells (1, 1), (1, 3), (2, 1), (2, 2) and (2, 3).
QStringList chartPageHeadingCells(const Session& s);

// Prints the block at the composing position. Reads the session and changes nothing.
// `intoFrame` (when given) is called with the frame's place right after the frame is composed,
// before the level table, for a document that puts the charts into the frame's cells.
void PrintChartPageHeader(ReportDocument& doc, const Session& s,
                          const std::function<void(const CurveFrame&)>& intoFrame = {});

// The export's printer of the chart-page heading step; none for any other step.
ExportStepPrinter chartPageHeadingExportPrinter(const Session& s, ExportStep step);

} // namespace vrt
