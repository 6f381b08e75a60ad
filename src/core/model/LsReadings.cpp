// The load-settlement rows of the open test read as numbers.
#include "core/model/LsReadings.h"

#include "core/base/VbNumber.h"
#include "core/model/RecordTable.h"

#include <algorithm>
#include <cmath>

namespace vrt {

std::vector<LsReading> lsReadings(const RowTable& table, int lastRow) {
    return lsReadings(table, lastRow, {});
}

std::vector<LsReading> lsReadings(const RowTable& table, int lastRow,
                                  const std::vector<std::optional<double>>& minutesRead) {
    std::vector<LsReading> out;
    int level = 0;
    bool counted = false; // a row before has counted, as the level summary counts its rows
    const int last = std::min(lastRow, RowTable::RowCount - 1);
    out.reserve(std::size_t(std::max(0, last + 1)));
    for (int r = 0; r <= last; ++r) {
        const RecordRow& row = table[r];
        if (row.LsTime.is(LsEndMark)) break;
        // Read from the bytes: a field that is not plain ASCII holds no number either way.
        const std::optional<double> minutes =
            std::size_t(r) < minutesRead.size() ? minutesRead[std::size_t(r)] : row.LsTime.number();
        if (!minutes) continue;
        const auto whole = toInt32(*minutes); // rounded halves to even on the way
        if (!whole) continue;
        // A load that is no finite number is missing: the row is passed over. A row without a
        // displacement is no reading, but it starts its level as the level summary has it.
        if (!std::isfinite(row.Values[Value::LsLoad])) continue;
        if (*whole == 0 && counted) ++level;
        counted = true;
        if (!std::isfinite(row.Values[Value::LsDisplacement])) continue;
        out.push_back({r, level, *minutes, *whole, row.Values[Value::LsDisplacement],
                       row.Values[Value::LsLoad]});
    }
    return out;
}

} // namespace vrt
