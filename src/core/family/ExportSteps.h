// The steps the export document is composed of (its table printers, curve-page headings,
// reduced-curve pages and the chart placers of the pages per curve) and the requests that run
// them.
#pragma once

namespace vrt {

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

struct ExportRequest {
    ExportStep step;
    int rows = 0;              // tables: the rows, all printed in one call
    bool titled = false;       // tables: the table's own title rather than the raw-data title
    int layout = 0;            // export headings: the layout number
    bool pictureFiles = false; // reduced curves: save the small charts as files too
};

// The steps of a test's table sections, each with its rows: those of ordinary reading records,
// which a family with tables of its own changes (FamilyReport::exportTables).
struct ExportTableSteps {
    ExportRequest recordTable;
    ExportRequest loadSettlementTable;
    ExportRequest summaryTable;
    ExportRequest anchorPileTable;
};

} // namespace vrt
