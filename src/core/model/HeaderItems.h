// The names of the header items of a test and the row and field each is kept in.
#pragma once

#include "core/model/Field.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vrt {

// Where a header item is kept: a field of one of the first rows of the record table.
struct ItemPlace {
    int row;
    Field field;
    constexpr bool operator==(const ItemPlace&) const = default;
};

// Every header item the program reads or writes by itself. Items are texts; numbers are kept as
// their shortest decimal text and flags as "1" and "0". Items that come in numbered groups (the
// gauge flags, the curve marks, the creep times, ...) have functions below instead.
enum class HeaderItem {
    // The captions the project dialog last showed for its first five fields.
    ProjectCaption, // "工程名称:"
    NumberCaption,  // of the pile, test point or test number
    DateCaption,
    SizeCaption,   // of the pile diameter, maximum test load or anchor hole diameter
    LengthCaption, // of the pile length, plate area or anchorage length
    // Numbers nothing reads; a test is checked to hold "1" there.
    SpareNumber1,
    SpareNumber2,
    SpareNumber3,
    // The project name, or its first 30 characters when it is longer (see LongProjectName).
    ProjectName,
    // The version of the header layout: "2.0.7", or "2.0.0ab" once the pressure parameters of
    // an older file have been copied.
    HeaderVersion,
    // The jack as the instrument transferred it: the cylinder bore in mm when above 80, else a
    // calibration coefficient.
    TransferredJackValue,
    // Copies of the jack and sensor data, made once for the raw-data view when the engineer
    // first enters them for transferred readings.
    RawCopyTestDate,
    RawCopyTestNumber,
    RawCopyJackNumber,
    RawCopyJackOutput,   // kN
    RawCopyJackPressure, // MPa
    RawCopySensorNumber,
    RawCopySensorRange,
    RawCopySensorSensitivity,
    RawCopySensorKind, // "1" oil-pressure sensor, "3" force sensor
    RawCopyJackCount,
    RawCopyPressureMode,
    RawCopyRegressionIntercept,
    RawCopyRegressionSlope,
    // Characters 21 on of the test date.
    TestDateContinued,
    // Plate area in m².
    PlateArea,
    // Number of jacks working in parallel.
    JackCount,
    // Load increment per level in kN.
    LoadStep,
    // Where the readings came from: "gg" transferred from the instrument, jack and sensor data
    // not yet entered; "7K2A" entered and copied into the raw-data copies; else empty.
    ReadingOrigin,
    // Maximum test load: kN, or kPa in plate tests (copied from DiameterOrMaxLoad there).
    MaxTestLoad,
    // Serial number of the test.
    SerialNumber,
    // Pile number; the test point number of plate tests, the test number of anchor tests.
    PileOrTestNumber,
    // Test date, its first 20 characters.
    TestDate,
    // Pile diameter in mm; the maximum test load in kPa of plate tests; the anchor hole
    // diameter of anchor tests.
    DiameterOrMaxLoad,
    // Pile length in m; the plate area in m² of plate tests; the anchorage length of anchor
    // tests.
    LengthOrPlateArea,
    // The plate area as the instrument transferred it.
    TransferredPlateArea,
    // Jack number, its first 20 characters (JackNumberContinued holds the rest).
    JackNumber,
    JackNumberContinued,
    JackModel,
    // Rated oil pressure (MPa) and output (kN) of the jack.
    RatedJackPressure,
    RatedJackOutput,
    // How loads follow from oil pressures: "1" from the rated values, "2" calibrated, "3" by the
    // regression Y(MPa) = b x(kN) + a of the two coefficients below.
    PressureMode,
    RegressionIntercept, // a
    RegressionSlope,     // b
    // The pressure or force sensor: "1" or "2" oil-pressure sensor, "3" force sensor.
    SensorKind,
    SensorNumber,
    SensorModel,
    SensorRange,       // MPa
    SensorSensitivity, // mV/V
    // Model and firmware of the instrument as it wrote them; "VRT..." marks its own files.
    InstrumentId,
    InstrumentModel,
    HostNumber,
    ControllerNumber,
    // The displacement gauges: their model and their numbers.
    GaugeModel,
    GaugeNumbers,
    // The draw-wire gauge that measures the jack's working stroke: "1" in use.
    DrawWireInUse,
    DrawWireModel,
    DrawWireNumber,
    // The jack piston's initial stroke in mm, or empty.
    InitialStroke,
    // Name of the test, set from its standard ("单桩竖向抗压静载试验", ...).
    TestName,
    // The standard's stability rule: hold time of a level and check interval in minutes, the
    // number of checks, and the criterion (a settlement in mm, "收敛" or "不判稳").
    HoldMinutes,
    CheckInterval,
    StabilityChecks,
    StabilityCriterion,
    // The long project name: "1" when the name is longer than 30 characters, and the first and
    // last rows whose C field holds its further pieces.
    LongProjectName,
    LongNameFirstRow,
    LongNameLastRow,
    // Number of readings when the test was saved.
    SavedReadingCount,
    // Test category 0 to 7; 0 or less means loads in kPa.
    TestCategory,
    // Axis steps of the load and the settlement when the user fixed the axes, else empty.
    LoadAxisStep,
    SettlementAxisStep,
    // The people of the test.
    TestEngineer,
    Tester,
    // Standard 21 only: how the load-settlement rows are generated (0 the first way).
    LsGeneratorMode,
    // Tendon of the basic multi-cycle anchor tests, for ΔS = P L / (E A): free length L,
    // elastic modulus E and section area A.
    TendonFreeLength,
    TendonModulus,
    TendonArea,
    // Standard code, and the standard's name as data files spell it (for files without a code).
    StandardCode,
    StandardName,
    // Always "0" in a saved file.
    SpareZero,
    // Characteristic value of the foundation's bearing capacity (standard 10).
    BearingCapacity,
};

inline constexpr auto HeaderItemPlaces = std::to_array<std::pair<HeaderItem, ItemPlace>>({
    {HeaderItem::ProjectCaption, {0, Field::A}},
    {HeaderItem::NumberCaption, {1, Field::A}},
    {HeaderItem::DateCaption, {2, Field::A}},
    {HeaderItem::SizeCaption, {3, Field::A}},
    {HeaderItem::LengthCaption, {4, Field::A}},
    {HeaderItem::SpareNumber1, {0, Field::B}},
    {HeaderItem::SpareNumber2, {1, Field::B}},
    {HeaderItem::SpareNumber3, {2, Field::B}},
    {HeaderItem::ProjectName, {0, Field::C}},
    {HeaderItem::HeaderVersion, {0, Field::D}},
    {HeaderItem::TransferredJackValue, {0, Field::E}},
    {HeaderItem::RawCopyTestDate, {1, Field::E}},
    {HeaderItem::RawCopyTestNumber, {2, Field::E}},
    {HeaderItem::RawCopyJackNumber, {3, Field::E}},
    {HeaderItem::RawCopyJackOutput, {4, Field::E}},
    {HeaderItem::RawCopyJackPressure, {5, Field::E}},
    {HeaderItem::RawCopySensorNumber, {6, Field::E}},
    {HeaderItem::RawCopySensorRange, {7, Field::E}},
    {HeaderItem::RawCopySensorSensitivity, {8, Field::E}},
    {HeaderItem::RawCopySensorKind, {9, Field::E}},
    {HeaderItem::RawCopyJackCount, {10, Field::E}},
    {HeaderItem::RawCopyPressureMode, {22, Field::E}},
    {HeaderItem::RawCopyRegressionIntercept, {29, Field::E}},
    {HeaderItem::RawCopyRegressionSlope, {30, Field::E}},
    {HeaderItem::TestDateContinued, {2, Field::D}},
    {HeaderItem::PlateArea, {3, Field::B}},
    {HeaderItem::JackCount, {6, Field::A}},
    {HeaderItem::LoadStep, {6, Field::B}},
    {HeaderItem::ReadingOrigin, {7, Field::A}},
    {HeaderItem::MaxTestLoad, {7, Field::B}},
    {HeaderItem::SerialNumber, {7, Field::C}},
    {HeaderItem::PileOrTestNumber, {8, Field::A}},
    {HeaderItem::TestDate, {9, Field::A}},
    {HeaderItem::DiameterOrMaxLoad, {10, Field::A}},
    {HeaderItem::LengthOrPlateArea, {11, Field::A}},
    {HeaderItem::TransferredPlateArea, {11, Field::E}},
    {HeaderItem::JackNumber, {12, Field::A}},
    {HeaderItem::JackNumberContinued, {19, Field::C}},
    {HeaderItem::JackModel, {50, Field::A}},
    {HeaderItem::RatedJackPressure, {14, Field::A}},
    {HeaderItem::RatedJackOutput, {15, Field::A}},
    {HeaderItem::PressureMode, {13, Field::C}},
    {HeaderItem::RegressionIntercept, {15, Field::C}},
    {HeaderItem::RegressionSlope, {16, Field::C}},
    {HeaderItem::SensorKind, {12, Field::C}},
    {HeaderItem::SensorNumber, {9, Field::C}},
    {HeaderItem::SensorModel, {53, Field::A}},
    {HeaderItem::SensorRange, {10, Field::C}},
    {HeaderItem::SensorSensitivity, {11, Field::C}},
    {HeaderItem::InstrumentId, {12, Field::E}},
    {HeaderItem::InstrumentModel, {49, Field::A}},
    {HeaderItem::HostNumber, {40, Field::A}},
    {HeaderItem::ControllerNumber, {48, Field::A}},
    {HeaderItem::GaugeModel, {52, Field::A}},
    {HeaderItem::GaugeNumbers, {62, Field::C}},
    {HeaderItem::DrawWireInUse, {35, Field::A}},
    {HeaderItem::DrawWireModel, {38, Field::A}},
    {HeaderItem::DrawWireNumber, {39, Field::A}},
    {HeaderItem::InitialStroke, {37, Field::A}},
    {HeaderItem::TestName, {13, Field::A}},
    {HeaderItem::HoldMinutes, {13, Field::B}},
    {HeaderItem::CheckInterval, {14, Field::B}},
    {HeaderItem::StabilityChecks, {15, Field::B}},
    {HeaderItem::StabilityCriterion, {16, Field::B}},
    {HeaderItem::LongProjectName, {23, Field::E}},
    {HeaderItem::LongNameFirstRow, {24, Field::E}},
    {HeaderItem::LongNameLastRow, {25, Field::E}},
    {HeaderItem::SavedReadingCount, {31, Field::B}},
    {HeaderItem::TestCategory, {36, Field::A}},
    {HeaderItem::LoadAxisStep, {38, Field::C}},
    {HeaderItem::SettlementAxisStep, {39, Field::C}},
    {HeaderItem::TestEngineer, {54, Field::A}},
    {HeaderItem::Tester, {55, Field::A}},
    {HeaderItem::LsGeneratorMode, {66, Field::C}},
    {HeaderItem::TendonFreeLength, {68, Field::A}},
    {HeaderItem::TendonModulus, {69, Field::A}},
    {HeaderItem::TendonArea, {70, Field::A}},
    {HeaderItem::StandardCode, {69, Field::C}},
    {HeaderItem::StandardName, {72, Field::C}},
    {HeaderItem::SpareZero, {70, Field::C}},
    {HeaderItem::BearingCapacity, {71, Field::C}},
});

namespace detail {
template <typename Table> constexpr bool listedInOrder(const Table& table, std::size_t count) {
    if (table.size() != count) return false;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].first) != i) return false;
    return true;
}
} // namespace detail

static_assert(detail::listedInOrder(HeaderItemPlaces,
                                    static_cast<std::size_t>(HeaderItem::BearingCapacity) + 1),
              "one place per header item, in the order of the names");

constexpr ItemPlace placeOf(HeaderItem item) {
    return HeaderItemPlaces[static_cast<std::size_t>(item)].second;
}

// The equipment and personnel items, which wait in the staging rows of the older layout for the
// next new test to take them over, in the order they are copied.
inline constexpr std::array<HeaderItem, 19> EquipmentItems{
    HeaderItem::SensorKind,        HeaderItem::ControllerNumber,
    HeaderItem::InstrumentModel,   HeaderItem::JackNumber,
    HeaderItem::JackModel,         HeaderItem::JackCount,
    HeaderItem::RatedJackPressure, HeaderItem::RatedJackOutput,
    HeaderItem::GaugeNumbers,      HeaderItem::GaugeModel,
    HeaderItem::SensorNumber,      HeaderItem::SensorModel,
    HeaderItem::SensorRange,       HeaderItem::SensorSensitivity,
    HeaderItem::TestEngineer,      HeaderItem::Tester,
    HeaderItem::PressureMode,      HeaderItem::RegressionIntercept,
    HeaderItem::RegressionSlope,
};

// The standard's stability rule, in the order the dialogs show it.
inline constexpr std::array<HeaderItem, 4> StabilityRuleItems{
    HeaderItem::HoldMinutes, HeaderItem::CheckInterval, HeaderItem::StabilityChecks,
    HeaderItem::StabilityCriterion};

// Gauge `gauge` (0 for 1# to 11 for 12#) in use: "1", or "0" when not. Gauges 1# to 4# are kept
// in one column of rows, 5# to 12# in another.
constexpr ItemPlace gaugeInUseItem(int gauge) {
    return gauge < 4 ? ItemPlace{31 + gauge, Field::A} : ItemPlace{17 + gauge, Field::B};
}

// The four marks the engineer puts on the load-displacement curve, `mark` 0 to 3: the load and
// the displacement where it stands (numbers) and its text.
constexpr ItemPlace markLoadItem(int mark) {
    return {50 + 3 * mark, Field::C};
}
constexpr ItemPlace markDisplacementItem(int mark) {
    return {51 + 3 * mark, Field::C};
}
constexpr ItemPlace markTextItem(int mark) {
    return {52 + 3 * mark, Field::C};
}

// The two times of the creep evaluation of level `level` (1 for the first), as entered.
constexpr ItemPlace creepT1Item(int level) {
    return {72 + level, Field::A};
}
constexpr ItemPlace creepT2Item(int level) {
    return {72 + level, Field::B};
}

// Load coefficient `k` (0 to 7) of the eight-channel raw layout, as transferred.
constexpr ItemPlace loadCoefficientItem(int k) {
    return {14 + k, Field::E};
}

// Reading interval `k` (0 to 5) in minutes of the loading and the unloading levels.
constexpr ItemPlace loadIntervalItem(int k) {
    return {16 + k, Field::A};
}
constexpr ItemPlace unloadIntervalItem(int k) {
    return {22 + k, Field::A};
}

// A horizontal test kept in a file of the vertical layouts (two records per row) keeps some of
// its header items in places that mean other things in a vertical test: "1" marks a file whose
// records are such pairs, the spacing of the upper and lower gauges in mm, the project name, and
// for each of the two marks of the ΔY0/ΔH-H chart (`mark` 0 or 1) its point and its label.
constexpr ItemPlace horizontalPairRowsItem() {
    return placeOf(HeaderItem::ProjectCaption);
}
constexpr ItemPlace gaugeSpacingItem() {
    return placeOf(HeaderItem::NumberCaption);
}
constexpr ItemPlace horizontalProjectNameItem() {
    return placeOf(HeaderItem::SerialNumber);
}
constexpr ItemPlace horizontalMarkPointItem(int mark) {
    return {20 + mark, Field::C};
}
constexpr ItemPlace horizontalMarkLabelItem(int mark) {
    return {22 + mark, Field::C};
}

// A further 30-character piece of a long project name, kept in a row after the readings.
constexpr ItemPlace projectNamePieceItem(int row) {
    return {row, Field::C};
}

} // namespace vrt
