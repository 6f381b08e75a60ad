// The texts boxes show stored numbers in: the box's own pattern, as many more decimals as the
// value needs, and a text that reads back as the same number for any value.
#include "core/base/BoxText.h"
#include "core/base/VbNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace vrt;

namespace box_text_tests {

TEST(BoxText, ShowsThePatternWidenedToTheDigitsTheValueHas) {
    struct Case {
        double value;
        bool single;
        const char16_t* pattern;
        const char* shown;
    } cases[] = {
        {0.5, true, u"##0.000", "0.500"},
        {0.7854, true, u"##0.000", "0.7854"},
        {420.555, true, u"##0.00", "420.555"},
        {0.75, true, u"##0.0", "0.75"},
        {-0.125, true, u"##0.00", "-0.125"},
        {12345.6, true, u"##000", "12345.6"},
        {3e7, true, u"##000", "30000000"},
        {7.854e-5, true, u"##0.000", "0.00007854"},
        // Seven digits of this single read back as another one: the digits it holds.
        {31234568, true, u"##000", "31234568"},
        {1e-20, true, u"##0.00", "1E-20"},
        {1.6290512e-9, true, u"##0.00", "1.62905123E-09"},
        {31234567, false, u"##000", "31234567"},
        {1.5e-8, false, u"0.#######", "0.000000015"},
        {12.5, false, u"0.#######", "12.5"},
        {2.0, false, u"##0.00", "2.00"},
    };
    for (const Case& c : cases) {
        const QString shown =
            c.single ? boxText(float(c.value), c.pattern) : boxText(c.value, c.pattern);
        EXPECT_EQ(shown.toStdString(), c.shown) << c.value;
    }
    EXPECT_EQ(boxText(std::numeric_limits<float>::quiet_NaN(), u"##0.00"),
              formatNumber(std::numeric_limits<float>::quiet_NaN(), u"##0.00"));
}

TEST(BoxText, EveryValueReadsBackAsItself) {
    std::mt19937 random(88);
    std::uniform_real_distribution<double> exponent(-9, 9);
    const char16_t* patterns[] = {u"##0.00", u"##0.0", u"##0.000",
                                  u"##000",  u"#0.00", u"0.#######"};
    for (int i = 0; i < 6000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? 1 : -1);
        const char16_t* pattern = patterns[i % std::size(patterns)];
        const float single = float(value);
        const QString singleShown = boxText(single, pattern);
        ASSERT_EQ(float(toNumber(singleShown).value_or(0)), single)
            << singleShown.toStdString() << " " << QString::fromUtf16(pattern).toStdString();
        const QString doubleShown = boxText(value, pattern);
        ASSERT_EQ(toNumber(doubleShown).value_or(0), value) << doubleShown.toStdString();
    }
}

} // namespace box_text_tests
