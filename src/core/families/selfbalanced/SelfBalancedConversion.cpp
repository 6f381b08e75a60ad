// The equivalent pile-top conversion of a self-balanced test and its table.
#include "core/families/selfbalanced/SelfBalancedConversion.h"

#include "core/base/VbNumber.h"
#include "core/model/LoadText.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/TableContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vrt {

namespace sbconversion {
namespace {

// Works out an equivalent load and displacement for each level and writes them to a grid. The
// parameters are read once per conversion, then every level of the downward summary is converted
// by itself; that summary sets how many levels there are, and the upward one is looked up by the
// same index. A step that cannot be worked out gives an empty optional, which passes through the
// steps built on it and ends as a blank cell or a curve point left out. Nothing is cached: each
// caller converts afresh from the header and the derived results.
constexpr int HeadingRows = 2;
constexpr int Columns = 8;
constexpr int ColumnWidth = 1500; // twips, every column alike

// Single precision throughout, one rounding per operation: a quotient by 0, or any step that
// leaves the finite numbers, gives nothing.
std::optional<float> divided(float a, float b) {
    if (b == 0) return std::nullopt;
    const float q = a / b;
    // Also catches a quotient too large for a float, such as 1e30 / 1e-30.
    return std::isfinite(q) ? std::optional<float>(q) : std::nullopt;
}

// The load the upper pile carries, (Q − W) / γ: none at a level of 0 kN wherever it stands, and
// none while the jack's force does not reach the pile's weight (a negative share would make the
// equivalent load less than the level's own, and a first level of 0 kN a negative one).
std::optional<float> upperPileLoad(float q, const ConversionParameters& p) {
    // With W 200 and γ 0.8, a Q of 1000 gives 1000, while a Q of 100 gives -125 and is raised to
    // 0. A γ of 0 gives nothing, even at a level of 0 kN.
    const float w = q == 0 ? 0.0f : p.weight;
    const std::optional<float> reduced = divided(q - w, p.correction);
    if (!reduced) return std::nullopt;
    return std::max(0.0f, *reduced);
}

// S2 = 1000 × L × ((Q − W) / γ + 2Q) / (2 × Ep × Ap), formed in that order.
std::optional<float> compressionTerm(float q, const std::optional<float>& reduced,
                                     const ConversionParameters& p) {
    // Each product is stored before the next step, so regrouping the formula could change the last
    // digits. With Q 1000, a reduced load of 1000, L 10, Ep 3E+07 and Ap 1, the sum is 3000 × 10 =
    // 30000, the stiffness 6E+07, the share 0.0005 m and the term 0.5 mm.
    if (!reduced) return std::nullopt;
    float sum = *reduced + 2 * q;
    sum = sum * p.length;
    float stiffness = 2 * p.modulus;
    stiffness = stiffness * p.area;
    const std::optional<float> share = divided(sum, stiffness);
    if (!share) return std::nullopt;
    // From metres to millimetres; this product can overflow after a finite quotient, hence the
    // second finite test.
    const float term = *share * 1000;
    return std::isfinite(term) ? std::optional<float>(term) : std::nullopt;
}

// A weight of 0 is allowed, while a 0 in any of the others turns the term off.
bool upliftTermApplies(const ConversionParameters& p) {
    return p.length > 0 && p.modulus > 0 && p.area > 0 && p.weight >= 0 && p.correction > 0;
}

// None where the series lacks the level or its level settled at no number.
std::optional<float> cumulative(const std::vector<LevelSummaryRow>& series, std::size_t level) {
    // The upward series may have fewer levels than the downward one that drives the loop.
    if (level >= series.size()) return std::nullopt;
    const float value = static_cast<float>(series[level].CumulativeSettlement);
    return std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}

// `k` must be a valid index of the downward summary, whose load is read unchecked and serves as Q
// for an uplift pile too.
ConvertedLevel convertLevel(const DerivedResults& d, std::size_t k, bool uplift,
                            const ConversionParameters& p) {
    ConvertedLevel level;
    const float q = static_cast<float>(d.LevelSummary[k].Load);
    level.levelLoad = q;
    level.reducedLoad = upperPileLoad(q, p);
    if (!uplift) {
        level.measured = cumulative(d.LevelSummary, k);
        // Only the equivalent load takes the rounded share: Q 500 with a share of 312.5 gives 812,
        // while `reducedLoad` and the compression term keep 312.5.
        if (level.reducedLoad)
            level.load = q + static_cast<float>(roundHalfEven(*level.reducedLoad));
        level.compression = compressionTerm(q, level.reducedLoad, p);
        // A level may keep its load and still have no displacement; it then shows in the table but
        // gives no curve point.
        if (level.measured && level.compression)
            level.displacement = *level.measured + *level.compression;
        return level;
    }
    // Neither W nor γ enters this load, so it stands even where the reduced load is empty: Q 800
    // with a factor of 0.8 gives 1000.
    level.load = divided(q, p.upliftFactor);
    level.measured = cumulative(d.UpwardLevelSummary, k);
    // A term that does not apply is 0, not empty, so the measured displacement still passes
    // through as the result. A term that applies but overflows stays empty and leaves the
    // displacement empty too.
    level.compression = upliftTermApplies(p) ? compressionTerm(q, level.reducedLoad, p) : 0.0f;
    if (level.measured && level.compression)
        level.displacement = *level.measured + *level.compression;
    return level;
}

QString displacementText(const std::optional<float>& value) {
    return value ? formatNumber(*value, u"##0.00") : QString();
}

QString loadCell(const std::optional<float>& value, const LoadTextFormat& format) {
    return value ? loadText(*value, format) : QString();
}

void writeHeadings(GridModel& grid) {
    static const std::array<const char16_t*, Columns> headings = {
        u"编号",     u"加载值(kN)", u"Ql(kN)", u"Qu(kN)",
        u"(Qu-w)/r", u"S1(mm)",     u"S2(mm)", u"总位移(mm)"};
    for (int c = 0; c < Columns; ++c) {
        grid.setText(0, c, QString::fromUtf16(headings[std::size_t(c)]));
        grid.setText(1, c, QString::fromUtf16(headings[std::size_t(c)]));
    }
    // Each heading stands once, over both rows, in every column alike.
    grid.setMergeRow(0, true);
    for (int c = 0; c < Columns; ++c) grid.setMergeCol(c, true);
    grid.setMergeMode(MergeMode::FixedOnly);
}

} // namespace
} // namespace sbconversion

ConversionParameters conversionParameters(const StoredTest& test) {
    const auto read = [&test](ConversionParameter p) {
        const std::optional<double> value =
            headerNumber(test.RecordTable, conversionParameterRow(p), Field::A);
        return value ? static_cast<float>(*value) : 0.0f;
    };
    ConversionParameters p;
    p.length = read(ConversionParameter::Length);
    p.modulus = read(ConversionParameter::Modulus);
    p.area = read(ConversionParameter::Area);
    p.weight = read(ConversionParameter::Weight);
    p.correction = read(ConversionParameter::Correction);
    p.upliftFactor = read(ConversionParameter::UpliftFactor);
    // `read` gives 0 both for a written 0 and for an item that is no number, so either ends as a
    // factor of 1. The correction gets no such default: at 0 it leaves a compression pile without
    // loads or displacements.
    if (p.upliftFactor == 0) p.upliftFactor = 1;
    return p;
}

namespace sbconversion {
namespace {

// The pile type comes in as an argument, so the screen's and the report's conversions share this
// code and differ in nothing else.
SelfBalancedConversion convertAs(const StoredTest& test, const DerivedResults& derived,
                                 bool uplift) {
    SelfBalancedConversion c;
    c.uplift = uplift;
    c.parameters = conversionParameters(test);
    for (std::size_t k = 0; k < derived.LevelSummary.size(); ++k)
        c.levels.push_back(convertLevel(derived, k, c.uplift, c.parameters));
    return c;
}

} // namespace
} // namespace sbconversion

SelfBalancedConversion convertSelfBalanced(const StoredTest& test, const DerivedResults& derived) {
    return sbconversion::convertAs(test, derived, test.SelfBalancedUplift);
}

std::vector<ConvertedPoint> convertedCurvePoints(const SelfBalancedConversion& conversion) {
    std::vector<ConvertedPoint> points;
    // Levels can be skipped, so a point's index is not its level's index.
    for (const ConvertedLevel& level : conversion.levels)
        if (level.load && level.displacement)
            points.push_back({double(*level.load), double(*level.displacement)});
    return points;
}

bool hasConvertedCurve(const SessionParts& s) {
    // Tested before anything is read from the test. The row count below is asked only of a
    // compression pile; an uplift pile needs no such rows.
    if (!s.isOpen()) return false;
    const SelfBalancedConversion c = convertSelfBalanced(s.test, s.derived);
    if (!c.uplift && s.test.LsRowCount <= 0) return false;
    return !convertedCurvePoints(c).empty();
}

SelfBalancedConversion printedSelfBalancedConversion(const StoredTest& test,
                                                     const DerivedResults& derived) {
    return sbconversion::convertAs(test, derived, false);
}

void buildSelfBalancedConversionTable(const SessionParts& s, const TableContext&, GridModel& grid) {
    using namespace sbconversion;
    const SelfBalancedConversion c = convertSelfBalanced(s.test, s.derived);
    grid.clear();
    grid.setEditable(false);
    grid.setEnabled(true);
    grid.setCols(Columns);
    // Three levels make five rows; without levels only the two heading rows remain.
    grid.setRows(HeadingRows + int(c.levels.size()));
    grid.setFixedRows(HeadingRows);
    for (int col = 0; col < Columns; ++col) {
        grid.setColWidth(col, ColumnWidth);
        grid.setColAlign(col, Align::Centre);
    }
    writeHeadings(grid);

    // One format serves all four load columns, 1 to 4, so their texts follow the same rule.
    const LoadTextFormat loads =
        loadTextFormat(s, {LoadTextPolicy::DecimalsFlag::Levels, true, false});
    for (std::size_t k = 0; k < c.levels.size(); ++k) {
        const ConvertedLevel& level = c.levels[k];
        const int row = HeadingRows + int(k);
        grid.setText(row, 0, QString::number(k + 1));
        grid.setText(row, 1, loadCell(level.load, loads));
        // Q itself is never empty, so it needs no blank case, unlike the loads in columns 1 and 4.
        grid.setText(row, 2, loadText(level.levelLoad, loads));
        grid.setText(row, 3, loadText(level.levelLoad, loads));
        grid.setText(row, 4, loadCell(level.reducedLoad, loads));
        grid.setText(row, 5, displacementText(level.measured));
        grid.setText(row, 6, displacementText(level.compression));
        grid.setText(row, 7, displacementText(level.displacement));
    }
}

} // namespace vrt
