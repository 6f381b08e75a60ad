// The reference load-settlement table of a new test: levels, loads and minutes by standard.
#include "core/files/LoadSettlementGenerator.h"

#include "core/model/StoredTest.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Pile code 5 as the dialog sets it up: 1000 kN in ten levels from level 2.
LoadSettlementPlan slowPilePlan() {
    LoadSettlementPlan p;
    p.StandardCode = 5;
    p.LoadStep = 100;
    p.LoadReadIntervals = {5, 10, 15, 15, 15, 30, 30};
    p.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 30};
    p.StartLevel = 2;
    p.LastLevel = 10;
    p.LoadReadingCount = 8;
    p.UnloadReadingCount = 4;
    p.FinalReadingCount = 8;
    p.MaxLoad = 1000;
    p.includeUnloading = true;
    return p;
}

// Each level as (load, minutes of its rows), split where the minutes start again at 0.
std::vector<std::pair<float, std::vector<int>>>
levelsOf(const std::vector<LoadSettlementRow>& rows) {
    std::vector<std::pair<float, std::vector<int>>> levels;
    for (const LoadSettlementRow& r : rows) {
        if (r.minutes == 0) levels.push_back({r.load, {}});
        levels.back().second.push_back(r.minutes);
    }
    return levels;
}

std::vector<float> loadsOf(const std::vector<LoadSettlementRow>& rows) {
    std::vector<float> loads;
    for (const auto& level : levelsOf(rows)) loads.push_back(level.first);
    return loads;
}

TEST(LoadSettlementGenerator, SlowPileExample) {
    const auto rows = loadSettlementRows(slowPilePlan());
    ASSERT_EQ(rows.size(), 96u);
    const auto levels = levelsOf(rows);
    EXPECT_EQ(loadsOf(rows), (std::vector<float>{200, 300, 400, 500, 600, 700, 800, 900, 1000, 800,
                                                 600, 400, 200, 0}));
    EXPECT_EQ(levels[0].second, (std::vector<int>{0, 5, 15, 30, 45, 60, 90, 120}));
    EXPECT_EQ(levels[9].second, (std::vector<int>{0, 15, 30, 60}));
    EXPECT_EQ(levels[13].second, (std::vector<int>{0, 15, 30, 60, 90, 120, 150, 180}));

    LoadSettlementPlan p = slowPilePlan();
    p.includeUnloading = false;
    EXPECT_EQ(loadSettlementRows(p).size(), 72u);
    // From code 46 on the unloading part is made whether the box is ticked or not, and so it is
    // for a custom standard saved under a name of its own; the custom standard 9 follows the box.
    for (const auto& [code, rows] : {std::pair{46, 96u}, {90000, 96u}, {90123, 96u}, {9, 72u}}) {
        p.StandardCode = code;
        EXPECT_EQ(loadSettlementRows(p).size(), rows) << code;
    }
}

TEST(LoadSettlementGenerator, PlateVariantExample) {
    LoadSettlementPlan p;
    p.StandardCode = 155;
    p.LoadStep = 75;
    p.LoadReadIntervals = {1, 2, 2, 5, 5, 10, 10};
    p.UnloadReadIntervals = {10, 10, 10, 10, 10, 10, 10};
    p.StartLevel = 1;
    p.LastLevel = 4;
    p.LoadReadingCount = 13;
    p.UnloadReadingCount = 7;
    p.FinalReadingCount = 6;
    p.MaxLoad = 300;
    const auto rows = loadSettlementRows(p);
    ASSERT_EQ(rows.size(), 58u);
    const auto levels = levelsOf(rows);
    EXPECT_EQ(loadsOf(rows), (std::vector<float>{75, 150, 225, 300, 0}));
    EXPECT_EQ(levels[0].second,
              (std::vector<int>{0, 1, 3, 5, 10, 15, 25, 35, 50, 65, 80, 110, 140}));
    EXPECT_EQ(levels[4].second, (std::vector<int>{0, 10, 30, 60, 120, 180}));
}

TEST(LoadSettlementGenerator, StagedStandardsLoadInTenths) {
    LoadSettlementPlan p = slowPilePlan();
    p.StandardCode = 0;
    p.StartLevel = 2; // code 0 starts at level 1 and ends at level 6 whatever the boxes say
    const auto rows0 = loadSettlementRows(p);
    EXPECT_EQ(loadsOf(rows0), (std::vector<float>{300, 500, 700, 800, 900, 1000, 500, 300, 0}));
    EXPECT_EQ(levelsOf(rows0)[0].second.size(), 13u);
    EXPECT_EQ(levelsOf(rows0)[5].second.size(), 25u);

    p.StandardCode = 11;
    p.LastLevel = 8;
    EXPECT_EQ(loadsOf(loadSettlementRows(p)),
              (std::vector<float>{200, 400, 500, 600, 700, 800, 900, 1000, 800, 600, 400, 200, 0}));

    // Code 149 names four levels; further levels before the last take their own multiple.
    // Above code 45 the unloading part is made even with the box not ticked.
    p.StandardCode = 149;
    p.LastLevel = 7;
    p.includeUnloading = false;
    EXPECT_EQ(loadsOf(loadSettlementRows(p)),
              (std::vector<float>{200, 500, 700, 900, 500, 600, 1000, 500, 200, 0}));
}

TEST(LoadSettlementGenerator, LevelEdges) {
    LoadSettlementPlan p = slowPilePlan();
    p.LastLevel = 3;
    p.MaxLoad = 300;
    EXPECT_EQ(loadsOf(loadSettlementRows(p)), (std::vector<float>{200, 300, 0}));
    p.LastLevel = 9;
    p.MaxLoad = 900;
    EXPECT_EQ(loadsOf(loadSettlementRows(p)).at(8), 700);
    p.StartLevel = 12; // above the last level: no loading rows
    EXPECT_EQ(loadsOf(loadSettlementRows(p)), (std::vector<float>{700, 500, 300, 0}));

    // Code 59's final level reads its third interval after 120 minutes.
    p = slowPilePlan();
    p.StandardCode = 59;
    EXPECT_EQ(levelsOf(loadSettlementRows(p)).back().second,
              (std::vector<int>{0, 15, 30, 150, 180, 210, 240, 270}));

    // A reading count of 1 gives levels of one row each.
    p = slowPilePlan();
    p.LoadReadingCount = p.UnloadReadingCount = p.FinalReadingCount = 1;
    EXPECT_EQ(loadSettlementRows(p).size(), 14u);
}

TEST(LoadSettlementGenerator, WritesRowsAndEndMarkOrRefusesAFullTable) {
    StoredTest t;
    const auto rows = loadSettlementRows(slowPilePlan());
    t.RecordTable[5].Values[16] = 7; // a displacement left over is overwritten with 0
    ASSERT_FALSE(writeLoadSettlementRows(t, rows));
    EXPECT_EQ(t.LsRowCount, 96);
    EXPECT_EQ(t.RecordTable[5].LsTime.text(), u"60");
    EXPECT_EQ(t.RecordTable[5].Values[17], 200);
    EXPECT_EQ(t.RecordTable[5].Values[16], 0);
    EXPECT_EQ(t.RecordTable[96].LsTime.text(), u"99999");

    StoredTest full;
    const std::vector<LoadSettlementRow> tooMany(RowTable::RowCount, {0, 1});
    EXPECT_TRUE(writeLoadSettlementRows(full, tooMany));
    EXPECT_EQ(full.LsRowCount, 0);
    EXPECT_EQ(full.RecordTable[0].Values[17], 0);
    const std::vector<LoadSettlementRow> fits(RowTable::RowCount - 1, {0, 1});
    EXPECT_FALSE(writeLoadSettlementRows(full, fits));
    EXPECT_EQ(full.RecordTable[RowTable::RowCount - 1].LsTime.text(), u"99999");
}

} // namespace
