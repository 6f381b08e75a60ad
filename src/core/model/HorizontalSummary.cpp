// Gauge-pair averages and the per-level summary of a horizontal load test.
#include "core/model/HorizontalSummary.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/BlankRecords.h"
#include "core/model/GaugeAverage.h"
#include "core/model/TestDocument.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace vrt {

namespace {

constexpr std::int16_t FirstCycle = 1;
constexpr std::int64_t LastCycleMinutes = 6;

// Rows both tables hold; the walks never leave them, whatever row count a file gave.
int tableRows(const TestDocument& s) {
    return static_cast<int>(std::min(s.test.RecordTableSP.size(), s.test.AvgRecordTableSP.size()));
}

// The averaging covers the data rows and the row after them, as far as the table reaches.
int lastAveragedRow(const TestDocument& s) {
    return std::min(s.test.RowCountSP, tableRows(s) - 1);
}

int dataRows(const TestDocument& s) {
    return std::clamp(s.test.RowCountSP, 0, tableRows(s));
}

struct PairReading {
    float loading = 0;
    float unloading = 0;
};

// The displacement of a gauge pair at one reading: the mean of both gauges taken and rounded as
// every average of gauges (GaugeAverage, as the vertical settlement), the one gauge that is on
// as it stands. A reading the average cannot hold (no finite number, say) stays out of the mean
// like a gauge that is off; with neither gauge read the displacement is missing too (a reading
// past any a gauge gives is no displacement of the pair either).
float pairMean(float a, bool aOn, float b, bool bOn, int standardCode) {
    const bool useA = aOn && averageHoldsReading(a, standardCode);
    const bool useB = bOn && averageHoldsReading(b, standardCode);
    if (useA && useB) {
        GaugeAverage mean(standardCode);
        mean.add(a);
        mean.add(b);
        return mean.rounded().value_or(0.0f); // both held: there is a mean
    }
    if (useA) return a;
    if (useB) return b;
    return std::numeric_limits<float>::quiet_NaN();
}

// The displacements of the gauge pair whose first gauge at loading is reading `first` (its
// unloading reading lies 4 further on), or nothing with both gauges off.
std::optional<PairReading> pairReading(const RecordRowSP& raw, int first, bool firstOn,
                                       bool secondOn, int standardCode) {
    if (!firstOn && !secondOn) return std::nullopt;
    const auto& g = raw.Gauges;
    return PairReading{pairMean(g[first], firstOn, g[first + 1], secondOn, standardCode),
                       pairMean(g[first + 4], firstOn, g[first + 5], secondOn, standardCode)};
}

QString shownDisplacement(float value, int standardCode) {
    return formatNumber(RoundForStandard(value, standardCode), u"#0.00");
}

// The clock minutes of a level's first and last readings that have a clock time.
struct LevelClock {
    std::optional<std::int32_t> first;
    std::int32_t last = 0;
};

// The minutes a single-cycle test usually waits from a load change to the level's first
// reading: the lower median of the waits from each level's last reading to the next level's
// first, over the levels timed on both sides; 0 without any. The median keeps one long wait
// (a level taken out, a pause) from changing every level's hold time.
std::int32_t usualFirstReadingWait(const std::vector<LevelClock>& clocks) {
    std::vector<std::int32_t> waits;
    for (std::size_t k = 1; k < clocks.size(); ++k)
        if (clocks[k - 1].first && clocks[k].first)
            waits.push_back(minutesBetween(clocks[k - 1].last, *clocks[k].first));
    if (waits.empty()) return 0;
    const auto middle = waits.begin() + std::ptrdiff_t((waits.size() - 1) / 2);
    std::nth_element(waits.begin(), middle, waits.end());
    return *middle;
}

// A row of a multi-cycle test starts a cycle whose last reading comes LastCycleMinutes later,
// so its level is held from its first row until then. A row of a single-cycle test is one
// reading: its level's load went on the usual wait before its first reading, and is held until
// its own last reading. The level's own readings time it, whatever was deleted or inserted
// around it. Across midnight once where the last time reads earlier in the day than the first.
// Returns the wait from a load change to a level's first reading the times took (0 for a
// multi-cycle test).
std::int32_t setHoldTimes(std::vector<HorizontalLevelRow>& levels,
                          const std::vector<LevelClock>& clocks, bool singleCycle) {
    const std::int32_t wait = singleCycle ? usualFirstReadingWait(clocks) : 0;
    const std::int64_t added = singleCycle ? wait : LastCycleMinutes;
    for (std::size_t k = 0; k < levels.size(); ++k)
        if (clocks[k].first)
            levels[k].Duration =
                std::int64_t{minutesBetween(*clocks[k].first, clocks[k].last)} + added;
    return wait;
}

} // namespace

float horizontalLevelLoad(const StoredTest& test, int first) {
    const auto& rows = test.RecordTableSP;
    const int count = std::clamp(test.RowCountSP, 0, int(rows.size()));
    if (first < 0 || first >= int(rows.size())) return std::numeric_limits<float>::quiet_NaN();
    const float load = rows[std::size_t(first)].Load;
    if (std::isfinite(load)) return load;
    for (int r = first + 1; r < count; ++r) {
        const RecordRowSP& row = rows[std::size_t(r)];
        if (row.Cycle == FirstCycle || row.isEmpty()) break;
        if (std::isfinite(row.Load)) return row.Load;
    }
    return load;
}

void CalcAverages(TestDocument& s) {
    const int last = lastAveragedRow(s);
    const bool on[4] = {s.test.ChannelEnabled[0] != 0, s.test.ChannelEnabled[1] != 0,
                        s.test.ChannelEnabled[2] != 0, s.test.ChannelEnabled[3] != 0};

    float levelLoad = 0;
    bool levelBegun = false;
    for (int i = 0; i <= last; ++i) {
        const RecordRowSP& raw = s.test.RecordTableSP[i];
        RecordRowSP& avg = s.test.AvgRecordTableSP[i];
        // Later cycles are unloaded and reloaded to the level's load; the level is known by
        // the load of its first cycle, whatever the later cycles' readings of it (theirs stand
        // in where the first cycle's is no number). A row that holds nothing (a zeroed or erased
        // record) starts no level; where such rows took the first cycle of the first level, the
        // first reading held starts it, as it would with them taken out.
        const bool firstHeld = !levelBegun && i < s.test.RowCountSP;
        if ((raw.Cycle == FirstCycle || firstHeld) && !isBlankRecord(raw)) {
            levelLoad = horizontalLevelLoad(s.test, i);
            levelBegun = true;
        }
        avg.Load = levelLoad;
        avg.Time = raw.Time;
        avg.Cycle = raw.Cycle;

        const auto upper = pairReading(raw, 0, on[0], on[1], s.test.StandardCode);
        if (upper) {
            avg.Gauges[0] = upper->loading;
            avg.Gauges[2] = upper->unloading;
        }
        // Without lower gauges the upper pair stands in, so the summary still has a value.
        auto lower = pairReading(raw, 2, on[2], on[3], s.test.StandardCode);
        if (!lower) lower = upper;
        if (lower) {
            avg.Gauges[1] = lower->loading;
            avg.Gauges[3] = lower->unloading;
        }
    }

    BuildLevelSummary(s);

    s.derived.LoadHasDecimals = false;
    s.derived.LoadDecimalsEdited = false;
    for (int i = 0; i <= last; ++i) {
        if (hasFraction(s.test.RecordTableSP[i].Load)) s.derived.LoadDecimalsEdited = true;
        if (hasFraction(s.test.AvgRecordTableSP[i].Load)) s.derived.LoadHasDecimals = true;
    }
}

void BuildLevelSummary(TestDocument& s) {
    if (!s.isOpen()) return;

    const auto& rows = s.test.AvgRecordTableSP;
    const int count = dataRows(s);
    const int available = tableRows(s);
    // A row that holds nothing (a zeroed or erased record) is no reading: the levels are those
    // of the rows around it, as if it had been taken out.
    const auto counts = [&](int i) {
        return i >= count || !isBlankRecord(s.test.RecordTableSP[i]);
    };
    const auto nextCounted = [&](int i) {
        do ++i;
        while (i < available && !counts(i));
        return i;
    };
    // Averaged loads change only at a level's first cycle, so a change of load between
    // neighbours is where a level ends; the end of the table ends one too.
    const auto endsLevel = [&](int i) {
        const int next = nextCounted(i);
        if (next >= available) return true;
        // A level without any load has none on every cycle: it ends where a first cycle begins.
        if (std::isnan(rows[i].Load) && std::isnan(rows[next].Load))
            return rows[next].Cycle == FirstCycle;
        return rows[i].Load != rows[next].Load;
    };

    std::vector<HorizontalLevelRow> levels;
    std::vector<int> lastRows;
    // The clock minutes of each level's first and last rows that have a clock time: a row
    // without one is timed by the others, a level without any has no duration.
    std::vector<LevelClock> clocks;
    bool pending = true; // the next row begins a level
    for (int i = 0; i < count; ++i) {
        const RecordRowSP& row = rows[i];
        if (row.Load == RecordRowSP::EmptyLoad) break;
        if (!counts(i)) continue;

        const bool ends = endsLevel(i);
        // A last row in its first cycle begins a level even at the load of the level before
        // (a load held again at the end of the test) unless the row after it continues it;
        // equal loads inside the table stay one level.
        const bool repeatsAtEnd =
            !pending && ends && nextCounted(i) >= count && row.Cycle == FirstCycle;
        if (pending || repeatsAtEnd) {
            levels.emplace_back();
            lastRows.push_back(i);
            clocks.emplace_back();
        }
        lastRows.back() = i;
        pending = ends;

        if (const std::optional<std::int32_t> minutes = clockMinutes(row.Time.trimmedBytes())) {
            LevelClock& clock = clocks.back();
            if (!clock.first) clock.first = *minutes;
            clock.last = *minutes;
        }

        HorizontalLevelRow& level = levels.back();
        level.Load = row.Load;
        // The displacements of the level's last cycle that has them ("--" while none has).
        if (std::isfinite(row.Gauges[1]) || level.LowerLoading.isEmpty())
            level.LowerLoading = shownDisplacement(row.Gauges[1], s.test.StandardCode);
        if (std::isfinite(row.Gauges[3]) || level.LowerUnloading.isEmpty())
            level.LowerUnloading = shownDisplacement(row.Gauges[3], s.test.StandardCode);
    }
    s.derived.FirstReadingWaitSP =
        setHoldTimes(levels, clocks, isHorizontalSingleCycleCategory(s.test.TestTypeCode));
    s.derived.LevelSummarySP = std::move(levels);
    s.derived.LevelLastRowsSP = std::move(lastRows);
}

} // namespace vrt
