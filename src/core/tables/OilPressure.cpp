// Oil pressure from the jack calibration of the test header.
#include "core/tables/OilPressure.h"

#include "core/base/VbNumber.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"

#include <QStringList>

#include <optional>

namespace vrt {

namespace {

// Works out an oil pressure from a load and the jack data among the header items. calibratedText
// does the sum for oilPressureFor and calibratedOilPressure, which treat an empty or out-of-range
// result differently. checkedOilPressure does its own sum, because it must also name the items it
// could not read. A worked-out pressure is formatted to two decimals before its range is tested,
// so the limits apply to the figure as shown.
std::optional<double> headerNumber(const SessionParts& s, HeaderItem item) {
    return toNumber(headerText(s.test.RecordTable, item).trimmed());
}

const QString Pattern = QStringLiteral("##0.00");

} // namespace

namespace {

// The calibration's pressure for the load as shown, as its cell shows it; none when the header
// lacks what the mode needs.
std::optional<QString> calibratedText(const SessionParts& s, double shown) {
    // A load in kPa becomes a force first: 200 kPa on a plate of 0.5 gives q = 100 kN.
    const double q = s.test.LoadInKn ? shown : shown * double(s.test.PlateArea);
    std::optional<QString> out;
    const std::optional<double> mode = headerNumber(s, HeaderItem::PressureMode);
    if (!mode || *mode == 3) {
        const auto a = headerNumber(s, HeaderItem::RegressionIntercept);
        const auto b = headerNumber(s, HeaderItem::RegressionSlope);
        // With a = 0.5, b = 0.04 and q = 100 the text is "4.50".
        if (a && b) out = formatNumber(*a + *b * q, Pattern);
    } else {
        const auto rated = headerNumber(s, HeaderItem::RatedJackPressure);
        const auto force = headerNumber(s, HeaderItem::RatedJackOutput);
        const auto jacks = headerNumber(s, HeaderItem::JackCount);
        // Both divisors must be non-zero; otherwise the result stays empty. For q = 400, rated 63,
        // force 1000 and 2 jacks: 400 * 63 / 1000 / 2 = 12.6, shown as "12.60".
        if (rated && force && jacks && *force != 0 && *jacks != 0)
            out = formatNumber(q * *rated / *force / *jacks, Pattern);
    }
    // A jack at no load reads no pressure, whatever the regression's constant says.
    if (shown == 0) out = QStringLiteral("0.00");
    return out;
}

} // namespace

QString oilPressureFor(const SessionParts& s, const QString& loadText, const QString& current) {
    QString out = current;
    if (const std::optional<double> shown = toNumber(loadText))
        out = calibratedText(s, *shown).value_or(current);
    // The range test also covers `current` when it was kept, so a row's old text that is no number
    // or lies outside 0 to 100 is replaced by "0.00" too.
    const std::optional<double> value = toNumber(out);
    if (!value || *value < 0 || *value > 100) out = formatNumber(0.0, Pattern);
    return out;
}

std::optional<float> calibratedOilPressure(const SessionParts& s, double shownLoad) {
    const std::optional<QString> text = calibratedText(s, shownLoad);
    const std::optional<double> value = text ? toNumber(*text) : std::nullopt;
    if (!value || *value < 0 || *value > 100) return std::nullopt;
    return float(*value);
}

OilResult checkedOilPressure(const SessionParts& s, double shownLoad) {
    const RowTable& t = s.test.RecordTable;
    // Load and force are both narrowed to float before the sum, so the last digits can differ from
    // calibratedText, which stays in double.
    double load = static_cast<float>(shownLoad);
    if (!s.test.LoadInKn) load = static_cast<float>(load * s.test.PlateArea); // pressures to forces
    QStringList missing;
    // Collects the name of each unreadable item, so one message can list them all. The 0 it
    // returns is only a placeholder: a non-empty `missing` discards the result below. `nonZero`
    // marks the divisors, for which a stored 0 counts as missing.
    auto item = [&](HeaderItem it, const char16_t* name, bool nonZero) {
        const std::optional<double> v = headerNumber(t, it);
        if (!v || (nonZero && *v == 0)) missing << QString::fromUtf16(name);
        return v.value_or(0);
    };
    double oil = 0;
    // An absent mode does not equal 3.0, so it takes the rated branch here, while calibratedText
    // takes the regression for it.
    if (headerNumber(t, HeaderItem::PressureMode) == 3.0) {
        const double intercept = item(HeaderItem::RegressionIntercept, u"回归截距", false);
        const double slope = item(HeaderItem::RegressionSlope, u"回归斜率", false);
        oil = shownLoad == 0 ? 0 : intercept + slope * load; // no load, no pressure
    } else {
        const double rated = item(HeaderItem::RatedJackPressure, u"额定油压", false);
        const double output = item(HeaderItem::RatedJackOutput, u"额定出力", true);
        const double jacks = item(HeaderItem::JackCount, u"并联千斤顶数", true);
        if (missing.isEmpty()) oil = rated * load / output / jacks;
    }
    const QString dash = QStringLiteral("--");
    if (!missing.isEmpty())
        return {dash, QStringLiteral("无法计算油压，千斤顶参数缺少：%1。").arg(missing.join(u'、')),
                true};
    const QString text = formatNumber(oil, Pattern);
    // Reads the rounded text back: 100.004 shows as "100.00" and passes, 100.01 does not.
    const double shown = toNumber(text).value_or(0);
    if (shown < 0 || shown > 100)
        return {dash, QStringLiteral("计算的油压%1MPa超出0～100MPa，以“--”显示。").arg(text)};
    return {text, {}};
}

// The typed load is narrowed to float before comparing, since a decimal such as 400.1 has
// different double and float values. A record outside the table gives false.
bool loadAsStored(const SessionParts& s, int record, double typed) {
    if (record < 0 || record >= RowTable::RowCount) return false;
    return float(typed) == s.test.RecordTable[record].Values[Value::Load];
}

} // namespace vrt
