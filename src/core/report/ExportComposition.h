// The report composed for the export to a word processor: the same sections and curve pages as
// the preview, each table over all its rows, no page numbers, and every full-size chart saved as
// a metafile for the word processor to insert.
#pragma once

#include "core/report/ReportComposition.h"

#include <functional>

namespace vrt {

struct Session;

// The printers and placers the export composes with, one step each.
enum class ExportStep {
    // Record table (0 B).
    HorzData,
    HorzDataOil,
    ZphType61Data2,    // self-balanced, format one, code 61, without pile-top columns
    ZphType61DataTop2, // the same with pile-top columns
    ZphRecordData2,    // self-balanced, format one, without pile-top columns
    ZphRecordAltTop2,  // self-balanced, format one, with pile-top columns
    ZphData2Rows,      // self-balanced, format two, without pile-top columns
    ZphDataTopRows,    // self-balanced, format two, with pile-top columns
    RecordTableOil,
    RecordTable,
    RecordTable2,
    // Load-settlement table (6 B).
    HorzRecord,
    LoadSettlementTable,
    // Summary table (1 B).
    HorzSummary,
    ZphSummaryTable,
    SummaryTable,
    // Raw data table (8 B): format one and format two.
    RawDataTable,
    RawDataTable2,
    // Anchor-pile table, or the converted data of a self-balanced test (5 B).
    AnchorPileTable,
    ZphConvertedTable,
    // Equipment page (16 B).
    DeviceInfo,
    // Curve-page headings; the export headings take a layout number.
    CurvePageHeader,
    CurvePageHeaderTable,
    CurvePageHeaderExport,
    CurvePageHeaderTableExport,
    ChartPageHeader, // the chart-page heading with the level table
    // Reduced curves on one page.
    SmallCurves,
    SmallCurvesHorz,
    SmallCurvesCyclic,
    SmallCurvesWithLevels,
    // Charts of the pages per curve.
    HtY0,
    LoadCurveAlt,
    QsCurve,
    HdY0dH,
    DeltaLgUCurve,
    SlgQCurve,
    SlgtCurve,
    StCurve,
    DeltaLgtCurve,
    QsCurvePlain,
    DeltaSlgt,
    AlphaP,
    HdYdHCurve,
    LgHLgYCurve,
};

// The step's name as the export's status and tests give it ("RecordTable").
QString exportStepName(ExportStep step);

struct ExportRequest {
    ExportStep step;
    int rows = 0;              // tables: the rows, all printed in one call
    bool titled = false;       // tables: the table's own title rather than the raw-data title
    int layout = 0;            // export headings: the layout number
    bool pictureFiles = false; // reduced curves: save the small charts as files too
};

// Composes one step on the document; chart steps draw on `canvas` and place the picture.
using ExportStepPrinter =
    std::function<void(ReportDocument& doc, ChartCanvas& canvas, const ExportRequest& request)>;

struct ExportPrinters {
    // The printer of a step; none when this version has no printer for it (and empty: none
    // has one yet).
    std::function<ExportStepPrinter(ExportStep step)> printerFor;
    // Writes a chart as a metafile; false when the file could not be written.
    std::function<bool(const DisplayList& chart, const QString& path)> saveChart;
    // Where the chart files go (the word processor inserts them from there).
    QString chartFolder;
};

struct ExportedReport {
    int tableCount = 0;    // table sections composed: the first curve heading is table count + 1
    QStringList omitted;   // the steps this version has no printer for yet, in order
    QStringList charts;    // chart files written
    QStringList unwritten; // chart files that could not be written
};

// The chart file of each page per curve.
QString exportChartFileName(ExportStep placer);

// Composes the export document. Reads the session and settings and changes neither.
ExportedReport composeExportDocument(ReportDocument& doc, const Session& s,
                                     const ReportMargins& base, const ExportPrinters& printers);

} // namespace vrt
