// Oil pressures of a new test's readings from their loads, asked before measured values go.
#include "core/files/OilRecompute.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/tables/OilPressure.h"
#include "core/tables/RecordTableColumns.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vrt {

OilRecomputeOutcome recalcOilPressures(Session& s, Asker& asker) {
    OilRecomputeOutcome outcome;
    if (!s.view.RecalcOilPressure) return outcome;
    s.view.RecalcOilPressure = false; // asked for once, by the new test that generated the rows
    if (s.test.RecordLayout != Layout::VrtOil || !familyOf(s.test).records.oilPressuresFromLoads)
        return outcome;
    RowTable& t = s.test.RecordTable;
    const int rows = std::min(s.test.ReadingCount, RowTable::RowCount);
    std::vector<std::optional<float>> worked(std::size_t(std::max(rows, 0)));
    int measured = 0;
    for (int r = 0; r < rows; ++r) {
        if (t[r].Time.is(LevelStartMark)) continue; // a level start has no pressure of its own
        const OilResult oil = checkedOilPressure(s, double(t[r].Values[Value::Load]));
        if (oil.calibrationMissing) {
            if (outcome.message.isEmpty()) outcome.message = oil.message;
            continue; // the jack data cannot give it: the reading keeps its value
        }
        // Out of the gauge's range: stored as the mark the record table shows as "--", as an
        // edited load's pressure is, never as a plausible 0.
        const float value = toNumber(oil.text) ? static_cast<float>(*toNumber(oil.text))
                                               : recordtable::NoOilPressure;
        worked[std::size_t(r)] = value;
        const float held = t[r].Values[Value::OilPressure];
        if (held != 0 && held != value) ++measured;
    }
    if (measured > 0 && asker.ask(QStringLiteral("提示"),
                                  QStringLiteral("数据记录表中已有%1个油压读数与按荷载计算的不同，"
                                                 "是否按荷载重新计算并替换这些油压？")
                                      .arg(measured),
                                  Buttons::YesNo, Answer::No, Icon::Question) != Answer::Yes)
        return {};
    for (int r = 0; r < rows; ++r) {
        if (!worked[std::size_t(r)] || t[r].Values[Value::OilPressure] == *worked[std::size_t(r)])
            continue;
        t[r].Values[Value::OilPressure] = *worked[std::size_t(r)];
        outcome.changed = true;
    }
    return outcome;
}

} // namespace vrt
