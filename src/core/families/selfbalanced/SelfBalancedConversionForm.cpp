// The conversion dialog's work: its boxes from the header, its checks, the storing of the
// parameters and the pile type, and the conversion it asks to be shown.
#include "core/families/selfbalanced/SelfBalancedConversionForm.h"

#include "core/base/BoxText.h"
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
// The box a message names, as its row in the dialog reads.
QString boxName(ConversionParameter p) {
    switch (p) {
    case ConversionParameter::Length:
        return QStringLiteral("上段桩长度 L");
    case ConversionParameter::Modulus:
        return QStringLiteral("桩身弹性模量 Ep");
    case ConversionParameter::Area:
        return QStringLiteral("桩身截面面积 Ap");
    case ConversionParameter::Weight:
        return QStringLiteral("荷载箱上部桩自重 W");
    case ConversionParameter::Correction:
        return QStringLiteral("修正系数 γ");
    case ConversionParameter::UpliftFactor:
        break;
    }
    return QStringLiteral("抗拔摩阻力转换系数 γ2");
}

QString missingText(ConversionParameter p) {
    return QStringLiteral("请输入相关参数！\n%1未填写。").arg(boxName(p));
}
QString notNumberText(ConversionParameter p) {
    return QStringLiteral("请输入数字！\n%1应为数字。").arg(boxName(p));
}
QString notPositiveText(ConversionParameter p) {
    return QStringLiteral("请输入相关参数\n%1应大于 0。").arg(boxName(p));
}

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

struct Refusal {
    QString text;
    ConversionParameter box;
};

// The message refusing the boxes of `needed`, checked in the order: empty, no number, not above
// 0, and the box it names.
template <class Parameters>
std::optional<Refusal> refusal(const ConversionEntries& e, const Parameters& needed) {
    for (ConversionParameter p : needed)
        if (e.box(p).isEmpty()) return Refusal{missingText(p), p};
    for (ConversionParameter p : needed)
        if (!typedValue(e.box(p))) return Refusal{notNumberText(p), p};
    for (ConversionParameter p : needed)
        if (!(*typedValue(e.box(p)) > 0)) return Refusal{notPositiveText(p), p};
    return std::nullopt;
}

// Stores the boxes of `needed`; true when an item's text changed. A box holding the value its
// item holds leaves the item as stored: an untouched box, shown in its own form, changes nothing.
template <class Parameters>
bool storeBoxes(RowTable& table, const ConversionEntries& e, const Parameters& needed) {
    bool changed = false;
    for (ConversionParameter p : needed) {
        const int row = conversionParameterRow(p);
        const float typed = *typedValue(e.box(p));
        const QString stored = headerText(table, row, Field::A);
        if (typedValue(stored) == typed) continue;
        const QString text = singleText(typed);
        if (stored == text) continue;
        setHeaderText(table, row, Field::A, text);
        changed = true;
    }
    return changed;
}

// The boxes an uplift conversion takes: γ2, and those of L to γ the engineer filled in, which the
// uplift displacement reads as well (an empty one stays as it is, a typed one is checked and
// kept: it used to be dropped while the conversion went on with the stored value).
std::vector<ConversionParameter> upliftBoxes(const ConversionEntries& e) {
    std::vector<ConversionParameter> boxes(UpliftParameters.begin(), UpliftParameters.end());
    for (ConversionParameter p : CompressionParameters)
        if (!e.box(p).trimmed().isEmpty()) boxes.push_back(p);
    return boxes;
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
            box = boxText(*value, boxPattern(p));
    }
    e.uplift = test.SelfBalancedUplift;
    return e;
}

ConversionForm::ConversionForm(Session& s, Asker& asker)
    : s_(s), asker_(asker), loaded_(conversionEntriesOf(s.test)) {}

bool ConversionForm::save(const ConversionEntries& entries) {
    using namespace sbconversionform;
    const std::optional<Refusal> refused = entries.uplift ? refusal(entries, upliftBoxes(entries))
                                                          : refusal(entries, CompressionParameters);
    refusedBox_.reset();
    if (refused) {
        asker_.tell(WarningTitle, refused->text, Icon::Stop);
        refusedBox_ = refused->box;
        return false;
    }
    RowTable& table = s_.test.RecordTable;
    bool changed = entries.uplift ? storeBoxes(table, entries, upliftBoxes(entries))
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
