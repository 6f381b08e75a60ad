// The creep table of the levels held 15 minutes or longer, read between T1 and T2.
#include "core/model/LsReadings.h"
#include "core/model/TestDocument.h"
#include "core/model/TimeCurves.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"

#include <algorithm>
#include <optional>

namespace vrt {

namespace {

constexpr int kDefaultedT1Count = 16;
constexpr int kCreepMinutes = 15;

std::optional<int> wholeOf(std::optional<double> value) {
    return value ? toInt32(roundHalfEven(*value)) : std::nullopt;
}

double creepRatio(double sinceT1, double minutes, double t1) {
    if (!(t1 < minutes)) return 0;
    const double span = Log10Min1(minutes) - Log10Min1(t1);
    return span != 0 ? sinceT1 / span : 0;
}

void raiseAxes(TestDocument& s, const CreepRow& row) {
    s.derived.CreepValue1 = std::max<double>(s.derived.CreepValue1, row.Displacement);
    s.derived.CreepValue2 = std::max(s.derived.CreepValue2, row.SinceT1);
    s.derived.CreepAxisMax[0] = std::max(s.derived.CreepAxisMax[0], row.Load);
    const auto alpha = static_cast<float>(row.Alpha);
    if (row.Alpha < s.derived.AlphaCutoff && alpha > s.derived.CreepAxisMax[1])
        s.derived.CreepAxisMax[1] = alpha;
}

// Appends the readings of level v as creep level CreepLevelIndex. T1, s1 and the T2 point
// start afresh here: a level never borrows the times or displacements of an earlier one.
void addCreepLevel(TestDocument& s, const std::vector<LsReading>& readings, int v, double load) {
    const int j = s.derived.CreepLevelIndex;
    std::optional<double> T1, T2;
    if (RowTable::isRow(creepT1Item(j + 1).row)) {
        T1 = headerNumber(s.test.RecordTable, creepT1Item(j + 1));
        T2 = headerNumber(s.test.RecordTable, creepT2Item(j + 1));
    }
    // The first creep levels read T1 from 1 minute unless the user set another; the default is
    // read, never written, so working out the table leaves the test as it was.
    if (!T1 && j < kDefaultedT1Count) T1 = 1;
    const std::optional<int> wholeT1 = wholeOf(T1), wholeT2 = wholeOf(T2);

    bool firstPending = false;
    double t1 = 0, t2 = 0;
    float s1 = 0, s2 = 0;
    bool haveT2Point = false; // a reading at or before T2 was met
    bool pastT2 = false;      // the T2 point is settled
    for (const LsReading& r : readings) {
        if (r.Level != v || r.Load != load) continue;
        if (r.WholeMinutes == 0) {
            firstPending = true;
            continue;
        }
        if (r.WholeMinutes < 0) continue;

        if (firstPending) {
            t1 = r.Minutes;
            s1 = r.Displacement;
            firstPending = false;
        }
        if (T1) {
            if (r.WholeMinutes == wholeT1) s1 = r.Displacement;
            t1 = *T1;
        }

        CreepRow row;
        row.Level = j;
        row.SummaryLevel = v;
        row.Load = r.Load;
        row.Displacement = r.Displacement;
        row.Minutes = r.Minutes;
        if (wholeT2) {
            if (r.WholeMinutes <= *wholeT2) {
                t2 = r.Minutes;
                s2 = r.Displacement;
                haveT2Point = true;
                pastT2 = r.WholeMinutes == *wholeT2;
            } else if (haveT2Point) {
                pastT2 = true;
                row.Minutes = t2;
                row.Displacement = s2;
            }
        }
        row.T1 = t1;
        row.S1 = s1;
        row.S2 = pastT2 ? s2 : 0;
        row.SinceT1 = static_cast<double>(row.Displacement) - s1;
        row.Alpha = creepRatio(row.SinceT1, row.Minutes, t1);
        raiseAxes(s, row);
        s.derived.CreepTable.push_back(row);
    }
}

// The times compare as whole minutes, as the chart places them.
bool pastT1(const CreepRow& row, bool orAt) {
    const double t = roundHalfEven(row.Minutes), t1 = roundHalfEven(row.T1);
    return orAt ? t >= t1 : t > t1;
}

} // namespace

bool creepRowDrawn(const std::vector<CreepRow>& rows, std::size_t r) {
    auto startsLevel = [&rows](std::size_t i) {
        return i == 0 || rows[i].Level != rows[i - 1].Level;
    };
    if (r >= rows.size()) return false;
    if (!startsLevel(r) && pastT1(rows[r], true)) return true;
    return r + 1 < rows.size() && !startsLevel(r + 1) && pastT1(rows[r + 1], false);
}

void CalcCreepRates(TestDocument& s) {
    if (!s.isOpen()) return;
    s.derived.CreepTable.clear();
    s.derived.CreepLevelIndex = 0;
    s.derived.CreepValue1 = 0;
    s.derived.CreepValue2 = 0;
    s.derived.CreepAxisMax = {0, 0};

    const std::vector<LsReading> readings = lsReadings(s.test.RecordTable, s.test.LsRowCount);
    for (int v = 0; v <= s.derived.LevelCount(); ++v) {
        const LevelSummaryRow& level = s.derived.LevelSummary[v];
        if (wholeOf(level.Duration).value_or(0) < kCreepMinutes) continue;
        addCreepLevel(s, readings, v, level.Load);
        ++s.derived.CreepLevelIndex;
    }
}

} // namespace vrt
