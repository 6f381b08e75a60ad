// Rounding of the raw data table's readings, on the decimal text of each single.
#include "core/tables/RawReadingFormat.h"

#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/standards/StandardFacts.h"

#include <cmath>

namespace vrt {

int rawReadingDecimals(int standardCode) {
    return isRockStandard(standardCode) ? 3 : 2;
}

QStringView rawReadingPattern(int standardCode) {
    return rawReadingDecimals(standardCode) == 3 ? QStringView(u"##0.000") : QStringView(u"##0.00");
}

namespace {

float singleOf(const QString& text) {
    const auto v = toNumber(text);
    return v ? static_cast<float>(*v) : 0.0f;
}

} // namespace

float roundRawReading(float value, int standardCode) {
    if (!(value >= -1000.0f) || !std::isfinite(value)) value = 0; // below -1000, or no number
    const int d = rawReadingDecimals(standardCode);
    DecimalDigits longer = decimalOf(value);
    longer.roundTo(d + 1);
    const std::string t = longer.fixedText(d + 1);
    const int last = t.back() - '0';
    const int before = t[t.size() - 2] - '0';
    // Ten-thousandths of the value and of its longer text; beyond 32 bits both count as equal.
    bool sameTo4 = true;
    if (std::fabs(double(value)) * 10000.0 < 2147483647.5) {
        DecimalDigits four = decimalOf(value);
        four.roundTo(4, true);
        DecimalDigits shown = longer;
        shown.roundTo(4, true);
        sameTo4 = four.fixedText(4) == shown.fixedText(4);
    }
    if (last == 5 && sameTo4 && before % 2 == 0)
        return singleOf(QString::fromStdString(t.substr(0, t.size() - 1)));
    return singleOf(formatNumber(value, d == 3 ? u"#0.000" : u"#0.00"));
}

QString rawReadingText(float value, int standardCode) {
    // No reading: one that is no number, or past any a gauge gives.
    if (!std::isfinite(value) || isPastAnyReading(value, standardCode)) return QStringLiteral("--");
    return formatNumber(roundRawReading(value, standardCode), rawReadingPattern(standardCode));
}

} // namespace vrt
