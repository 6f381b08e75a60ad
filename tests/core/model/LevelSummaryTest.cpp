// Level summary of a vertical test, built from load-settlement rows laid out by hand.
#include "core/model/LevelSummary.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// One load-settlement row as a test writes it. The minutes, counted from the start of the row's
// level, stay text because the record field is text too and some tests put an unreadable value
// there.
struct LsRow {
    const char* minutes;
    float load;
    float displacement;
};

// A session holding the given load-settlement rows and, optionally, reading rows.
std::unique_ptr<Session> sessionWith(std::initializer_list<LsRow> rows,
                                     std::initializer_list<const char*> times = {}) {
    // Both lists go into the same RecordTable but into different fields: rows fill LsTime and
    // Values, times fill Time, each from row 0. One record can therefore be a load-settlement row
    // and an unrelated reading at once, which is why the two counts are set separately.
    auto s = std::make_unique<Session>();
    // The path must not be empty, since CalcLevelSummary leaves the derived values alone for a
    // session without one.
    s->CurrentFilePath = QStringLiteral("/data/test.vrt");
    s->options.SettingsTable = SettingsRecords{};
    validateSettings(s->options.SettingsTable);
    s->options.SettingsTable.setText(79, Field::A, u"0");
    int r = 0;
    for (const LsRow& row : rows) {
        RecordRow& rec = s->test.RecordTable[r++];
        rec.LsTime.setAscii(row.minutes);
        rec.Values[Value::LsLoad] = row.load;
        rec.Values[Value::LsDisplacement] = row.displacement;
    }
    s->test.LsRowCount = r;
    int n = 0;
    for (const char* time : times) s->test.RecordTable[n++].Time.setAscii(time);
    // This count takes in every text given, including "--:--" level starts and the "11111" end
    // mark.
    s->test.ReadingCount = n;
    return s;
}

TEST(LevelSummary, LevelsAreCutAtTheZeroMinuteRows) {
    auto s = sessionWith({{"0", 100, 0.5f},
                          {"5", 100, 0.8f},
                          {"15", 100, 1.0f},
                          {"30", 100, 1.1f},
                          {"0", 200, 1.6f},
                          {"5", 200, 2.0f},
                          {"15", 200, 2.3f},
                          {"30", 200, 2.4f}});
    CalcLevelSummary(*s);
    // LevelCount() is the index of the last level, so two levels give 1, one gives 0 and none
    // gives -1. ReadingPointCount() works the same way.
    ASSERT_EQ(s->derived.LevelCount(), 1);
    const auto& L = s->derived.LevelSummary;
    EXPECT_EQ(L[0].Load, 100);
    EXPECT_EQ(L[1].Load, 200);
    EXPECT_FLOAT_EQ(L[0].CumulativeSettlement, 1.1f);
    EXPECT_FLOAT_EQ(L[1].CumulativeSettlement, 2.4f);
    // The first level is measured from zero, so its 0.5 at minute 0 is not taken off. The second
    // is measured from the end of the first: 2.4 - 1.1 = 1.3.
    EXPECT_FLOAT_EQ(L[0].LevelSettlement, 1.1f);
    EXPECT_FLOAT_EQ(L[1].LevelSettlement, 2.4f - 1.1f);
    // A level lasts as long as its last row says, 30 minutes here, not the sum of its rows. Only
    // the cumulative duration adds up, over levels: 30 + 30 = 60.
    EXPECT_EQ(L[0].Duration, 30);
    EXPECT_EQ(L[1].Duration, 30);
    EXPECT_EQ(L[0].CumulativeDuration, 30);
    EXPECT_EQ(L[1].CumulativeDuration, 60);
    // Zero-minute rows give no reading point. Three points for each of the two levels make six, so
    // the last index is 5 and level 1 begins at index 3.
    EXPECT_EQ(s->derived.ReadingPointCount(), 5);
    EXPECT_EQ(s->derived.ReadingPoints[2].Level, 0);
    EXPECT_EQ(s->derived.ReadingPoints[3].Level, 1);
    EXPECT_EQ(s->derived.ReadingPoints[5].ElapsedMinutes, 30);
    EXPECT_EQ(s->derived.MaxLoad, 200);
    EXPECT_EQ(s->derived.MaxLoadLevel, 1);
    EXPECT_EQ(s->derived.LoadingLevelCount, 1);
    EXPECT_EQ(s->derived.MaxElapsedMinutes, 30);
    EXPECT_FLOAT_EQ(s->derived.ResidualDisplacement, 2.4f);
}

// One row per level: minutes 0, load, displacement.
std::unique_ptr<Session>
levels(std::initializer_list<std::pair<float, float>> loadsAndSettlements) {
    // Starts with no rows and lays out two for each pair, at minutes 0 and 60 with the same load
    // and settlement, so every level lasts 60 minutes.
    auto s = sessionWith({});
    int r = 0;
    for (auto [load, settlement] : loadsAndSettlements) {
        RecordRow& first = s->test.RecordTable[r++];
        first.LsTime.setAscii("0");
        first.Values[Value::LsLoad] = load;
        first.Values[Value::LsDisplacement] = settlement;
        RecordRow& held = s->test.RecordTable[r++];
        held.LsTime.setAscii("60");
        held.Values[Value::LsLoad] = load;
        held.Values[Value::LsDisplacement] = settlement;
    }
    // sessionWith set this to 0 for its empty list, so it has to be set again once the rows are
    // in.
    s->test.LsRowCount = r;
    return s;
}

TEST(LevelSummary, MaximumLoadLevelAndMaximumDisplacement) {
    auto s = levels({{100, 1}, {200, 3}, {300, 6}, {150, 7}, {0, 4}});
    CalcLevelSummary(*s);
    EXPECT_EQ(s->derived.MaxLoadLevel, 2);
    EXPECT_EQ(s->derived.LoadingLevelCount, 2);
    // With setting 79 at 0 the largest settlement counts even when it comes during unloading, here
    // 7 at load 150. With 1 the result is 6, the settlement at the maximum load of 300.
    EXPECT_EQ(s->derived.MaxDisplacement, 7);
    s->options.SettingsTable.setText(79, Field::A, u"1");
    CalcLevelSummary(*s);
    EXPECT_EQ(s->derived.MaxDisplacement, 6);

    // The load drops to 150 before reaching its maximum, so the search must not stop at the first
    // decrease.
    auto late = levels({{100, 1}, {200, 2}, {150, 2}, {300, 5}});
    CalcLevelSummary(*late);
    EXPECT_EQ(late->derived.MaxLoad, 300);
    EXPECT_EQ(late->derived.MaxLoadLevel, 3);

    auto single = levels({{100, 1.5f}});
    CalcLevelSummary(*single);
    EXPECT_EQ(single->derived.LevelCount(), 0);
    EXPECT_EQ(single->derived.MaxLoadLevel, 0);
    EXPECT_EQ(single->derived.LevelSummary[0].LevelSettlement, 1.5f);
    EXPECT_EQ(single->derived.LevelSummary[0].CumulativeDuration, 60);
}

TEST(LevelSummary, LoadChangeTimeComesFromTheClockTimesAroundEachLevelStart) {
    // The second pair crosses midnight: 23:58 to 00:03 must give 5 minutes, not a negative
    // difference.
    for (const auto& [before, after, minutes] :
         {std::tuple{"08:30", "08:34", 4}, std::tuple{"23:58", "00:03", 5}}) {
        auto s = sessionWith({{"0", 100, 1}, {"30", 100, 1}, {"0", 200, 2}, {"30", 200, 2}},
                             {"--:--", "08:00", before, "--:--", after, "11111"});
        s->test.StandardCode = 5;
        CalcLevelSummary(*s);
        // No reading comes before the first level, so it has no load change time.
        EXPECT_EQ(s->derived.LevelSummary[0].LoadChangeMinutes, 0);
        EXPECT_EQ(s->derived.LevelSummary[1].LoadChangeMinutes, minutes);
        EXPECT_EQ(s->derived.LevelSummary[1].Duration, 30);
        // Setting 94 at 1 adds the load change time to the level's duration: 30 + 4 = 34, and 60 +
        // 4 = 64 cumulative.
        s->options.SettingsTable.setText(94, Field::A, u"1");
        CalcLevelSummary(*s);
        EXPECT_EQ(s->derived.LevelSummary[1].Duration, 30 + minutes);
        EXPECT_EQ(s->derived.LevelSummary[1].CumulativeDuration, 60 + minutes);
    }
}

TEST(LevelSummary, SomeAnchorStandardsKeepTheirOwnColumnFive) {
    auto s = sessionWith({{"0", 100, 1}, {"30", 100, 1}, {"0", 200, 2}, {"30", 200, 2}},
                         {"--:--", "08:00", "08:30", "--:--", "08:34", "11111"});
    s->test.RecordTable[1].Values[13] = 9.5f; // gauge 12# of the row that closes level 0
    // Under code 124 the value comes from the level's closing row instead of the clock times. Code
    // 5 ignores that row's 9.5 and gives 0 for the first level.
    s->test.StandardCode = 124;
    CalcLevelSummary(*s);
    EXPECT_EQ(s->derived.LevelSummary[0].LoadChangeMinutes, 9.5f);
    s->test.StandardCode = 5;
    CalcLevelSummary(*s);
    EXPECT_EQ(s->derived.LevelSummary[0].LoadChangeMinutes, 0);
}

TEST(LevelSummary, AnchorDisplacementsCanBeMeasuredFromTheInitialLoad) {
    // Type 3 subtracts the first level's 0.4 from the cumulative settlements, so 2.9 becomes 2.5.
    // Type 1 has the same setting and must stay unreduced.
    for (const int type : {3, 1}) {
        auto s = levels({{50, 0.4f}, {100, 1.4f}, {150, 2.9f}});
        s->options.SettingsTable.setText(95, Field::A, u"1");
        s->test.TestTypeCode = type;
        CalcLevelSummary(*s);
        const auto& L = s->derived.LevelSummary;
        const bool reduced = type == 3;
        // The first level's own settlement keeps its 0.4 in both cases; only the cumulative
        // figures move.
        EXPECT_EQ(L[0].LevelSettlement, 0.4f);
        EXPECT_FLOAT_EQ(L[0].CumulativeSettlement, reduced ? 0 : 0.4f);
        EXPECT_FLOAT_EQ(L[1].CumulativeSettlement, reduced ? 1.0f : 1.4f);
        EXPECT_FLOAT_EQ(L[2].CumulativeSettlement, reduced ? 2.5f : 2.9f);
        EXPECT_FLOAT_EQ(s->derived.ResidualDisplacement, reduced ? 2.5f : 2.9f);
    }
}

TEST(LevelSummary, DamagedOrMissingRowsEndTheComputationQuietly) {
    // "abc" ends the computation at the third row. The 5-minute point before it stays, giving
    // index 0, and the readable 30-minute row after it is not reached.
    auto damaged =
        sessionWith({{"0", 100, 1}, {"5", 100, 1.2f}, {"abc", 100, 1.3f}, {"30", 100, 2}});
    CalcLevelSummary(*damaged);
    EXPECT_EQ(damaged->derived.ReadingPointCount(), 0);
    EXPECT_EQ(damaged->derived.LevelCount(), 0);

    auto empty = sessionWith({}, {"--:--", "08:00", "11111"});
    // A value set beforehand shows that a summary without rows does not write the residual
    // displacement.
    empty->derived.ResidualDisplacement = 7;
    CalcLevelSummary(*empty);
    EXPECT_EQ(empty->derived.LevelCount(), -1); // no load-settlement row, no level
    EXPECT_EQ(empty->derived.ReadingPointCount(), -1);
    EXPECT_EQ(empty->derived.MaxLoad, 0);
    EXPECT_EQ(empty->derived.ResidualDisplacement, 7);

    auto closed = sessionWith({{"0", 100, 1}, {"30", 100, 2}});
    closed->CurrentFilePath.clear();
    closed->derived.MaxLoad = 42;
    CalcLevelSummary(*closed);
    EXPECT_EQ(closed->derived.MaxLoad, 42); // no document: nothing changes
}

TEST(LevelSummary, ElapsedTimesBeyondSixteenBitsStayInTheTable) {
    // 40000 is above 32767, the largest signed 16-bit value, and must carry into the running
    // total: 40000 + 30 = 40030.
    auto s = sessionWith({{"0", 100, 1}, {"40000", 100, 2}, {"0", 200, 3}, {"30", 200, 4}});
    CalcLevelSummary(*s);
    EXPECT_EQ(s->derived.LevelCount(), 1);
    EXPECT_EQ(s->derived.MaxElapsedMinutes, 40000);
    EXPECT_EQ(s->derived.LevelSummary[1].CumulativeDuration, 40030);
}

// The minutes are read once a summary, in a way of their own for plain digits: every text reads
// as the field's general reading of a number, and a text that is none ends the summary there.
TEST(LevelSummary, ElapsedTextsReadAsTheirNumbersHoweverWritten) {
    const char* const texts[] = {"15",  " 15", "15  ", "00015", "+15", "15.5",
                                 "1e1", "1 5", "-",    " ",     "1:5", "15x"};
    for (const char* text : texts) {
        auto s = sessionWith({{"0", 100, 1}, {text, 100, 2}, {"30", 100, 3}});
        CalcLevelSummary(*s);
        // The expected value comes from the field's own number(), so the test checks agreement
        // between the two readings and keeps no list of which texts are valid.
        const std::optional<double> general = s->test.RecordTable[1].LsTime.number();
        // LsMinutes has an entry for each row even when a text is no number; that row's entry is
        // then empty.
        ASSERT_EQ(s->derived.LsMinutes.size(), 3u) << text;
        EXPECT_EQ(s->derived.LsMinutes[1], general) << text;
        // A readable text gives points for rows 1 and 2, last index 1. An unreadable one stops
        // right after the zero-minute row, before any point, hence -1.
        EXPECT_EQ(s->derived.ReadingPointCount(), general ? 1 : -1) << text;
    }
    // A NUL ends no text early: the field is no number.
    auto s = sessionWith({{"0", 100, 1}, {"15", 100, 2}});
    s->test.RecordTable[1].LsTime.bytes[3] = '\0';
    CalcLevelSummary(*s);
    EXPECT_EQ(s->derived.LsMinutes[1], s->test.RecordTable[1].LsTime.number());
    EXPECT_EQ(s->derived.ReadingPointCount(), s->test.RecordTable[1].LsTime.number() ? 0 : -1);
}

} // namespace
