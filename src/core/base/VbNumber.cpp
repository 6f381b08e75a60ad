// Number semantics of the program: decimal digits of singles and doubles, patterns, rounding.
#include "core/base/VbNumber.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace vrt {

namespace {

constexpr auto kWholePowers10 = [] {
    std::array<std::int64_t, 18> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();
constexpr double kPowers10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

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

// The significant digits of a value held in place, without allocating: value =
// 0.d1d2d3... x 10^pointPos, no trailing zeros; zero has none. A double has at most 15.
struct DigitRun {
    bool negative = false;
    int count = 0;
    int pointPos = 0;
    std::array<char, 24> digits{};

    bool isZero() const { return count == 0; }
};

// Puts the digits of a whole number above zero into the run, as the value q x 10^0.
void setWhole(DigitRun& d, std::uint64_t q) {
    std::array<char, 20> reversed{};
    int n = 0;
    for (; q > 0xffffffffu; q /= 10) reversed[n++] = static_cast<char>('0' + q % 10);
    for (auto r = static_cast<std::uint32_t>(q); r > 0; r /= 10)
        reversed[n++] = static_cast<char>('0' + r % 10);
    d.pointPos = n;
    int first = 0;
    while (first < n && reversed[first] == '0') ++first; // trailing zeros of the number
    d.count = n - first;
    for (int i = 0; i < d.count; ++i) d.digits[i] = reversed[n - 1 - i];
}

// Reads the scientific text "-d.ddde+XX" that to_chars writes.
DigitRun fromScientific(const char* p, const char* last) {
    DigitRun d;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    int n = 0;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.' && n < static_cast<int>(d.digits.size())) d.digits[n++] = *p;
    int exponent = 0;
    if (p != last) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
    int lead = 0;
    while (lead < n && d.digits[lead] == '0') ++lead;
    if (lead == n) return DigitRun{};
    std::copy(d.digits.begin() + lead, d.digits.begin() + n, d.digits.begin());
    n -= lead;
    while (n > 0 && d.digits[n - 1] == '0') --n;
    d.count = n;
    d.pointPos = exponent + 1 - lead;
    return d;
}

template <typename T> DigitRun scientificRun(T value, int significant) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, significant - 1);
    return fromScientific(buf.data(), res.ptr);
}

// The decimal text of a single: its value rounded to 7 significant digits.
DigitRun runOf(float value) {
    if (!std::isfinite(value) || value == 0) return DigitRun{};
    std::int64_t digits = 0;
    int exponent = 0;
    if (!sevenDigits(value, digits, exponent)) return scientificRun(value, 7);
    DigitRun d;
    d.negative = value < 0;
    setWhole(d, static_cast<std::uint64_t>(digits));
    d.pointPos += exponent;
    return d;
}

// The decimal text of a double: 15 significant digits; whole numbers below 10^15 are their
// own digits.
DigitRun runOf(double value) {
    if (!std::isfinite(value) || value == 0) return DigitRun{};
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e15 && magnitude == std::trunc(magnitude))) return scientificRun(value, 15);
    DigitRun d;
    d.negative = value < 0;
    setWhole(d, static_cast<std::uint64_t>(magnitude));
    return d;
}

// Rounds digits (0 <= keep < count of them) to their first `keep`: a dropped part of exactly
// one half goes away from zero, or to the even neighbour with halfToEven. Returns how many
// digits are left, without trailing zeros; none when the value rounds to zero.
int roundKept(char* digits, int count, int& pointPos, int keep, bool halfToEven) {
    bool up = digits[keep] >= '5';
    if (halfToEven && digits[keep] == '5' && keep + 1 == count)
        up = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
    int n = keep;
    if (!up) {
        while (n > 0 && digits[n - 1] == '0') --n;
        return n;
    }
    while (n > 0 && digits[n - 1] == '9') --n; // nines that carry become dropped zeros
    if (n == 0) {
        digits[0] = '1';
        ++pointPos;
        return 1;
    }
    ++digits[n - 1];
    return n;
}

// Rounds to `decimals` places, halves away from zero.
void roundRun(DigitRun& d, int decimals) {
    const int keep = d.pointPos + decimals;
    if (keep >= d.count) return;
    if (keep < 0) {
        d.count = 0;
        d.pointPos = 0;
        return;
    }
    d.count = roundKept(d.digits.data(), d.count, d.pointPos, keep, false);
    if (d.count == 0) d = DigitRun{};
}

PatternShape shapeOf(QStringView pattern) {
    PatternShape p;
    p.prefixEnd = p.suffixStart = pattern.size();
    bool found = false, afterPoint = false;
    const char16_t* text = pattern.utf16();
    // Characters between the first and last pattern character that are none count for nothing.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'#' && c != u'0' && c != u'.') continue;
        if (!found) p.prefixEnd = i;
        found = true;
        p.suffixStart = i + 1;
        if (c == u'.') {
            afterPoint = p.point = true;
        } else if (afterPoint) {
            if (c == u'0') p.decMin = p.decMax + 1;
            ++p.decMax;
        } else if (c == u'0') {
            ++p.intMin;
        }
    }
    return p;
}

// The shape of a pattern met lately on this thread: a table formats thousands of numbers to
// the same few patterns.
PatternShape cachedShapeOf(QStringView pattern) {
    struct Entry {
        std::array<char16_t, 12> text{};
        qsizetype size = -1;
        PatternShape shape;
    };
    thread_local std::array<Entry, 4> cache;
    thread_local unsigned next = 0;
    const char16_t* text = pattern.utf16();
    for (const Entry& e : cache)
        if (e.size == pattern.size() && std::equal(text, text + e.size, e.text.begin()))
            return e.shape;
    const PatternShape shape = shapeOf(pattern);
    if (pattern.size() <= 12) {
        Entry& e = cache[next++ % cache.size()];
        std::copy(text, text + pattern.size(), e.text.begin());
        e.size = pattern.size();
        e.shape = shape;
    }
    return shape;
}

// Where digits rounded to a pattern's decimals go in its text.
struct Placement {
    bool minus = false;
    int padding = 0;     // zeros in front of the whole digits that the pattern's '0's ask for
    int wholeDigits = 0; // digits before the point
    bool point = false;
    int decimals = 0; // digits after the point: trailing zeros only down to the pattern's '0's

    int length() const { return int(minus) + padding + wholeDigits + (point ? 1 + decimals : 0); }
};

Placement place(bool negative, int count, int pointPos, const PatternShape& p) {
    Placement at;
    at.minus = negative && count > 0;
    at.wholeDigits = std::clamp(pointPos, 0, 400);
    at.padding = std::max(0, p.intMin - at.wholeDigits);
    at.point = p.point;
    at.decimals = std::max(p.decMin, std::min(p.decMax, count - pointPos));
    return at;
}

template <typename Char>
Char* writeDigits(const char* digits, int count, int pointPos, const Placement& at, Char* out) {
    if (at.minus) *out++ = Char('-');
    for (int i = 0; i < at.padding; ++i) *out++ = Char('0');
    for (int i = 0; i < at.wholeDigits; ++i) *out++ = Char(i < count ? digits[i] : '0');
    if (at.point) {
        *out++ = Char('.');
        for (int k = 0; k < at.decimals; ++k) {
            const int i = pointPos + k;
            *out++ = Char(i >= 0 && i < count ? digits[i] : '0');
        }
    }
    return out;
}

// Writes digits already rounded to the pattern's decimals into their pattern: `room` gives the
// place for the text's length (nullptr when it has none).
template <typename Room>
bool writePattern(const DigitRun& d, const PatternShape& p, QStringView pattern, Room room) {
    const Placement at = place(d.negative, d.count, d.pointPos, p);
    const qsizetype suffixLength = pattern.size() - p.suffixStart;
    char16_t* out = room(p.prefixEnd + at.length() + suffixLength);
    if (!out) return false;
    const char16_t* source = pattern.utf16();
    out = std::copy(source, source + p.prefixEnd, out);
    out = writeDigits(d.digits.data(), d.count, d.pointPos, at, out);
    std::copy(source + p.suffixStart, source + pattern.size(), out);
    return true;
}

// The text in one allocation: the QString it is returned in.
QString patternText(const DigitRun& d, const PatternShape& p, QStringView pattern) {
    QString text;
    writePattern(d, p, pattern, [&text](qsizetype size) {
        text = QString(size, Qt::Uninitialized);
        return reinterpret_cast<char16_t*>(text.data());
    });
    return text;
}

// The text in place, or as a QString when it is longer than the room.
void patternInto(const DigitRun& d, const PatternShape& p, QStringView pattern, ShortText& out) {
    if (!writePattern(d, p, pattern, [&out](qsizetype size) { return out.room(size); }))
        out.assign(patternText(d, p, pattern));
}

// A whole number of units of 10^-decimals in a pattern that is only its digits, with one '0'
// before the point and as many after it as it may have ("##0.00", "##0"): written from the
// units straight away, as the placement of their digits writes them.
bool plainFixed(const PatternShape& p, qsizetype patternSize) {
    return p.prefixEnd == 0 && p.suffixStart == patternSize && p.intMin == 1 &&
           p.decMin == p.decMax && p.decMax <= 6;
}

DigitRun roundedRun(DigitRun d, const PatternShape& p) {
    roundRun(d, p.decMax);
    return d;
}

QString formatRun(DigitRun d, QStringView pattern) {
    const PatternShape p = cachedShapeOf(pattern);
    return patternText(roundedRun(d, p), p, pattern);
}

} // namespace

namespace detail {

// The value that close to a half of a unit: the text's seven digits, whose decade the whole
// units give, are compared with the half exactly.
bool unitsNearHalf(double magnitude, std::int64_t whole, int decimals, bool halfToEven,
                   std::int64_t& units) {
    int wholeDigits = 0;
    while (whole >= kWholePowers10[wholeDigits]) ++wholeDigits;
    // The text is the value x 10^k rounded to a whole number, ties to even, as to_chars does.
    const int k = 7 - wholeDigits + decimals;
    if (k > 12) return false; // beyond an exact product
    const double x = magnitude * kPowers10[k];
    auto text = static_cast<std::int64_t>(x);
    if (const double r = x - double(text); r > 0.5 || (r == 0.5 && text % 2 == 1)) ++text;
    const std::int64_t half = (2 * whole + 1) * 5 * kWholePowers10[k - decimals - 1];
    const bool up = text > half || (text == half && (!halfToEven || whole % 2 == 1));
    units = up ? whole + 1 : whole;
    return true;
}

} // namespace detail

namespace {

using detail::unitsOfValue;

// The same for a double and its 15 digits, where the product with 10^decimals may round by up to
// a hundredth of a unit below the bound: a margin of a tenth still decides; a value nearer a half
// takes its text.
bool unitsOfDouble(double value, int decimals, std::int64_t& units) {
    static constexpr double Bound[] = {999e11, 999e10, 999e9, 999e8, 999e7, 999e6, 999e5};
    if (decimals < 0 || decimals > 6) return false;
    const double magnitude = std::fabs(value);
    if (!(magnitude < Bound[decimals])) return false;
    const double scaled = magnitude * kPowers10[decimals];
    const auto whole = static_cast<std::int64_t>(scaled);
    const double rest = scaled - double(whole);
    if (std::fabs(rest - 0.5) <= 0.1) return false;
    units = rest > 0.5 ? whole + 1 : whole;
    return true;
}

// The digits of a whole number of units of 10^-decimals.
DigitRun unitRun(bool negative, std::int64_t units, int decimals) {
    DigitRun d;
    if (units == 0) return d;
    d.negative = negative;
    setWhole(d, static_cast<std::uint64_t>(units));
    d.pointPos -= decimals;
    return d;
}

void unitsInto(bool negative, std::int64_t units, const PatternShape& p, QStringView pattern,
               ShortText& out) {
    if (!plainFixed(p, pattern.size()) || units < 0 || units >= 1'000'000'000'000'000)
        return patternInto(unitRun(negative, units, p.decMax), p, pattern, out);
    // The digits, at least one before the point, written from the last one back.
    int digits = 1;
    while (digits < 18 && units >= kWholePowers10[digits]) ++digits;
    digits = std::max(digits, p.decMax + 1);
    const bool minus = negative && units > 0;
    char16_t* text = out.room(int(minus) + digits + int(p.point));
    char16_t* at = text + int(minus) + digits + int(p.point);
    auto u = static_cast<std::uint64_t>(units);
    for (int i = 0; i < p.decMax; ++i, u /= 10) *--at = char16_t(u'0' + u % 10);
    if (p.point) *--at = u'.';
    do {
        *--at = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (minus) *--at = u'-';
}

// The general form of printf's %G with `significant` digits, from digits already rounded to
// them: fixed from 1E-04 up to below 10^significant, exponent form (two digits at least) else.
QString generalText(const DigitRun& d, int significant) {
    std::array<char, 48> buf{};
    char* out = buf.data();
    if (d.negative) *out++ = '-';
    const char* digits = d.digits.data();
    const int exponent = d.pointPos - 1;
    if (exponent >= -4 && exponent < significant) {
        if (d.pointPos <= 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -d.pointPos, '0');
            out = std::copy(digits, digits + d.count, out);
        } else if (d.pointPos >= d.count) {
            out = std::copy(digits, digits + d.count, out);
            out = std::fill_n(out, d.pointPos - d.count, '0');
        } else {
            out = std::copy(digits, digits + d.pointPos, out);
            *out++ = '.';
            out = std::copy(digits + d.pointPos, digits + d.count, out);
        }
    } else {
        *out++ = digits[0];
        if (d.count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + d.count, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) *out++ = '0';
        out = std::to_chars(out, buf.data() + buf.size(), magnitude).ptr;
    }
    return QString::fromLatin1(buf.data(), out - buf.data());
}

QString plainText(double value, int significant) {
    if (value == 0) return QStringLiteral("0");
    std::array<char, 64> buf{};
    char* end = nullptr;
    if (std::fabs(value) < kPowers10[significant] && value == std::trunc(value)) {
        // A whole number of fewer digits than the precision is its own digits in %G.
        end = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<std::int64_t>(value))
                  .ptr;
    } else {
        end = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general,
                            significant)
                  .ptr;
        for (char* c = buf.data(); c != end; ++c)
            if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
    return QString::fromLatin1(buf.data(), end - buf.data());
}

DecimalDigits decimalDigitsOf(const DigitRun& d) {
    DecimalDigits out;
    if (d.isZero()) return out;
    out.negative = d.negative;
    out.digits.assign(d.digits.data(), static_cast<std::size_t>(d.count));
    out.pointPos = d.pointPos;
    return out;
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
    digits.resize(static_cast<std::size_t>(
        roundKept(digits.data(), static_cast<int>(digits.size()), pointPos, keep, halfToEven)));
    if (digits.empty()) *this = DecimalDigits{};
}

std::string DecimalDigits::fixedText(int decimals) const {
    // The pattern "0", or "0." and `decimals` zeros.
    PatternShape p;
    p.intMin = 1;
    if (decimals > 0) {
        p.point = true;
        p.decMin = p.decMax = decimals;
    }
    DecimalDigits d = *this;
    d.roundTo(p.decMax);
    const int count = static_cast<int>(d.digits.size());
    const Placement at = place(d.negative, count, d.pointPos, p);
    std::string text(static_cast<std::size_t>(at.length()), '\0');
    writeDigits(d.digits.data(), count, d.pointPos, at, text.data());
    return text;
}

DecimalDigits decimalOf(float value) {
    return decimalDigitsOf(runOf(value));
}
DecimalDigits decimalOf(double value) {
    return decimalDigitsOf(runOf(value));
}

std::optional<double> toNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    const std::string_view ascii = text.substr(b, e - b);
    if (ascii.empty()) return std::nullopt;
    if (ascii.size() <= 15) { // plain whole numbers, the usual case, without the general parser
        std::int64_t whole = 0;
        std::size_t j = 0;
        while (j < ascii.size() && ascii[j] >= '0' && ascii[j] <= '9')
            whole = whole * 10 + (ascii[j++] - '0');
        if (j == ascii.size()) return double(whole);
    }
    const auto isDigit = [&](std::size_t i) {
        return i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9';
    };
    // Shape check: [sign] (digits [. digits] | . digits) [e [sign] digits]
    std::size_t i = 0;
    if (ascii[i] == '+' || ascii[i] == '-') ++i;
    const std::size_t numberStart = i;
    std::size_t digitCount = 0;
    while (isDigit(i)) ++i, ++digitCount;
    if (i < ascii.size() && ascii[i] == '.') {
        ++i;
        while (isDigit(i)) ++i, ++digitCount;
    }
    if (digitCount == 0) return std::nullopt;
    if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (isDigit(i)) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != ascii.size()) return std::nullopt;
    double value = 0;
    const char* first = ascii.data() + numberStart;
    // from_chars takes no '+' and would read "1." only up to the point: both are fine here.
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (res.ec != std::errc{}) return std::nullopt;
    return ascii[0] == '-' ? -value : value;
}

std::optional<double> toNumber(QStringView text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0x7f) {
            // Blanks around are allowed; anything else outside ASCII is no number.
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    return toNumber(std::string_view(ascii));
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
    // Longest prefix that still reads as a number (read as bytes: it is ASCII).
    for (std::size_t len = ascii.size(); len > 0; --len) {
        if (const auto v = toNumber(std::string_view(ascii.data(), len))) return *v;
    }
    return 0;
}

// What a pattern shows for NaN or an infinity: no digits stand for it, and the "0.00" of a zero
// would pass a damaged reading off as a measured one.
const QString& noNumberText() {
    static const QString text = QStringLiteral("--");
    return text;
}

QString formatNumber(float value, QStringView pattern) {
    if (!std::isfinite(value)) return noNumberText();
    const PatternShape p = cachedShapeOf(pattern);
    std::int64_t units = 0;
    if (!unitsOfValue(value, p.decMax, false, units)) return formatRun(runOf(value), pattern);
    return patternText(unitRun(value < 0, units, p.decMax), p, pattern);
}
void formatNumber(float value, QStringView pattern, ShortText& out) {
    NumberPattern(pattern, cachedShapeOf(pattern)).text(value, out);
}
QString formatNumber(double value, QStringView pattern) {
    if (!std::isfinite(value)) return noNumberText();
    const PatternShape p = cachedShapeOf(pattern);
    std::int64_t units = 0;
    if (!unitsOfDouble(value, p.decMax, units)) return formatRun(runOf(value), pattern);
    return patternText(unitRun(value < 0, units, p.decMax), p, pattern);
}

void roundedNumberText(float value, int decimals, QStringView pattern, ShortText& out) {
    NumberPattern(pattern, cachedShapeOf(pattern)).roundedText(value, decimals, out);
}

NumberPattern::NumberPattern(QStringView pattern) : NumberPattern(pattern, shapeOf(pattern)) {}

void NumberPattern::text(float value, ShortText& out) const {
    if (!std::isfinite(value)) return out.assign(noNumberText());
    // A zero of either sign has no digits, as its decimal text has none.
    std::int64_t units = 0;
    if (value != 0 && !unitsOfValue(value, shape_.decMax, false, units))
        return patternInto(roundedRun(runOf(value), shape_), shape_, pattern_, out);
    unitsInto(value < 0, units, shape_, pattern_, out);
}

void NumberPattern::roundedText(const RoundedReading& reading, ShortText& out) const {
    // roundToDecimals takes these units; its single, formatted to as many decimals, shows them
    // again when they have fewer than seven digits (the single lies within a ten-millionth of
    // them), so the text is made from the units without the single.
    if (reading.quick && shape_.decMax == reading.decimals && reading.units < 1'000'000)
        return unitsInto(reading.value < 0, reading.units, shape_, pattern_, out);
    text(roundToDecimals(reading.value, reading.decimals), out);
}

void wholeNumberText(qint64 value, ShortText& out) {
    std::array<char, 24> buf{};
    const char* end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    out.assignAscii(buf.data(), end - buf.data());
}

QString singleText(float value) {
    if (value == 0) return QStringLiteral("0");
    std::int64_t digits = 0;
    int exponent = 0;
    if (!sevenDigits(value, digits, exponent)) return plainText(value, 7);
    DigitRun d;
    d.negative = value < 0;
    setWhole(d, static_cast<std::uint64_t>(digits));
    d.pointPos += exponent;
    return generalText(d, 7);
}
QString doubleText(double value) {
    return plainText(value, 15);
}

namespace {

// The same from the rendered text, for the magnitudes the exact path does not cover.
void sevenDigitsFromText(float value, std::int64_t& digits, int& exponent) {
    const DecimalDigits d = decimalOf(value);
    digits = 0;
    for (char c : d.digits) digits = digits * 10 + (c - '0');
    exponent = d.pointPos - static_cast<int>(d.digits.size());
}

} // namespace

namespace detail {

float roundToDecimalsByText(float value, int decimals) {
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

} // namespace detail

} // namespace vrt
