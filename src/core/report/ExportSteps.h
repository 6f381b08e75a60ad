// The steps the export document is composed of: its table printers, curve-page headings,
// reduced-curve pages and the chart placers of the pages per curve.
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

} // namespace vrt
