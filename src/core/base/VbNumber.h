// Numbers as the program shows and reads them: numeric test, format patterns, rounding rules.
#pragma once

#include "core/base/ShortText.h"

#include <QString>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrt {

// A value as decimal digits: value = 0.d1d2d3... x 10^pointPos, no trailing zeros.
// Zero has empty digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    bool isZero() const { return digits.empty(); }
    // Rounds to `decimals` places; a dropped part of exactly one half goes away from zero,
    // or to the even neighbour when halfToEven is set.
    void roundTo(int decimals, bool halfToEven = false);
    // Plain fixed-point text with exactly `decimals` places ("-1.50", "0.00").
    std::string fixedText(int decimals) const;
};

// The decimal text of a single: its shortest form of at most 7 significant digits.
DecimalDigits decimalOf(float value);
// The decimal text of a double: at most 15 significant digits.
DecimalDigits decimalOf(double value);

// True for a decimal number with optional sign, point and exponent, blanks around it allowed.
// Empty text, letters and NUL characters are not numbers; the point is the separator always.
bool isNumeric(QStringView text);
// The value of numeric text, or nothing.
std::optional<double> toNumber(QStringView text);
std::optional<double> toNumber(std::string_view ascii);
// The number at the start of the text (spaces skipped, stops at the first character that
// cannot continue it); 0 when there is none.
double leadingNumber(QStringView text);

// True when a load is greater than its integer part (fractions of negative loads do not count).
inline bool hasFraction(float value) {
    return double(value) > std::trunc(double(value));
}

// Whole-number conversion: halves go to the even neighbour (12.5 -> 12, 13.5 -> 14). Inline: the
// level walk and the gauge averages take it for every reading.
inline double roundHalfEven(double value) {
    // Below 2^52, adding and taking away 2^52 leaves the whole number the machine's own rounding
    // gives, ties to even; from 2^52 up (and NaN and infinity) a double is whole already. The
    // sign is put back so that -0.3 gives -0, as the rounding of the C library does.
    constexpr double Whole = 4503599627370496.0;
    if (!(std::fabs(value) < Whole)) return value;
    const double whole = std::copysign(Whole, value);
    return std::copysign((value + whole) - whole, value);
}
// The same into a 32-bit or 16-bit integer; nothing when out of range or not finite. Inline as
// well: every load-settlement row's minutes pass through it.
inline std::optional<std::int32_t> toInt32(double value) {
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt; // NaN fails both
    return static_cast<std::int32_t>(r);
}
inline std::optional<std::int16_t> toInt16(double value) {
    const double r = roundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

namespace detail {

// The rounding's quick way is inline: the level walk and the tables round every gauge reading
// and every mean. What is near a half of a unit, and what lies outside its bounds, goes to the
// general ways in VbNumber.cpp.
bool unitsNearHalf(double magnitude, std::int64_t whole, int decimals, bool halfToEven,
                   std::int64_t& units);
float roundToDecimalsByText(float value, int decimals);

inline constexpr double UnitScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// A single rounded to whole units of 10^-decimals (0 to 6) as rounding its decimal text to
// them does, worked out from the value: below the bound the text has digits past those
// decimals and lies within a twentieth of a unit from the value, so the value decides unless it
// is that close to a half (then the text's digits decide). Halves of the text go to the even
// neighbour or away from zero. The lower bound leaves tinier values (the sign of their zero),
// and NaN, the infinities and zero fail the bounds, to the general path.
inline bool unitsOfValue(float value, int decimals, bool halfToEven, std::int64_t& units) {
    static constexpr double Bound[] = {999e3, 999e2, 999e1, 999, 99.9, 9.99, 0.999};
    if (decimals < 0 || decimals > 6) return false;
    const double magnitude = std::fabs(double(value));
    if (!(magnitude >= 1e-6 && magnitude < Bound[decimals])) return false;
    const double scaled = magnitude * UnitScale[decimals]; // exact: 24 bits times 5^6 < 2^14
    const auto whole = static_cast<std::int64_t>(scaled);
    const double rest = scaled - double(whole);
    if (std::fabs(rest - 0.5) > 0.05) {
        units = rest > 0.5 ? whole + 1 : whole;
        return true;
    }
    return unitsNearHalf(magnitude, whole, decimals, halfToEven, units);
}

} // namespace detail

// Rounds a displacement to a number of decimals (the standard's precision: see
// RoundForStandard). A value whose decimal text lies exactly on the half goes to the even
// neighbour; any other value to the nearest. The table editor's reading rounding is this same
// function.
inline float roundToDecimals(float value, int decimals) {
    // A quotient by at most 10^3 of a whole number below 2^53 is correctly rounded; more places
    // take the text.
    if (std::int64_t units = 0; decimals <= 3 && detail::unitsOfValue(value, decimals, true, units))
        return static_cast<float>((value < 0 ? -double(units) : double(units)) /
                                  detail::UnitScale[decimals]);
    return detail::roundToDecimalsByText(value, decimals);
}
// The whole units of 10^-decimals that roundToDecimals rounds `value` to (their sign the
// value's), when its quick way finds them; false when it takes the decimal text instead.
inline bool roundedUnits(float value, int decimals, std::int64_t& units) {
    // NaN, the infinities and zero fail the quick way's bounds.
    return decimals <= 3 && detail::unitsOfValue(value, decimals, true, units);
}

// Formats with a pattern of '#', '0' and '.' ("##0.00", "##0", "0.#######", "00"):
// halves away from zero on the decimal text of the value, no digit grouping; a pattern with
// a point keeps it even when no decimal follows ("0.##" of 5 is "5."). NaN and the infinities
// show "--" whatever the pattern, so every table, report and sheet shows a value that is no
// number so; a cell read back ("--" is no number) keeps what the test holds.
QString formatNumber(float value, QStringView pattern);
QString formatNumber(double value, QStringView pattern);
// The same text made in place: the tables' cells.
void formatNumber(float value, QStringView pattern, ShortText& out);
// formatNumber(roundToDecimals(value, decimals), pattern, out), mostly without the rounded single.
void roundedNumberText(float value, int decimals, QStringView pattern, ShortText& out);

// A pattern of '#', '0' and '.' as formatting reads it: the text before its first such character
// and after its last is copied as it is.
struct PatternShape {
    qsizetype prefixEnd = 0;
    qsizetype suffixStart = 0;
    int intMin = 0;
    int decMin = 0;
    int decMax = 0;
    bool point = false;
};

// A reading and what roundToDecimals's quick way makes of it, worked out once for the cell text
// and the gauge average that both take it.
struct RoundedReading {
    RoundedReading(float reading, int places)
        : value(reading), decimals(places), quick(roundedUnits(reading, places, units)) {}

    float value;
    int decimals;
    std::int64_t units = 0; // as roundedUnits gives them, when quick
    bool quick;
};

// A pattern read once for the thousands of numbers of a table: the texts of formatNumber and
// roundedNumberText to it, made in place.
class NumberPattern {
public:
    explicit NumberPattern(QStringView pattern); // its characters must outlive it
    NumberPattern(QStringView pattern, const PatternShape& shape)
        : pattern_(pattern), shape_(shape) {}

    void text(float value, ShortText& out) const; // formatNumber(value, pattern, out)
    // roundedNumberText(value, decimals, pattern, out)
    void roundedText(float value, int decimals, ShortText& out) const {
        roundedText(RoundedReading(value, decimals), out);
    }
    void roundedText(const RoundedReading& reading, ShortText& out) const;

private:
    QStringView pattern_;
    PatternShape shape_;
};
// A whole number's decimal text in place ("-12"), as QString::number gives it.
void wholeNumberText(qint64 value, ShortText& out);

// Plain text of a number: at most 7 (single) or 15 (double) significant digits, exponent form
// from 1E+07 and below 1E-04 ("0.5", "3E+07", "1.234568E+07").
QString singleText(float value);
QString doubleText(double value);

} // namespace vrt
