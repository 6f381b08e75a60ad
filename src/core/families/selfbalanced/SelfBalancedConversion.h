// The equivalent pile-top conversion of a self-balanced test: the six parameters as its header
// keeps them, and the equivalent pile-top load and displacement of every level, worked out from
// them, the pile type and the downward and upward level summaries. The conversion table, the
// converted curves and the conversion dialog all take it from here.
#pragma once

#include <optional>
#include <vector>

namespace vrt {

class GridModel;
struct DerivedResults;
struct SessionParts;
struct StoredTest;
struct TableContext;

// The parameters in the order of their header items: `ItemA` of rows 61 to 66, each the text of
// a single-precision number ("3E+07" from ten million up).
enum class ConversionParameter { Length, Modulus, Area, Weight, Correction, UpliftFactor };
inline constexpr int ConversionParameterCount = 6;
inline constexpr int FirstConversionParameterRow = 61;
constexpr int conversionParameterRow(ConversionParameter p) {
    return FirstConversionParameterRow + static_cast<int>(p);
}

struct ConversionParameters {
    float length = 0;       // L, m: the pile above the loading box
    float modulus = 0;      // Ep, kPa: the elastic modulus of the pile
    float area = 0;         // Ap, m²: the section of the pile
    float weight = 0;       // W, kN: the weight of the pile above the loading box
    float correction = 0;   // γ: the correction factor of the soil
    float upliftFactor = 1; // γ2: the conversion factor of the uplift friction
};

// The parameters as the header holds them now, read afresh at every use: an item that is no
// number counts as 0, and a γ2 of 0 as 1.
ConversionParameters conversionParameters(const StoredTest& test);

// One level of the conversion. A value that cannot be worked out (a division by 0, a level the
// upward series lacks) is left empty, and its table cell blank.
struct ConvertedLevel {
    float levelLoad = 0;               // Q, kN: the load of the level
    std::optional<float> load;         // the equivalent pile-top load, kN
    std::optional<float> displacement; // the equivalent pile-top displacement, mm
    // The steps the conversion table shows beside them.
    std::optional<float> reducedLoad; // (Q − W) / γ, kN
    std::optional<float> measured;    // cumulative displacement of the pile type's series, mm
    std::optional<float> compression; // S2, mm: the compression of the pile above the box
};

struct SelfBalancedConversion {
    bool uplift = false; // the test's pile type (StoredTest::SelfBalancedUplift)
    ConversionParameters parameters;
    std::vector<ConvertedLevel> levels; // levels 0 to LevelCount(), in test order
};

// The conversion of every level of the test, in single precision as the level summaries hold
// their values:
// - the upper pile's load (Q − W) / γ, with W taken as 0 at a level of load 0 and never below 0
//   (a level whose load does not reach W adds nothing to it);
// - the compression term S2 = 1000 × L × ((Q − W) / γ + 2Q) / (2 × Ep × Ap), with that load;
// - a compression pile: the load Q plus (Q − W) / γ rounded to a whole number (halves to the
//   even one), the displacement the downward series' plus S2;
// - an uplift pile: the load Q / γ2, the displacement the upward series' plus S2 when L, Ep, Ap
//   and γ are above 0 and W is not below 0; otherwise without S2 (the table shows it as 0).
SelfBalancedConversion convertSelfBalanced(const StoredTest& test, const DerivedResults& derived);

// One point of a converted curve: a level's equivalent load (kN) and displacement (mm).
struct ConvertedPoint {
    double load = 0;
    double displacement = 0;
};

// The points of the converted curve, in test order, on the screen and in the report alike: the
// levels with both an equivalent load and an equivalent displacement. A level the conversion
// leaves without either has none: drawn at 0 it would read as a result.
std::vector<ConvertedPoint> convertedCurvePoints(const SelfBalancedConversion& conversion);

// The open test has a converted curve to show: some level has both its equivalent load and its
// equivalent displacement (parameters that form none, a γ of 0 say, give no curve), and a
// compression pile has load-settlement rows, which its curve needs.
bool hasConvertedCurve(const SessionParts& s);

// The conversion the report prints and draws: the compression pile's, whatever pile type the
// last conversion in the dialog took. The pile type is kept in no file, and a report that
// followed it would print other numbers after the same test was saved and opened again.
SelfBalancedConversion printedSelfBalancedConversion(const StoredTest& test,
                                                     const DerivedResults& derived);

// The conversion table, the family's table in view 2: under two heading rows one row per level,
// its number, the equivalent load, Q twice, (Q − W) / γ, the measured displacement, S2 and the
// equivalent displacement. Read-only.
void buildSelfBalancedConversionTable(const SessionParts& s, const TableContext& context,
                                      GridModel& grid);

} // namespace vrt
