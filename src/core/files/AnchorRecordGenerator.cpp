// The anchor generators: the rows of each level in order and which gauge step and writer fills
// them. Draws, row by row: the load, the clock, then the gauges.
#include "core/files/AnchorRecordGenerator.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/files/AnchorGauges.h"
#include "core/files/AnchorSchemes.h"
#include "core/model/RecordRow.h"
#include "core/model/StoredTest.h"

#include <cmath>
#include <functional>

namespace vrt {

namespace {

long long rowsOf(const std::vector<AnchorCycle>& cycles) {
    long long rows = 0;
    for (const AnchorCycle& c : cycles) {
        for (const AnchorLevel& l : c.loading) rows += std::max(0, l.readings) + 1;
        for (const AnchorLevel& l : c.unloading) rows += std::max(0, l.readings) + 1;
    }
    return rows;
}

std::optional<QString> refusalFor(const std::vector<AnchorCycle>& cycles) {
    if (cycles.empty() || cycles.front().loading.empty())
        return QStringLiteral("该标准没有参考数据记录表的生成方案，请选择“荷载沉降表”或其他标准。");
    const long long rows = rowsOf(cycles);
    // The end mark needs a row of its own after the readings.
    if (rows + 1 > RowTable::RowCount)
        return QStringLiteral("数据记录表需要%1行，最多%2行，无法生成参考数据!")
            .arg(rows)
            .arg(RowTable::RowCount - 1);
    return std::nullopt;
}

enum class Run { Loading, Unloading };

class AnchorWriter {
public:
    AnchorWriter(StoredTest& t, const AnchorRecordPlan& p, UniformSource& random)
        : t_(t), p_(p), random_(random), details_(anchorRecordDetails(p.StandardCode)) {
        gauges_.inUse = p.gauges;
        gauges_.generate = p.makeDisplacements;
        gauges_.maxDisp = p.MaxDisp;
        gauges_.finalDisp = p.FinalDisp;
    }

    GaugeRun& gauges() { return gauges_; }
    RecordRow& row() { return t_.RecordTable[t_.ReadingCount]; }

    // The level's load in its start row, exact: T * v / 10 in double, stored as a single.
    void startLevel(float value, bool truncate) {
        float load = static_cast<float>(double(p_.TestMaxLoad) * value / 10);
        if (truncate) load = std::trunc(load);
        row().Values[Value::Load] = load;
    }

    // The level-start row and `readings` timed rows; `gaugesOf` fills each row's gauges.
    // `lowerSpan` is how far below the level load a drawn load may go.
    void writeLevel(Run run, int readings, double lowerSpan, bool peak,
                    const std::function<void(RecordRow&)>& gaugesOf) {
        float levelLoad = 0;
        for (int k = 0; k <= readings; ++k) {
            RecordRow& r = row();
            if (k == 0) {
                r.Time.setText(u"--:--");
                levelLoad = r.Values[Value::Load];
            } else {
                r.Values[Value::Load] = k == 1 ? levelLoad : drawnLoad(levelLoad, lowerSpan);
                if (!clockStarted_) {
                    clock_ = p_.startMinutes;
                    clockStarted_ = true;
                } else {
                    clock_ += interval(run, k, peak);
                }
                r.Time.setText(MinutesToTime(clock_));
            }
            gaugesOf(r);
            ++t_.ReadingCount;
        }
    }

    void zeroFirstLevelGauges() {
        if (!details_.zeroFirstLevel) return;
        for (int r = 0; r < 4 && r < t_.ReadingCount; ++r)
            for (int k = 0; k < 4; ++k) t_.RecordTable[r].Values[Value::Gauge1 + k] = 0;
    }

    const AnchorRecordDetails& details() const { return details_; }
    void drawCycleLoads() { cycleLoads_ = true; }

private:
    // A load drawn in [L - lowerSpan, L + S/10), never below 0; whole loads are cut.
    float drawnLoad(float levelLoad, double lowerSpan) {
        const double s = p_.LoadStep / 10.0;
        const double l = levelLoad;
        const double r = random_.next();
        // The two generators write the same span in their own order of operations.
        const double v = cycleLoads_ ? l + ((l + s) - (l - s)) * r - s
                                     : ((s + l) - (l - lowerSpan)) * r + l - lowerSpan;
        const float single = static_cast<float>(v);
        if (single < 0) return 0;
        return p_.wholeLoads ? std::trunc(single) : single;
    }

    int interval(Run run, int k, bool peak) {
        if (k == 1) {
            // The first reading of a level comes 0 to 3 minutes after the reading before.
            return static_cast<int>(roundHalfEven(clock_ + 3 * random_.next())) - clock_;
        }
        if (run == Run::Loading && peak && details_.peakSecond > 0 && k <= 3)
            return k == 2 ? details_.peakSecond : details_.peakThird;
        const auto& intervals = run == Run::Loading ? p_.LoadReadIntervals : p_.UnloadReadIntervals;
        return intervals[std::size_t(std::min(k - 2, 6))];
    }

    StoredTest& t_;
    const AnchorRecordPlan& p_;
    UniformSource& random_;
    AnchorRecordDetails details_;
    GaugeRun gauges_;
    int clock_ = 0;
    bool clockStarted_ = false;
    bool cycleLoads_ = false;
};

} // namespace

bool hasSingleCyclePlan(int code) {
    return singleCyclePlan(code).has_value();
}

bool hasMultiCycleScheme(int code) {
    return !multiCyclePlan(code).empty();
}

std::optional<QString> generateSingleCycleRecords(StoredTest& t, const AnchorRecordPlan& p,
                                                  UniformSource& random) {
    const std::optional<AnchorCycle> found = singleCyclePlan(p.StandardCode);
    const std::vector<AnchorCycle> cycles =
        found ? std::vector<AnchorCycle>{*found} : std::vector<AnchorCycle>{};
    if (auto refused = refusalFor(cycles)) return refused;
    const AnchorCycle& plan = cycles.front();
    t.ReadingCount = 0;
    AnchorWriter w(t, p, random);
    GaugeRun& g = w.gauges();
    startGaugeRun(g, 0, int(plan.loading.size()) - 1, p.InitialDisp, random);
    const GaugeWriter rising =
        w.details().fineLoadingReadings ? GaugeWriter::FineJittered : GaugeWriter::Jittered;
    const double s = p.LoadStep / 10.0;
    const double lowerSpan = w.details().narrowLowerLoads ? p.LoadStep / 20.0 : s;
    std::array<float, 4> peak{};
    for (std::size_t i = 0; i < plan.loading.size(); ++i) {
        const AnchorLevel& level = plan.loading[i];
        w.startLevel(level.value, p.wholeLoads);
        advanceAnchorGauges(g, int(i), random);
        w.writeLevel(Run::Loading, level.readings, lowerSpan, false,
                     [&](RecordRow& r) { writeGauges(g, rising, r, random); });
        if (level.value == 10) peak = g.disp;
    }
    const int unloadLast = int(plan.unloading.size()) - 1;
    const AnchorUnloadStep step = anchorUnloadStep(p.StandardCode);
    for (int j = 0; j <= unloadLast; ++j) {
        const AnchorLevel& level = plan.unloading[std::size_t(j)];
        w.startLevel(level.value, false);
        switch (step) {
        case AnchorUnloadStep::ResetToEnds:
            writeAnchorUnloadReadings(g, j, unloadLast, peak, w.row(), random);
            // A level back at the maximum load starts a tenth above the peak.
            if (level.value == 10)
                for (std::size_t k = 0; k < 4; ++k)
                    g.disp[k] = static_cast<float>(peak[k] / 10.0f + peak[k]);
            break;
        case AnchorUnloadStep::Retreat:
            retreatAnchorGauges(g, j, unloadLast, random);
            break;
        case AnchorUnloadStep::Residual:
            writeResidualReadings(g, w.row(), random);
            break;
        case AnchorUnloadStep::None:
            break;
        }
        w.writeLevel(Run::Unloading, level.readings, s, false,
                     [&](RecordRow& r) { writeFallingReadings(g, r, random); });
    }
    w.zeroFirstLevelGauges();
    return std::nullopt;
}

std::optional<QString> generateMultiCycleRecords(StoredTest& t, const AnchorRecordPlan& p,
                                                 UniformSource& random) {
    const std::vector<AnchorCycle> cycles = multiCyclePlan(p.StandardCode);
    if (auto refused = refusalFor(cycles)) return refused;
    t.ReadingCount = 0;
    AnchorWriter w(t, p, random);
    w.drawCycleLoads();
    GaugeRun& g = w.gauges();
    startGaugeRun(g, p.FirstLevel, p.LevelTotal, p.InitialDisp, random);
    const double s = p.LoadStep / 10.0;
    const int lastCycle = int(cycles.size()) - 1;
    for (int c = 0; c <= lastCycle; ++c) {
        const AnchorCycle& cycle = cycles[std::size_t(c)];
        g.levelTotal = int(cycle.loading.size()) - 1;
        for (int i = 0; i <= g.levelTotal; ++i) {
            const AnchorLevel& level = cycle.loading[std::size_t(i)];
            w.startLevel(level.value, false);
            advanceCycleGauges(g, i, c, lastCycle, random);
            w.writeLevel(Run::Loading, level.readings, s, i == g.levelTotal,
                         [&](RecordRow& r) { writeGauges(g, GaugeWriter::Jittered, r, random); });
        }
        const int unloadLast = int(cycle.unloading.size()) - 1;
        for (int j = 0; j <= unloadLast; ++j) {
            const AnchorLevel& level = cycle.unloading[std::size_t(j)];
            w.startLevel(level.value, false);
            retreatCycleGauges(g, j, unloadLast, random);
            w.writeLevel(Run::Unloading, level.readings, s, false,
                         [&](RecordRow& r) { writeFallingReadings(g, r, random); });
        }
    }
    w.zeroFirstLevelGauges();
    return std::nullopt;
}

} // namespace vrt
