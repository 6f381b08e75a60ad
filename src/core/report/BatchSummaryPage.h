// The summary page of one file of a batch export: its data summary table, the maxima line, a
// frame with one or two of its charts and the signature labels. The batch composition hands in
// the chart pictures and saves the charts placed as metafiles for the word processor.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vrt {

struct SessionParts;

// The places of the frame's charts.
enum class BatchChart { Qs, SlgQ, Slgt };

// The metafile a placed chart is saved as, behind the batch's name of the file: "qs.wmf",
// "slgQ.wmf" or "slgt.wmf" (an uplift chart keeps the name of its place).
QString batchChartFileName(BatchChart chart);

// The charts of the frame, left first, as settings 2 B, 3 B and 4 B choose them (none, one or
// two; with all three chosen Q-s and s-lgQ).
std::vector<BatchChart> batchFrameCharts(const SettingsRecords& settings);

// True when the frame's charts are the uplift ones (11 B, or the standard asks for them).
bool batchUpliftCharts(const SessionParts& s);

// Draws the chart of a place for the open test (its uplift counterpart when `uplift`): the
// report chart the batch composition has for it; none when it cannot be drawn.
using BatchChartDrawer = std::function<std::optional<DisplayList>(BatchChart chart, bool uplift)>;

struct BatchSummaryPage {
    QStringList notes; // values printed as "--", and charts that could not be drawn
    // The charts placed, in frame order: the caller saves each under batchChartFileName.
    std::vector<std::pair<BatchChart, DisplayList>> charts;
    int tables = 0; // tables added to the document: the summary and the frame
};

// Prints the page at the composing position; reads the session and changes nothing.
BatchSummaryPage PrintSummaryAndCurvesBatch(ReportDocument& doc, const SessionParts& s,
                                            const BatchChartDrawer& draw);

} // namespace vrt
