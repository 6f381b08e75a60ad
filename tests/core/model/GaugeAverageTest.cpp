// The average of the gauges: a reading it cannot hold (no finite number, or beyond the range its
// ten-thousandths are summed in) stays out of the sum and the count alike, in the settlement of a
// reading and in the load-settlement rows the level walk makes of it.
#include "core/model/GaugeAverage.h"
#include "core/base/VbNumber.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace vrt;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(GaugeAverage, AReadingTheAverageCannotHoldIsLeftOutOfTheSumAndTheCount) {
    const struct Case {
        const char* name;
        std::array<float, 4> gauges;
        std::array<int, 4> enabled;
        int code;
        std::optional<float> settlement;
    } cases[] = {
        {"normal", {11.45f, 11.47f, 11.49f, 11.51f}, {1, 1, 1, 1}, 5, 11.48f},
        {"huge", {11.45f, 1000011.0f, 11.49f, 11.51f}, {1, 1, 1, 1}, 5, 11.48f},
        {"huge negative", {-300000.0f, 1.0f, 2.0f, 3.0f}, {1, 1, 1, 1}, 5, 2.00f},
        {"largest held", {214748.3f, 214748.3f, 0, 0}, {1, 1, 0, 0}, 5, 214748.3f},
        {"just beyond", {214748.4f, 2.0f, 0, 0}, {1, 1, 0, 0}, 5, 2.00f},
        {"NaN", {NaN, 2.0f, 3.0f, 4.0f}, {1, 1, 1, 1}, 5, 3.00f},
        {"disabled gauge", {1.0f, 100.0f, 3.0f, 5.0f}, {1, 0, 1, 1}, 5, 3.00f},
        {"negative", {-1.01f, -1.02f, -1.03f, -1.04f}, {1, 1, 1, 1}, 5, -1.02f},
        {"rock precision", {1.2335f, 1.2345f, 0, 0}, {1, 1, 0, 0}, 22, 1.234f},
        {"nothing held", {NaN, 1e6f, 2.0f, 3.0f}, {1, 1, 0, 0}, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        RecordRow row;
        for (int i = 0; i < 4; ++i) row.Values[Value::Gauge1 + i] = c.gauges[i];
        EXPECT_EQ(readingSettlement(row, c.enabled, c.code), c.settlement) << c.name;
    }
    EXPECT_TRUE(averageHoldsReading(-214748.3f, 5));
    EXPECT_FALSE(averageHoldsReading(-214748.4f, 5));
    EXPECT_FALSE(averageHoldsReading(NaN, 5));
}

// Weights are the gauges' in-use flags: a weight of 2 counts a reading twice, and a weighted
// reading the average cannot hold takes its weight out with it.
TEST(GaugeAverage, WeightsLeaveWithTheReadingsTheAverageCannotHold) {
    GaugeAverage a(5);
    EXPECT_TRUE(a.add(1.0f, 2));
    EXPECT_TRUE(a.add(4.0f));
    EXPECT_FALSE(a.add(5e5f, 3));
    EXPECT_DOUBLE_EQ(*a.mean(), 2.0);
    EXPECT_EQ(GaugeAverage(5).mean(), std::nullopt);
}

// The walk's load-settlement displacements are averages too: a gauge corrected to 1000011 mm
// neither counts as 0 nor pulls the settlement of the level down.
TEST(GaugeAverage, TheLoadSettlementRowsLeaveTheReadingOut) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
    s->test.RecordLayout = Layout::Vrt;
    s->test.StandardCode = 5;
    validateSettings(s->options.SettingsTable);
    s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        const char* time;
        std::array<float, 4> gauges;
    } rows[] = {{"--:--", {}},
                {"08:00", {11.40f, 11.42f, 11.44f, 11.46f}},
                {"08:05", {11.45f, 1000011.0f, 11.49f, 11.51f}}};
    int r = 0;
    for (const auto& row : rows) {
        RecordRow& out = s->test.RecordTable[r++];
        out.Time.setAscii(row.time);
        out.Values[Value::Load] = 100;
        for (int i = 0; i < 4; ++i) out.Values[Value::Gauge1 + i] = row.gauges[i];
    }
    s->test.RecordTable[r].Time.setAscii(ReadingEndMark);
    s->test.ReadingCount = r;
    walkLevels(*s);
    ASSERT_EQ(s->test.LsRowCount, 2);
    EXPECT_FLOAT_EQ(s->test.RecordTable[0].Values[Value::LsDisplacement], 11.43f);
    EXPECT_FLOAT_EQ(s->test.RecordTable[1].Values[Value::LsDisplacement], 11.48f);
}

// Each reading is summed as its value rounded to the standard's precision, in ten-thousandths:
// the sum taken straight from the rounding's units is that of the rounded single, bit for bit,
// for readings near halves, exact decimals and their neighbours, both signs, every magnitude.
TEST(GaugeAverage, EachReadingIsSummedAsItsRoundedValue) {
    std::mt19937_64 random(0x9a09e);
    std::vector<float> readings = {0.0f,    -0.0f,   0.005f, -0.005f, 0.0005f,    399.9999f, 400.0f,
                                   419.43f, 838.86f, 999.0f, 9990.0f, 214748.36f, 1e-7f};
    for (int i = 0; i < 200000; ++i) {
        const double whole = double(random() % 100000000) / std::pow(10.0, double(random() % 8));
        float v = static_cast<float>(whole + (random() % 2 ? 0.5 : 0.0) * std::pow(10.0, -3));
        for (int step = int(random() % 5) - 2; step != 0; step += step > 0 ? -1 : 1)
            v = std::nextafter(v, step > 0 ? INFINITY : -INFINITY);
        readings.push_back(random() % 2 ? -v : v);
    }
    int wrong = 0;
    for (const float r : readings)
        for (const int code : {5, 3}) { // two decimals, and three on rock
            const int decimals = displacementDecimals(code);
            GaugeAverage average(code);
            average.add(r);
            // Summed from 0, as the average sums: -0 counts as 0.
            const double expected =
                (0.0 + roundHalfEven(double(roundToDecimals(r, decimals)) * 10000)) / 1 / 10000;
            const std::optional<double> mean = average.mean();
            if (!mean ||
                std::bit_cast<std::uint64_t>(*mean) != std::bit_cast<std::uint64_t>(expected))
                if (std::fabs(expected) <= LargestAveragedReading && ++wrong <= 5)
                    ADD_FAILURE() << "reading " << r << " to " << decimals
                                  << " decimals: " << (mean ? *mean : -1) << ", expected "
                                  << expected;
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace

// The rounded mean of readings taken by their units is that of the mean rounded the long way,
// bit for bit: counts of one to six readings (quotients on, near and off a half), both signs, on
// and around whole units, below and beyond 400 mm, 0 to 3 decimals, a reading of weight 2 among
// them; and the walk's quick mean of up to four readings of weight 1, where it finds one.
TEST(GaugeAverage, TheRoundedMeanIsTheLongWays) {
    std::mt19937_64 random(0x3e4a7);
    int wrong = 0;
    for (int i = 0; i < 300000; ++i) {
        const int decimals = int(random() % 4); // every precision taken by its units
        GaugeAverage average = GaugeAverage::withDecimals(decimals);
        const int count = 1 + int(random() % 6);
        const double scale = std::pow(10.0, double(random() % 6));
        std::array<float, 4> readings{};
        std::array<int, 4> taken{};
        bool weighted = false;
        for (int k = 0; k < count; ++k) {
            const double units = double(random() % 1000000) / scale;
            float v = static_cast<float>(units / std::pow(10.0, decimals));
            for (int step = int(random() % 5) - 2; step != 0; step += step > 0 ? -1 : 1)
                v = std::nextafter(v, step > 0 ? INFINITY : -INFINITY);
            const float reading = random() % 4 ? v : -v;
            const int weight = random() % 50 ? 1 : 2;
            average.add(reading, weight);
            weighted = weighted || weight != 1;
            if (k < 4) {
                readings[std::size_t(k)] = reading;
                taken[std::size_t(k)] = 1;
            }
        }
        const std::optional<double> mean = average.mean();
        const std::optional<float> rounded = average.rounded();
        // No mean is NaN on both sides, compared as bits like the rest: an optional read in
        // the message made GCC's -O3 warn of a value it could not see set.
        const float expected =
            mean ? roundToDecimals(static_cast<float>(*mean), decimals) : std::nanf("");
        const float got = rounded.value_or(std::nanf(""));
        if (rounded.has_value() != mean.has_value() ||
            std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expected))
            if (++wrong <= 5)
                ADD_FAILURE() << "mean " << mean.value_or(-1) << " to " << decimals
                              << " decimals: " << got << ", expected " << expected;
        float quick = 0;
        if (!weighted && count <= 4 &&
            GaugeAverage::quickRoundedMean(readings.data(), taken, decimals, quick) ==
                GaugeAverage::QuickMean::Taken &&
            std::bit_cast<std::uint32_t>(quick) != std::bit_cast<std::uint32_t>(expected))
            if (++wrong <= 5)
                ADD_FAILURE() << "quick mean of " << count << " to " << decimals
                              << " decimals: " << quick << ", expected " << expected;
    }
    EXPECT_EQ(wrong, 0);
}
