// The anchor gauge steps and unloading writers: the growth of the final displacement through a
// multi-cycle unloading, targets and resets at both bounds of the random terms, and gauges not
// in use.
#include "core/files/AnchorGauges.h"

#include "core/model/RecordRow.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ConstantUniform;
using vrt::testsupport::ScriptedUniform;

namespace {

GaugeRun anchorGaugeRun(int tier, float maxDisp, float finalDisp, float g) {
    GaugeRun run;
    run.tier = tier;
    run.maxDisp = maxDisp;
    run.finalDisp = finalDisp;
    run.disp.fill(g);
    return run;
}

} // namespace

TEST(AnchorGauges, FinalDisplacementGrowsThroughEachUnloading) {
    struct Case {
        int tier;
        float start;
        std::vector<float> after; // after the calls for levels 0, 1, 2, 3
    };
    const Case cases[] = {
        {2, 9, {9, 9.45f, 10.395f, 11.95425f}},
        {0, 2, {2, 2.04f, 2.1216f, 2.248896f}},
        {1, 0, {0, 0, 0, 0}},
    };
    for (double r : {0.0, 0.999999}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "tier " << c.tier << " r " << r);
            GaugeRun run = anchorGaugeRun(c.tier, 12, c.start, 5);
            ConstantUniform random(r);
            for (int j = 0; j < 4; ++j) {
                retreatCycleGauges(run, j, 3, random);
                EXPECT_FLOAT_EQ(run.finalDisp, c.after[std::size_t(j)]) << j;
            }
        }
    }
}

TEST(AnchorGauges, CycleTargetsAndLastUnloadingLevel) {
    for (double r : {0.0, 0.999999}) {
        SCOPED_TRACE(r);
        ConstantUniform random(r);
        // Last cycle, last level, tier 2: 11 goes to 12 or 12.02, plus up to 0.099.
        GaugeRun run = anchorGaugeRun(2, 12, 9, 11);
        run.levelTotal = 4;
        advanceCycleGauges(run, 4, 2, 2, random);
        EXPECT_FLOAT_EQ(run.disp[0], r == 0 ? 12.0f : 12.02f + 0.099f);
        // Cycle 0 of three, last level: the target is a third of 12, plus up to 0.22.
        GaugeRun first = anchorGaugeRun(2, 12, 9, 0);
        first.levelTotal = 4;
        advanceCycleGauges(first, 4, 0, 2, random);
        EXPECT_NEAR(first.disp[0], r == 0 ? 4.0 : 4.22 * 1.02 + 0.099, 1e-5);
        // Last unloading level, G = F + 3: F + 1 or F + 0.8, less up to three small terms.
        GaugeRun back = anchorGaugeRun(2, 12, 9, 12);
        retreatCycleGauges(back, 0, 0, random);
        EXPECT_NEAR(back.disp[0], r == 0 ? 10.0 : 9.8 - 3 * 0.0999, 1e-5);
    }
}

TEST(AnchorGauges, SingleCycleStepsAndResets) {
    RecordRow row;
    {
        // Residual readings with F = 0 lie between 0.801 and 0.9.
        for (double r : {0.0, 0.999999}) {
            GaugeRun run = anchorGaugeRun(2, 12, 0, 5);
            ConstantUniform random(r);
            writeResidualReadings(run, row, random);
            EXPECT_FLOAT_EQ(row.Values[Value::Gauge1], r == 0 ? 0.9f : 0.801f);
            EXPECT_EQ(run.disp[0], row.Values[Value::Gauge1]);
        }
    }
    {
        // One unloading level: the reset to F + 0.5 wins over the peak.
        GaugeRun run = anchorGaugeRun(2, 12, 9, 5);
        ConstantUniform random(0);
        writeAnchorUnloadReadings(run, 0, 0, {20, 20, 20, 20}, row, random);
        EXPECT_FLOAT_EQ(row.Values[Value::Gauge1], 9.5f);
        // The last of several levels starts at the peak.
        writeAnchorUnloadReadings(run, 2, 2, {20, 20, 20, 20}, row, random);
        EXPECT_FLOAT_EQ(row.Values[Value::Gauge1], 20.0f);
    }
    {
        // A gauge not in use reads 0 and draws nothing; without displacements every gauge
        // reads 0 and the running displacement stays.
        GaugeRun run = anchorGaugeRun(0, 2, 1, 0.01f);
        run.inUse = {true, false, false, false};
        ScriptedUniform random({0.999999, 0.999999, 0.999999, 0.999999});
        writeFallingReadings(run, row, random);
        EXPECT_EQ(random.drawn(), 4u);
        EXPECT_EQ(row.Values[Value::Gauge1], 0.0f); // 0.01 less up to 0.0378 stops at 0
        EXPECT_EQ(row.Values[Value::Gauge1 + 1], 0.0f);
        GaugeRun off = anchorGaugeRun(2, 12, 9, 3);
        off.generate = false;
        writeFallingReadings(off, row, random);
        EXPECT_EQ(row.Values[Value::Gauge1 + 2], 0.0f);
        EXPECT_EQ(off.disp[2], 3.0f);
    }
    {
        // Retreat at the last unloading level, G = F + 5: F + 1 or F + 0.6, less up to 0.099.
        for (double r : {0.0, 0.999999}) {
            GaugeRun run = anchorGaugeRun(2, 12, 9, 14);
            ConstantUniform random(r);
            retreatAnchorGauges(run, 3, 3, random);
            EXPECT_NEAR(run.disp[0], r == 0 ? 10.0 : 9.6 - 0.099, 1e-5);
        }
        // Advance at the last loading level, tier 2, G below M: M or M + (M - G)/100, plus
        // up to 0.099.
        for (double r : {0.0, 0.999999}) {
            GaugeRun run = anchorGaugeRun(2, 12, 9, 10);
            run.levelTotal = 3;
            run.planLevels = 4;
            ConstantUniform random(r);
            advanceAnchorGauges(run, 3, random);
            EXPECT_NEAR(run.disp[0], r == 0 ? 12.0 : 12.02 + 0.099, 1e-5);
        }
    }
}
