// The names of the options kept in the settings file and the record and field each is kept in.
#pragma once

#include "core/model/Field.h"
#include "core/model/HeaderItems.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vrt {

// Where an option is kept: field A, B or C of a settings record.
struct SettingPlace {
    int record;
    Field field;
    constexpr bool operator==(const SettingPlace&) const = default;
};

// Every settings field the program reads or writes by itself. Flags are "1" (on) and "0";
// colours are the decimal text of a 24-bit value with red in the low byte.
enum class Setting {
    // What the report holds and how its pages look (the print settings).
    PrintRecordTable,
    PrintSummaryTable,
    PrintQsCurve,   // or the U-δ, H-Y0 or H0-t-x0 curve of its kind of test
    PrintSlgtCurve, // or δ-lgt, Y0-lgt
    PrintSlgqCurve, // or δ-lgU, P-s, H0-ΔY0/ΔH0
    PrintAnchorPileTable,
    PrintLoadSettlementTable,
    PrintStCurveForSlgt, // the s-t curve in place of the s-lgt curve
    PrintRawDataTable,
    PrintReducedCurves,
    NoHeadingTableOnCurvePages,
    PrintUpliftCurves,
    PageHeaderCentred,
    PageFooterCentred,
    ShowSamplePage, // the print settings dialog shows its sample page
    PrintEquipmentTable,
    PrintHorizontalSingleCycleCurves,
    PrintSingleCycleGradientCurve, // H-ΔY0/ΔH of a horizontal single-cycle test
    PrintSingleCycleLogCurve,      // lgH-lgY of a horizontal single-cycle test
    SparePrintFlag,                // kept by the print settings, read by nothing
    SimpleSummaryTable,
    SettlementIncrementPerLevel,
    SummaryWithReducedCurves, // the summary table and the reduced curves on one page
    TesterSignature,          // the tester's signature picture
    CheckerSignature,         // the checker's signature picture
    ComplexSelfBalancedHeading,
    // Page margins, increases in mm.
    TopMargin,
    BottomMargin,
    LeftMargin,
    RightMargin,
    // Page header and footer: texts and whether they are printed.
    PageHeaderText,
    PageFooterText,
    PrintPageHeader,
    PrintPageFooter,
    // Page numbers: format and position (indexes of their lists), the first number, the total
    // of format 4 and which pages carry numbers.
    PageNumberFormat,
    PageNumberPosition,
    FirstPageNumber,
    TotalPages,
    NumberedPages,
    // One digit per kind of page: whether it carries the signature line.
    SignatureLines,
    // The last project data entered, recalled by the project dialog.
    LastProjectName,
    LastPileNumber,
    LastTestDate,
    LastPileDiameter,
    LastPileLength,
    LastSerialNumber,
    // Variant of the self-balanced record tables (set by no dialog).
    SelfBalancedTableVariant,
    // Tables: the background of loading and unloading levels (or of odd and even levels), the
    // readings recorded by hand, the grid lines, and what the summary shows.
    ColourByOddEvenLevels, // 0: by loading and unloading level
    FirstBackgroundColour,
    SecondBackgroundColour,
    ColourManualReadings,
    ManualReadingColour,
    ColourGridLines,
    GridLineColour,
    SummaryShowsLoadingTime,
    ClockWalk, // durations of the summary and the curves from the readings' clock times
    MaxDisplacementAtMaxLoad,
    DurationsIncludeLoadChange,
    // How a time edit in the record table spreads: 0 this reading, 1 its level, 2 its level and
    // the later levels shifted, 3 every later time by the standard's schedule.
    TimeEditMode,
    // Record table and raw data with the oil-pressure column ("格式二").
    OilPressureFormat,
    // Curves.
    DrawManualReadings,
    SlgtDrawsUnloading,
    AutomaticAxes,
    QsAxisByLevels,
    SlgtAxisConcise,
    SlgqAxisConcise,
    SlgtCumulativeSettlement, // after the load text of each level
    AnchorCurveFromOrigin,
    DashedUnloading,
    MarksByActualLoad, // marks past 40 mm stand at the actual load
    GradientWithoutLines,
    AnchorLessInitialDisplacement,
    // The batch export.
    BatchResultsSummary,
    BatchPiles, // 1 piles, 0 foundations
    BatchSummaryWithCurves,
    // A new test.
    NewTestUnloading,
    NewTestGeneratesDisplacements,
    NewTestMaxLoadingDisplacement, // mm
    NewTestFinalDisplacement,      // mm
    NewTestInitialDisplacement,    // mm
    NewTestWholeLoads,
    // Options that are checked at start-up but read by nothing.
    SpareOption1,
    SpareOption2,
    SpareOption3,
    // The last equipment data entered, recalled by the equipment dialog.
    LastHostNumber,
    LastControllerNumber,
    LastInstrumentModel,
    LastJackNumber,
    LastJackModel,
    LastJackOutput,
    LastJackPressure,
    LastJackCount,
    LastGaugeNumbers,
    LastGaugeModel,
    LastSensorNumber,
    LastSensorModel,
    LastSensorRange,
    LastSensorSensitivity,
    LastTestEngineer,
    LastTester,
    LastSensorKind,
    LastPressureMode,
};

inline constexpr auto SettingPlaces = std::to_array<std::pair<Setting, SettingPlace>>({
    {Setting::PrintRecordTable, {0, Field::B}},
    {Setting::PrintSummaryTable, {1, Field::B}},
    {Setting::PrintQsCurve, {2, Field::B}},
    {Setting::PrintSlgtCurve, {3, Field::B}},
    {Setting::PrintSlgqCurve, {4, Field::B}},
    {Setting::PrintAnchorPileTable, {5, Field::B}},
    {Setting::PrintLoadSettlementTable, {6, Field::B}},
    {Setting::PrintStCurveForSlgt, {7, Field::B}},
    {Setting::PrintRawDataTable, {8, Field::B}},
    {Setting::PrintReducedCurves, {9, Field::B}},
    {Setting::NoHeadingTableOnCurvePages, {10, Field::B}},
    {Setting::PrintUpliftCurves, {11, Field::B}},
    {Setting::PageHeaderCentred, {12, Field::B}},
    {Setting::PageFooterCentred, {13, Field::B}},
    {Setting::ShowSamplePage, {14, Field::B}},
    {Setting::PrintEquipmentTable, {16, Field::B}},
    {Setting::PrintHorizontalSingleCycleCurves, {58, Field::B}},
    {Setting::PrintSingleCycleGradientCurve, {76, Field::B}},
    {Setting::PrintSingleCycleLogCurve, {77, Field::B}},
    {Setting::SparePrintFlag, {59, Field::B}},
    {Setting::SimpleSummaryTable, {68, Field::B}},
    {Setting::SettlementIncrementPerLevel, {69, Field::B}},
    {Setting::SummaryWithReducedCurves, {78, Field::A}},
    {Setting::TesterSignature, {82, Field::A}},
    {Setting::CheckerSignature, {83, Field::A}},
    {Setting::ComplexSelfBalancedHeading, {96, Field::A}},
    {Setting::TopMargin, {41, Field::B}},
    {Setting::BottomMargin, {42, Field::B}},
    {Setting::LeftMargin, {43, Field::B}},
    {Setting::RightMargin, {44, Field::B}},
    {Setting::PageHeaderText, {41, Field::C}},
    {Setting::PageFooterText, {42, Field::C}},
    {Setting::PrintPageHeader, {43, Field::C}},
    {Setting::PrintPageFooter, {44, Field::C}},
    {Setting::PageNumberFormat, {45, Field::C}},
    {Setting::PageNumberPosition, {46, Field::C}},
    {Setting::FirstPageNumber, {47, Field::C}},
    {Setting::TotalPages, {48, Field::C}},
    {Setting::NumberedPages, {49, Field::C}},
    {Setting::SignatureLines, {50, Field::C}},
    {Setting::LastProjectName, {51, Field::A}},
    {Setting::LastPileNumber, {52, Field::A}},
    {Setting::LastTestDate, {53, Field::A}},
    {Setting::LastPileDiameter, {54, Field::A}},
    {Setting::LastPileLength, {55, Field::A}},
    {Setting::LastSerialNumber, {56, Field::A}},
    {Setting::SelfBalancedTableVariant, {53, Field::C}},
    {Setting::ColourByOddEvenLevels, {61, Field::A}},
    {Setting::FirstBackgroundColour, {61, Field::B}},
    {Setting::SecondBackgroundColour, {61, Field::C}},
    {Setting::ColourManualReadings, {62, Field::A}},
    {Setting::ManualReadingColour, {62, Field::B}},
    {Setting::ColourGridLines, {90, Field::A}},
    {Setting::GridLineColour, {90, Field::B}},
    {Setting::SummaryShowsLoadingTime, {64, Field::A}},
    {Setting::ClockWalk, {65, Field::A}},
    {Setting::MaxDisplacementAtMaxLoad, {79, Field::A}},
    {Setting::DurationsIncludeLoadChange, {94, Field::A}},
    {Setting::TimeEditMode, {60, Field::B}},
    {Setting::OilPressureFormat, {63, Field::A}},
    {Setting::DrawManualReadings, {60, Field::A}},
    {Setting::SlgtDrawsUnloading, {60, Field::C}},
    {Setting::AutomaticAxes, {70, Field::A}},
    {Setting::QsAxisByLevels, {71, Field::A}},
    {Setting::SlgtAxisConcise, {72, Field::A}},
    {Setting::SlgqAxisConcise, {84, Field::A}},
    {Setting::SlgtCumulativeSettlement, {80, Field::A}},
    {Setting::AnchorCurveFromOrigin, {81, Field::A}},
    {Setting::DashedUnloading, {85, Field::A}},
    {Setting::MarksByActualLoad, {91, Field::A}},
    {Setting::GradientWithoutLines, {92, Field::A}},
    {Setting::AnchorLessInitialDisplacement, {95, Field::A}},
    {Setting::BatchResultsSummary, {73, Field::A}},
    {Setting::BatchPiles, {74, Field::A}},
    {Setting::BatchSummaryWithCurves, {75, Field::B}},
    {Setting::NewTestUnloading, {78, Field::B}},
    {Setting::NewTestGeneratesDisplacements, {86, Field::A}},
    {Setting::NewTestMaxLoadingDisplacement, {87, Field::A}},
    {Setting::NewTestFinalDisplacement, {88, Field::A}},
    {Setting::NewTestInitialDisplacement, {89, Field::A}},
    {Setting::NewTestWholeLoads, {93, Field::A}},
    {Setting::SpareOption1, {66, Field::A}},
    {Setting::SpareOption2, {67, Field::A}},
    {Setting::SpareOption3, {97, Field::A}},
    {Setting::LastHostNumber, {150, Field::C}},
    {Setting::LastControllerNumber, {151, Field::C}},
    {Setting::LastInstrumentModel, {152, Field::C}},
    {Setting::LastJackNumber, {153, Field::C}},
    {Setting::LastJackModel, {154, Field::C}},
    {Setting::LastJackOutput, {155, Field::C}},
    {Setting::LastJackPressure, {156, Field::C}},
    {Setting::LastJackCount, {157, Field::C}},
    {Setting::LastGaugeNumbers, {158, Field::C}},
    {Setting::LastGaugeModel, {159, Field::C}},
    {Setting::LastSensorNumber, {160, Field::C}},
    {Setting::LastSensorModel, {161, Field::C}},
    {Setting::LastSensorRange, {162, Field::C}},
    {Setting::LastSensorSensitivity, {163, Field::C}},
    {Setting::LastTestEngineer, {164, Field::C}},
    {Setting::LastTester, {165, Field::C}},
    {Setting::LastSensorKind, {166, Field::C}},
    {Setting::LastPressureMode, {167, Field::C}},
});

static_assert(detail::listedInOrder(SettingPlaces,
                                    static_cast<std::size_t>(Setting::LastPressureMode) + 1),
              "one place per setting, in the order of the names");

constexpr SettingPlace placeOf(Setting setting) {
    return SettingPlaces[static_cast<std::size_t>(setting)].second;
}

// The report titles the print settings keep, `k` from 0: the built-in titles first, then the
// engineer's own, ended by an entry "99999". The equipment entries follow the last one.
inline constexpr int ReportTitleCount = 50;
constexpr SettingPlace reportTitleSetting(int k) {
    return {100 + k, Field::C};
}

} // namespace vrt
