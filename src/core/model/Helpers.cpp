// Shared display and text helpers.
#include "core/model/Helpers.h"

#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

// Turns loads, displacements and instrument identifications into display text or yes/no answers,
// mostly by handing the work to the number helpers. SettlementFormat holds the decimals and
// pattern of one standard; FormatSettlement builds one for a single call, while a table can keep
// one for all its cells. Nothing here keeps state between calls.
const char16_t* loadValuePattern(float maxLoad) {
    // Both limits are exclusive: a maximum of exactly 1000 already gets one decimal. NaN fails
    // both comparisons and gets "##0".
    return maxLoad < 1000 ? u"##0.00" : maxLoad < 10000 ? u"##0.0" : u"##0";
}

QString FormatLoadValue(float load, float maxLoad) {
    return formatNumber(load, loadValuePattern(maxLoad));
}

QString FormatSettlement(float displacement, int standardCode) {
    return SettlementFormat(standardCode).text(displacement);
}

// decimals_ must stay declared before cells_, because pattern() reads it while cells_ is being
// built.
SettlementFormat::SettlementFormat(int standardCode)
    : decimals_(displacementDecimals(standardCode)), cells_(pattern()) {}

float SettlementFormat::rounded(float displacement) const {
    return roundToDecimals(displacement, decimals_);
}

QString SettlementFormat::text(float displacement) const {
    if (isPastAnyReadingAt(displacement, decimals_)) return QStringLiteral("--");
    return formatNumber(displacement, pattern());
}

void SettlementFormat::text(float displacement, ShortText& out) const {
    if (isPastAnyReadingAt(displacement, decimals_)) return out.assignAscii("--", 2);
    cells_.text(displacement, out);
}

void SettlementFormat::roundedText(float displacement, ShortText& out) const {
    // The test sees the displacement before rounding, as in text().
    if (isPastAnyReadingAt(displacement, decimals_)) return out.assignAscii("--", 2);
    cells_.roundedText(displacement, decimals_, out);
}

void SettlementFormat::roundedText(const RoundedReading& displacement, ShortText& out) const {
    if (isPastAnyReadingAt(displacement.value, decimals_)) return out.assignAscii("--", 2);
    cells_.roundedText(displacement, out);
}

QString readingText(float value, QStringView pattern, int standardCode) {
    if (!std::isfinite(value) || isPastAnyReading(value, standardCode)) return QStringLiteral("--");
    return formatNumber(value, pattern);
}

bool FirmwareCheck(QStringView identification) {
    // The version is read without its dot: an ending of "03.77" becomes "0377", hence 377.
    QString digits = identification.right(5).toString();
    digits.remove(u'.');
    const auto value = toNumber(digits);
    // An ending that is no number counts as version 0 and fails every minimum below.
    const double version = value ? roundHalfEven(*value) : 0;
    bool result = false;
    if (identification.left(4) == u"7K2B") result = version >= 377;
    const QStringView first8 = identification.left(8);
    if (first8 == u"VRT7K2BS" || first8 == u"VRT7K2CS") result = version >= 230;
    if (identification.left(11) == u"VRT7K2CS(4)") result = version >= 230;
    if (identification.left(6) == u"VRT6K1") result = version >= 230;
    return result;
}

QString StripJunkChars(QStringView text) {
    QString out = text.toString();
    for (const char16_t junk : {u'?', u'\u78B1', u'\u20AC', u'@', u'\uFF1F'})
        out.remove(QChar(junk));
    return out;
}

bool WithinHalfStep(float a, float b, float c, float d) {
    const float half = d / 2;
    // The limit is inclusive: with d = 10, a difference of exactly 5 passes. A NaN difference
    // never does.
    return std::fabs(b - a) <= half || std::fabs(b - c) <= half;
}

void SortAscending(std::vector<double>& values) {
    // The values must hold no NaN, which would break the ordering std::stable_sort requires.
    std::stable_sort(values.begin(), values.end());
}

} // namespace vrt
