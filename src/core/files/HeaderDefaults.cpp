// Header defaults of an opened record file: the load step, the jack, sensor, tendon and
// raw-data items, the load-settlement rows of a file without them.
#include "core/files/HeaderDefaults.h"
#include "core/files/NormaliseHeader.h"

#include "core/base/VbNumber.h"
#include "core/model/BlankRecords.h"
#include "core/model/Header.h"
#include "core/model/LevelWalk.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"

#include <cmath>

namespace vrt {

namespace {

// Items that take the record model's default, in this order: the spare numbers, the tendon (free
// length, modulus, area), the raw-data load coefficients, the sensor, the jack's rated oil
// pressure, the pressure computation and the copied number of jacks.
constexpr ItemPlace AfterWalk[] = {
    placeOf(HeaderItem::SpareNumber1),
    placeOf(HeaderItem::SpareNumber2),
    placeOf(HeaderItem::SpareNumber3),
    placeOf(HeaderItem::TendonFreeLength),
    placeOf(HeaderItem::TendonModulus),
    placeOf(HeaderItem::TendonArea),
    loadCoefficientItem(0),
    loadCoefficientItem(1),
    loadCoefficientItem(2),
    loadCoefficientItem(3),
    loadCoefficientItem(4),
    loadCoefficientItem(5),
    loadCoefficientItem(6),
    loadCoefficientItem(7),
    placeOf(HeaderItem::SensorKind),
    placeOf(HeaderItem::SensorRange),
    placeOf(HeaderItem::SensorSensitivity),
    placeOf(HeaderItem::RatedJackPressure),
    placeOf(HeaderItem::PressureMode),
    placeOf(HeaderItem::RegressionIntercept),
    placeOf(HeaderItem::RegressionSlope),
    placeOf(HeaderItem::RawCopyJackCount),
};

// The record model's default of an item, here also given when the item holds 0: an opened test
// has at least one jack and a rated jack output above zero, while the record model lets a
// stored 0 stand in both items.
void ensureNonZero(RowTable& t, HeaderItem item) {
    if (const auto d = headerDefault(item))
        ensureHeaderNumber(t, item, QString::fromLatin1(d->text), true);
}

void defaultLoadStep(Session& s) {
    RowTable& t = s.test.RecordTable;
    // Empty: nothing but blanks before the first NUL.
    if (headerTrimmedBytes(t, HeaderItem::LoadStep).isEmpty()) {
        // The first level of a test in kN is usually two load steps; a blank record where the
        // first reading was gives no step, the first reading held does.
        const double rawLoad =
            t[firstLevelRow(t, std::min(s.test.ReadingCount, RowTable::RowCount))].Raw[0];
        const float step = static_cast<float>(s.test.LoadInKn ? rawLoad / 2 : rawLoad);
        if (std::isfinite(step)) setHeaderText(t, HeaderItem::LoadStep, singleText(step));
    }
    if (const auto value = headerNumber(t, HeaderItem::LoadStep))
        if (const auto whole = toInt32(*value)) s.test.LoadStep = static_cast<float>(*whole);
}

} // namespace

void ApplyHeaderDefaults(Session& s) {
    RowTable& t = s.test.RecordTable;
    defaultLoadStep(s);
    // The anchor loads follow the load step item as it now stands.
    settleAnchorMaxTestLoad(s);
    ensureNonZero(t, HeaderItem::JackCount);
    for (const ItemPlace item : AfterWalk) ensureHeaderNumber(t, item);
    ensureNonZero(t, HeaderItem::RatedJackOutput);
    s.test.RawLayout8 = hasRawLayout8(t);
}

bool buildMissingLoadSettlementRows(Session& s) {
    if (!s.test.RecordTable[0].LsTime.is(LsEndMark)) return false;
    walkLevels(s);
    return true;
}

} // namespace vrt
