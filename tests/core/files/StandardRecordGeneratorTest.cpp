// The standard reference record: the worked code 4 record at both bounds of the random terms,
// the staged codes, the row budget, and properties of many seeded records.
#include "core/files/StandardRecordGenerator.h"

#include "core/base/ClockText.h"
#include "core/model/StoredTest.h"
#include "support/ScriptedRandom.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ConstantUniform;
using vrt::testsupport::SeededUniform;

namespace {

// Code 4, pile: 6 readings per loading level, 3 per unloading level, 5 at 0; maximum load
// 1000 in levels 2 to 10, start at 08:00.
StandardRecordPlan code4RecordPlan() {
    StandardRecordPlan p;
    p.StandardCode = 4;
    p.LoadStep = 100;
    p.MaxLoad = 1000;
    p.LoadReadIntervals = {5, 10, 15, 15, 15, 15, 15};
    p.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 30};
    p.FirstLevel = 2;
    p.LevelTotal = 10;
    p.LoadReadings = 6;
    p.UnloadReadings = 3;
    p.ZeroLoadReadings = 5;
    p.includeUnloading = true;
    p.startMinutes = 8 * 60;
    p.InitialDisp = 0;
    p.MaxDisp = 12;
    p.FinalDisp = 9;
    return p;
}

QString timeOf(const StoredTest& t, int row) {
    return t.RecordTable[row].Time.text();
}
float loadOf(const StoredTest& t, int row) {
    return t.RecordTable[row].Values[Value::Load];
}

} // namespace

TEST(StandardRecords, Code4RecordAtTheLowerAndUpperBounds) {
    for (double r : {0.0, 0.999999}) {
        SCOPED_TRACE(r);
        StoredTest t;
        ConstantUniform random(r);
        const StandardRecordPlan plan = code4RecordPlan();
        EXPECT_EQ(standardRecordRows(plan), 85);
        ASSERT_FALSE(generateStandardRecords(t, plan, random));
        EXPECT_EQ(t.ReadingCount, 85);
        EXPECT_EQ(timeOf(t, 0), u"--:--");
        EXPECT_EQ(loadOf(t, 0), 200.0f);
        EXPECT_EQ(timeOf(t, 1), u"08:00");
        EXPECT_EQ(loadOf(t, 1), 200.0f) << "the first reading holds the level load exactly";
        const QStringList times{u"08:05"_qs, u"08:15"_qs, u"08:30"_qs, u"08:45"_qs, u"09:00"_qs};
        for (int row = 2; row <= 6; ++row) {
            EXPECT_EQ(timeOf(t, row), times[row - 2]);
            EXPECT_EQ(loadOf(t, row), r == 0 ? 190.0f : 210.99998f);
        }
        EXPECT_EQ(timeOf(t, 7), u"--:--");
        EXPECT_EQ(loadOf(t, 7), 300.0f);
        EXPECT_EQ(timeOf(t, 8), r == 0 ? u"09:00"_qs : u"09:01"_qs);
        EXPECT_EQ(loadOf(t, 56), 1000.0f);
        EXPECT_EQ(loadOf(t, 57), 1000.0f);
        const int unloadStarts[] = {63, 67, 71, 75};
        const float unloadLoads[] = {800, 600, 400, 200};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(timeOf(t, unloadStarts[i]), u"--:--");
            EXPECT_EQ(loadOf(t, unloadStarts[i]), unloadLoads[i]);
        }
        EXPECT_EQ(timeOf(t, 79), u"--:--");
        for (int row = 79; row <= 84; ++row) EXPECT_EQ(loadOf(t, row), 0.0f);
        EXPECT_EQ(timeOf(t, 85), u"11111") << "the end mark is the caller's";
    }
}

TEST(StandardRecords, StagedCodesLoadInTenthsAndWalk) {
    StandardRecordPlan p = code4RecordPlan();
    p.StandardCode = 0;
    p.LevelTotal = 10; // code 0 loads in its own six levels whatever the count
    StoredTest t;
    ConstantUniform random(0);
    ASSERT_FALSE(generateStandardRecords(t, p, random));
    const float starts[] = {300, 500, 700, 800, 900, 1000};
    for (int L = 0; L < 6; ++L) EXPECT_EQ(loadOf(t, 14 * L), starts[L]) << L;
    // Level 1: its first reading repeats 300, each later one falls by S/10 at the lowest draw.
    EXPECT_EQ(loadOf(t, 1), 300.0f);
    EXPECT_EQ(loadOf(t, 2), 290.0f);
    EXPECT_EQ(loadOf(t, 3), 280.0f);
    // Five levels of 14 rows and the last of 26, then unloading at 5 and 3 tenths.
    EXPECT_EQ(timeOf(t, 96), u"--:--");
    EXPECT_EQ(loadOf(t, 96), 500.0f);
    EXPECT_EQ(loadOf(t, 100), 300.0f);
    EXPECT_EQ(t.ReadingCount, 96 + 4 + 4 + 6);

    // Code 11 unloads at 8, 6, 4 and 2 tenths after its eight levels.
    p.StandardCode = 11;
    p.LevelTotal = 8;
    StoredTest eleven;
    ASSERT_FALSE(generateStandardRecords(eleven, p, random));
    EXPECT_EQ(loadOf(eleven, 0), 200.0f);
    EXPECT_EQ(loadOf(eleven, 7 * 8), 800.0f);
    EXPECT_EQ(loadOf(eleven, 7 * 8 + 4), 600.0f);
}

TEST(StandardRecords, WithoutUnloadingTheRecordEndsAfterTheLastLevel) {
    StandardRecordPlan p = code4RecordPlan();
    p.includeUnloading = false;
    StoredTest t;
    ConstantUniform random(0.5);
    ASSERT_FALSE(generateStandardRecords(t, p, random));
    EXPECT_EQ(t.ReadingCount, 63);
    // With three levels or fewer no unloading level, but the level at 0 follows.
    p.includeUnloading = true;
    p.LevelTotal = 3;
    StoredTest few;
    ASSERT_FALSE(generateStandardRecords(few, p, random));
    EXPECT_EQ(few.ReadingCount, 14 + 6);
    EXPECT_EQ(loadOf(few, 14), 0.0f);
}

TEST(StandardRecords, APlanThatDoesNotFitIsRefusedBeforeAnyRowIsWritten) {
    StandardRecordPlan p = code4RecordPlan();
    p.LevelTotal = 9999;
    StoredTest t;
    t.ReadingCount = 7;
    ConstantUniform random(0);
    const auto refused = generateStandardRecords(t, p, random);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains(u"最多3300行"));
    EXPECT_EQ(t.ReadingCount, 7);
    EXPECT_EQ(timeOf(t, 0), u"11111");
}

TEST(StandardRecords, ManySeedsKeepTheSchedule) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        StandardRecordPlan p = code4RecordPlan();
        p.InitialDisp = 0.5f;
        p.MaxDisp = float(seed % 20);
        p.FinalDisp = p.MaxDisp * 0.7f;
        p.StandardCode = seed % 3 == 0 ? 3 : 4; // the rock code writes its fine readings
        StoredTest t;
        SeededUniform random(seed);
        ASSERT_FALSE(generateStandardRecords(t, p, random));
        ASSERT_EQ(t.ReadingCount, 85);
        int levelStart = 0;
        for (int row = 1; row < 85; ++row) {
            const RecordRow& r = t.RecordTable[row];
            if (r.Time.is("--:--")) {
                levelStart = row;
                continue;
            }
            const bool loading = row < 63;
            const float nominal = t.RecordTable[levelStart].Values[Value::Load];
            if (loading && row - levelStart >= 2) {
                for (int g = 0; g < 4; ++g)
                    EXPECT_GE(r.Values[Value::Gauge1 + g],
                              t.RecordTable[row - 1].Values[Value::Gauge1 + g])
                        << "row " << row << " gauge " << g;
                const float level = levelStart == 56 ? 1000 : nominal;
                EXPECT_GE(r.Values[Value::Load], level - 10) << row;
                EXPECT_LT(r.Values[Value::Load], level + 11) << row;
            }
            if (!loading) {
                for (int g = 0; g < 4; ++g) EXPECT_GE(r.Values[Value::Gauge1 + g], 0.0f) << row;
            }
            // Timed readings follow the clock: the first of a level 0 or 1 minute on.
            if (row - levelStart == 1 && row > 1) {
                const int step = TimeToMinutes(r.Time.text()) -
                                 TimeToMinutes(t.RecordTable[row - 2].Time.text());
                EXPECT_TRUE(step == 0 || step == 1) << row << " " << step;
            }
        }
    }
}
