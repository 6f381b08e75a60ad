// The curve part of the report when reduced curves are chosen: one page, either the summary and
// the reduced curves together (the test's heading table, a frame, the charts, the level table
// and the signature line) or the curve-page heading with the reduced charts below it.
// Composing reads the session and changes nothing.
#pragma once

#include "core/report/CurvePageHeading.h"
#include "core/report/PageSetup.h"
#include "core/report/ReducedCurves.h"
#include "core/report/TableBlocks.h"

#include <functional>

namespace vrt {

struct SessionParts;

// The five heading texts of the summary-and-curves page: project, number, date and the two size
// items of a pile ("桩径: 800 mm", "桩长: 12 m") or of a plate test.
struct SummaryPageHeading {
    QString project, number, date, first, second;
};
SummaryPageHeading summaryPageHeading(const SessionParts& s);

// A printer of a block another part of the report owns, printed at the flow.
using FlowPrinter = std::function<void(ReportDocument& doc)>;

struct SummaryCurvesPage {
    PlacedCharts charts;
};

// The summary-and-curves page from the flow position, which must stand at the top of a page:
// the title, the heading table and its frame, the reduced charts, the level table (printed by
// `levelTable`) and the signature line.
SummaryCurvesPage PrintSummaryAndCurvesPage(ReportDocument& doc, const SessionParts& s,
                                            const FlowPrinter& levelTable,
                                            const QString& pictureFolder = signatureFolder());

// What the reduced-curve page needs from the curve pages: their heading (with its level table
// when 68 B asks for it) and the level table of the summary-and-curves page.
struct ReducedCurvePrinters {
    // Prints the heading and tells where its chart frame landed.
    std::function<CurveFrame(ReportDocument&)> heading;
    FlowPrinter levelTable;
};

// The curve part when reduced curves are chosen (9 B): the page on a page of its own, the
// summary-and-curves page (78 A) or the heading and the reduced charts, and its page number.
// `notes` gets the charts left out.
void composeReducedCurvePart(ReportDocument& doc, const SessionParts& s,
                                    PageNumbering& numbering, const ReducedCurvePrinters& printers,
                                    QStringList* notes = nullptr);

} // namespace vrt
