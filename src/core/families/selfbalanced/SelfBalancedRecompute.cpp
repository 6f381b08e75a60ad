// The recompute of a self-balanced test after every change, and its first step: the
// load-settlement rows with one mean for each gauge group (downward, upward, pile top).
#include "core/families/selfbalanced/SelfBalancedRecompute.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"

#include "core/base/VbNumber.h"
#include "core/model/BlankRecords.h"
#include "core/model/GaugeAverage.h"
#include "core/model/LevelWalk.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <climits>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace vrt {

namespace {

// The mean of the group's gauges in use kept to two decimals (a rock standard's third decimal
// goes); 0 when no gauge of the group is in use or has a reading the mean can hold.
float groupMean(const RecordRow& row, const std::array<bool, 8>& group, const StoredTest& test) {
    std::array<int, 8> flags{};
    for (std::size_t k = 0; k < flags.size(); ++k) flags[k] = test.ChannelEnabled[k] != 0 ? 1 : 0;
    const std::optional<float> mean = selfBalancedGroupMean(row, flags, group, test.StandardCode);
    if (!mean) return 0;
    return static_cast<float>(toNumber(formatNumber(*mean, u"##0.00")).value_or(0));
}

// The mean of a group with gauges in use none of which has a reading is missing, not 0: the
// level summaries pass it over and the curves draw no point of it.
float seriesMean(const RecordRow& row, const std::array<bool, 8>& group, const StoredTest& test) {
    bool inUse = false;
    std::array<int, 8> flags{};
    for (std::size_t k = 0; k < flags.size(); ++k) {
        flags[k] = test.ChannelEnabled[k] != 0 ? 1 : 0;
        inUse |= group[k] && flags[k] == 1;
    }
    if (inUse && !selfBalancedGroupMean(row, flags, group, test.StandardCode))
        return std::numeric_limits<float>::quiet_NaN();
    return groupMean(row, group, test);
}

void setMeans(RecordRow& ls, const RecordRow& reading, const SelfBalancedGaugeGroups& groups,
              const StoredTest& test) {
    ls.Values[10] = seriesMean(reading, groups.downward, test);
    ls.Values[Value::LsDisplacement] = ls.Values[10];
    ls.Values[11] = seriesMean(reading, groups.upward, test);
    ls.Values[12] = seriesMean(reading, groups.pileTop, test);
}

void setNoMeans(RecordRow& ls) {
    constexpr float none = std::numeric_limits<float>::quiet_NaN();
    ls.Values[10] = ls.Values[Value::LsDisplacement] = ls.Values[11] = ls.Values[12] = none;
}

// The level load of a record's load `load`, in kPa when the instrument gave the force in kN and
// the test shows pressures; nothing when the force cannot be divided by the plate area.
std::optional<float> levelLoadOf(float load, const StoredTest& test, bool instrumentLoads) {
    if (!std::isfinite(load)) return std::nullopt;
    if (!instrumentLoads) return load;
    const double pressure = double(load) / double(test.PlateArea);
    if (test.PlateArea == 0 || !std::isfinite(pressure)) return std::nullopt;
    return static_cast<float>(roundHalfEven(pressure));
}

constexpr float NoLoad = std::numeric_limits<float>::quiet_NaN();

void setElapsed(RecordRow& ls, int minutes) {
    ls.LsTime.setAscii(std::to_string(minutes));
}

} // namespace

SelfBalancedGaugeGroups selfBalancedGaugeGroups(const StoredTest& test) {
    const auto& on = test.ChannelEnabled;
    const bool upperFourInUse = on[4] || on[5] || on[6] || on[7];
    if (inFamily(test.StandardCode, StandardFamily::SelfBalancedOwnLayout) && upperFourInUse)
        return {{true, true, true},
                {false, false, false, true, true, true},
                {false, false, false, false, false, false, true, true}};
    return {{true, true},
            {false, false, true, true},
            {false, false, false, false, true, true, true, true}};
}

std::optional<float> selfBalancedGroupMean(const RecordRow& row, const std::array<int, 8>& flags,
                                           const std::array<bool, 8>& group, int standardCode) {
    GaugeAverage average(standardCode);
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (group[k] && flags[k] == 1) average.add(row.Values[std::size_t(Value::Gauge1) + k]);
    return average.rounded();
}

bool selfBalancedReadingWithoutMeans(const RecordRow& row, const StoredTest& test) {
    const SelfBalancedGaugeGroups groups = selfBalancedGaugeGroups(test);
    std::array<int, 8> flags{};
    for (std::size_t k = 0; k < flags.size(); ++k) flags[k] = test.ChannelEnabled[k] != 0 ? 1 : 0;
    bool inUse = false;
    for (const auto* group : {&groups.downward, &groups.upward, &groups.pileTop}) {
        bool groupInUse = false;
        for (std::size_t k = 0; k < flags.size(); ++k) groupInUse |= (*group)[k] && flags[k] == 1;
        if (!groupInUse) continue;
        if (selfBalancedGroupMean(row, flags, *group, test.StandardCode)) return false;
        inUse = true;
    }
    return inUse;
}

void buildSelfBalancedLoadSettlementRows(Session& s, bool& plateAreaMissing, ElapsedCut& cut) {
    StoredTest& test = s.test;
    RowTable& t = test.RecordTable;
    const SelfBalancedGaugeGroups groups = selfBalancedGaugeGroups(test);
    for (int r = 0; r < RowTable::RowCount; ++r) t[r].LsTime.setAscii(LsEndMark);
    setReadingSchedule(s);
    // A table without readings keeps its first row as it is: marking an end mark there as a
    // level start would bring back, at the next open, whatever rows lie behind it.
    if (test.ReadingCount <= 0 || t[0].Time.is(ReadingEndMark)) {
        test.LsRowCount = 0;
        return;
    }
    const int end = std::min(test.ReadingCount, RowTable::RowCount);
    markFirstLevelStart(t, end);

    const QString mark = headerText(t, HeaderItem::ReadingOrigin);
    const bool instrumentLoads = !test.LoadInKn && (mark == u"7K2A" || mark == u"gg");
    int k = 0;             // the load-settlement row written next
    float levelLoad = -10; // before the first level
    bool unloading = false;
    bool levelKnown = true;         // the level's records carry a load
    bool levelStartPending = false; // the level's first reading takes its level-start row
    int n = 0;                      // the level's readings placed so far
    int previousMinutes = 0;        // of load-settlement row k - 1
    int levelNumber = 0;            // of the level placed now, from 1
    for (int i = 0; i < end; ++i) {
        const RecordRow& row = t[i];
        if (row.Time.is(ReadingEndMark)) break;
        // A record that holds nothing (a zeroed or erased block) is no reading.
        if (isBlankRecord(row)) continue;
        if (row.Time.is(LevelStartMark)) {
            // A level start without a load takes its readings' load; a level none of whose
            // records has one keeps none, and its readings are timed as those of the level
            // before. A load that cannot be divided by the plate area leaves the level at the
            // load before, unloading.
            const float startLoad = levelStartLoad(t, i, end);
            levelKnown = std::isfinite(startLoad);
            if (levelKnown) {
                const std::optional<float> load = levelLoadOf(startLoad, test, instrumentLoads);
                if (!load && instrumentLoads) plateAreaMissing = true;
                unloading = !load || levelLoad > *load;
                if (load) levelLoad = *load;
            }
            RecordRow& ls = t[k];
            ls.Values[Value::LsLoad] = levelKnown ? levelLoad : NoLoad;
            ls.LsTime.setAscii("0");
            levelStartPending = true;
            // Until a reading follows the level has no settlement in any series: a level start
            // is no reading, and the means of the row before it would put the level where the
            // level before settled.
            setNoMeans(ls);
            previousMinutes = 0;
            n = 0;
            ++levelNumber;
            ++k;
            continue;
        }
        if (levelStartPending) {
            --k;
            levelStartPending = false;
            setMeans(t[k], row, groups, test);
            ++n;
            ++k;
            continue;
        }
        RecordRow& ls = t[k];
        ls.Values[Value::LsLoad] = levelKnown ? levelLoad : NoLoad;
        const auto& intervals = unloading ? test.UnloadReadIntervals : test.LoadReadIntervals;
        // Reading n after the first waits interval n; from the seventh on, every reading adds
        // the seventh interval.
        int number = std::max(n, 1);
        if (n > 6) {
            n = 6;
            number = 7;
        }
        const int interval = intervals[std::size_t(number - 1)];
        const long long minutes =
            n == 1 ? interval : static_cast<long long>(previousMinutes) + interval;
        // The next reading counts on from the minutes themselves; the row holds what it can.
        previousMinutes = static_cast<int>(std::clamp<long long>(minutes, 0, INT_MAX / 2));
        if (minutes > LongestElapsedMinutes) cut.add(levelNumber, minutes);
        setElapsed(ls, static_cast<int>(std::clamp<long long>(minutes, 0, LongestElapsedMinutes)));
        setMeans(ls, row, groups, test);
        ++n;
        ++k;
    }
    if (RowTable::isRow(k)) t[k].LsTime.setAscii(LsEndMark);
    test.LsRowCount = k;
}

void recomputeSelfBalanced(Session& s) {
    if (!s.isOpen()) return;
    // The results are built apart and put in place at the end: a step that fails leaves no
    // results of this run beside those of the run before, only empty ones. The α cutoff is the
    // engineer's choice in the creep dialog, not a result.
    DerivedResults built;
    built.AlphaCutoff = s.derived.AlphaCutoff;
    s.derived = DerivedResults{};
    s.derived.AlphaCutoff = built.AlphaCutoff;
    // The record table marks the readings recorded by hand or under pressure.
    listFlaggedReadings(s, built.FlaggedReadings1, built.FlaggedReadings2);
    buildSelfBalancedLoadSettlementRows(s, built.PlateAreaMissing, built.ElapsedCutOff);
    sumSelfBalancedLevels(s.test, built);
    findSelfBalancedLoadDecimals(s.test, built);
    chooseSelfBalancedAxisSteps(s.test, built);
    s.derived = std::move(built);
}

} // namespace vrt
