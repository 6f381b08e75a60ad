// Oil pressure from the jack calibration of the test header.
#include "core/tables/InsertRowOil.h"

#include "core/base/VbNumber.h"
#include "core/model/Session.h"

#include <optional>

namespace vrt {

namespace {

// Yields nothing for a header cell that holds no number, which lets the caller tell a missing
// calibration value from a zero.
std::optional<double> headerNumber(const Session& s, int row, Field field) {
    return toNumber(headerText(s.test.RecordTable, row, field).trimmed());
}

const QString Pattern = QStringLiteral("##0.00");

} // namespace

// `current` survives a load that is no number or a calibration with missing cells, but it still
// has to pass the range test at the end.
QString oilPressureFor(const Session& s, const QString& loadText, const QString& current) {
    QString out = current;
    const std::optional<double> shown = toNumber(loadText);
    if (shown) {
        // The calibration works on a force, so a load held as a pressure is first multiplied by
        // the plate area: 200 on 0.5 gives 100.
        const double q = s.test.LoadInKn ? *shown : *shown * double(s.test.PlateArea);
        const std::optional<double> mode = headerNumber(s, 13, Field::C);
        // A header without a mode number is treated like mode 3, the straight line: a = 0.5, b =
        // 0.02 and q = 100 give 2.50.
        if (!mode || *mode == 3) {
            const auto a = headerNumber(s, 15, Field::C);
            const auto b = headerNumber(s, 16, Field::C);
            if (a && b) out = formatNumber(*a + *b * q, Pattern);
        } else {
            // Other modes scale in proportion and share the force among the jacks: q = 100, rated
            // 60, force 1000 and 2 jacks give 3.00.
            const auto rated = headerNumber(s, 14, Field::A);
            const auto force = headerNumber(s, 15, Field::A);
            const auto jacks = headerNumber(s, 6, Field::A);
            if (rated && force && jacks && *force != 0 && *jacks != 0)
                out = formatNumber(q * *rated / *force / *jacks, Pattern);
        }
        // A jack at no load reads no pressure, whatever the regression's constant says.
        if (*shown == 0) out = QStringLiteral("0.00");
    }
    // The test reads the formatted text back, so it also covers a `current` passed through
    // unchanged.
    const std::optional<double> value = toNumber(out);
    if (!value || *value < 0 || *value > 100) out = formatNumber(0.0, Pattern);
    return out;
}

} // namespace vrt
