// The chart pages of the Word export: the curve-page headings composed for the document and the
// charts put into the frame cells of those headings, each page's charts into its own table.
#pragma once

#include "core/report/CurvePageHeading.h"
#include "core/report/ExportComposition.h"
#include "core/report/ReducedCurves.h"

#include <QSizeF>
#include <memory>
#include <optional>

namespace vrt {

// The top and bottom margins of a chart page in the word processor's document: 1 cm, so that a
// page of charts and their signature labels stays one page. Left and right stay as composed.
inline constexpr double ChartPageMargin = 567;

// The frame that the last heading of a chart page left for its charts: its rows and cells.
struct WordChartFrame {
    CurveFrame frame;
    int rows = 1, cols = 1;
    double width = 0; // the table's width, centred between the margins
};

// What the printers of one export share: the heading's frame, taken by the charts that follow.
struct WordChartPageState {
    std::optional<WordChartFrame> frame;
    // The reduced charts that could not be drawn or placed, as the end of the export names them.
    QStringList notes;
};

// The frame of the heading `heading` (one of the four heading steps; `layout` the reduced
// page's heading shape) just composed with `frame`: its rows, cells and table width.
WordChartFrame wordChartFrame(const SettingsRecords& settings, ExportStep heading, int layout,
                              const CurveFrame& frame);
// The size of a chart in a frame: full size alone on its page (no percentages given), the fixed
// size of two one above the other, else the reduced chart's proportions at full size.
QSizeF wordFrameChartSize(const WordChartFrame& f, double percentWidth = 0,
                          double percentHeight = 0);
// The size a chart of `want` twips is placed at in a cell of the frame: smaller, with its
// proportions, where the cell is smaller.
QSizeF wordCellChartSize(const WordChartFrame& f, QSizeF want);
// Draws `chart` at `want` twips (smaller, with its proportions, where the cell is smaller) in
// the middle of cell (row, col) of the frame, on the frame's page wherever the flow went on.
void placeWordFrameChart(ReportDocument& doc, const WordChartFrame& f, int row, int col,
                         const DisplayList& chart, QSizeF want);

// The two reduced charts of the page beside the level table, each into its cell of the frame
// the page's heading just printed (the side-by-side page of the export and the batch).
PlacedCharts placeChartPageCharts(ReportDocument& doc, const SessionParts& s,
                                  const CurveFrame& frame);

// The printer of a chart-page step (heading or charts); none for other steps, and none for a
// page whose chart cannot be drawn.
ExportStepPrinter wordChartPagePrinter(const SessionParts& s, ExportStep step,
                                       const std::shared_ptr<WordChartPageState>& state);

} // namespace vrt
