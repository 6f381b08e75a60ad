// The conversion dialog's work: its boxes from the header, its checks, the storing of the
// parameters and the pile type, and the conversion it asks to be shown.
#include "core/families/selfbalanced/SelfBalancedConversionForm.h"

#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <cmath>
#include <optional>

namespace vrt {

namespace sbconversionform {
namespace {

const QString WarningTitle = QStringLiteral("系统警告！");
const QString MissingText = QStringLiteral("请输入相关参数！");
const QString NotNumberText = QStringLiteral("请输入数字！");
const QString NotPositiveText = QStringLiteral("请输入相关参数");

constexpr std::array<ConversionParameter, 5> CompressionParameters = {
    ConversionParameter::Length, ConversionParameter::Modulus, ConversionParameter::Area,
    ConversionParameter::Weight, ConversionParameter::Correction};
constexpr std::array<ConversionParameter, 1> UpliftParameters = {ConversionParameter::UpliftFactor};

// The form a box shows its stored value in; L shows as stored.
const char16_t* boxPattern(ConversionParameter p) {
    switch (p) {
    case ConversionParameter::Modulus:
        return u"##000";
    case ConversionParameter::Area:
        return u"##0.000";
    case ConversionParameter::Weight:
        return u"##0.00";
    default:
        return u"##0.0";
    }
}

// A typed value as a single-precision number; nothing for a text that is no number or a value
// beyond what a single holds (it could not be stored).
std::optional<float> typedValue(const QString& text) {
    const std::optional<double> value = toNumber(text);
    if (!value) return std::nullopt;
    const float single = static_cast<float>(*value);
    return std::isfinite(single) ? std::optional<float>(single) : std::nullopt;
}

// The message refusing the boxes of `needed`, checked in the order: empty, no number, not above 0.
template <std::size_t N>
std::optional<QString> refusal(const ConversionEntries& e,
                               const std::array<ConversionParameter, N>& needed) {
    for (ConversionParameter p : needed)
        if (e.box(p).isEmpty()) return MissingText;
    for (ConversionParameter p : needed)
        if (!typedValue(e.box(p))) return NotNumberText;
    for (ConversionParameter p : needed)
        if (!(*typedValue(e.box(p)) > 0)) return NotPositiveText;
    return std::nullopt;
}

// Stores the boxes of `needed`; true when an item's text changed.
template <std::size_t N>
bool storeBoxes(RowTable& table, const ConversionEntries& e,
                const std::array<ConversionParameter, N>& needed) {
    bool changed = false;
    for (ConversionParameter p : needed) {
        const int row = conversionParameterRow(p);
        const QString text = singleText(*typedValue(e.box(p)));
        if (headerText(table, row, Field::A) == text) continue;
        setHeaderText(table, row, Field::A, text);
        changed = true;
    }
    return changed;
}

} // namespace
} // namespace sbconversionform

ConversionEntries conversionEntriesOf(const StoredTest& test) {
    using namespace sbconversionform;
    ConversionEntries e;
    for (int k = 0; k < ConversionParameterCount; ++k) {
        const auto p = static_cast<ConversionParameter>(k);
        const QString stored = headerText(test.RecordTable, conversionParameterRow(p), Field::A);
        const std::optional<double> value = toNumber(stored);
        QString& box = e.box(p);
        if (stored == u"0" || !value)
            box = p == ConversionParameter::UpliftFactor ? QStringLiteral("1.0") : QString();
        else if (p == ConversionParameter::Length)
            box = stored;
        else
            box = formatNumber(static_cast<float>(*value), boxPattern(p));
    }
    e.uplift = test.SelfBalancedUplift;
    return e;
}

ConversionForm::ConversionForm(Session& s, Asker& asker)
    : s_(s), asker_(asker), loaded_(conversionEntriesOf(s.test)) {}

bool ConversionForm::save(const ConversionEntries& entries) {
    using namespace sbconversionform;
    const std::optional<QString> refused = entries.uplift ? refusal(entries, UpliftParameters)
                                                          : refusal(entries, CompressionParameters);
    if (refused) {
        asker_.tell(WarningTitle, *refused, Icon::Stop);
        return false;
    }
    RowTable& table = s_.test.RecordTable;
    bool changed = entries.uplift ? storeBoxes(table, entries, UpliftParameters)
                                  : storeBoxes(table, entries, CompressionParameters);
    if (s_.test.SelfBalancedUplift != entries.uplift) {
        s_.test.SelfBalancedUplift = entries.uplift;
        changed = true;
    }
    if (changed) {
        s_.DataModified = true;
        result_.change = Change::Test;
        result_.undo = UndoStep::Push;
        // The conversion table on show follows the parameters.
        result_.refresh |= Refresh::Table;
        result_.keepGridPosition = true;
    }
    return true;
}

bool ConversionForm::convert(const ConversionEntries& entries) {
    if (!save(entries)) return false;
    if (result_.change == Change::Nothing) result_.change = Change::View;
    result_.refresh |= Refresh::Table | Refresh::Curve;
    result_.table = 2;
    result_.keepGridPosition = false;
    result_.curve = ConvertedCurve;
    return true;
}

} // namespace vrt
