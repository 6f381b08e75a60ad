// The level summary of each selected gauge of a three-gauge anchor test.
#include "core/app/GaugeCurveMenu.h"
#include "core/model/GaugeSelection.h"
#include "core/model/LevelSummary.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// An anchor test read with gauges 1#, 3# and 4#; each reading shows 1#, 3# and 4# apart
// (2# reads nonsense that no curve may pick up).
std::unique_ptr<Session> anchorTest() {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/A1.vrt");
    validateSettings(s->options.SettingsTable);
    // Code 124 with exactly three of the first four gauges in use is what puts the session in
    // three-gauge mode, which the per-gauge tables depend on.
    s->test.StandardCode = 124;
    s->test.ChannelEnabled = {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    int n = 0;
    // Each call fills the next row, since n is captured by reference. The load goes to Raw[0] as
    // well as Values, while the gauge readings go to Values alone.
    auto row = [&](const char* time, float load, std::array<float, 4> g) {
        RecordRow& r = s->test.RecordTable[n++];
        r.Time.setAscii(time);
        r.RawTime.setAscii(time);
        r.Values[Value::Load] = r.Raw[0] = load;
        for (int i = 0; i < 4; ++i) r.Values[Value::Gauge1 + i] = g[i];
    };
    // A "--:--" row opens a load level and carries no gauge readings, so this table holds two
    // levels, 100 and 200, with two readings each.
    row("--:--", 100, {});
    row("08:00", 100, {1.0f, 50, 2.0f, 3.0f});
    row("08:10", 100, {1.2f, 50, 2.4f, 3.3f});
    row("--:--", 200, {});
    row("08:20", 200, {2.0f, 50, 4.0f, 6.0f});
    row("08:30", 200, {2.2f, 50, 4.6f, 6.6f});
    // n is 6 here: the two level rows count along with the four readings.
    s->test.ReadingCount = s->test.RawRowCount = n;
    // Comes after the standard code and the channel flags are set, because the mode, the mask and
    // the saved gauges are worked out from them.
    InitGaugeCurveSelection(*s);
    return s;
}

TEST(GaugeCurvePoints, EachCurveKeepsTheLevelSummaryOfItsOwnGauge) {
    auto s = anchorTest();
    ToolStates tools;
    const LevelSummaryRow stale{9, 9, 9, 9, 9, 9};
    // Four stale rows against two levels: the size check of 2 below fails if the table is appended
    // to or only partly overwritten.
    s->derived.GaugeCurvePoints1 = {stale, stale, stale, stale};

    struct Case {
        int set;
        std::vector<LevelSummaryRow>* table;
        // The last reading of the curve's gauge in each level, which is the level's expected
        // cumulative settlement.
        float lastOfLevel0, lastOfLevel1;
    };
    // Curves count the gauges in use, not the gauge numbers: with 2# off, curve 2 is 3# (2.4 then
    // 4.6) and curve 3 is 4# (3.3 then 6.6).
    const Case cases[] = {{1, &s->derived.GaugeCurvePoints1, 1.2f, 2.2f},
                          {2, &s->derived.GaugeCurvePoints2, 2.4f, 4.6f},
                          {3, &s->derived.GaugeCurvePoints3, 3.3f, 6.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Both calls below act on this set, so it has to be chosen first.
        s->view.GaugeCurveSet = c.set;
        BuildGaugeCurvePoints(*s);
        UpdateGaugeCurveMenu(*s, tools);
        const auto& t = *c.table;
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].Load, 100);
        EXPECT_EQ(t[1].Load, 200);
        EXPECT_NEAR(t[0].CumulativeSettlement, c.lastOfLevel0, 1e-6);
        EXPECT_NEAR(t[1].CumulativeSettlement, c.lastOfLevel1, 1e-6);
        // A level's own settlement is what it adds to the level before: for 1# that is 2.2 - 1.2 =
        // 1.0.
        EXPECT_NEAR(t[1].LevelSettlement, c.lastOfLevel1 - c.lastOfLevel0, 1e-6);
        // Times do not depend on the gauge shown, so the curve's table must agree with the
        // session's level summary on them.
        EXPECT_EQ(t[1].Duration, s->derived.LevelSummary[1].Duration);
        EXPECT_EQ(t[1].CumulativeDuration, s->derived.LevelSummary[1].CumulativeDuration);
        EXPECT_EQ(t[0].LoadChangeMinutes, 0);
        EXPECT_EQ(t[1].LoadChangeMinutes, 0);
    }
    // The third caption names the gauge behind the curve, 4#, and not the curve's own number.
    EXPECT_EQ(tools.caption("mnuCurve", "miCJxfs3"), QStringLiteral("位移四曲线"));

    // Back to all three gauges: the summary covers their mean again and no table is touched.
    const auto curve3 = s->derived.GaugeCurvePoints3;
    // Set 0 stands for all gauges. The flags still hold only 4# from the last pass, so they have
    // to be restored before the summary is built again.
    s->view.GaugeCurveSet = 0;
    RestoreGaugeSelection(*s);
    BuildGaugeCurvePoints(*s);
    EXPECT_EQ(s->test.ChannelEnabled[1], 0);
    // The mean is 13.4 / 3 = 4.4667, and the tolerance admits it rounded to 4.47. Had 2# been
    // counted with its 50, the result would be 15.85.
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, (2.2 + 4.6 + 6.6) / 3, 0.006);
    EXPECT_EQ(s->derived.GaugeCurvePoints3.size(), curve3.size());
    // Compared with the copy taken before the rebuild, so a set 0 pass that wrote into the table
    // of curve 3 would show.
    EXPECT_EQ(s->derived.GaugeCurvePoints3[1].CumulativeSettlement, curve3[1].CumulativeSettlement);
}

// The session has settings and gauges but no record rows, so the level walk has nothing to turn
// into load-settlement rows.
TEST(GaugeCurvePoints, ATestWithoutLoadSettlementRowsGetsAnEmptiedTable) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/A2.vrt");
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 124;
    s->test.ChannelEnabled = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    InitGaugeCurveSelection(*s);
    const LevelSummaryRow stale{9, 9, 9, 9, 9, 9};
    s->derived.GaugeCurvePoints2 = {stale, stale};
    s->view.GaugeCurveSet = 2;
    BuildGaugeCurvePoints(*s);
    EXPECT_EQ(s->test.LsRowCount, 0);
    // The size may happen to equal that of the stale table, so the loop below is what proves the
    // nines were replaced by zeros.
    ASSERT_EQ(s->derived.GaugeCurvePoints2.size(), std::size_t(s->derived.LevelCount() + 1));
    for (const LevelSummaryRow& row : s->derived.GaugeCurvePoints2) {
        EXPECT_EQ(row.Load, 0);
        EXPECT_EQ(row.CumulativeSettlement, 0);
    }
}

// A single recompute fills all three tables without a curve being chosen, and must leave the flags
// and the curve set as they were.
TEST(GaugeCurvePoints, RecomputeFillsEveryGaugeOnACopyOfTheTest) {
    auto s = anchorTest();
    const auto gaugesInUse = s->test.ChannelEnabled;
    recompute(*s);
    // Taken by value, because the second recompute below rebuilds the summary this is compared
    // with.
    const auto levels = s->derived.LevelSummary;
    const auto rows = s->test.LsRowCount;
    ASSERT_EQ(levels.size(), 2u);
    // The test itself keeps the mean of its three gauges and the gauges it was read with.
    EXPECT_NEAR(levels[1].CumulativeSettlement, (2.2 + 4.6 + 6.6) / 3, 0.006);
    EXPECT_EQ(s->test.ChannelEnabled, gaugesInUse);
    EXPECT_EQ(s->view.GaugeCurveSet, 0);
    const std::vector<LevelSummaryRow>* tables[] = {&s->derived.GaugeCurvePoints1,
                                                    &s->derived.GaugeCurvePoints2,
                                                    &s->derived.GaugeCurvePoints3};
    // In curve order, so the entries belong to 1#, 3# and 4#.
    const float lastOfLevel1[] = {2.2f, 4.6f, 6.6f};
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(tables[n]->size(), 2u) << n;
        EXPECT_NEAR((*tables[n])[1].CumulativeSettlement, lastOfLevel1[n], 1e-6) << n;
    }
    // Running it again on its own results must change nothing: rows added to the earlier ones or
    // gauges left narrowed would show here.
    recompute(*s);
    EXPECT_EQ(s->test.LsRowCount, rows);
    EXPECT_EQ(s->derived.LevelSummary[1].CumulativeSettlement, levels[1].CumulativeSettlement);

    // Without three gauges in use there are no per-gauge tables to draw from.
    s->view.ThreeGaugeMode = false;
    // The tables are full from the calls above, so finding them empty shows that recompute clears
    // them and does not merely skip them.
    recompute(*s);
    EXPECT_TRUE(s->derived.GaugeCurvePoints1.empty());
    EXPECT_TRUE(s->derived.GaugeCurvePoints3.empty());
}

} // namespace
