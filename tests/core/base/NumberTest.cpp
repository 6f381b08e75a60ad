// Number semantics: numeric test, whole-number conversion, patterns, plain text, rounding.
#include "core/base/VbNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace vrt;

namespace {

// Pins the number rules in both directions: text to number (isNumeric, toNumber, leadingNumber),
// and number to text by pattern or in plain form, with the roundings in between. Two rules for
// halves live side by side: formatNumber takes them away from zero, roundHalfEven and
// roundToDecimals to the even neighbour, so 0.125f shows as 0.13 but rounds to 0.12. Both format
// and round singles by their decimal text, not their binary value. The later tests compare
// roundToDecimals with slower ways through that text, over fixed pseudo-random sequences that
// repeat on each run.
struct NumericCase {
    const char16_t* text;
    bool numeric;
    double value;
};

TEST(NumericText, AcceptsDecimalNumbersWithBlanksAroundThem) {
    // A digit is needed on at least one side of the point, so "1." and ".5" pass and "." does not.
    // An exponent needs digits before and after its letter. A comma, an inner blank and a
    // full-width digit are refused.
    const NumericCase cases[] = {
        {u"1", true, 1},         {u" 1 ", true, 1},   {u"1      ", true, 1}, {u"2.0", true, 2},
        {u"-3.5e2", true, -350}, {u"+.5", true, 0.5}, {u"1.", true, 1},      {u"1E+07", true, 1e7},
        {u"0.0", true, 0},       {u"", false, 0},     {u"   ", false, 0},    {u"abc", false, 0},
        {u"1a", false, 0},       {u"1,5", false, 0},  {u"1 2", false, 0},    {u"e5", false, 0},
        {u".", false, 0},        {u"1e", false, 0},   {u"--1", false, 0},    {u"１", false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(isNumeric(text), c.numeric) << text.toStdString();
        // toNumber is read only for accepted texts; the 0 beside refused ones is a filler and is
        // not compared.
        if (c.numeric) {
            EXPECT_DOUBLE_EQ(*toNumber(text), c.value) << text.toStdString();
        }
    }
}

TEST(NumericText, NulCharactersAreNeverNumbers) {
    EXPECT_FALSE(isNumeric(QString(QChar(0))));
    EXPECT_FALSE(isNumeric(QStringLiteral("12") + QChar(0)));
    EXPECT_FALSE(isNumeric(QString(20, QChar(0))));
}

// Unlike toNumber, this has no way to report failure: a text without a leading number gives 0, the
// same as a real zero.
TEST(NumericText, LeadingNumberStopsAtTheFirstCharacterThatCannotContinueIt) {
    EXPECT_EQ(leadingNumber(u"08"), 8);
    EXPECT_EQ(leadingNumber(u"7a"), 7);
    EXPECT_EQ(leadingNumber(u" 12 "), 12);
    EXPECT_EQ(leadingNumber(u"-3x"), -3);
    EXPECT_EQ(leadingNumber(u"2.5:"), 2.5);
    EXPECT_EQ(leadingNumber(u""), 0);
    EXPECT_EQ(leadingNumber(u"abc"), 0);
}

TEST(WholeNumbers, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {100.5, 100}, {101.5, 102}, {12.5, 12}, {-2.5, -2}, {2.4999, 2}, {-0.5, 0}, {0.5000001, 1}};
    for (auto [in, out] : cases) EXPECT_EQ(roundHalfEven(in), out) << in;
    EXPECT_EQ(toInt32(12.5f), 12);
    EXPECT_EQ(toInt16(32767.4), 32767);
    // Rounding comes before the range check: 32767.6 becomes 32768, one past the largest 16-bit
    // value, while 32767.4 above still fits as 32767.
    EXPECT_FALSE(toInt16(32767.6).has_value());
    EXPECT_FALSE(toInt32(3e9).has_value());
}

// One value with the pattern applied to it and the exact text expected.
struct PatternCase {
    float value;
    const char16_t* pattern;
    const char* text;
};

TEST(FormatPatterns, RoundHalvesAwayFromZeroOnTheSinglesDecimalText) {
    // The cases also fix the shape of the text: a negative value that rounds to zero loses its
    // sign, # drops a zero where 0 keeps it (".5" against "0.50"), the point stays even with no
    // decimals after it ("5."), and digits before the point are never cut to the pattern's length.
    const PatternCase cases[] = {
        {0.125f, u"##0.00", "0.13"}, // printf would say 0.12
        {1.005f, u"##0.00", "1.01"}, // 1.005f is 1.00499999...
        {2.675f, u"##0.00", "2.68"},
        {12.5f, u"##0", "13"},
        {-0.125f, u"##0.00", "-0.13"},
        {-0.001f, u"##0.00", "0.00"},
        {999.995f, u"##0.00", "1000.00"},
        {9.96f, u"##0.0", "10.0"},
        {0.05f, u"##0.0", "0.1"},
        {0.0001f, u"##0.0000", "0.0001"},
        {1e-5f, u"##0.000", "0.000"},
        {30000000.f, u"##0.00", "30000000.00"},
        {1.2345f, u"##0.000", "1.235"},
        {7, u"00", "07"},
        {123, u"00", "123"},
        {0, u"##0.00", "0.00"},
        {1.8f, u"0.#######", "1.8"},
        {5, u"0.#######", "5."},
        {0.5f, u"#.##", ".5"},
        {12.34f, u"#0.000", "12.340"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern).toStdString(), c.text)
            << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
}

// A value that is no finite number has no digits to show: "--", never the "0.00" of a zero.
TEST(FormatPatterns, ValuesThatAreNoFiniteNumberShowDashes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const char16_t* pattern : {u"##0.00", u"##0", u"#0.000", u"0.#######", u"00"}) {
        for (const float v : {nan, -nan, inf, -inf}) {
            EXPECT_EQ(formatNumber(v, pattern), u"--") << v;
            EXPECT_EQ(formatNumber(double(v), pattern), u"--") << v;
        }
    }
    // The largest finite values still have their digits.
    EXPECT_EQ(formatNumber(std::numeric_limits<float>::max(), u"##0").size(), 39);
    EXPECT_NE(formatNumber(std::numeric_limits<double>::max(), u"##0"), u"--");
}

// Fifteen digits hide the binary remainder: 0.1 + 0.2 is 0.30000000000000004 as a double, and
// reads 0.300000000000000 at fifteen digits, hence "0.3".
TEST(FormatPatterns, DoublesUseFifteenSignificantDigits) {
    EXPECT_EQ(formatNumber(2.675, u"##0.00"), u"2.68");
    EXPECT_EQ(formatNumber(1234567.125, u"##0.00"), u"1234567.13");
    EXPECT_EQ(formatNumber(0.1 + 0.2, u"0.#######"), u"0.3");
}

TEST(PlainText, SinglesShowAtMostSevenSignificantDigits) {
    // The switch to an exponent depends on size: 1234567 is written out but 30000000 is not, and
    // 0.0001 is but 0.00001 is not. 12345678 has eight digits, so it is rounded to seven as well.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},
        {30000000.f, "3E+07"},
        {12345678.f, "1.234568E+07"},
        {1.8f, "1.8"},
        {0.1f + 0.2f, "0.3"},
        {63, "63"},
        {-0.25f, "-0.25"},
        {0, "0"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1234567, "1234567"},
        {5000, "5000"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(singleText(value).toStdString(), text) << value;
    EXPECT_EQ(doubleText(0.1), u"0.1");
    EXPECT_EQ(doubleText(1.0 / 3), u"0.333333333333333");
}

// A single, the decimals to keep, and the single expected back.
struct RoundCase {
    float value;
    int decimals;
    float expected;
};

TEST(RoundToDecimals, ExactHalvesGoToTheEvenNeighbourOthersToTheNearest) {
    // Only an exact half in the decimal text looks at the even neighbour: 1.245 lies between 1.24
    // and 1.25 and goes to 1.24, 1.235 goes up to 1.24. Any digit past the 5 makes it more than a
    // half, so 1.24504 goes to 1.25.
    const RoundCase cases[] = {
        // Two decimals (every standard not on rock).
        {0.125f, 2, 0.12f},
        {0.375f, 2, 0.38f},
        {1.245f, 2, 1.24f},
        {1.235f, 2, 1.24f},
        {1.2451f, 2, 1.25f},
        {1.24504f, 2, 1.25f},
        {1.244f, 2, 1.24f},
        {-0.125f, 2, -0.12f},
        {2.5f, 2, 2.5f},
        {1.125f, 2, 1.12f},
        {1.135f, 2, 1.14f},
        {0.005f, 2, 0},
        {0.015f, 2, 0.02f},
        {2.675f, 2, 2.68f},
        {1.1251f, 2, 1.13f},
        {1.12504f, 2, 1.13f},
        {1.12506f, 2, 1.13f},
        {-1.135f, 2, -1.14f},
        {1.004f, 2, 1},
        {0, 2, 0},
        {12345.675f, 2, 12345.67f}, // its decimal text is 12345.67
        // Three decimals on rock.
        {0.0625f, 3, 0.062f},
        {0.1875f, 3, 0.188f},
        {1.23449f, 3, 1.234f},
        {1.2345f, 3, 1.234f},
        {1.2355f, 3, 1.236f},
        {1.23456f, 3, 1.235f},
        {1.23454f, 3, 1.235f},
        {1.125f, 3, 1.125f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToDecimals(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

TEST(RoundToDecimals, ResultIsTheSingleNearestToTheShownDigits) {
    // Callers compare rounded values as whole multiples of 0.0001.
    for (float v = -5.0f; v < 5.0f; v += 0.00137f) {
        const float r = roundToDecimals(v, 2);
        // The result is compared with its own text read back, so the small errors that pile up in
        // v from the repeated addition do not matter.
        EXPECT_EQ(r, static_cast<float>(std::stod(formatNumber(r, u"0.00").toStdString()))) << v;
    }
}

TEST(RoundToDecimals, AgreesWithRoundingTheDecimalTextOverManyMagnitudes) {
    // The reference: the single's decimal text rounded digit by digit, read back.
    auto reference = [](float v, int decimals) {
        DecimalDigits d = decimalOf(v);
        d.roundTo(decimals, true);
        // Asks for just the decimals the rounded digits still hold: 1234 with the point after one
        // digit needs 3. For a large value the point lies beyond the digits and the difference is
        // negative, hence the limit at 0.
        const std::string text = d.fixedText(std::max(0, int(d.digits.size()) - d.pointPos));
        return std::stof(text);
    };
    std::uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
        // upper 23 bits divided by 2^23 make a factor from 1 up to 2, the remainder of 94 an
        // exponent from -40 to 53, and bit 8, outside those 23, the sign.
        state = state * 1664525u + 1013904223u;
        // Singles spread over every exponent from 1e-12 to 1e16, both signs.
        const float v = std::ldexp(1.0f + (state >> 9) / 8388608.0f, int(state % 94) - 40) *
                        ((state & 0x100) ? -1.0f : 1.0f);
        for (int decimals : {2, 3})
            ASSERT_EQ(roundToDecimals(v, decimals), reference(v, decimals))
                << v << " to " << decimals;
    }
    // Values whose decimal text ends exactly in a 5 past the seventh digit's reach.
    for (float v : {1.0078125f, 0.0078125f, 1.00390625f, 9999999.5f, 0.125f, 99999.995f})
        for (int decimals : {2, 3})
            EXPECT_EQ(roundToDecimals(v, decimals), reference(v, decimals)) << v;
}

TEST(RoundToDecimals, QuickWayGivesTheBitsOfTheTextWay) {
    // The inline quick way against the decimal-text way it stands in for, bit for bit (the sign
    // of a zero and NaN included), and its units against the single it gives.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 1e-7f,
                                 -1e-7f,
                                 999.0f,
                                 998.9999f,
                                 9.999e5f,
                                 1e6f,
                                 3e9f,
                                 -2.5e12f};
    // The step of 7 shares no factor with 10, so the units run through every final digit group.
    // With offset 0.5, unit 7 gives 0.0075, a half at three decimals; units ending in 5, 50 or 500
    // with offset 0 give halves at two, one and none.
    for (int unit = -400000; unit <= 400000; unit += 7) // halves and near halves of 10^-3 to 1
        for (float offset : {0.0f, 0.5f, 0.4999f, 0.5001f, 0.45f, 0.55f})
            values.push_back((float(unit) + offset) / 1000.0f);
    std::uint32_t state = 777;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1664525u + 1013904223u;
        values.push_back(std::ldexp(1.0f + (state >> 9) / 8388608.0f, int(state % 100) - 50) *
                         ((state & 0x100) ? -1.0f : 1.0f));
    }
    for (float v : values)
        for (int decimals = -1; decimals <= 4; ++decimals) {
            const float quick = roundToDecimals(v, decimals);
            // Compared as bit patterns because == would call a NaN unequal to itself and take -0
            // for 0.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(quick),
                      std::bit_cast<std::uint32_t>(vrt::detail::roundToDecimalsByText(v, decimals)))
                << v << " to " << decimals;
            // Units are checked only where roundedUnits returns true. They carry no sign, so v
            // supplies it: -1.135 at two decimals gives 114 units, and -114 / 100 is the single
            // nearest to -1.14.
            if (std::int64_t units = 0; roundedUnits(v, decimals, units)) {
                ASSERT_EQ(quick, float((v < 0 ? -double(units) : double(units)) /
                                       std::pow(10.0, decimals)))
                    << v << " to " << decimals;
            }
        }
}

} // namespace
