// The generated gauges: the starting displacements and tier, the steps between levels and the
// readings of a row, at the bounds of their random terms.
#include "core/files/GeneratedGauges.h"

#include "core/model/RecordRow.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ConstantUniform;
using vrt::testsupport::ScriptedUniform;

namespace {

constexpr double TopDraw = 0.999999;

GaugeRun gaugeRunWithMax(float maxDisp) {
    GaugeRun run;
    run.maxDisp = maxDisp;
    return run;
}

} // namespace

TEST(GeneratedGauges, StartTakesTheTierAndStaysAboveTheInitialDisplacement) {
    const struct {
        float maxDisp;
        int tier;
    } tiers[] = {{0, 2}, {-1, 2}, {0.5f, 0}, {3, 0}, {3.01f, 1}, {6, 1}, {6.5f, 2}};
    for (const auto& c : tiers) {
        GaugeRun run = gaugeRunWithMax(c.maxDisp);
        ConstantUniform none(0);
        startGaugeRun(run, 2, 10, 0, none);
        EXPECT_EQ(run.tier, c.tier) << c.maxDisp;
        EXPECT_EQ(run.disp, (std::array<float, 4>{})) << "no initial displacement, no draw";
    }
    GaugeRun low = gaugeRunWithMax(3);
    ConstantUniform zero(0);
    startGaugeRun(low, 2, 10, 1.0f, zero);
    EXPECT_EQ(low.planLevels, 9);
    for (float g : low.disp) EXPECT_FLOAT_EQ(g, 1.0f);
    GaugeRun high = gaugeRunWithMax(3);
    ConstantUniform top(TopDraw);
    startGaugeRun(high, 1, 10, 1.0f, top);
    EXPECT_EQ(high.planLevels, 10);
    for (float g : high.disp) EXPECT_NEAR(g, 1.2198f, 1e-5);
    GaugeRun beyond = gaugeRunWithMax(3);
    startGaugeRun(beyond, 12, 10, 0, zero);
    EXPECT_EQ(beyond.planLevels, 1) << "a first level past the count still plans one level";
}

TEST(GeneratedGauges, StepsMoveOnlyTheGaugesInUse) {
    // Last step (level 9 of 10) from 2 mm toward 3 mm in tier 0: 3 or 3.1, plus 0 to 0.05.
    for (double r : {0.0, TopDraw}) {
        GaugeRun run = gaugeRunWithMax(3);
        run.tier = 0;
        run.levelTotal = 10;
        run.planLevels = 9;
        run.disp = {2, 2, 2, 2};
        run.inUse = {true, false, true, true};
        ConstantUniform random(r);
        advanceGauges(run, 9, random);
        EXPECT_FLOAT_EQ(run.disp[0], r == 0 ? 3.0f : 3.15f);
        EXPECT_EQ(run.disp[1], 2.0f) << "a gauge not in use keeps its displacement";
    }
    // Above the maximum only the small term is added; it is never pulled back.
    GaugeRun above = gaugeRunWithMax(3);
    above.tier = 0;
    above.levelTotal = 10;
    above.disp = {5, 5, 5, 5};
    ScriptedUniform four({0.5, 0.5, 0.5, 0.5});
    advanceGauges(above, 3, four);
    EXPECT_FLOAT_EQ(above.disp[0], 5.03f);
    EXPECT_EQ(four.drawn(), 4u);
    // Tier 2 with no room left in the plan divides by zero: the gauge stays, nothing is drawn.
    GaugeRun stuck = gaugeRunWithMax(10);
    stuck.levelTotal = 20;
    stuck.planLevels = 3;
    stuck.disp = {1, 1, 1, 1};
    ScriptedUniform nothing({});
    advanceGauges(stuck, 5, nothing);
    EXPECT_EQ(stuck.disp[0], 1.0f);
    // Unloading toward the final displacement at level 9: only the random term comes off.
    GaugeRun back = gaugeRunWithMax(12);
    back.finalDisp = 9;
    back.planLevels = 9;
    back.disp = {11, 11, 11, 11};
    ConstantUniform top(TopDraw);
    retreatGauges(back, 9, top);
    EXPECT_FLOAT_EQ(back.disp[0], 11 - 0.999f);
}

TEST(GeneratedGauges, ReadingsFollowTheirWriterAndCarryIntoTheRun) {
    const struct {
        GaugeWriter writer;
        float from;
        double r;
        float reading;
    } cases[] = {
        {GaugeWriter::Jittered, 1.0f, TopDraw, 1.029f},
        {GaugeWriter::Jittered, -0.5f, 0, -0.5f}, // a negative reading stays as computed
        {GaugeWriter::FineJittered, 1.0f, TopDraw, 1.027f},
        {GaugeWriter::Unload, 1.0f, TopDraw, 1.0f - 0.099f - 0.009f},
        {GaugeWriter::Unload, 0.005f, TopDraw, 0},
        {GaugeWriter::Rebound, 1.0f, TopDraw, 0.901f},
        {GaugeWriter::Rebound, 0.005f, TopDraw, 0},
    };
    for (const auto& c : cases) {
        GaugeRun run = gaugeRunWithMax(12);
        run.disp = {c.from, c.from, c.from, 7};
        run.inUse = {true, true, true, false};
        RecordRow row;
        ConstantUniform random(c.r);
        writeGauges(run, c.writer, row, random);
        EXPECT_NEAR(row.Values[Value::Gauge1], c.reading, 1e-6) << int(c.writer) << " " << c.from;
        EXPECT_EQ(row.Values[Value::Gauge1 + 3], 0.0f) << "a gauge not in use reads 0";
        EXPECT_EQ(run.disp[0], row.Values[Value::Gauge1]);
        EXPECT_EQ(run.disp[3], 0.0f);
    }
    // Without displacements every gauge reads 0 and the run stays as it was, drawing nothing.
    GaugeRun off = gaugeRunWithMax(0);
    off.generate = false;
    off.disp = {1, 2, 3, 4};
    RecordRow row;
    row.Values[Value::Gauge1] = 5;
    ScriptedUniform nothing({});
    writeGauges(off, GaugeWriter::Jittered, row, nothing);
    EXPECT_EQ(row.Values[Value::Gauge1], 0.0f);
    EXPECT_EQ(off.disp, (std::array<float, 4>{1, 2, 3, 4}));
}
