// The results derived from the stored test: the level walk's lists, the level summaries, the
// time marks, the creep table and the gauge curve points. `recompute` fills them
// after every change; views, reports and exports only read them.
#pragma once

#include "core/model/HorizontalSummary.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/TimeCurves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace vrt {

struct DerivedResults {
    // --- level walk ---
    std::vector<FlaggedReading> FlaggedReadings1; // recorded by hand
    std::vector<FlaggedReading> FlaggedReadings2; // under pressure (or by hand, with status words)
    // Gauge 12# of the first reading of each level, by load-settlement row, for anchor and
    // horizontal multi-cycle tests (kept apart so the raw readings stay as transferred).
    std::vector<float> LsGauge12;
    bool PlateAreaMissing =
        false; // loads in kPa from the instrument but no plate area to divide by
    // Readings whose elapsed minutes the load-settlement rows could not hold.
    ElapsedCut ElapsedCutOff;

    // --- level summary of a vertical test ---
    std::vector<LevelSummaryRow> LevelSummary; // rows 0 to LevelCount()
    std::vector<ReadingPoint> ReadingPoints;   // rows 0 to ReadingPointCount()
    // The elapsed minutes of the load-settlement rows the summary read, from row 0 to the end
    // mark, each as its text reads (nothing where the text is no number): read once a summary,
    // for the summary and the level slopes after it.
    std::vector<std::optional<double>> LsMinutes;
    int LevelCount() const { return static_cast<int>(LevelSummary.size()) - 1; }
    int ReadingPointCount() const { return static_cast<int>(ReadingPoints.size()) - 1; }
    float MaxLoad = 0;
    int MaxLoadLevel = 0;
    int LoadingLevelCount = 0;
    int MaxElapsedMinutes = 0;
    float MaxDisplacement = 0;
    float ResidualDisplacement = 0;
    // Whether the test was unloaded after its maximum load: a test that ends holding it has no
    // rebound to print.
    bool UnloadedAfterMaximum() const {
        return !LevelSummary.empty() && LevelSummary.back().Load < MaxLoad;
    }
    // Whether MaxLoad is the test's largest load: a level without a load may have been larger.
    bool MaxLoadKnown() const {
        return std::all_of(LevelSummary.begin(), LevelSummary.end(),
                           [](const LevelSummaryRow& level) { return std::isfinite(level.Load); });
    }
    // Whether MaxDisplacement is the test's largest displacement: where the levels of the
    // largest load were none of them measured, the displacement that load reached is not known,
    // and the largest of the levels before is none the test can state beside it.
    bool MaxDisplacementKnown() const {
        bool atMaximum = false, measured = false;
        for (const LevelSummaryRow& level : LevelSummary) {
            if (static_cast<float>(level.Load) != MaxLoad) continue;
            atMaximum = true;
            measured = measured || std::isfinite(level.CumulativeSettlement);
        }
        return !atMaximum || measured || !MaxLoadKnown();
    }
    bool LoadHasDecimals = false;    // a level-start load has a fraction
    bool LoadDecimalsEdited = false; // a reading's load has a fraction

    // --- a self-balanced test's three displacement series ---
    // The downward series (gauges below the jack) is the test's LevelSummary and ReadingPoints,
    // which every shared reader takes. The upward series (gauges above the jack) and the pile-top
    // series have tables of their own, with the same rows, loads and durations as LevelSummary
    // (rows 0 to LevelCount()); the upward reading points match ReadingPoints row for row.
    std::vector<LevelSummaryRow> UpwardLevelSummary;
    std::vector<LevelSummaryRow> PileTopLevelSummary;
    std::vector<ReadingPoint> UpwardReadingPoints;

    // Level summary of the horizontal test: its own table, one row per level, so that the
    // number of levels is its size and never a counter shared with the vertical summary.
    std::vector<HorizontalLevelRow> LevelSummarySP;
    // The averaged row each level of it ends with (its last reading held), level by level.
    std::vector<int> LevelLastRowsSP;
    // The minutes a single-cycle test usually waits from a load change to a level's first
    // reading, as the summary times its levels (0 for a multi-cycle test); the H0-t-Y0 chart
    // starts the test that long before its first reading.
    std::int32_t FirstReadingWaitSP = 0;
    // The load axis of the horizontal charts: its top, the largest level load and at least ten
    // load steps, and the load steps it holds, 10 at least. MaxLoad stays the test's maximum load
    // (the largest level load), which the load formats and the row colours follow.
    float LoadAxisTopSP = 0;
    int LoadStepsSP = 10;

    // --- time and creep curves, level slopes, per-gauge level summaries of anchor tests ---
    // Rebuilt whole by each computation; a list holds exactly the entries of its last run.
    std::vector<int> TimeTicks;       // minutes of the longest level, its last reading first
    std::vector<int> UnloadTimeTicks; // the same for the longest level after the maximum load
    int TimeTickCount() const { return static_cast<int>(TimeTicks.size()); }
    int UnloadTimeTickCount() const { return static_cast<int>(UnloadTimeTicks.size()); }
    int UnloadMaxElapsedMinutes = 0;
    // The longest level on the logarithmic time axes: loading, or either when the s-lgt chart
    // shows the unloading levels (Setting::SlgtDrawsUnloading). MaxElapsedMinutes stays the
    // summary's.
    int TimeAxisMinutes = 0;
    std::vector<CreepRow> CreepTable;
    int CreepTableRowCount() const { return static_cast<int>(CreepTable.size()); }
    int CreepLevelIndex = 0;             // creep levels taken so far
    double CreepValue1 = 0;              // largest creep displacement
    double CreepValue2 = 0;              // largest displacement since T1
    std::array<float, 2> CreepAxisMax{}; // largest creep load, largest ratio below AlphaCutoff
    double AlphaCutoff = 1000;           // creep ratios from here on are left off the axis
    std::vector<float> LevelCreepRates;  // slope of each level 0 to LevelCount()
    // The level summary with only the first, second or third selected gauge (load to
    // cumulative duration; no load-change minutes).
    std::vector<LevelSummaryRow> GaugeCurvePoints1;
    std::vector<LevelSummaryRow> GaugeCurvePoints2;
    std::vector<LevelSummaryRow> GaugeCurvePoints3;

    // Field by field.
    bool operator==(const DerivedResults&) const = default;
};

} // namespace vrt
