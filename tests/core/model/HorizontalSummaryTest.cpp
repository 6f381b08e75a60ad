// Gauge-pair averages, level summary and load-decimal flags of a horizontal load test.
#include "core/model/HorizontalSummary.h"

#include "core/base/ClockText.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace vrt;

namespace {

struct RawRow {
    QString time;
    float load = 0;
    int cycle = 1;
    std::array<float, 8> gauges{};
};

// A horizontal test whose data rows are `rows`; the rows after them stay as a new table has
// them (load 0, cycle 0).
std::unique_ptr<Session> horizontalTest(const std::vector<RawRow>& rows) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.dat");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordRowSP& r = s->test.RecordTableSP.at(i);
        r.Time.setText(rows[i].time);
        r.Load = rows[i].load;
        r.Cycle = static_cast<std::int16_t>(rows[i].cycle);
        r.Gauges = rows[i].gauges;
    }
    s->test.RowCountSP = static_cast<int>(rows.size());
    return s;
}

// A load level of `cycles` cycles six minutes apart, starting at clock minute `start`; every
// gauge of a row reads `g`, and `g` grows by 0.5 mm a cycle.
std::vector<RawRow> level(int start, float load, int cycles, float g = 0) {
    std::vector<RawRow> rows;
    for (int c = 0; c < cycles; ++c, g += 0.5f)
        rows.push_back({MinutesToTime(start + 6 * c), load, c + 1, {g, g, g, g, g, g, g, g}});
    return rows;
}

std::vector<RawRow> join(std::initializer_list<std::vector<RawRow>> parts) {
    std::vector<RawRow> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

HorizontalLevelRow summaryRow(float load, std::int64_t minutes, const char* atLoading,
                              const char* atUnloading) {
    return {load, minutes, QString::fromLatin1(atLoading), QString::fromLatin1(atUnloading)};
}

std::vector<float> loadsOf(const Session& s, int rows) {
    std::vector<float> loads;
    for (int i = 0; i < rows; ++i) loads.push_back(s.test.AvgRecordTableSP.at(i).Load);
    return loads;
}

std::vector<float> durationsAndLoads(const Session& s) {
    std::vector<float> v;
    for (const auto& l : s.derived.LevelSummarySP) {
        v.push_back(l.Load);
        v.push_back(l.Duration ? static_cast<float>(*l.Duration) : -1.0f);
    }
    return v;
}

TEST(HorizontalLevels, TwoLevelsOfFiveCyclesKeepTheValuesOfTheirLastRows) {
    auto s = horizontalTest(join({level(600, 100, 5, 0.25f), level(630, 200, 5, 3.0f)}));
    s->test.RecordTableSP[4].Gauges[6] = s->test.RecordTableSP[4].Gauges[7] = 2.5f;
    CalcAverages(*s);

    const std::vector<HorizontalLevelRow> expected{summaryRow(100, 30, "2.25", "2.50"),
                                                   summaryRow(200, 30, "5.00", "5.00")};
    EXPECT_EQ(s->derived.LevelSummarySP, expected);
    EXPECT_EQ(s->test.AvgRecordTableSP[7].Time.text(), u"10:42");
    EXPECT_EQ(s->test.AvgRecordTableSP[7].Cycle, 3);
}

TEST(HorizontalLevels, DurationRunsFromTheFirstCycleToTheLastPlusSixMinutes) {
    struct Case {
        const char* name;
        std::vector<const char*> times;
        std::optional<std::int64_t> minutes;
    };
    const Case cases[] = {
        {"one cycle", {"10:00"}, 6},
        {"past midnight", {"23:50", "23:56", "00:02", "00:08", "00:14"}, 30},
        // Hours past 23 are no time of the day: no duration is measured from them.
        {"long clock", {"545:00", "546:30"}, std::nullopt},
        {"first cycle without a time", {"99:99", "10:06", "10:12"}, 12},
    };
    for (const Case& c : cases) {
        std::vector<RawRow> rows;
        for (const char* t : c.times)
            rows.push_back({QString::fromLatin1(t), 100, static_cast<int>(rows.size()) + 1});
        auto s = horizontalTest(rows);
        CalcAverages(*s);
        ASSERT_EQ(s->derived.LevelSummarySP.size(), 1u) << c.name;
        EXPECT_EQ(s->derived.LevelSummarySP[0].Duration, c.minutes) << c.name;
    }
}

TEST(HorizontalLevels, ASingleCycleLevelIsHeldFromItsLoadChangeToItsLastReading) {
    // Each row of a single-cycle test is one reading. The load of a level went on the test's
    // usual wait before its first reading (the lower median of the waits from one level's last
    // reading to the next level's first), and the level is held until its own last reading.
    struct Case {
        const char* name;
        int standardCode;
        int testType;
        std::vector<std::vector<const char*>> levels;
        std::vector<float> durationsAndLoads;
    };
    const Case cases[] = {
        {"read 5, 15, 30, 45 and 60 minutes after the load went on, the first level too",
         93,
         TestType::HorizontalSingleCycle,
         {{"08:05", "08:15", "08:30", "08:45", "09:00"},
          {"09:05", "09:15", "09:30", "09:45", "10:00"}},
         {100, 60, 200, 60}},
        // A level taken out leaves a long wait before the next: the usual wait stays 5 minutes
        // and the next level keeps its hour.
        {"a level taken out of the test",
         93,
         TestType::HorizontalSingleCycle,
         {{"08:05", "08:15", "08:30", "08:45", "09:00"},
          {"09:05", "09:15", "09:30", "09:45", "10:00"},
          {"11:05", "11:15", "11:30", "11:45", "12:00"}},
         {100, 60, 200, 60, 300, 60}},
        // Waits of 5, 5, 65 and 65 minutes: the lower of the two middle ones.
        {"an even count of waits takes the lower middle one",
         93,
         TestType::HorizontalSingleCycle,
         {{"08:05", "08:30"}, {"08:35", "09:00"}, {"09:05", "09:30"}, {"10:35"}, {"11:40"}},
         {100, 30, 200, 30, 300, 30, 400, 5, 500, 5}},
        {"past midnight",
         166,
         TestType::HorizontalSingleCycle,
         {{"23:00", "23:30"}, {"23:45", "00:00", "00:30"}},
         {100, 45, 200, 60}},
        // The level without a clock time gives no wait, before or after it.
        {"a level without a clock time",
         403,
         TestType::HorizontalSingleCycle,
         {{"10:00", "10:30"}, {"--:--"}, {"11:40", "12:00"}, {"12:10", "12:40"}},
         {100, 40, 200, -1, 300, 30, 400, 40}},
        {"one level gives no wait",
         93,
         TestType::HorizontalSingleCycle,
         {{"10:00", "10:30"}},
         {100, 30}},
        // Each row of a multi-cycle test starts a cycle whose unloading reading comes 6 minutes on.
        {"multi-cycle",
         62,
         TestType::HorizontalMultiCycle,
         {{"08:00", "08:06"}, {"08:30", "08:36"}},
         {100, 12, 200, 12}},
    };
    for (const Case& c : cases) {
        std::vector<RawRow> rows;
        for (std::size_t l = 0; l < c.levels.size(); ++l)
            for (std::size_t r = 0; r < c.levels[l].size(); ++r)
                rows.push_back(
                    {QString::fromLatin1(c.levels[l][r]), 100.0f * float(l + 1), int(r) + 1});
        auto s = horizontalTest(rows);
        s->test.StandardCode = c.standardCode;
        s->test.TestTypeCode = c.testType;
        CalcAverages(*s);
        EXPECT_EQ(durationsAndLoads(*s), c.durationsAndLoads) << c.name;
    }
}

TEST(HorizontalAverages, LaterCyclesCarryTheLoadOfTheFirstCycle) {
    auto s = horizontalTest({{"10:00", 100, 1},
                             {"10:06", 98, 2},
                             {"10:12", 102.5f, 3},
                             {"10:18", 150, 1},
                             {"10:24", 149, 2}});
    CalcAverages(*s);
    // The row after the data carries the last level's load too.
    EXPECT_EQ(loadsOf(*s, 6), (std::vector<float>{100, 100, 100, 150, 150, 150}));
    EXPECT_EQ(s->test.RecordTableSP[1].Load, 98) << "the rows as read stay as they are";
    EXPECT_EQ(durationsAndLoads(*s), (std::vector<float>{100, 18, 150, 12}));
}

TEST(HorizontalAverages, GaugePairsFollowTheEnabledChannels) {
    // Upper and lower pairs at loading, then at unloading.
    const std::array<float, 8> raw{1.114f, 1.118f, 2.224f, 2.228f, 3.334f, 3.338f, 4.444f, 4.448f};
    constexpr float kept = -7; // a reading left as it was
    struct Case {
        const char* name;
        std::array<int, 4> channels;
        int standard;
        std::array<float, 4> averaged; // upper, lower at loading; upper, lower at unloading
    };
    const Case cases[] = {
        // Each reading rounded first: 2.22 and 2.23 give 2.225, to the even 2.22.
        {"all on", {1, 1, -1, 2}, 0, {1.12f, 2.22f, 3.34f, 4.44f}},
        {"all on, rock", {1, 1, 1, 1}, 22, {1.116f, 2.226f, 3.336f, 4.446f}},
        {"lower pair off", {1, 1, 0, 0}, 0, {1.12f, 1.12f, 3.34f, 3.34f}},
        {"only 2#", {0, 1, 0, 0}, 0, {1.118f, 1.118f, 3.338f, 3.338f}},
        {"only 1#", {1, 0, 0, 0}, 0, {1.114f, 1.114f, 3.334f, 3.334f}},
        {"1# and 4#", {1, 0, 0, 1}, 0, {1.114f, 2.228f, 3.334f, 4.448f}},
        {"only 3#", {0, 0, 1, 0}, 0, {kept, 2.224f, kept, 4.444f}},
        {"none", {0, 0, 0, 0}, 0, {kept, kept, kept, kept}},
    };
    for (const Case& c : cases) {
        auto s = horizontalTest({{"10:00", 100, 1, raw}});
        std::copy(c.channels.begin(), c.channels.end(), s->test.ChannelEnabled.begin());
        s->test.StandardCode = c.standard;
        s->test.AvgRecordTableSP[0].Gauges.fill(kept);
        CalcAverages(*s);
        const auto& g = s->test.AvgRecordTableSP[0].Gauges;
        EXPECT_EQ((std::array<float, 4>{g[0], g[1], g[2], g[3]}), c.averaged) << c.name;
    }
}

// A gauge reading that is no finite number stays out of its pair's mean, as a gauge that is off:
// the other gauge of the pair stands alone; with neither read the pair's reading is missing.
TEST(HorizontalAverages, AReadingThatIsNoNumberStaysOutOfThePairsMean) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<float, 8> raw{nan, 1.118f, 2.224f, 2.228f, 3.334f, nan, nan, nan};
    auto s = horizontalTest({{"10:00", 100, 1, raw}});
    s->test.ChannelEnabled[0] = s->test.ChannelEnabled[1] = 1;
    s->test.ChannelEnabled[2] = s->test.ChannelEnabled[3] = 1;
    s->test.StandardCode = 5;
    CalcAverages(*s);
    const auto& g = s->test.AvgRecordTableSP[0].Gauges;
    EXPECT_EQ(g[0], 1.118f); // upper pair at loading: 2# alone
    EXPECT_EQ(g[1], 2.22f);  // lower pair at loading: 2.22 and 2.23, to the even digit
    EXPECT_EQ(g[2], 3.334f); // upper pair at unloading: 1# alone
    EXPECT_TRUE(std::isnan(g[3]));
}

// A pair's mean is taken as the vertical settlement takes its mean: each reading rounded first,
// so that readings whose mean is an exact half (9.45 and 9.68: 9.565) give the even digit,
// where the mean of the singles (9.5650005) went up.
TEST(HorizontalAverages, APairsMeanOfAnExactHalfGoesToTheEvenDigitAsTheVerticalMean) {
    struct Case {
        float a, b;
        const char* mean;
    };
    const Case cases[] = {{9.45f, 9.68f, "9.56"},
                          {0.70f, 1.19f, "0.94"},
                          {8.05f, 8.08f, "8.06"},
                          {8.42f, 8.45f, "8.44"},
                          {-9.45f, -9.68f, "-9.56"}};
    for (const Case& c : cases) {
        const std::array<float, 8> raw{c.a, c.b, c.a, c.b, c.a, c.b, c.a, c.b};
        auto s = horizontalTest({{"10:00", 100, 1, raw}});
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        s->test.StandardCode = 5;
        CalcAverages(*s);
        RecordRow vertical;
        vertical.Values[Value::Gauge1] = c.a;
        vertical.Values[Value::Gauge1 + 1] = c.b;
        const std::optional<float> settlement = readingSettlement(vertical, {1, 1, 0, 0}, 5);
        ASSERT_TRUE(settlement);
        const auto& g = s->test.AvgRecordTableSP[0].Gauges;
        EXPECT_EQ((std::array<float, 4>{g[0], g[1], g[2], g[3]}),
                  (std::array<float, 4>{*settlement, *settlement, *settlement, *settlement}))
            << c.a;
        ASSERT_EQ(s->derived.LevelSummarySP.size(), 1u);
        EXPECT_EQ(s->derived.LevelSummarySP[0].LowerLoading, QString::fromLatin1(c.mean)) << c.a;
        EXPECT_EQ(s->derived.LevelSummarySP[0].LowerUnloading, QString::fromLatin1(c.mean)) << c.a;
    }
}

TEST(HorizontalLevels, DisplacementColumnsShowTheRoundedLowerReading) {
    const std::array<float, 8> raw{1.114f, 1.118f, 2.224f, 2.228f, 3.334f, 3.338f, 4.444f, 4.448f};
    struct Case {
        const char* name;
        std::array<int, 4> channels;
        int standard;
        const char* atLoading;
        const char* atUnloading;
    };
    const Case cases[] = {
        {"lower pair", {1, 1, 1, 1}, 0, "2.22", "4.44"}, // 2.225 and 4.445 to the even digit
        {"upper pair stands in", {1, 1, 0, 0}, 0, "1.12", "3.34"},
        {"single gauge copied unrounded", {0, 1, 0, 0}, 0, "1.12", "3.34"},
        {"rock standard", {1, 1, 1, 1}, 22, "2.23", "4.45"},
    };
    for (const Case& c : cases) {
        auto s = horizontalTest({{"10:00", 100, 1, raw}, {"10:06", 100, 2, raw}});
        std::copy(c.channels.begin(), c.channels.end(), s->test.ChannelEnabled.begin());
        s->test.StandardCode = c.standard;
        CalcAverages(*s);
        ASSERT_EQ(s->derived.LevelSummarySP.size(), 1u) << c.name;
        EXPECT_EQ(s->derived.LevelSummarySP[0].LowerLoading, QString::fromLatin1(c.atLoading))
            << c.name;
        EXPECT_EQ(s->derived.LevelSummarySP[0].LowerUnloading, QString::fromLatin1(c.atUnloading))
            << c.name;
    }
}

TEST(HorizontalLevels, ARowWhoseLoadStandsAloneIsALevelOfItsOwn) {
    struct Case {
        const char* name;
        std::vector<RawRow> rows;
        std::vector<HorizontalLevelRow> levels;
        int dataRows = 0; // 0: every row is a data row
    };
    const Case cases[] = {
        {"inside the table",
         join({level(600, 100, 3, 1), level(618, 150, 1, 4), level(624, 200, 2, 5)}),
         {summaryRow(100, 18, "2.00", "2.00"), summaryRow(150, 6, "4.00", "4.00"),
          summaryRow(200, 12, "5.50", "5.50")}},
        {"first row",
         join({level(594, 50, 1, 1), level(600, 100, 2, 2)}),
         {summaryRow(50, 6, "1.00", "1.00"), summaryRow(100, 12, "2.50", "2.50")}},
        {"last row",
         join({level(600, 100, 5, 1), level(630, 200, 1, 9)}),
         {summaryRow(100, 30, "3.00", "3.00"), summaryRow(200, 6, "9.00", "9.00")}},
        {"last row back at the load before an end mark",
         join({level(600, 100, 5, 1), level(630, 100, 1, 9), {{"", RecordRowSP::EmptyLoad, 1}}}),
         {summaryRow(100, 30, "3.00", "3.00"), summaryRow(100, 6, "9.00", "9.00")},
         6},
        {"last row back at the load before a blank row",
         join({level(600, 100, 5, 1), level(630, 100, 1, 9)}),
         {summaryRow(100, 36, "9.00", "9.00")}},
    };
    for (const Case& c : cases) {
        auto s = horizontalTest(c.rows);
        if (c.dataRows) s->test.RowCountSP = c.dataRows;
        CalcAverages(*s);
        EXPECT_EQ(s->derived.LevelSummarySP, c.levels) << c.name;
    }
}

TEST(HorizontalLevels, TheRowAfterTheDataDoesNotChangeTheLastLevel) {
    struct Case {
        const char* name;
        RawRow after;
    };
    const Case cases[] = {
        {"blank row", {"", 0, 0}},
        {"empty mark", {"", RecordRowSP::EmptyLoad, 1}},
        {"first cycle of another load", {"11:00", 300, 1}},
        {"a further cycle", {"11:00", 300, 2}},
    };
    for (const Case& c : cases) {
        for (const auto& data : {join({level(600, 100, 5), level(630, 200, 1)}),
                                 join({level(600, 100, 5), level(630, 200, 3)})}) {
            auto rows = data;
            rows.push_back(c.after);
            auto s = horizontalTest(rows);
            s->test.RowCountSP = static_cast<int>(data.size());
            CalcAverages(*s);
            const float lastMinutes = data.size() == 6 ? 6 : 18;
            EXPECT_EQ(durationsAndLoads(*s), (std::vector<float>{100, 30, 200, lastMinutes}))
                << c.name << ", " << data.size() << " rows";
        }
    }
}

TEST(HorizontalLevels, AnEmptyRowEndsTheSummary) {
    auto s = horizontalTest(join({level(600, 100, 2),
                                  level(612, 200, 2),
                                  {{"10:24", RecordRowSP::EmptyLoad, 1}},
                                  level(630, 300, 2)}));
    CalcAverages(*s);
    EXPECT_EQ(durationsAndLoads(*s), (std::vector<float>{100, 12, 200, 12}));
}

TEST(HorizontalLevels, RowCountsBeyondTheTableAreClamped) {
    const int tableRows = static_cast<int>(Session().test.RecordTableSP.size());
    for (int rowCount : {tableRows, tableRows + 1, 100000}) {
        auto s = horizontalTest({});
        for (int i = 0; i < tableRows; ++i) {
            RecordRowSP& r = s->test.RecordTableSP[i];
            const bool last = i == tableRows - 1;
            r.Load = last ? 200 : 100;
            r.Cycle = static_cast<std::int16_t>(last ? 1 : i % 10 + 1);
            r.Time.setText(MinutesToTime(i));
        }
        s->test.RowCountSP = rowCount;
        CalcAverages(*s);
        ASSERT_EQ(s->derived.LevelSummarySP.size(), 2u) << rowCount;
        EXPECT_EQ(s->derived.LevelSummarySP[1].Load, 200) << rowCount;
        EXPECT_EQ(s->derived.LevelSummarySP[1].Duration, 6) << rowCount;
        EXPECT_EQ(s->test.AvgRecordTableSP[tableRows - 1].Load, 200) << rowCount;
    }
}

TEST(HorizontalLevels, NoDataRowsGiveNoLevels) {
    for (int rowCount : {0, -4}) {
        auto s = horizontalTest({{"10:00", 100.5f, 1}});
        s->test.RowCountSP = rowCount;
        s->derived.LevelSummarySP.push_back(summaryRow(1, 6, "0.00", "0.00"));
        s->test.AvgRecordTableSP[0].Load = -1;
        CalcAverages(*s);
        EXPECT_TRUE(s->derived.LevelSummarySP.empty()) << rowCount;
        // Row 0 is the row after no data rows; a negative count reaches no row at all.
        EXPECT_EQ(s->test.AvgRecordTableSP[0].Load, rowCount == 0 ? 100.5f : -1) << rowCount;
    }
}

TEST(HorizontalLevels, WithoutADocumentTheSummaryIsLeftAlone) {
    auto s = horizontalTest(level(600, 100, 2));
    s->CurrentFilePath.clear();
    const std::vector<HorizontalLevelRow> before{summaryRow(7, 6, "1.00", "1.00")};
    s->derived.LevelSummarySP = before;
    CalcAverages(*s);
    EXPECT_EQ(s->derived.LevelSummarySP, before);
    EXPECT_EQ(s->test.AvgRecordTableSP[1].Load, 100) << "the averages are still rebuilt";
}

TEST(HorizontalAverages, LoadDecimalFlagsLookAtRawAndAveragedLoads) {
    struct Case {
        const char* name;
        std::vector<RawRow> rows; // data rows, the row after them, then one more
        int rowCount;
        bool edited; // a raw load has a fraction
        bool shown;  // an averaged load has a fraction
    };
    const Case cases[] = {
        {"whole loads", {{"", 100, 1}, {"", 100, 2}}, 2, false, false},
        {"fraction in a later cycle", {{"", 100, 1}, {"", 100.5f, 2}}, 2, true, false},
        {"fraction in a first cycle", {{"", 100.5f, 1}, {"", 101, 2}}, 2, true, true},
        {"negative fraction", {{"", -10.5f, 1}, {"", -10.5f, 1}}, 2, false, false},
        {"row after the data", {{"", 100, 1}, {"", 0.5f, 1}}, 1, true, true},
        {"beyond the row after", {{"", 100, 1}, {"", 100, 2}, {"", 0.5f, 1}}, 1, false, false},
    };
    for (const Case& c : cases) {
        auto s = horizontalTest(c.rows);
        s->test.RowCountSP = c.rowCount;
        s->derived.LoadDecimalsEdited = s->derived.LoadHasDecimals = true;
        CalcAverages(*s);
        EXPECT_EQ(s->derived.LoadDecimalsEdited, c.edited) << c.name;
        EXPECT_EQ(s->derived.LoadHasDecimals, c.shown) << c.name;
    }
}

} // namespace
