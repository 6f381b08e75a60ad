// Where the H0-t-Y0 chart puts a horizontal test along its time axis: a slot for each level in
// the test's order, the minutes a slot stands for, and the points of the Y0 polyline.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/families/horizontal/HorizontalTimeCuts.h"
#include "core/model/BlankRecords.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vrt {

namespace {

// A cycle of a multi-cycle level: 4 minutes under load, then 2 unloaded.
constexpr double CycleMinutes = 6;
constexpr double LoadedMinutes = 4;
// A slot is half an hour, or as many half hours as its longest level needs.
constexpr double HalfHour = 30;

// The rows each level holds that are readings, level by level (a zeroed or erased record is
// none).
std::vector<std::vector<int>> levelRows(const SessionParts& s) {
    const StoredTest& test = s.test;
    const int rows = std::clamp(test.RowCountSP, 0, int(test.AvgRecordTableSP.size()));
    std::vector<std::vector<int>> levels;
    int from = 0;
    for (const int last : s.derived.LevelLastRowsSP) {
        std::vector<int>& level = levels.emplace_back();
        for (int r = from; r <= last && r < rows; ++r)
            if (!isBlankRecord(test.RecordTableSP[std::size_t(r)])) level.push_back(r);
        from = last + 1;
    }
    return levels;
}

double wholeHalfHours(double minutes) {
    return std::max(HalfHour, std::ceil(minutes / HalfHour) * HalfHour);
}

// The clock minutes of a single-cycle level's readings from its first, where every one has a
// clock time; none where one has not.
std::optional<std::vector<double>> readingOffsets(const StoredTest& test,
                                                  const std::vector<int>& rows) {
    std::vector<double> offsets;
    std::optional<std::int32_t> start;
    for (const int r : rows) {
        const std::optional<std::int32_t> t =
            clockMinutes(test.RecordTableSP[std::size_t(r)].Time.trimmedBytes());
        if (!t) return std::nullopt;
        if (!start) start = t;
        offsets.push_back(minutesBetween(*start, *t));
    }
    return offsets;
}

// The minutes the slots of a single-cycle test stand for: the longest time a level was held,
// from its first reading to the next level's first (the last level's to its last reading and
// one interval more), in whole half hours.
double singleCycleSlotMinutes(const StoredTest& test, const std::vector<std::vector<int>>& levels,
                              const std::vector<std::optional<std::vector<double>>>& offsets) {
    double longest = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (!offsets[k] || offsets[k]->empty()) continue;
        const std::vector<double>& own = *offsets[k];
        double held = own.back() + (own.size() > 1 ? own.back() - own[own.size() - 2] : 0);
        if (k + 1 < levels.size() && !levels[k + 1].empty()) {
            const auto from =
                clockMinutes(test.RecordTableSP[std::size_t(levels[k][0])].Time.trimmedBytes());
            const auto to =
                clockMinutes(test.RecordTableSP[std::size_t(levels[k + 1][0])].Time.trimmedBytes());
            if (from && to) held = std::max(own.back(), double(minutesBetween(*from, *to)));
        }
        longest = std::max(longest, held);
    }
    return wholeHalfHours(longest);
}

// The minutes of every reading of a single-cycle test since it began, level by level, where
// every reading has a clock time: the test began `wait` minutes before its first reading (the
// usual wait from a load change to a level's first reading, as the summary times the levels).
std::optional<std::vector<std::vector<double>>>
sinceStart(const StoredTest& test, const std::vector<std::vector<int>>& levels, std::int32_t wait) {
    std::vector<std::vector<std::int32_t>> clocks;
    for (const std::vector<int>& level : levels) {
        if (level.empty()) return std::nullopt;
        std::vector<std::int32_t>& own = clocks.emplace_back();
        for (const int r : level) {
            const std::optional<std::int32_t> t =
                clockMinutes(test.RecordTableSP[std::size_t(r)].Time.trimmedBytes());
            if (!t) return std::nullopt;
            own.push_back(*t);
        }
    }
    if (clocks.empty()) return std::nullopt;
    std::vector<std::vector<double>> minutes;
    double at = wait;
    std::int32_t before = clocks[0][0];
    for (const std::vector<std::int32_t>& own : clocks) {
        std::vector<double>& level = minutes.emplace_back();
        // Across midnight from one reading to the next where a clock reads earlier.
        for (const std::int32_t t : own) {
            at += minutesBetween(before, t);
            before = t;
            level.push_back(at);
        }
    }
    return minutes;
}

// A single-cycle test whose readings all have clock times: each level's slot from the level
// before's last reading (the test's start for the first) to its own last, the axis in whole
// half hours, one point a reading at its time; its pauses cut out of the axis.
void placeAtTimes(const StoredTest& test, const std::vector<std::vector<int>>& levels,
                  AxisTimes axis, const HorizontalScales& scales, HorizontalTimeLayout& layout) {
    const std::vector<std::vector<double>>& minutes = axis.minutes;
    layout.cuts = std::move(axis.cuts);
    layout.resumes = std::move(axis.resumes);
    layout.axisMinutes = wholeHalfHours(minutes.back().back());
    const double perMinute = 1000 / layout.axisMinutes;
    layout.slotCount = int(levels.size());
    layout.slotLoads.resize(levels.size());
    layout.slotEdges = {0};
    for (const std::vector<double>& level : minutes)
        layout.slotEdges.push_back(level.back() * perMinute);
    layout.points.clear();
    for (std::size_t k = 0; k < levels.size(); ++k)
        for (std::size_t i = 0; i < levels[k].size(); ++i) {
            const float y0 = test.AvgRecordTableSP[std::size_t(levels[k][i])].Gauges[1];
            layout.points.emplace_back(minutes[k][i] * perMinute,
                                       1000 - double(y0) * 100 / scales.y0Step);
        }
}

} // namespace

HorizontalTimeLayout horizontalTimeLayout(const SessionParts& s, const HorizontalScales& scales) {
    HorizontalTimeLayout layout;
    const StoredTest& test = s.test;
    layout.slotCount = scales.levels;
    const auto equalSlots = [&layout] {
        layout.axisMinutes = layout.slotCount * layout.slotMinutes;
        layout.slotEdges.clear();
        for (int i = 0; i <= layout.slotCount; ++i)
            layout.slotEdges.push_back(1000.0 * i / layout.slotCount);
    };
    // Scales no chart draws (a slot count past any drawn, a step of no size) give no slots: their
    // count may be a damaged file's billion.
    if (!scales.drawable()) {
        layout.slotCount = 0;
        return layout;
    }
    equalSlots();
    const std::vector<std::vector<int>> levels =
        s.isOpen() ? levelRows(s) : std::vector<std::vector<int>>{};
    const int levelCount = int(levels.size());
    layout.levelCount = levelCount;
    layout.singleCycle = isHorizontalSingleCycleCategory(test.TestTypeCode);
    // The scales the engineer set hold; the readings' own give every level its slot.
    if (!test.ManualAxes) layout.slotCount = std::clamp(levelCount, layout.slotCount, 1000);
    const double w = 1000.0 / layout.slotCount;

    // The band labels each slot with its level's load; past the levels, with the multiples of
    // the load step where every level stood at its multiple (a test still to go on), else none.
    bool onSteps = true;
    for (int k = 0; k < levelCount; ++k)
        onSteps = onSteps && roundHalfEven(double(s.derived.LevelSummarySP[std::size_t(k)].Load) /
                                           scales.loadStep) == k + 1;
    for (int i = 0; i < layout.slotCount; ++i) {
        if (i < levelCount) {
            const double load = s.derived.LevelSummarySP[std::size_t(i)].Load;
            layout.slotLoads.push_back(std::isfinite(load) ? std::optional(load) : std::nullopt);
        } else if (onSteps)
            layout.slotLoads.push_back(double(scales.loadStep) * (i + 1));
        else
            layout.slotLoads.emplace_back();
    }
    equalSlots();
    if (levels.empty()) return layout;

    const bool singleCycle = layout.singleCycle;
    std::vector<std::optional<std::vector<double>>> offsets(levels.size());
    if (singleCycle) {
        for (std::size_t k = 0; k < levels.size(); ++k)
            offsets[k] = readingOffsets(test, levels[k]);
        layout.slotMinutes = singleCycleSlotMinutes(test, levels, offsets);
        equalSlots();
    } else {
        // Every level's cycles inside its slot: read more than five times, a level would run
        // into the next level's slot, so the slots take as many half hours as the longest needs.
        std::size_t most = 5;
        for (const std::vector<int>& level : levels) most = std::max(most, level.size());
        layout.slotMinutes = wholeHalfHours(CycleMinutes * double(most));
        equalSlots();
    }
    const double perMinute = w / layout.slotMinutes;
    const auto y0 = [&](float value) { return 1000 - double(value) * 100 / scales.y0Step; };
    for (int k = 0; k < levelCount; ++k) {
        const std::vector<int>& rows = levels[std::size_t(k)];
        const double x0 = roundHalfEven(w * k);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RecordRowSP& row = test.AvgRecordTableSP[std::size_t(rows[i])];
            if (singleCycle) {
                // Its reading at its time; a level with a reading of no clock time spreads its
                // readings evenly over the slot.
                const double minutes = offsets[std::size_t(k)]
                                           ? (*offsets[std::size_t(k)])[i]
                                           : layout.slotMinutes * double(i) / double(rows.size());
                layout.points.emplace_back(x0 + minutes * perMinute, y0(row.Gauges[1]));
                continue;
            }
            const double cycleEnd = CycleMinutes * double(i + 1);
            layout.points.emplace_back(x0 + (cycleEnd - CycleMinutes + LoadedMinutes) * perMinute,
                                       y0(row.Gauges[1]));
            layout.points.emplace_back(x0 + cycleEnd * perMinute, y0(row.Gauges[3]));
        }
    }
    if (singleCycle)
        if (const auto minutes = sinceStart(test, levels, s.derived.FirstReadingWaitSP)) {
            placeAtTimes(test, levels, leaveOutPauses(test, *minutes, s.derived.FirstReadingWaitSP),
                         scales, layout);
            for (int k = 0; k < levelCount; ++k) {
                const double load = s.derived.LevelSummarySP[std::size_t(k)].Load;
                layout.slotLoads[std::size_t(k)] =
                    std::isfinite(load) ? std::optional(load) : std::nullopt;
            }
        }
    return layout;
}

} // namespace vrt
