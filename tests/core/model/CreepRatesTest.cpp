// Creep table of the levels held 15 minutes or longer, and the settlement slope of each level.
#include "core/base/Logarithm.h"
#include "core/model/LevelSummary.h"
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vrt;

namespace {

struct Reading {
    int minutes;
    float displacement;
};

struct Level {
    float load;
    std::vector<Reading> readings; // after the level's start row at 0 minutes
};

// A test whose load-settlement rows hold the given levels, with its level summary computed.
std::unique_ptr<Session> testWith(std::initializer_list<Level> levels) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/anchor.vrt");
    validateSettings(s->options.SettingsTable);
    int r = 0;
    auto put = [&](const QString& minutes, float load, float displacement) {
        RecordRow& row = s->test.RecordTable[r++];
        row.LsTime.setAscii(minutes.toStdString());
        row.Values[Value::LsLoad] = load;
        row.Values[Value::LsDisplacement] = displacement;
    };
    for (const Level& level : levels) {
        put("0", level.load, level.readings.empty() ? 0 : level.readings.front().displacement);
        for (const Reading& rd : level.readings)
            put(QString::number(rd.minutes), level.load, rd.displacement);
    }
    s->test.LsRowCount = r;
    CalcLevelSummary(*s);
    return s;
}

void setTimes(Session& s, int creepLevel, const char* t1, const char* t2) {
    setHeaderText(s.test.RecordTable, 73 + creepLevel, Field::A, QString::fromLatin1(t1));
    setHeaderText(s.test.RecordTable, 73 + creepLevel, Field::B, QString::fromLatin1(t2));
}

double ratio(double since, double t, double t1) {
    return since / (std::log10(t) - std::log10(t1));
}

// A 60-minute anchor level behind a 10-minute one.
const std::initializer_list<Level> kAnchorTest = {
    {50, {{5, 0.05f}, {10, 0.06f}}},
    {100,
     {{1, 0.10f},
      {2, 0.12f},
      {5, 0.20f},
      {10, 0.25f},
      {15, 0.28f},
      {30, 0.33f},
      {45, 0.50f},
      {60, 0.55f}}},
};

TEST(CreepTable, ReadsEachCreepLevelBetweenT1AndT2) {
    auto s = testWith(kAnchorTest);
    setTimes(*s, 0, "5", "45");
    CalcCreepRates(*s);

    // The 10-minute level gives no rows and takes no creep level number.
    ASSERT_EQ(s->derived.CreepTableRowCount(), 8);
    EXPECT_EQ(s->derived.CreepLevelIndex, 1);
    const auto& t = s->derived.CreepTable;
    for (const CreepRow& row : t) {
        EXPECT_EQ(row.Level, 0);
        EXPECT_EQ(row.SummaryLevel, 1); // the level's row of the level summary
        EXPECT_EQ(row.Load, 100);
        EXPECT_EQ(row.T1, 5);
    }
    // Before and at T1 there is no ratio; s1 is the first reading until the T1 reading.
    EXPECT_FLOAT_EQ(t[0].S1, 0.10f);
    EXPECT_EQ(t[0].Alpha, 0);
    EXPECT_NEAR(t[1].SinceT1, 0.02, 1e-6);
    EXPECT_EQ(t[1].Alpha, 0);
    EXPECT_FLOAT_EQ(t[2].S1, 0.20f);
    EXPECT_EQ(t[2].Alpha, 0);
    EXPECT_NEAR(t[3].Alpha, ratio(0.05, 10, 5), 1e-5);
    EXPECT_EQ(t[3].S2, 0);
    // At T2 and after it, the rows hold the T2 reading.
    EXPECT_NEAR(t[6].Alpha, ratio(0.30, 45, 5), 1e-5);
    EXPECT_FLOAT_EQ(t[6].S2, 0.50f);
    EXPECT_EQ(t[7].Minutes, 45);
    EXPECT_FLOAT_EQ(t[7].Displacement, 0.50f);
    EXPECT_NEAR(t[7].Alpha, t[6].Alpha, 1e-12);

    EXPECT_FLOAT_EQ(float(s->derived.CreepValue1), 0.50f);
    EXPECT_NEAR(s->derived.CreepValue2, 0.30, 1e-6);
    EXPECT_EQ(s->derived.CreepAxisMax[0], 100);
    EXPECT_NEAR(s->derived.CreepAxisMax[1], ratio(0.30, 45, 5), 1e-5);

    // Ratios from the cutoff on are left off the axis.
    s->derived.AlphaCutoff = 0.2;
    CalcCreepRates(*s);
    EXPECT_NEAR(s->derived.CreepAxisMax[1], ratio(0.08, 15, 5), 1e-5);
}

// The first sixteen creep levels read a missing T1 as one minute; the test's header items stay
// as they are, so working the table out changes nothing the file holds.
TEST(CreepTable, MissingT1ItemsOfTheFirstSixteenLevelsReadAsOneMinute) {
    auto s = testWith(kAnchorTest);
    setHeaderText(s->test.RecordTable, 73, Field::A, u"abc");
    setHeaderText(s->test.RecordTable, 88, Field::A, u"7");
    const RowTable before = s->test.RecordTable;
    CalcCreepRates(*s);
    EXPECT_TRUE(s->test.RecordTable == before);
    auto spelledOut = testWith(kAnchorTest);
    for (int row = 73; row < 88; ++row)
        setHeaderText(spelledOut->test.RecordTable, row, Field::A, u"1");
    setHeaderText(spelledOut->test.RecordTable, 88, Field::A, u"7");
    CalcCreepRates(*spelledOut);
    ASSERT_EQ(s->derived.CreepTable.size(), spelledOut->derived.CreepTable.size());
    for (std::size_t k = 0; k < s->derived.CreepTable.size(); ++k) {
        EXPECT_EQ(s->derived.CreepTable[k].T1, spelledOut->derived.CreepTable[k].T1) << k;
        EXPECT_EQ(s->derived.CreepTable[k].Alpha, spelledOut->derived.CreepTable[k].Alpha) << k;
    }
    EXPECT_EQ(s->derived.CreepTable.front().T1, 1);
    // T2 is no number: nothing is held at T2.
    EXPECT_EQ(s->derived.CreepTable.back().Minutes, 60);
    EXPECT_FLOAT_EQ(s->derived.CreepTable.back().Displacement, 0.55f);
}

TEST(CreepTable, EachLevelHoldsItsOwnT2Point) {
    auto s = testWith({
        {100, {{5, 0.10f}, {15, 0.20f}, {45, 0.30f}, {60, 0.35f}}},
        {200, {{5, 0.50f}, {30, 0.60f}, {60, 0.70f}}}, // nothing read at 45 minutes
        {300, {{50, 0.90f}, {60, 0.95f}}},             // nothing read up to 45 minutes
    });
    setTimes(*s, 0, "5", "45");
    setTimes(*s, 1, "5", "45");
    setTimes(*s, 2, "5", "45");
    CalcCreepRates(*s);
    ASSERT_EQ(s->derived.CreepTableRowCount(), 9);
    const auto& t = s->derived.CreepTable;

    // Level 1: the 60-minute row repeats its own last reading before T2, not level 0's.
    EXPECT_EQ(t[4].Level, 1);
    EXPECT_EQ(t[5].S2, 0);
    EXPECT_EQ(t[6].Minutes, 30);
    EXPECT_FLOAT_EQ(t[6].Displacement, 0.60f);
    EXPECT_FLOAT_EQ(t[6].S2, 0.60f);
    EXPECT_NEAR(t[6].Alpha, ratio(0.10, 30, 5), 1e-5);

    // Level 2 has no reading up to T2: its rows keep their own values, and nothing of the
    // earlier levels is carried in.
    EXPECT_EQ(t[7].Minutes, 50);
    EXPECT_EQ(t[8].Minutes, 60);
    EXPECT_FLOAT_EQ(t[8].Displacement, 0.95f);
    EXPECT_EQ(t[8].S2, 0);
    EXPECT_FLOAT_EQ(t[8].S1, 0.90f);
}

TEST(CreepTable, NothingHappensWithoutAnOpenDocument) {
    auto s = testWith(kAnchorTest);
    CalcCreepRates(*s);
    const auto before = s->derived.CreepTable.size();
    s->CurrentFilePath.clear();
    setHeaderText(s->test.RecordTable, 74, Field::A, u"");
    s->test.LsRowCount = 0;
    CalcCreepRates(*s);
    EXPECT_EQ(s->derived.CreepTable.size(), before);
    EXPECT_EQ(headerText(s->test.RecordTable, 74, Field::A), u"");
}

TEST(LevelSlopes, SlopeAcrossTheSecondHalfOfEachLevel) {
    // Durations 30, 25, 15 and 1 minutes: half times 15, 12 (halves to even), 8 and 0.
    auto s = testWith({
        {100, {{5, 0.10f}, {15, 0.20f}, {30, 0.50f}}},
        {200, {{12, 0.70f}, {13, 0.75f}, {25, 0.90f}}},
        {300, {{7, 1.00f}, {8, 1.10f}, {15, 1.30f}}},
        {400, {{1, 1.40f}}},
    });
    LevelSlgtSlopes(*s);
    ASSERT_EQ(s->derived.LevelCreepRates.size(), 4u);
    const auto& k = s->derived.LevelCreepRates;
    EXPECT_NEAR(k[0], (0.50 - 0.20) / std::log10(30.0 / 15), 1e-5);
    EXPECT_NEAR(k[1], (0.90 - 0.70) / std::log10(25.0 / 12), 1e-5);
    EXPECT_NEAR(k[2], (1.30 - 1.10) / std::log10(15.0 / 8), 1e-5);
    EXPECT_EQ(k[3], 0); // lg 1 - lg 0 is no divisor
}

TEST(LevelSlopes, AHalfTimeReadingIsTakenFromTheLevelItselfOnly) {
    // The last level has the load of the first: its own 15-minute reading counts.
    auto s = testWith({
        {100, {{15, 0.20f}, {30, 0.30f}}},
        {200, {{15, 0.60f}, {30, 0.70f}}},
        {100, {{15, 0.45f}, {30, 0.40f}}},
    });
    LevelSlgtSlopes(*s);
    const auto& k = s->derived.LevelCreepRates;
    ASSERT_EQ(k.size(), 3u);
    EXPECT_NEAR(k[0], (0.30 - 0.20) / std::log10(2.0), 1e-5);
    EXPECT_NEAR(k[2], (0.40 - 0.45) / std::log10(2.0), 1e-5);

    // A level without a reading at its half time keeps 0, and a shorter test leaves no
    // slopes of the longer one behind.
    auto t = testWith({{100, {{10, 0.1f}, {30, 0.3f}}}});
    t->derived.LevelCreepRates = {9, 9, 9};
    LevelSlgtSlopes(*t);
    EXPECT_EQ(t->derived.LevelCreepRates, std::vector<float>{0});
}

} // namespace
