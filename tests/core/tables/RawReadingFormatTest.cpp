// Rounding of the raw data table's readings: exact halves as far as the ten-thousandths show,
// the nearest value otherwise, readings below -1000, and the decimals of each standard.
#include "core/tables/RawReadingFormat.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vrt;

namespace {

struct RawRoundCase {
    float value;
    // Selects the number of decimals: in these cases 5, 9 and 90001 keep two, 3 and 22 keep three.
    int code;
    // Compared with exact float equality, so a result one bit away from the literal fails.
    float expected;
};

} // namespace

TEST(RawReadingFormat, RoundsByTheTextOfOneDecimalMore) {
    // Ties go to the even digit: 1.235 gives 1.24, and so does 1.245. 1.24501 shows as 1.2450,
    // still a tie, and stays at 1.24, while 1.2451 rises to 1.25.
    const RawRoundCase cases[] = {
        {1.235f, 5, 1.24f},      {1.245f, 5, 1.24f},    {1.2451f, 5, 1.25f},
        {1.2449f, 5, 1.24f},     {0.125f, 5, 0.12f},    {0.375f, 5, 0.38f},
        {-1.245f, 5, -1.24f},    {2.5f, 5, 2.5f},       {1.24501f, 5, 1.24f},
        {1.2345f, 3, 1.234f},    {1.2335f, 3, 1.234f},  {1.23451f, 3, 1.234f},
        {1.2346f, 3, 1.235f},    {1.2355f, 3, 1.236f},  {1.245f, 9, 1.24f},
        {1.2345f, 90001, 1.23f}, {1.2345f, 22, 1.234f}, {-1000.5f, 5, 0.0f},
        {-1000.0f, 5, -1000.0f}, {1e9f, 5, 1e9f},
    };
    for (const RawRoundCase& c : cases)
        EXPECT_EQ(roundRawReading(c.value, c.code), c.expected) << c.value << " code " << c.code;
    // NaN compares false with every bound, so a plain "below -1000" test would not turn it into 0.
    EXPECT_EQ(roundRawReading(std::numeric_limits<float>::quiet_NaN(), 5), 0.0f);
}

TEST(RawReadingFormat, TheCallersValueStaysAndThePatternPrints) {
    const float reading = -1000.5f;
    EXPECT_EQ(roundRawReading(reading, 5), 0.0f);
    EXPECT_EQ(reading, -1000.5f);
    EXPECT_EQ(rawReadingText(1.245f, 3), u"1.245");
    EXPECT_EQ(rawReadingText(1.245f, 5), u"1.24");
    // Trailing zeros are kept, so the text has the full decimals of its code.
    EXPECT_EQ(rawReadingText(12.5f, 3), u"12.500");
    EXPECT_EQ(rawReadingText(-0.25f, 173), u"-0.250");
    EXPECT_EQ(rawReadingText(0, 88), u"0.000");
    EXPECT_EQ(rawReadingPattern(90), u"##0.000");
    EXPECT_EQ(rawReadingPattern(9), u"##0.00");
}
