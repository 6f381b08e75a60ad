// Header defaults of an opened record file: the load step, the jack, sensor, tendon and
// raw-data items, the load-settlement rows of a file without them.
#include "core/files/HeaderDefaults.h"

#include "core/base/VbNumber.h"
#include "core/model/Header.h"
#include "core/model/LevelWalk.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"

#include <cmath>
#include <utility>

namespace vrt {

namespace {

using Item = std::pair<int, Field>;

// Items that take the record model's default once the load-settlement rows stand, in this
// order: the numeric items 0 B to 2 B, the tendon (free length, modulus, area), the raw-data
// load coefficients, the sensor, the jack's rated oil pressure, the pressure computation and
// the copied number of jacks.
constexpr Item AfterWalk[] = {
    {0, Field::B},  {1, Field::B},  {2, Field::B},  {68, Field::A}, {69, Field::A}, {70, Field::A},
    {14, Field::E}, {15, Field::E}, {16, Field::E}, {17, Field::E}, {18, Field::E}, {19, Field::E},
    {20, Field::E}, {21, Field::E}, {12, Field::C}, {10, Field::C}, {11, Field::C}, {14, Field::A},
    {13, Field::C}, {15, Field::C}, {16, Field::C}, {10, Field::E},
};

// The record model's default of an item, here also given when the item holds 0: an opened test
// has at least one jack and a rated jack output above zero, while the record model lets a
// stored 0 stand in both items.
void ensureNonZero(RowTable& t, int row, Field field) {
    if (const auto d = headerDefault(row, field))
        ensureHeaderNumber(t, row, field, QString::fromLatin1(d->text), true);
}

void defaultLoadStep(Session& s) {
    RowTable& t = s.test.RecordTable;
    // Empty: nothing but blanks before the first NUL.
    if (t[6].ItemB.trimmedBytes().empty()) {
        // The first level of a test in kN is usually two load steps.
        const double rawLoad = t[0].Raw[0];
        const float step = static_cast<float>(s.test.LoadInKn ? rawLoad / 2 : rawLoad);
        if (std::isfinite(step)) setHeaderText(t, 6, Field::B, singleText(step));
    }
    if (const auto value = headerNumber(t, 6, Field::B))
        if (const auto whole = toInt32(*value)) s.test.LoadStep = static_cast<float>(*whole);
}

} // namespace

void ApplyHeaderDefaults(Session& s) {
    RowTable& t = s.test.RecordTable;
    defaultLoadStep(s);
    ensureNonZero(t, 6, Field::A); // number of jacks
    if (t[0].LsTime.is(LsEndMark)) walkLevels(s);
    for (const auto& [row, field] : AfterWalk) ensureHeaderNumber(t, row, field);
    ensureNonZero(t, 15, Field::A); // rated output of the jack
    s.test.RawLayout8 = hasRawLayout8(t);
}

} // namespace vrt
