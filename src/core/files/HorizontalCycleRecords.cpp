// The multi-cycle horizontal reference record: the loads and clocks of the level-start rows and
// the cycles, the gauge readings under load from the running displacement, and the rebound at
// zero load worked out from the reading under load before it.
#include "core/files/HorizontalCycleRecords.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/files/GeneratedGauges.h"
#include "core/model/RecordRow.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

constexpr int CycleReadings = HorizontalCycleLevelRows - 1; // two readings in each of 5 cycles
constexpr int MinutesUnderLoad = 4;
constexpr int MinutesAtZeroLoad = 2;
constexpr int CycleGauge = Value::Gauge1 + 11; // gauge 12# carries the cycle number

class CycleWriter {
public:
    CycleWriter(StoredTest& t, const HorizontalCyclePlan& p, UniformSource& random)
        : t_(t), p_(p), random_(random) {}

    void run() {
        gauges_.inUse = p_.gauges;
        gauges_.generate = p_.makeDisplacements;
        gauges_.maxDisp = p_.MaxDisp;
        startGaugeRun(gauges_, p_.FirstLevel, p_.LevelTotal, p_.InitialDisp, random_);
        for (int L = p_.FirstLevel; L <= p_.LevelTotal; ++L) {
            const double levelLoad = double(L) * double(p_.LoadStep);
            for (int k = 0; k <= CycleReadings; ++k) {
                const int r = t_.ReadingCount;
                RecordRow& row = t_.RecordTable[r];
                if (k == 0) {
                    row.Time.setText(u"--:--");
                    row.Values[Value::Load] =
                        L == p_.LevelTotal ? p_.MaxLoad : static_cast<float>(levelLoad);
                } else {
                    // The first reading holds the level's load exactly; the others are drawn
                    // around it, and every second one is at zero load (drawn all the same).
                    const float load =
                        k == 1 ? static_cast<float>(levelLoad) : cycleLoad(levelLoad);
                    row.Values[Value::Load] = k % 2 == 0 ? 0.0f : load;
                    row.Time.setText(MinutesToTime(nextClock(L, k)));
                    row.Values[CycleGauge] = static_cast<float>((k + 1) / 2);
                }
                writeGauges(gauges_, GaugeWriter::Jittered, row, random_);
                if (k % 2 == 0 && r > 0) rebound(t_.RecordTable[r - 1], row);
                ++t_.ReadingCount;
            }
            advanceGauges(gauges_, L, random_);
        }
        t_.FileRowCount = t_.ReadingCount;
    }

private:
    // A cycle's load, within 10 kN of the level's (a whole number when the loads are), never
    // below 0: a level under 10 kN would otherwise draw a pull on the pile.
    float cycleLoad(double levelLoad) {
        const double r = random_.next();
        double v = 21 * r + levelLoad - 10;
        if (p_.wholeLoads) v = std::floor(v);
        return v < 0 ? 0.0f : static_cast<float>(v);
    }

    int nextClock(int level, int k) {
        if (k == 1 && level == p_.FirstLevel)
            clock_ = p_.startMinutes;
        else if (k == 1) // 0 or 1 minute after the last reading of the level before
            clock_ = static_cast<int>(roundHalfEven(clock_ + random_.next()));
        else
            clock_ += k % 2 == 0 ? MinutesAtZeroLoad : MinutesUnderLoad;
        return clock_;
    }

    // The readings at zero load, from those of the row before: a gauge not in use reads 0. The
    // running displacement keeps the readings under load.
    void rebound(const RecordRow& before, RecordRow& row) {
        for (std::size_t g = 0; g < 4; ++g) {
            float& reading = row.Values[Value::Gauge1 + g];
            if (!gauges_.inUse[g]) {
                reading = 0;
                continue;
            }
            const float p = before.Values[Value::Gauge1 + g];
            if (p < 0.5f) {
                // Five sixths, three quarters or seven tenths of a small reading.
                const double divisor = std::floor(3 * random_.next()) + 3;
                reading = static_cast<float>(double(p) / divisor + double(p / 2.0f));
            } else {
                // Two thirds of the reading and 0 to 0.029 mm.
                const double r1 = random_.next(), r2 = random_.next();
                const float twoThirds = static_cast<float>(double(p) * 2 / 3);
                const float first = static_cast<float>(twoThirds + std::floor(3 * r1) / 100);
                reading = static_cast<float>(first + std::floor(10 * r2) / 1000);
            }
        }
    }

    StoredTest& t_;
    const HorizontalCyclePlan& p_;
    UniformSource& random_;
    GaugeRun gauges_;
    int clock_ = 0;
};

} // namespace

std::optional<QString> generateHorizontalCycleRecords(StoredTest& t, const HorizontalCyclePlan& p,
                                                      UniformSource& random) {
    const long long levels = std::max(0LL, (long long)p.LevelTotal - p.FirstLevel + 1);
    const long long rows = levels * HorizontalCycleLevelRows;
    // The end mark needs a row of its own after the readings.
    if (rows + 1 > RowTable::RowCount)
        return QStringLiteral("数据记录表需要%1行（每级%2行），最多%3行，请减少分级数!")
            .arg(rows)
            .arg(HorizontalCycleLevelRows)
            .arg(RowTable::RowCount - 1);
    t.ReadingCount = 0;
    CycleWriter(t, p, random).run();
    return std::nullopt;
}

} // namespace vrt
