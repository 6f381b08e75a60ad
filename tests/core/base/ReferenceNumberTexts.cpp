// The number texts as first written, digit by digit through std::string and QString: the
// reference the fast formatter of VbNumber is compared with.
#include "core/base/ReferenceNumberTexts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace vrt::reference {

namespace {

// Digits from a scientific text "-d.ddde+XX" as to_chars writes it.
PlainDigits fromScientific(const char* first, const char* last) {
    PlainDigits d;
    const char* p = first;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    std::string mantissa;
    while (p != last && *p != 'e') {
        if (*p != '.') mantissa.push_back(*p);
        ++p;
    }
    int exponent = 0;
    if (p != last) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
    d.pointPos = exponent + 1;
    const auto lead = mantissa.find_first_not_of('0');
    if (lead == std::string::npos) return PlainDigits{};
    mantissa.erase(0, lead);
    d.pointPos -= static_cast<int>(lead);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    d.digits = mantissa;
    return d;
}

template <typename T> PlainDigits decimalWith(T value, int significant) {
    if (!std::isfinite(value) || value == 0) return PlainDigits{};
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, significant - 1);
    return fromScientific(buf.data(), res.ptr);
}

// Adds one unit in the last place of a digit string; returns true when it overflows ("99"->"00").
bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

struct Pattern {
    QString prefix, suffix;
    int intMin = 0;
    int decMin = 0;
    int decMax = 0;
    bool point = false;
};

Pattern parsePattern(QStringView pattern) {
    Pattern p;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'#' || c == u'0' || c == u'.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = pattern.toString();
        return p;
    }
    p.prefix = pattern.left(first).toString();
    p.suffix = pattern.mid(last + 1).toString();
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = pattern[i];
        if (c == u'.') {
            afterPoint = p.point = true;
        } else if (afterPoint) {
            if (c == u'0') p.decMin = p.decMax + 1;
            if (c == u'0' || c == u'#') ++p.decMax;
        } else if (c == u'0') {
            ++p.intMin;
        }
    }
    return p;
}

QString formatDigits(PlainDigits d, QStringView patternText) {
    const Pattern p = parsePattern(patternText);
    d.roundTo(p.decMax);
    std::string intPart, fracPart;
    for (int i = 0; i < d.pointPos && i < 400; ++i)
        intPart.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0');
    for (int k = 0; k < p.decMax; ++k) {
        const int index = d.pointPos + k;
        fracPart.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index]
                                                                                   : '0');
    }
    while (static_cast<int>(fracPart.size()) > p.decMin && !fracPart.empty() &&
           fracPart.back() == '0')
        fracPart.pop_back();
    if (static_cast<int>(intPart.size()) < p.intMin)
        intPart.insert(0, p.intMin - intPart.size(), '0');
    std::string out;
    if (d.negative && !d.isZero()) out.push_back('-');
    out += intPart;
    if (p.point) out += "." + fracPart;
    return p.prefix + QString::fromLatin1(out) + p.suffix;
}

QString plainText(double value, int significant) {
    if (value == 0) return QStringLiteral("0");
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::general, significant);
    QString text = QString::fromLatin1(buf.data(), res.ptr - buf.data());
    return text.toUpper();
}

} // namespace

void PlainDigits::roundTo(int decimals, bool halfToEven) {
    const int keep = pointPos + decimals;
    if (keep >= static_cast<int>(digits.size())) return;
    if (keep < 0) {
        digits.clear();
        pointPos = 0;
        return;
    }
    const bool exactHalf = digits[keep] == '5' && keep + 1 == static_cast<int>(digits.size());
    bool up = digits[keep] >= '5';
    if (exactHalf && halfToEven) up = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
    digits.resize(keep);
    if (up) {
        if (digits.empty() || incrementDigits(digits)) {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) *this = PlainDigits{};
}

std::string PlainDigits::fixedText(int decimals) const {
    std::string pattern = "0";
    // Appended in place: GCC 12 at -O3 warns (-Wrestrict) inside libstdc++ about the temporary
    // that `"." + std::string(...)` builds.
    if (decimals > 0) pattern.append(1, '.').append(static_cast<std::size_t>(decimals), '0');
    return formatDigits(*this, QString::fromLatin1(pattern)).toStdString();
}

PlainDigits decimalOf(float value) {
    return decimalWith(value, 7);
}
PlainDigits decimalOf(double value) {
    return decimalWith(value, 15);
}

QString formatNumber(float value, QStringView pattern) {
    if (!std::isfinite(value)) return QStringLiteral("--");
    return formatDigits(decimalOf(value), pattern);
}
QString formatNumber(double value, QStringView pattern) {
    if (!std::isfinite(value)) return QStringLiteral("--");
    return formatDigits(decimalOf(value), pattern);
}

QString singleText(float value) {
    return plainText(value, 7);
}
QString doubleText(double value) {
    return plainText(value, 15);
}

namespace {

constexpr double kPowers10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

__int128 power10(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The decimal text of a single of at most 7 significant digits, |value| = digits x 10^exponent
// with 10^6 <= digits < 10^7, an exact tie going to the even digit as the text rendering does.
// Exact integer arithmetic; false outside the magnitudes it covers.
bool sevenDigits(float value, std::int64_t& digits, int& exponent) {
    const float magnitude = std::fabs(value);
    if (!(magnitude >= 1e-10f && magnitude <= 1e15f)) return false;
    // A normal single: |value| = m x 2^e with the hidden bit restored.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::int64_t m = (bits & 0x7fffff) | 0x800000;
    const int e = int(bits >> 23) - 127 - 23;
    // A first guess of the decimal exponent from the binary one; the loop corrects it.
    int k = 6 - static_cast<int>(std::floor((e + 23) * 0.30102999566398120));
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::int64_t q = 0;
        if (k >= 0 && k <= 12) {
            // 24 bits times a power of ten below 2^29: the product is exact in a double.
            const double x = double(magnitude) * kPowers10[k];
            q = static_cast<std::int64_t>(x);
            const double rest = x - double(q);
            if (rest > 0.5 || (rest == 0.5 && (q & 1))) ++q;
        } else {
            __int128 num = m, den = 1;
            if (e >= 0)
                num <<= e;
            else
                den <<= -e;
            if (k >= 0)
                num *= power10(k);
            else
                den *= power10(-k);
            __int128 whole = num / den;
            const __int128 twice = 2 * (num % den);
            if (twice > den || (twice == den && (whole & 1))) ++whole;
            q = static_cast<std::int64_t>(whole);
        }
        if (q >= 10'000'000) {
            --k;
        } else if (q < 1'000'000) {
            ++k;
        } else {
            digits = q;
            exponent = -k;
            return true;
        }
    }
    return false;
}

// The same from the rendered text, for the magnitudes the exact path does not cover.
void sevenDigitsFromText(float value, std::int64_t& digits, int& exponent) {
    const PlainDigits d = decimalOf(value);
    digits = 0;
    for (char c : d.digits) digits = digits * 10 + (c - '0');
    exponent = d.pointPos - static_cast<int>(d.digits.size());
}

} // namespace

float roundToDecimals(float value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value == 0 ? 0.0f : value;
    std::int64_t mantissa = 0; // |value| as its decimal text: mantissa x 10^exponent
    int exponent = 0;
    if (!sevenDigits(value, mantissa, exponent)) sevenDigitsFromText(value, mantissa, exponent);
    const int drop = -decimals - exponent;
    if (drop > 18) return 0.0f;
    std::int64_t kept = mantissa;
    if (drop > 0) {
        std::int64_t unit = 1;
        for (int i = 0; i < drop; ++i) unit *= 10;
        kept = mantissa / unit;
        const std::int64_t rest = mantissa % unit;
        const std::int64_t half = unit / 2;
        if (rest > half || (rest == half && kept % 2 == 1)) ++kept; // exact halves to the even one
        exponent = -decimals;
    }
    // Read back from the decimal digits, so the single is the one nearest to them. A quotient
    // by at most 10^3 of a whole number below 2^53 is correctly rounded and lies far from any
    // point halfway between two singles, so going through a double cannot round twice.
    const double signedKept = value < 0 ? -double(kept) : double(kept);
    if (exponent >= -3 && exponent < 0)
        return static_cast<float>(signedKept / kPowers10[-exponent]);
    if (exponent >= 0 && exponent <= 8) return static_cast<float>(signedKept * kPowers10[exponent]);
    std::array<char, 40> text{};
    // A 64-bit whole number, 'e' and an int exponent always fit; the checks keep it so.
    const auto digits =
        std::to_chars(text.data(), text.data() + text.size() - 1, value < 0 ? -kept : kept);
    if (digits.ec != std::errc()) return value;
    char* end = digits.ptr;
    *end++ = 'e';
    const auto power = std::to_chars(end, text.data() + text.size(), exponent);
    if (power.ec != std::errc()) return value;
    end = power.ptr;
    float result = 0;
    std::from_chars(text.data(), end, result);
    return result;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double r = std::round(value);
    if (std::fabs(r - value) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

} // namespace vrt::reference
