// The marks of a horizontal test's ΔY0/ΔH-H chart, kept in rows 20 and 21 of its record table,
// and the loads at which its levels reach a displacement.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/SessionParts.h"

#include <cmath>

namespace vrt {

HorizontalMark horizontalMark(const SessionParts& s, int which) {
    const RecordRowSP& row = s.test.RecordTableSP[std::size_t(20 + which)];
    HorizontalMark mark;
    mark.point = toInt32(row.Number).value_or(0);
    mark.label = row.Text2.text().trimmed();
    return mark;
}

float horizontalLoadAt(const std::vector<HorizontalLevelRow>& levels, float displacement) {
    const double d = displacement;
    auto shown = [&levels](std::size_t k) { return levels[k].LowerLoading.toDouble(); };
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const double dk = shown(k), qk = levels[k].Load;
        if (dk == d) return float(qk);
        if (k == 0 && d <= dk) return dk != 0 ? float(d * qk / dk) : 0.0f;
        if (k + 1 < levels.size()) {
            const double dn = shown(k + 1), qn = levels[k + 1].Load;
            if (dk < d && d < dn) return float(qk + (d - dk) * (qn - qk) / (dn - dk));
        }
    }
    return 0;
}

} // namespace vrt
