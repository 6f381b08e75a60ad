// The standard reference record: the level plan, the loads and clocks of the rows, and which
// gauge writer fills each row. Draws, row by row: the load, the clock, then the gauges.
#include "core/files/StandardRecordGenerator.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/files/GeneratedGauges.h"
#include "core/model/RecordRow.h"
#include "core/model/StoredTest.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <vector>

namespace vrt {

namespace {

// One level of the record: its number (which the gauge steps read), the load of its start row,
// its timed readings, and whether its drawn loads walk from the row before.
struct PlannedLevel {
    int level;
    float load;
    int readings;
    bool walk;
};

struct Plan {
    int firstLevel;
    int levelTotal;
    std::vector<PlannedLevel> loading, unloading;
    int zeroReadings;
};

float times(int factor, float step) {
    return static_cast<float>(factor * double(step));
}

Plan planOf(const StandardRecordPlan& p) {
    const StandardFacts& facts = factsOf(p.StandardCode);
    const std::vector<int>& tenths = facts.loadTenths;
    const bool staged = facts.stagedReadings.has_value();
    Plan plan;
    plan.firstLevel = tenths.empty() ? p.FirstLevel : 1;
    plan.levelTotal =
        facts.in(StandardFamily::TenthLevelsOnly) ? int(tenths.size()) + 1 : p.LevelTotal;
    for (int L = plan.firstLevel; L <= plan.levelTotal; ++L) {
        const bool last = L == plan.levelTotal;
        int readings = p.LoadReadings;
        if (staged) readings = last ? facts.stagedReadings->last : facts.stagedReadings->level;
        if (last && facts.lastLevelReadings) readings = *facts.lastLevelReadings;
        float load = times(L, p.LoadStep);
        if (last)
            load = p.MaxLoad;
        else if (L >= 1 && L <= int(tenths.size()))
            load = times(tenths[std::size_t(L - 1)], p.LoadStep);
        plan.loading.push_back({L, load, readings, !tenths.empty()});
    }
    if (p.includeUnloading) {
        if (staged) {
            // The staged standards number their unloading levels from 0.
            for (std::size_t i = 0; i < facts.unloadTenths.size(); ++i)
                plan.unloading.push_back(
                    {int(i), times(facts.unloadTenths[i], p.LoadStep), p.UnloadReadings, true});
        } else if (!facts.unloadTenths.empty()) {
            for (int t : facts.unloadTenths)
                plan.unloading.push_back({t, times(t, p.LoadStep), p.UnloadReadings, false});
        } else {
            for (int L = plan.levelTotal - 2; L >= 2; L -= 2)
                plan.unloading.push_back({L, times(L, p.LoadStep), p.UnloadReadings, false});
        }
    }
    plan.zeroReadings = p.includeUnloading ? p.ZeroLoadReadings : -1;
    return plan;
}

long long rowsOf(const Plan& plan) {
    long long rows = 0;
    for (const PlannedLevel& l : plan.loading) rows += std::max(0, l.readings) + 1;
    for (const PlannedLevel& l : plan.unloading) rows += std::max(0, l.readings) + 1;
    if (plan.zeroReadings >= 0) rows += plan.zeroReadings + 1;
    return rows;
}

class Writer {
public:
    Writer(StoredTest& t, const StandardRecordPlan& p, UniformSource& random)
        : t_(t), p_(p), random_(random), facts_(factsOf(p.StandardCode)) {}

    void run(const Plan& plan) {
        gauges_.inUse = p_.gauges;
        gauges_.generate = p_.makeDisplacements;
        gauges_.maxDisp = p_.MaxDisp;
        gauges_.finalDisp = p_.FinalDisp;
        // The steps share the displacement out over the levels of the dialog's boxes, also
        // where the plan loads in levels of its own; the last step is the plan's last level.
        startGaugeRun(gauges_, p_.FirstLevel, p_.LevelTotal, p_.InitialDisp, random_);
        gauges_.levelTotal = plan.levelTotal;
        const GaugeWriter rising =
            isRockStandard(p_.StandardCode) ? GaugeWriter::FineJittered : GaugeWriter::Jittered;
        bool first = true;
        for (const PlannedLevel& level : plan.loading) {
            for (int k = 0; k <= level.readings; ++k) {
                RecordRow& row = next();
                if (k == 0) {
                    row.Time.setText(u"--:--");
                    row.Values[Value::Load] = level.load;
                } else {
                    row.Values[Value::Load] =
                        k == 1 ? (level.walk ? previousLoad() : times(level.level, p_.LoadStep))
                               : drawnLoad(level, false);
                    if (first) {
                        clock_ = p_.startMinutes;
                        first = false;
                    } else {
                        clock_ += loadingInterval(k);
                    }
                    row.Time.setText(MinutesToTime(clock_));
                }
                writeGauges(gauges_, rising, row, random_);
                ++t_.ReadingCount;
            }
            advanceGauges(gauges_, level.level, random_);
        }
        if (plan.zeroReadings < 0) return;
        for (const PlannedLevel& level : plan.unloading) {
            retreatGauges(gauges_, level.level, random_);
            for (int k = 0; k <= level.readings; ++k) {
                RecordRow& row = next();
                if (k == 0) {
                    row.Time.setText(u"--:--");
                    row.Values[Value::Load] = level.load;
                } else {
                    row.Values[Value::Load] =
                        k == 1 ? (level.walk ? previousLoad() : times(level.level, p_.LoadStep))
                               : drawnLoad(level, true);
                    clock_ += k == 1 ? firstInterval()
                                     : p_.UnloadReadIntervals[std::size_t(std::min(k - 2, 5))];
                    row.Time.setText(MinutesToTime(clock_));
                }
                writeGauges(gauges_, GaugeWriter::Unload, row, random_);
                ++t_.ReadingCount;
            }
        }
        settleBeforeZeroLoad();
        for (int k = 0; k <= plan.zeroReadings; ++k) {
            RecordRow& row = next();
            row.Values[Value::Load] = 0;
            if (k == 0) {
                row.Time.setText(u"--:--");
            } else {
                clock_ += zeroLoadInterval(k);
                row.Time.setText(MinutesToTime(clock_));
            }
            writeGauges(gauges_, GaugeWriter::Rebound, row, random_);
            ++t_.ReadingCount;
        }
    }

private:
    RecordRow& next() { return t_.RecordTable[t_.ReadingCount]; }
    float previousLoad() { return t_.RecordTable[t_.ReadingCount - 1].Values[Value::Load]; }

    // A drawn load: around the row before for the walking levels (with room for one more unit
    // when unloading), else around the level's nominal load.
    float drawnLoad(const PlannedLevel& level, bool unloading) {
        const double s = p_.LoadStep;
        const double r = random_.next();
        double v = 0;
        if (level.walk) {
            const double prev = previousLoad();
            v = prev + ((prev + s / 10) - (prev - s / 10) + (unloading ? 1 : 0)) * r - s / 10;
        } else {
            const double nominal = double(level.level) * s;
            v = ((nominal + s / 10) - (nominal - s / 10) + 1) * r + nominal - s / 10;
        }
        const float single = static_cast<float>(v);
        if (single < 0) return 0;
        return p_.wholeLoads ? std::trunc(single) : single;
    }

    // The first timed reading of a later level: 0 or 1 minute after the reading before.
    int firstInterval() {
        const double when = clock_ + random_.next();
        return static_cast<int>(roundHalfEven(when)) - clock_;
    }

    int loadingInterval(int k) {
        if (k == 1) return firstInterval();
        if (k <= 7) return p_.LoadReadIntervals[std::size_t(k - 2)];
        if (k >= 9 && facts_.in(StandardFamily::StagedSchedule)) return k <= 11 ? 15 : 30;
        return p_.LoadReadIntervals[6];
    }

    int zeroLoadInterval(int k) {
        if (k == 1) return firstInterval();
        if (facts_.in(StandardFamily::StagedSchedule)) return k <= 4 ? 10 * (k - 1) : 60;
        if (facts_.in(StandardFamily::TenMinuteZeroLoadRecords)) return 10;
        if (k == 4 && facts_.in(StandardFamily::LongFinalUnloading)) return 120;
        return p_.UnloadReadIntervals[std::size_t(std::min(k - 2, 5))];
    }

    // Before the level at 0: a gauge far above the final displacement drops near it.
    void settleBeforeZeroLoad() {
        for (std::size_t k = 0; k < 4; ++k) {
            if (!gauges_.inUse[k]) continue;
            float& g = gauges_.disp[k];
            const double r = random_.next();
            if (static_cast<float>(g - p_.FinalDisp) > 1)
                g = static_cast<float>(p_.FinalDisp - std::floor(99 * r) / 100);
            else
                g = static_cast<float>(g - std::floor(10 * r) / 100);
        }
    }

    StoredTest& t_;
    const StandardRecordPlan& p_;
    UniformSource& random_;
    const StandardFacts& facts_;
    GaugeRun gauges_;
    int clock_ = 0;
};

} // namespace

int standardRecordRows(const StandardRecordPlan& plan) {
    return int(std::min<long long>(rowsOf(planOf(plan)), 1 << 30));
}

std::optional<QString> generateStandardRecords(StoredTest& t, const StandardRecordPlan& p,
                                               UniformSource& random) {
    const Plan plan = planOf(p);
    const long long rows = rowsOf(plan);
    // The end mark needs a row of its own after the readings.
    if (rows + 1 > RowTable::RowCount)
        return QStringLiteral("数据记录表需要%1行，最多%2行，请减少分级数或读数次数!")
            .arg(rows)
            .arg(RowTable::RowCount - 1);
    t.ReadingCount = 0;
    Writer(t, p, random).run(plan);
    return std::nullopt;
}

} // namespace vrt
