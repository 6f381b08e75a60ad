// The heading block of the export's page that carries two reduced charts with the test's data:
// the title, the information table, an empty frame of two cells where the charts go, the level
// table and the tester's and checker's labels. The charts are placed by the caller.
#pragma once

#include "core/report/CurvePageHeading.h"
#include "core/report/ExportComposition.h"

#include <functional>

namespace vrt {

// The information table's cells (1, 1), (1, 3), (2, 1), (2, 2) and (2, 3).
QStringList chartPageHeadingCells(const SessionParts& s);

// Places the charts into the frame just printed (its page, top and height; two cells of
// ChartPageFrameCellWidth twips, or three sharing their width, centred): a word processor's
// document takes them into the frame's cells only while that table is the last one composed.
using ChartFramePlacer = std::function<void(ReportDocument& doc, const CurveFrame& frame)>;
inline constexpr double ChartPageFrameCellWidth = 4550;

// The frame's cells: one for each chart of the page side by side, three when all three are
// chosen, else two.
int chartPageFrameCells(const SessionParts& s);

// Prints the block at the composing position. Reads the session and changes nothing. With
// `frameLines` the sides and foot of a frame around the chart row and the level table are drawn
// too (the exported page has them; the printed pages draw their own frames).
void PrintChartPageHeader(ReportDocument& doc, const SessionParts& s,
                          const ChartFramePlacer& inFrame = {}, bool frameLines = false);

} // namespace vrt
