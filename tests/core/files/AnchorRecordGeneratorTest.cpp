// The anchor reference records: the single-cycle rows of codes 239 and 234 at both bounds of the
// random terms, the multi-cycle rows, long schemes, and properties of many seeded records.
#include "core/files/AnchorRecordGenerator.h"

#include "core/files/AnchorSchemes.h"
#include "core/model/StoredTest.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <memory>

using namespace vrt;
using vrt::testsupport::ConstantUniform;
using vrt::testsupport::SeededUniform;

namespace {

AnchorRecordPlan anchorTestPlan(int code) {
    AnchorRecordPlan p;
    p.StandardCode = code;
    p.TestMaxLoad = 1000;
    p.LoadStep = 100;
    p.LoadReadIntervals = {5, 10, 15, 15, 15, 15, 15};
    p.UnloadReadIntervals = {5, 5, 10, 10, 10, 10, 10};
    p.FirstLevel = 1;
    p.LevelTotal = 10;
    p.startMinutes = 8 * 60;
    p.MaxDisp = 12;
    p.FinalDisp = 9;
    return p;
}

QString anchorTimeOf(const StoredTest& t, int row) {
    return t.RecordTable[row].Time.text();
}
float anchorLoadOf(const StoredTest& t, int row) {
    return t.RecordTable[row].Values[Value::Load];
}
float anchorGaugeOf(const StoredTest& t, int row, int k) {
    return t.RecordTable[row].Values[Value::Gauge1 + k];
}

// The level-start rows' loads in order.
std::vector<float> levelStartLoads(const StoredTest& t) {
    std::vector<float> loads;
    for (int r = 0; r < t.ReadingCount; ++r)
        if (anchorTimeOf(t, r) == u"--:--") loads.push_back(anchorLoadOf(t, r));
    return loads;
}

} // namespace

TEST(AnchorRecords, SingleCycleCode239AtBothBounds) {
    for (double r : {0.0, 0.999999}) {
        SCOPED_TRACE(r);
        auto t = std::make_unique<StoredTest>();
        ConstantUniform random(r);
        ASSERT_FALSE(generateSingleCycleRecords(*t, anchorTestPlan(239), random));
        EXPECT_EQ(t->ReadingCount, 21);
        EXPECT_EQ(levelStartLoads(*t), (std::vector<float>{100, 400, 700, 1000, 700, 400, 100}));
        EXPECT_EQ(anchorTimeOf(*t, 0), u"--:--");
        EXPECT_EQ(anchorTimeOf(*t, 1), u"08:00");
        EXPECT_EQ(anchorLoadOf(*t, 1), 100.0f); // the first reading repeats the level load
        EXPECT_EQ(anchorTimeOf(*t, 2), u"08:05");
        // The first reading at 0.4 T comes 0 or 3 minutes after the one before.
        EXPECT_EQ(anchorTimeOf(*t, 4), r == 0 ? u"08:05" : u"08:08");
        // Drawn loads span S/10 either side of the level load.
        EXPECT_EQ(anchorLoadOf(*t, 2), r == 0 ? 90.0f : 109.99998f);
        for (int row = 0; row < t->ReadingCount; ++row)
            for (int k = 0; k < 4; ++k) EXPECT_GE(anchorGaugeOf(*t, row, k), 0.0f) << row;
    }
}

TEST(AnchorRecords, SingleCycleCode234HasTheLongestPlan) {
    for (double r : {0.0, 0.999999}) {
        auto t = std::make_unique<StoredTest>();
        ConstantUniform random(r);
        ASSERT_FALSE(generateSingleCycleRecords(*t, anchorTestPlan(234), random));
        EXPECT_EQ(t->ReadingCount, 257);
        EXPECT_EQ(levelStartLoads(*t).size(), 25u);
    }
}

TEST(AnchorRecords, SingleCycleDetailsByCode) {
    {
        // Code 291 reads 0 at every gauge through its first level, at zero load.
        auto t = std::make_unique<StoredTest>();
        SeededUniform random(11);
        AnchorRecordPlan p = anchorTestPlan(291);
        p.InitialDisp = 2;
        ASSERT_FALSE(generateSingleCycleRecords(*t, p, random));
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(anchorLoadOf(*t, row) >= 0 && anchorLoadOf(*t, row) < 10, true) << row;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(anchorGaugeOf(*t, row, k), 0.0f) << row;
        }
        EXPECT_GT(anchorGaugeOf(*t, 4, 0), 0.0f);
    }
    {
        // Whole loads cut the loading levels and the drawn loads, not the unloading levels:
        // code 37 at T = 95 loads 71 at 7.5 and unloads at 95.
        auto t = std::make_unique<StoredTest>();
        SeededUniform random(3);
        AnchorRecordPlan p = anchorTestPlan(37);
        p.TestMaxLoad = 95;
        p.LoadStep = 9.5f;
        p.wholeLoads = true;
        ASSERT_FALSE(generateSingleCycleRecords(*t, p, random));
        const std::vector<float> starts = levelStartLoads(*t);
        ASSERT_EQ(starts.size(), 9u);
        EXPECT_EQ(starts[2], 71.0f);
        EXPECT_EQ(starts[7], 9.5f);
        EXPECT_EQ(starts[8], 95.0f);
    }
    {
        // A code without a plan is refused, and nothing is written.
        auto t = std::make_unique<StoredTest>();
        ConstantUniform random(0);
        EXPECT_TRUE(generateSingleCycleRecords(*t, anchorTestPlan(38), random));
        EXPECT_TRUE(generateMultiCycleRecords(*t, anchorTestPlan(38), random));
        EXPECT_EQ(t->ReadingCount, 0);
    }
}

TEST(AnchorRecords, MultiCycleCode20RowsAndClock) {
    for (double r : {0.0, 0.999999}) {
        SCOPED_TRACE(r);
        auto t = std::make_unique<StoredTest>();
        ConstantUniform random(r);
        AnchorRecordPlan p = anchorTestPlan(20);
        p.TestMaxLoad = 500;
        ASSERT_FALSE(generateMultiCycleRecords(*t, p, random));
        const std::vector<float> starts = levelStartLoads(*t);
        ASSERT_GE(starts.size(), 12u);
        const std::vector<float> head{50, 150, 50, 150, 250, 150, 50, 150, 250, 300, 250, 150};
        EXPECT_EQ(std::vector<float>(starts.begin(), starts.begin() + 12), head);
        EXPECT_EQ(starts[starts.size() - 8], 500.0f); // the last peak
        EXPECT_EQ(anchorTimeOf(*t, 1), u"08:00");
        EXPECT_EQ(anchorLoadOf(*t, 1), 50.0f);
        long long rows = 0;
        for (const AnchorCycle& c : multiCyclePlan(20)) {
            for (const AnchorLevel& l : c.loading) rows += l.readings + 1;
            for (const AnchorLevel& l : c.unloading) rows += l.readings + 1;
        }
        EXPECT_EQ(t->ReadingCount, rows);
    }
}

TEST(AnchorRecords, PeakReadingsOfCode244AndZeroStartOfCode284) {
    auto t = std::make_unique<StoredTest>();
    ConstantUniform random(0);
    ASSERT_FALSE(generateMultiCycleRecords(*t, anchorTestPlan(244), random));
    // One loading level, at once the first and the peak: 08:00, then 1 and 9 minutes later.
    EXPECT_EQ(anchorTimeOf(*t, 1), u"08:00");
    EXPECT_EQ(anchorTimeOf(*t, 2), u"08:01");
    EXPECT_EQ(anchorTimeOf(*t, 3), u"08:10");

    auto z = std::make_unique<StoredTest>();
    SeededUniform seeded(5);
    AnchorRecordPlan p = anchorTestPlan(284);
    p.InitialDisp = 1;
    ASSERT_FALSE(generateMultiCycleRecords(*z, p, seeded));
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(anchorGaugeOf(*z, row, k), 0.0f) << row;
}

TEST(AnchorRecords, LongSchemesOf272And273AreGeneratedWhole) {
    for (int code : {272, 273}) {
        auto t = std::make_unique<StoredTest>();
        ConstantUniform random(0.5);
        ASSERT_FALSE(generateMultiCycleRecords(*t, anchorTestPlan(code), random));
        // Without count tables every level is its level-start row alone.
        std::size_t levels = 0;
        for (const AnchorCycle& c : multiCyclePlan(code))
            levels += c.loading.size() + c.unloading.size();
        EXPECT_EQ(t->ReadingCount, int(levels));
        EXPECT_EQ(anchorLoadOf(*t, t->ReadingCount - 1), 100.0f);
    }
}

TEST(AnchorRecords, PropertiesOverManySeeds) {
    for (int code : {239, 21, 37, 24, 280, 291, 20, 206, 243, 284, 110}) {
        const bool single = hasSingleCyclePlan(code);
        const std::vector<AnchorCycle> cycles =
            single ? std::vector<AnchorCycle>{*singleCyclePlan(code)} : multiCyclePlan(code);
        const bool plainPeaks = anchorRecordDetails(code).peakSecond == 0;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << code << " seed " << seed);
            auto t = std::make_unique<StoredTest>();
            SeededUniform random(seed);
            AnchorRecordPlan p = anchorTestPlan(code);
            p.InitialDisp = seed % 3 == 0 ? 0.0f : 0.5f;
            p.MaxDisp = seed % 2 ? 12.0f : 2.5f;
            p.FinalDisp = seed % 2 ? 9.0f : 1.0f;
            p.startMinutes = seed % 4 == 0 ? 23 * 60 + 58 : 8 * 60;
            ASSERT_FALSE(single ? generateSingleCycleRecords(*t, p, random)
                                : generateMultiCycleRecords(*t, p, random));
            int row = 0;
            int clock = -1;
            auto checkLevel = [&](const AnchorLevel& level, bool loading) {
                EXPECT_EQ(anchorTimeOf(*t, row), u"--:--") << row;
                const auto& intervals = loading ? p.LoadReadIntervals : p.UnloadReadIntervals;
                for (int k = 0; k <= level.readings; ++k, ++row) {
                    for (int g = 0; g < 4; ++g) {
                        const float v = anchorGaugeOf(*t, row, g);
                        EXPECT_GE(v, 0.0f) << row;
                        if (k == 0) continue;
                        const float before = anchorGaugeOf(*t, row - 1, g);
                        // Loading readings never fall, unloading ones never rise.
                        if (loading) {
                            EXPECT_GE(v, before) << row;
                        } else {
                            EXPECT_LE(v, before) << row;
                        }
                    }
                    if (k == 0) continue;
                    const QString time = anchorTimeOf(*t, row);
                    const int minutes = time.left(2).toInt() * 60 + time.mid(3).toInt();
                    if (clock >= 0) {
                        const int step = (minutes - clock + 1440) % 1440;
                        if (k == 1) {
                            EXPECT_LE(step, 3) << row;
                        } else if (plainPeaks || !loading) {
                            EXPECT_EQ(step, intervals[std::size_t(std::min(k - 2, 6))]) << row;
                        }
                    }
                    clock = minutes;
                }
            };
            for (const AnchorCycle& c : cycles) {
                for (const AnchorLevel& l : c.loading) checkLevel(l, true);
                for (const AnchorLevel& l : c.unloading) checkLevel(l, false);
            }
            EXPECT_EQ(row, t->ReadingCount);
        }
    }
}
