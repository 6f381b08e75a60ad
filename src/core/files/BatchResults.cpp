// Results row of a batch export, filled from the test that the batch has just opened.
#include "core/files/BatchResults.h"

#include "core/model/Session.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/standards/StandardFacts.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

namespace {

// The stored test type (HeaderItem::TestCategory) counts only when it is a whole number.
std::optional<int> storedCategory(const SessionParts& s) {
    // The checks run before the cast because turning a fraction, an infinity or a number beyond
    // the range of int into an int would lose or corrupt it. A stored 3.5 gives nothing, a stored
    // 3 gives 3.
    const auto stored = headerNumber(s.test.RecordTable, HeaderItem::TestCategory);
    if (!stored || *stored != std::trunc(*stored) || std::abs(*stored) > 1e9) return std::nullopt;
    return static_cast<int>(*stored);
}

// Any one of three sources is enough: the category stored in the file, the standard's membership
// of the uplift family, or the charts of the test's own family. A missing or unusable stored
// category therefore does not decide the answer by itself.
bool usesUpliftCurves(const SessionParts& s) {
    const std::optional<int> stored = storedCategory(s);
    return (stored && isUpliftCategory(*stored)) ||
           inFamily(s.test.StandardCode, StandardFamily::UpliftCurves) ||
           familyOf(s.test).curves.upliftCharts;
}

// The same category test is put to the stored type, to the type the standard implies and to the
// test's own type code; one match is enough.
bool usesSingleCycleHorizontalCurves(const SessionParts& s) {
    const std::optional<int> stored = storedCategory(s);
    return (stored && isHorizontalSingleCycleCategory(*stored)) ||
           isHorizontalSingleCycleCategory(factsOf(s.test.StandardCode).testType) ||
           isHorizontalSingleCycleCategory(s.test.TestTypeCode);
}

// Cumulative duration of the last level, when there is a level.
std::optional<double> totalDuration(const SessionParts& s) {
    // back() on an empty summary is undefined, so a test without levels leaves here.
    if (s.derived.LevelSummary.empty()) return std::nullopt;
    return s.derived.LevelSummary.back().CumulativeDuration;
}

// A result the test cannot state (a number it has not) stays out of the row, never a largest
// load or displacement the maxima line would not print.
std::optional<double> stated(double value, bool known = true) {
    // NaN and infinity count as not known even when `known` is true, so later arithmetic on the
    // row sees only finite numbers.
    return known && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> maxLoadOf(const SessionParts& s) {
    return stated(s.derived.MaxLoad, s.derived.MaxLoadKnown());
}

std::optional<double> maxDisplacementOf(const SessionParts& s) {
    return stated(s.derived.MaxDisplacement, s.derived.MaxDisplacementKnown());
}

// The maxima are set first because the rebound ratio, the bearing capacity and the reaction weight
// below are worked out from them.
void fillSinglePile(const SessionParts& s, BatchResultRow& row) {
    row.Size = headerText(s.test.RecordTable, HeaderItem::DiameterOrMaxLoad);
    row.MaxLoad = maxLoadOf(s);
    row.MaxDisplacement = maxDisplacementOf(s);
    // Without levels the duration already in the row stays, whereas the maxima and the residual
    // displacement are overwritten even with nothing.
    if (const auto d = totalDuration(s)) row.TotalDuration = d;
    row.ResidualDisplacement = stated(s.derived.ResidualDisplacement);
    // A test that ends holding its maximum load has no rebound ratio, not 0%.
    row.ReboundRatio.reset();
    // The ratio is the share of the largest displacement that came back: 20 at most and 5 left
    // give 100 * (20 - 5) / 20 = 75. A maximum of 0 is excluded because it is the divisor.
    if (row.MaxDisplacement && *row.MaxDisplacement != 0 && row.ResidualDisplacement &&
        s.derived.UnloadedAfterMaximum())
        row.ReboundRatio =
            100.0 * (*row.MaxDisplacement - *row.ResidualDisplacement) / *row.MaxDisplacement;
    row.BearingCapacity = row.MaxLoad;
    row.ReactionWeight.reset();
    // The derived load is read only once row.MaxLoad has shown it to be known and finite;
    // otherwise the weight stays cleared.
    if (row.MaxLoad) row.ReactionWeight = ReactionWeight(s.derived.MaxLoad);
    if (const QString method = batchMethodName(s.test.StandardCode); !method.isEmpty())
        row.MethodName = method;
}

void fillFoundation(const SessionParts& s, BatchResultRow& row) {
    row.Size = headerText(s.test.RecordTable, HeaderItem::LengthOrPlateArea);
    row.MaxLoad = maxLoadOf(s);
    row.MaxDisplacement = maxDisplacementOf(s);
    // All three are cleared first, so a row filled a second time cannot keep a half load or
    // settlement of its earlier content.
    row.CharacteristicValue = row.PointCharacteristicValue = row.HalfLoadSettlement = std::nullopt;
    if (row.MaxLoad) {
        // Half the load is matched against the levels by exact equality, and the first match wins.
        // A maximum of 800 looks for a level of 400; a maximum of 750 looks for 375, and if no
        // level has that load the settlement stays unset, with no interpolation.
        const double half = *row.MaxLoad / 2;
        row.CharacteristicValue = row.PointCharacteristicValue = half;
        const auto level =
            std::find_if(s.derived.LevelSummary.begin(), s.derived.LevelSummary.end(),
                         [half](const LevelSummaryRow& l) { return l.Load == half; });
        if (level != s.derived.LevelSummary.end())
            row.HalfLoadSettlement = stated(level->CumulativeSettlement);
    }
    if (const auto d = totalDuration(s)) row.TotalDuration = d;
    row.ResidualDisplacement = stated(s.derived.ResidualDisplacement);
}

} // namespace

double ReactionWeight(float maxLoad) {
    // For a load of 840 this gives 1008, which lies in the four-digit band and goes up to 1100.
    double w = std::ceil(1.2 * double(maxLoad));
    // Three digits go up to the next ten, four to the next hundred, five to the next thousand.
    const struct {
        double above, below, step;
    } sizes[] = {{99, 1000, 10}, {999, 10000, 100}, {9999, 100000, 1000}};
    for (const auto& size : sizes) {
        // Both bounds are exclusive, and w is whole after the ceil, so the first band is 100 to
        // 999. Values below 100 or from 100000 up match no band and are returned as they are.
        if (w <= size.above || w >= size.below) continue;
        const double rest = std::fmod(w, size.step);
        // A weight already on a step stays there: 1200 remains 1200 and is not raised to 1300.
        if (rest > 0) w = w - rest + size.step;
        break;
    }
    return w;
}

QString batchMethodName(int standardCode) {
    return factsOf(standardCode).methodName;
}

void fillBatchResultsRow(Session& s) {
    const int index = s.batch.BatchIndex;
    // BatchIndex may lie outside the table; the row is then skipped, but the report choices after
    // this block are still set.
    if (index >= 0 && index < static_cast<int>(s.batch.BatchResults.size())) {
        BatchResultRow& row = s.batch.BatchResults[static_cast<std::size_t>(index)];
        const RowTable& t = s.test.RecordTable;
        const bool singlePile = s.options.SettingsTable.flag(Setting::BatchPiles);
        // The layout must agree with the fill function called below, since batchResultColumn
        // chooses the meaning of columns 6 and up by it.
        row.layout =
            singlePile ? BatchResultRow::Layout::SinglePile : BatchResultRow::Layout::Foundation;
        row.TestNumber = headerText(t, HeaderItem::PileOrTestNumber);
        // The date is spread over two header items and joined without a separator.
        row.TestDate =
            headerText(t, HeaderItem::TestDate) + headerText(t, HeaderItem::TestDateContinued);
        row.StandardCode = s.test.StandardCode;
        row.FileName = QFileInfo(s.CurrentFilePath).fileName();
        row.LoadInKn = s.test.LoadInKn;
        if (singlePile)
            fillSinglePile(s, row);
        else
            fillFoundation(s, row);
    }
    // These follow from the test and go with it; the user's print settings stay as they are.
    s.test.ReportUpliftCurves = usesUpliftCurves(s);
    s.test.ReportSingleCycleHorizontalCurves = usesSingleCycleHorizontalCurves(s);
}

// Columns 0 to 5 mean the same in both layouts and are answered by the switch; the later ones
// depend on the row's layout.
QVariant batchResultColumn(const BatchResultRow& row, int column) {
    const auto number = [](const std::optional<double>& v) {
        return v ? QVariant(*v) : QVariant();
    };
    const auto text = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    switch (column) {
    case 0:
        return row.Position;
    case 1:
        return text(row.TestNumber);
    case 2:
        return text(row.TestDate);
    case 3:
        return text(row.Size);
    case 4:
        return number(row.MaxLoad);
    case 5:
        return number(row.MaxDisplacement);
    default:
        break;
    }
    if (row.layout == BatchResultRow::Layout::SinglePile) {
        // The order of this array is the column order from 6 on. Column 8 is index 2, the rebound
        // ratio here but the point characteristic value in the foundation layout.
        const std::optional<double> columns[] = {row.TotalDuration, row.ResidualDisplacement,
                                                 row.ReboundRatio, row.BearingCapacity,
                                                 row.ReactionWeight};
        if (column >= 6 && column <= 10) return number(columns[column - 6]);
        if (column == 11) return text(row.MethodName);
    } else if (row.layout == BatchResultRow::Layout::Foundation) {
        const std::optional<double> columns[] = {row.CharacteristicValue, row.HalfLoadSettlement,
                                                 row.PointCharacteristicValue, row.TotalDuration,
                                                 row.ResidualDisplacement};
        if (column >= 6 && column <= 10) return number(columns[column - 6]);
    }
    // Reached by a column the layout does not have, such as 11 in a foundation row, and by a row
    // whose layout is neither of the two.
    return {};
}

// Once fillBatchResultsRow has run, the test holds a choice of its own, even if it is false, and
// the print setting no longer counts.
bool reportUpliftCurves(const SessionParts& s) {
    return s.test.ReportUpliftCurves.value_or(
        s.options.SettingsTable.flag(Setting::PrintUpliftCurves));
}

bool reportSingleCycleHorizontalCurves(const SessionParts& s) {
    return s.test.ReportSingleCycleHorizontalCurves.value_or(
        s.options.SettingsTable.flag(Setting::PrintHorizontalSingleCycleCurves));
}

} // namespace vrt
