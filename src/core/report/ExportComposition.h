// The report composed for the export to a word processor: the same sections and curve pages as
// the preview, each table over all its rows, every chart handed to the document's writer as its
// drawing (the writer encodes it into the document; no chart file is made). The pages are numbered
// by sections: the document's writer is told where the numbered pages begin and end and which
// number they start from.
#pragma once

#include "core/family/ExportSteps.h"
#include "core/model/SessionParts.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportComposition.h"

#include <functional>

namespace vrt {

// The step's name as the export's status and tests give it ("RecordTable").
QString exportStepName(ExportStep step);

// Composes one step on the document; chart steps draw on `canvas` and place the picture.
using ExportStepPrinter =
    std::function<void(ReportDocument& doc, ChartCanvas& canvas, const ExportRequest& request)>;

struct ExportPrinters {
    // The printer of a step. The Word export's printers have one for every step the report plan
    // can ask for; a step without one (printers set up for a part of the report alone) composes
    // nothing.
    std::function<ExportStepPrinter(ExportStep step)> printerFor;
    // What the printers could not draw or place, once the document is composed; null: nothing.
    std::function<QStringList()> notes;
};

struct ExportedReport {
    int tableCount = 0; // table sections composed: the first curve heading is table count + 1
    // The pages composed and those the page-number range numbers (the totals of "共 N 页").
    PageNumbering numbering;
    // The curve pages whose chart drew nothing, as the preview names them ("曲线：…未能绘制"):
    // their heading stands without its chart.
    QStringList notes;
};

// The step of the data record table: format two, or format one with the oil-pressure column for a
// test recorded with oil pressures and without it for the others. The single export and the
// batch print a file's record table alike, so no file loses its oil pressures.
ExportStep recordTableStep(const StoredTest& test, bool formatOne);
// Whether the printed record table carries the oil pressures: in format two, and for a test
// recorded with an oil-pressure column whatever the format (settings record 63 A) says. Every
// family's printed record table, the batch's included, goes by it.
bool printedRecordsCarryOil(const StoredTest& test, bool formatOne);

// The chart file of each page per curve.
QString exportChartFileName(ExportStep placer);

// Composes the export document. Reads the session and settings and changes neither.
ExportedReport composeExportDocument(ReportDocument& doc, const SessionParts& s,
                                     const ReportMargins& base, const ExportPrinters& printers);

} // namespace vrt
