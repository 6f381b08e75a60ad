// Small open anchor, creep and fatigue tests for the chart pictures: a multi-cycle anchor test
// with creep levels, readings and three gauges' levels, and a fatigue test of four groups.
#pragma once

#include "core/model/Session.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace vrt::testsessions {

inline void addChartLevel(std::vector<LevelSummaryRow>& levels, double load, double settlement) {
    LevelSummaryRow row;
    row.Load = load;
    row.CumulativeSettlement = settlement;
    levels.push_back(row);
}

// Cycles back to 60 kN up to 600 kN; creep levels of 60 minutes at 120, 300 and 600 kN whose
// coefficient rises past 2; the readings of three loading levels; gauges reading 0.8, 1 and 1.2
// times the average.
inline Session anchorCreepTest() {
    Session s;
    validateSettings(s.options.SettingsTable);
    s.CurrentFilePath = QStringLiteral("/data/A1.vrt");
    s.test.StandardCode = 124;
    s.test.TestTypeCode = 3;
    s.test.RecordLayout = 2;
    s.test.LoadInKn = true;
    s.test.AxisStepLoad = 120;
    s.test.AxisStepSettlement = 4;
    const double levels[][2] = {{60, 0.4},   {120, 1.5},  {60, 0.8},  {180, 3.2},
                                {60, 1.3},   {240, 5.6},  {300, 8.4}, {60, 2.5},
                                {480, 14.8}, {600, 18.9}, {60, 4.1}};
    for (const auto& [load, settlement] : levels) {
        addChartLevel(s.derived.LevelSummary, load, settlement);
        addChartLevel(s.derived.GaugeCurvePoints1, load, settlement * 0.8);
        addChartLevel(s.derived.GaugeCurvePoints2, load, settlement);
        addChartLevel(s.derived.GaugeCurvePoints3, load, settlement * 1.2);
    }
    s.derived.MaxLoad = 600;
    const double minutes[] = {1, 2, 3, 5, 10, 15, 20, 30, 45, 60};
    const float loads[] = {120, 300, 600};
    const float creep[] = {0.4f, 0.9f, 1.6f};
    const int summaryLevels[] = {1, 6, 9};
    for (int level = 0; level < 3; ++level) {
        for (double t : minutes) {
            CreepRow row;
            row.Level = level;
            row.SummaryLevel = summaryLevels[level];
            row.Load = loads[level];
            row.Minutes = t;
            row.T1 = 1;
            row.Displacement = 2.0f * float(level + 1) + creep[level] * float(std::log10(t));
            row.Alpha = t > 1 ? creep[level] * (1.5 + level * 0.6) : 0;
            row.S1 = 2.0f * float(level + 1);
            row.SinceT1 = double(row.Displacement - row.S1);
            s.derived.CreepTable.push_back(row);
            s.derived.CreepValue1 = std::max<double>(s.derived.CreepValue1, row.Displacement);
            s.derived.CreepValue2 = std::max(s.derived.CreepValue2, row.SinceT1);
            s.derived.CreepAxisMax[1] =
                std::max(s.derived.CreepAxisMax[1], static_cast<float>(row.Alpha));
        }
    }
    s.derived.CreepAxisMax[0] = 600;
    for (int level = 0; level < 3; ++level)
        for (float t : {1.0f, 5.0f, 15.0f, 30.0f, 60.0f, 120.0f})
            s.derived.ReadingPoints.push_back(
                {loads[level], 2.0f * float(level + 1) + 0.3f * std::log10(t), t, float(level), 0});
    s.derived.MaxLoadLevel = 2;
    s.derived.MaxElapsedMinutes = 60;
    s.derived.TimeTicks = {120, 60, 30, 15, 5, 1};
    s.test.LoadReadIntervals = {1, 5, 15, 15, 15, 15, 30};
    s.test.LsRowCount = 22;
    return s;
}

// Ten cycles of the first group, then five of each further group.
inline Session fatigueCyclesTest() {
    Session s;
    validateSettings(s.options.SettingsTable);
    s.CurrentFilePath = QStringLiteral("/data/A1.vrt");
    s.test.StandardCode = 133;
    s.test.AxisStepSettlement = 1;
    addChartLevel(s.derived.LevelSummary, 20, 0.2);
    const double limits[4][2] = {{100, 300}, {150, 350}, {200, 400}, {300, 450}};
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < (g == 0 ? 10 : 5); ++k) {
            addChartLevel(s.derived.LevelSummary, limits[g][0], 1 + g + 0.1 * k);
            addChartLevel(s.derived.LevelSummary, limits[g][1], 2 + g + 0.15 * k);
        }
    return s;
}

} // namespace vrt::testsessions
