// Number semantics of the program: decimal digits of singles and doubles, patterns, rounding.
#include "VbNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vrt {

namespace {

// Digits from a scientific text "-d.ddde+XX" as to_chars writes it.
DecimalDigits fromScientific(const char* first, const char* last) {
    DecimalDigits d;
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
    if (lead == std::string::npos) return DecimalDigits{};
    mantissa.erase(0, lead);
    d.pointPos -= static_cast<int>(lead);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    d.digits = mantissa;
    return d;
}

template <typename T> DecimalDigits decimalWith(T value, int significant) {
    if (!std::isfinite(value) || value == 0) return DecimalDigits{};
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

QString formatDigits(DecimalDigits d, QStringView patternText) {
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

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

void DecimalDigits::roundTo(int decimals, bool halfToEven) {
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
    if (digits.empty()) *this = DecimalDigits{};
}

std::string DecimalDigits::fixedText(int decimals) const {
    std::string pattern = "0";
    if (decimals > 0) pattern += "." + std::string(decimals, '0');
    return formatDigits(*this, QString::fromLatin1(pattern)).toStdString();
}

DecimalDigits decimalOf(float value) {
    return decimalWith(value, 7);
}
DecimalDigits decimalOf(double value) {
    return decimalWith(value, 15);
}

std::optional<double> toNumber(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    if (b == e) return std::nullopt;
    std::string ascii;
    ascii.reserve(e - b);
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7f) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    // Shape check: [sign] (digits [. digits] | . digits) [e [sign] digits]
    std::size_t i = 0;
    if (ascii[i] == '+' || ascii[i] == '-') ++i;
    const std::size_t numberStart = i;
    std::size_t digitCount = 0;
    while (i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i])))
        ++i, ++digitCount;
    if (i < ascii.size() && ascii[i] == '.') {
        ++i;
        while (i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i])))
            ++i, ++digitCount;
    }
    if (digitCount == 0) return std::nullopt;
    if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i])))
            ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != ascii.size()) return std::nullopt;
    double value = 0;
    const char* first = ascii.data() + numberStart;
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (res.ec == std::errc::result_out_of_range) return std::nullopt;
    if (res.ec != std::errc{}) return std::nullopt;
    return ascii[0] == '-' ? -value : value;
}

bool isNumeric(QStringView text) {
    return toNumber(text).has_value();
}

double leadingNumber(QStringView text) {
    std::string ascii;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (c.unicode() > 0x7f) break;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    // Longest prefix that still reads as a number.
    for (std::size_t len = ascii.size(); len > 0; --len) {
        if (const auto v = toNumber(QString::fromLatin1(ascii.data(), static_cast<qsizetype>(len))))
            return *v;
    }
    return 0;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double r = std::round(value);
    if (std::fabs(r - value) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

std::optional<std::int32_t> toInt32(double value) {
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<std::int16_t> toInt16(double value) {
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

QString formatNumber(float value, QStringView pattern) {
    return formatDigits(decimalOf(value), pattern);
}
QString formatNumber(double value, QStringView pattern) {
    return formatDigits(decimalOf(value), pattern);
}

QString singleText(float value) {
    return plainText(value, 7);
}
QString doubleText(double value) {
    return plainText(value, 15);
}

bool isRockStandard(int standardCode) {
    static constexpr std::array<int, 10> rock{3, 22, 38, 58, 88, 90, 102, 119, 168, 173};
    return std::find(rock.begin(), rock.end(), standardCode) != rock.end();
}

float RoundForStandard(float value, int standardCode) {
    DecimalDigits d = decimalOf(value);
    d.roundTo(isRockStandard(standardCode) ? 3 : 2, true);
    // Read back from the decimal text, so the single is the one nearest to the shown digits.
    const std::string text =
        d.fixedText(std::max(0, static_cast<int>(d.digits.size()) - d.pointPos));
    float result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

} // namespace vrt
