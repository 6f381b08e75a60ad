// The one rule for load texts of tables.
#include "core/model/LoadText.h"

#include "core/base/VbNumber.h"
#include "core/model/DataKinds.h"
#include "core/model/Helpers.h"
#include "core/model/RecordTable.h"
#include "core/model/TestDocument.h"

#include <cmath>

namespace vrt {

bool instrumentLoadsPerArea(const TestDocument& s) {
    const QString mark = headerText(s.test.RecordTable, HeaderItem::ReadingOrigin);
    return !s.test.LoadInKn && (mark == u"7K2A" || mark == u"gg");
}

LoadTextFormat loadTextFormat(const TestDocument& s, const LoadTextPolicy& policy) {
    LoadTextFormat f;
    if (policy.perArea && instrumentLoadsPerArea(s)) {
        f.perArea = true;
        // The same test as the level walk's, so the tables and the header panel agree.
        f.areaMissing = !(s.test.PlateArea > 0 && std::isfinite(s.test.PlateArea));
    }
    const bool decimalLayout = s.test.RecordLayout == Layout::Vmk ||
                               s.test.RecordLayout == Layout::Vrt ||
                               s.test.RecordLayout == Layout::VrtOil;
    const bool fractions = policy.flag == LoadTextPolicy::DecimalsFlag::Readings
                               ? s.derived.LoadDecimalsEdited
                               : s.derived.LoadHasDecimals;
    f.decimals = fractions && (decimalLayout || !policy.layoutDecides);
    f.maxLoad = s.derived.MaxLoad;
    f.plateArea = s.test.PlateArea;
    return f;
}

void loadText(float stored, const LoadTextFormat& f, ShortText& out) {
    if (f.perArea && f.areaMissing) return out.assignAscii("--", 2);
    const float load = f.perArea ? static_cast<float>(double(stored) / f.plateArea) : stored;
    if (!std::isfinite(load)) return out.assignAscii("--", 2);
    if (f.decimals) return formatNumber(load, loadValuePattern(f.maxLoad), out);
    const auto whole = toInt32(load);
    if (!whole) return out.assignAscii("--", 2);
    wholeNumberText(*whole, out);
}

QString loadText(float stored, const LoadTextFormat& f) {
    ShortText text;
    loadText(stored, f, text);
    return text.view().toString();
}

} // namespace vrt
