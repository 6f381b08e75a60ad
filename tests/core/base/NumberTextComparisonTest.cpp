// The fast number texts against the plain reference implementation, text for text and bit for
// bit, over seeded random values of every kind: near halves, exact decimals and their
// neighbours, huge, tiny and subnormal values, negative zero, NaN and infinities.
#include "core/base/ReferenceNumberTexts.h"
#include "core/base/VbNumber.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace ref = vrt::reference;

// How many values of each kind (singles, doubles) are compared: a seeded subset in the default
// run; the ctest entry labelled "long" sets a million.
int comparedValues() {
    const QByteArray count = qgetenv("VRT_NUMBER_TEXT_VALUES");
    bool ok = false;
    const int n = count.toInt(&ok);
    return ok && n > 0 ? n : 30000;
}

// Every pattern the program formats with, and a few more shapes of the same syntax.
constexpr const char16_t* ComparedPatterns[] = {
    u"0",        u"00",     u"##0",    u"##0.0", u"##0.00", u"##0.000",   u"#0.0",
    u"#0.00",    u"#0.000", u"#0.###", u"0.00",  u"0.0",    u"0.#######", u"##0.000##",
    u"0.0000##", u"#",      u"0.##",   u"#.##",  u"0.",     u"000000",    u"约#0.0 mm"};

std::string hexOf(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Collects the values on which the two implementations disagree; shows the first few.
struct Mismatches {
    int count = 0;
    std::string shown;

    void add(const std::string& what, double value, const std::string& fast,
             const std::string& plain) {
        if (++count <= 12)
            shown +=
                what + " of " + hexOf(value) + ": \"" + fast + "\", reference \"" + plain + "\"\n";
    }
};

// Values of every magnitude and shape, both signs, from one seed.
class ValueSource {
public:
    explicit ValueSource(std::uint64_t seed) : random_(seed) {}

    float single() {
        switch (pick(6)) {
        case 0: // any bit pattern: subnormals, NaNs and infinities included
            return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
        case 1: // a decimal with a final 5 one place past 0 to 7 decimals, or a neighbour
            return signed_(beside(static_cast<float>((whole() + 0.5) / power(pick(8)))));
        case 2: // an exact decimal of 0 to 7 places, or a neighbour
            return signed_(beside(static_cast<float>(whole() / power(pick(8)))));
        case 3: // the readings' range
            return static_cast<float>(std::uniform_real_distribution<double>(-2000, 2000)(random_));
        case 4: { // whole numbers of up to 9 digits: an 8-digit one ending in 5 is a tie at 7
            const auto n = static_cast<float>(random_() % power(1 + pick(9)));
            return signed_(beside(n));
        }
        default: // every exponent, far beyond the tables' values
            return signed_(std::ldexp(1.0f + unit(), pick(280) - 150));
        }
    }

    double twin() {
        switch (pick(5)) {
        case 0:
            return std::bit_cast<double>(static_cast<std::uint64_t>(random_()));
        case 1:
            return signed_(besideDouble((whole() + 0.5) / power(pick(8))));
        case 2:
            return signed_(besideDouble(whole() / power(pick(8))));
        case 3: // a single widened, as most doubles the program formats are
            return double(single());
        default:
            return signed_(std::ldexp(1.0 + unit(), pick(2100) - 1075));
        }
    }

private:
    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    double unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    // A whole number of 1 to 9 digits.
    double whole() { return double(random_() % power(1 + pick(9))); }
    static std::uint64_t power(int n) {
        std::uint64_t p = 1;
        while (n-- > 0) p *= 10;
        return p;
    }
    template <typename T> T signed_(T value) { return random_() & 1 ? -value : value; }
    float beside(float value) {
        for (int steps = pick(5) - 2; steps != 0; steps += steps > 0 ? -1 : 1)
            value = std::nextafter(value, steps > 0 ? INFINITY : -INFINITY);
        return value;
    }
    double besideDouble(double value) {
        for (int steps = pick(5) - 2; steps != 0; steps += steps > 0 ? -1 : 1)
            value = std::nextafter(value, steps > 0 ? INFINITY : -INFINITY);
        return value;
    }

    std::mt19937_64 random_;
};

std::vector<float> singlesToCompare() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 inf,
                                 -inf,
                                 NAN,
                                 -NAN,
                                 1.0f,
                                 0.5f,
                                 0.125f,
                                 -0.125f,
                                 2.675f,
                                 1.005f,
                                 999.995f,
                                 9999999.5f,
                                 1234567.5f,
                                 16777215.0f,
                                 12345675.0f,
                                 0.0078125f,
                                 1e-4f,
                                 1e-5f,
                                 1e7f,
                                 9999999.0f,
                                 1e15f,
                                 1e-10f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max()};
    ValueSource source(0x5eed'0001);
    for (int i = comparedValues(); i > 0; --i) values.push_back(source.single());
    return values;
}

std::vector<double> doublesToCompare() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0,
                                  -0.0,
                                  inf,
                                  -inf,
                                  NAN,
                                  -NAN,
                                  0.1,
                                  0.1 + 0.2,
                                  2.675,
                                  1234567.125,
                                  1e15,
                                  1e15 - 1,
                                  -999999999999999.0,
                                  1e-4,
                                  1e-5,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max()};
    ValueSource source(0x5eed'0002);
    for (int i = comparedValues(); i > 0; --i) values.push_back(source.twin());
    return values;
}

std::string digitsText(const vrt::DecimalDigits& d) {
    return (d.negative ? "-" : "+") + d.digits + "e" + std::to_string(d.pointPos);
}
std::string digitsText(const ref::PlainDigits& d) {
    return (d.negative ? "-" : "+") + d.digits + "e" + std::to_string(d.pointPos);
}

TEST(NumberTextComparison, SinglesGiveTheReferenceTextsAndRoundings) {
    Mismatches wrong;
    vrt::ShortText inPlace;
    for (const float v : singlesToCompare()) {
        for (const char16_t* pattern : ComparedPatterns) {
            const QString fast = vrt::formatNumber(v, pattern);
            const QString plain = ref::formatNumber(v, pattern);
            if (fast != plain)
                wrong.add("pattern " + QString::fromUtf16(pattern).toStdString(), v,
                          fast.toStdString(), plain.toStdString());
            // The text made in place for a table's cell, written over the text made before.
            vrt::formatNumber(v, pattern, inPlace);
            if (inPlace.view() != plain)
                wrong.add("pattern in place " + QString::fromUtf16(pattern).toStdString(), v,
                          inPlace.view().toString().toStdString(), plain.toStdString());
            // The same with the pattern read once, as a table reads it for all its cells.
            vrt::NumberPattern(pattern).text(v, inPlace);
            if (inPlace.view() != plain)
                wrong.add("pattern read once " + QString::fromUtf16(pattern).toStdString(), v,
                          inPlace.view().toString().toStdString(), plain.toStdString());
        }
        // A reading rounded to the standard's precision and shown, as the record table does it.
        for (const int decimals : {2, 3, 1})
            for (const char16_t* pattern : {u"##0.00", u"##0.000", u"##0.0", u"0.00"}) {
                const QString plain = ref::formatNumber(ref::roundToDecimals(v, decimals), pattern);
                vrt::roundedNumberText(v, decimals, pattern, inPlace);
                if (inPlace.view() != plain)
                    wrong.add("rounded to " + std::to_string(decimals) + ", pattern " +
                                  QString::fromUtf16(pattern).toStdString(),
                              v, inPlace.view().toString().toStdString(), plain.toStdString());
                vrt::NumberPattern(pattern).roundedText(v, decimals, inPlace);
                if (inPlace.view() != plain)
                    wrong.add("rounded to " + std::to_string(decimals) + ", pattern read once " +
                                  QString::fromUtf16(pattern).toStdString(),
                              v, inPlace.view().toString().toStdString(), plain.toStdString());
            }
        if (std::isfinite(v) && std::fabs(v) < 9e18f) {
            vrt::wholeNumberText(static_cast<qint64>(v), inPlace);
            if (const QString plain = QString::number(static_cast<qint64>(v));
                inPlace.view() != plain)
                wrong.add("whole number in place", v, inPlace.view().toString().toStdString(),
                          plain.toStdString());
        }
        if (const QString fast = vrt::singleText(v), plain = ref::singleText(v); fast != plain)
            wrong.add("plain text", v, fast.toStdString(), plain.toStdString());
        for (int decimals = 0; decimals <= 4; ++decimals) {
            const float fast = vrt::roundToDecimals(v, decimals);
            const float plain = ref::roundToDecimals(v, decimals);
            // Bit for bit: the sign of a zero and the payload of a NaN count.
            if (std::bit_cast<std::uint32_t>(fast) != std::bit_cast<std::uint32_t>(plain))
                wrong.add("rounding to " + std::to_string(decimals), v, hexOf(fast), hexOf(plain));
        }
        const vrt::DecimalDigits digits = vrt::decimalOf(v);
        const ref::PlainDigits plainDigits = ref::decimalOf(v);
        if (digitsText(digits) != digitsText(plainDigits))
            wrong.add("digits", v, digitsText(digits), digitsText(plainDigits));
        for (int decimals = 0; decimals <= 4; ++decimals) {
            for (const bool halfToEven : {false, true}) {
                vrt::DecimalDigits fast = digits;
                ref::PlainDigits plain = plainDigits;
                fast.roundTo(decimals, halfToEven);
                plain.roundTo(decimals, halfToEven);
                if (digitsText(fast) != digitsText(plain) ||
                    fast.fixedText(decimals + 1) != plain.fixedText(decimals + 1))
                    wrong.add("digits to " + std::to_string(decimals) + (halfToEven ? " even" : ""),
                              v, digitsText(fast) + " " + fast.fixedText(decimals + 1),
                              digitsText(plain) + " " + plain.fixedText(decimals + 1));
            }
            if (digits.fixedText(decimals) != plainDigits.fixedText(decimals))
                wrong.add("fixed text " + std::to_string(decimals), v, digits.fixedText(decimals),
                          plainDigits.fixedText(decimals));
        }
    }
    EXPECT_EQ(wrong.count, 0) << wrong.shown;
}

TEST(NumberTextComparison, DoublesGiveTheReferenceTextsAndWholeNumbers) {
    Mismatches wrong;
    for (const double v : doublesToCompare()) {
        for (const char16_t* pattern : ComparedPatterns) {
            const QString fast = vrt::formatNumber(v, pattern);
            const QString plain = ref::formatNumber(v, pattern);
            if (fast != plain)
                wrong.add("pattern " + QString::fromUtf16(pattern).toStdString(), v,
                          fast.toStdString(), plain.toStdString());
        }
        if (const QString fast = vrt::doubleText(v), plain = ref::doubleText(v); fast != plain)
            wrong.add("plain text", v, fast.toStdString(), plain.toStdString());
        if (const auto fast = digitsText(vrt::decimalOf(v)), plain = digitsText(ref::decimalOf(v));
            fast != plain)
            wrong.add("digits", v, fast, plain);
        // Whole numbers: the value, its ten-thousandths (as the gauge averages take them), the
        // half above its whole part and the doubles either side of that half.
        const double half = std::trunc(v) + (v < 0 ? -0.5 : 0.5);
        for (const double w : {v, v * 10000, half, std::nextafter(half, 0.0),
                               std::nextafter(half, v < 0 ? -INFINITY : INFINITY)}) {
            const double fast = vrt::roundHalfEven(w), plain = ref::roundHalfEven(w);
            if (std::bit_cast<std::uint64_t>(fast) != std::bit_cast<std::uint64_t>(plain))
                wrong.add("whole number", w, hexOf(fast), hexOf(plain));
        }
    }
    EXPECT_EQ(wrong.count, 0) << wrong.shown;
}

} // namespace
