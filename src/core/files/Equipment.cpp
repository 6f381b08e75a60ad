// The equipment dialog's loading and calibration factor.
#include "core/files/Equipment.h"

#include "core/base/GbkText.h"
#include "core/base/VbNumber.h"
#include "core/model/Session.h"

#include <cmath>

namespace vrt {

namespace {

// A box shows nothing for a stored "0" (as text: "0.0" stays).
QString shown(const QString& text) {
    return text == u"0" ? QString() : text;
}

QString withoutTrailingPoint(QString text) {
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// The header item, or `fallback` when it holds no number (or, with `zeroToo`, holds 0).
QString numberOr(const RowTable& t, int row, Field f, const char16_t* fallback,
                 bool zeroToo = false) {
    const QString text = headerText(t, row, f);
    const auto v = toNumber(text);
    if (!v || (zeroToo && *v == 0)) return QString::fromUtf16(fallback);
    return text;
}

// The jack number of a ".vrt" test goes on in 19 C when it ends in a digit 1 to 9 or a letter.
QString jackNumberOf(const Session& s) {
    const RowTable& t = s.test.RecordTable;
    const QString number = headerText(t, 12, Field::A);
    if (s.test.RecordLayout != Layout::Vrt && s.test.RecordLayout != Layout::VrtOil) return number;
    const QString tail = headerText(t, 19, Field::C);
    if (tail.isEmpty()) return number;
    const QChar last = tail.back();
    const bool continues = (last >= u'1' && last <= u'9') || (last >= u'A' && last <= u'Z') ||
                           (last >= u'a' && last <= u'z');
    return continues ? number + tail : number;
}

std::optional<float> single(const QString& text) {
    const auto v = toNumber(text);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

QString factorText(float value) {
    return formatNumber(value, QStringView(u"#0.000"));
}

} // namespace

EquipmentForm loadEquipment(const Session& s) {
    const RowTable& t = s.test.RecordTable;
    EquipmentForm form;
    EquipmentEntries& e = form.entries;
    const auto kind = toNumber(numberOr(t, 12, Field::C, u"1"));
    e.oilSensor = kind && (*kind == 1 || *kind == 2);
    // A host number with characters no header may hold shows empty.
    e.host = HasBadChars(headerBytes(t, 40, Field::A)) ? QString() : headerText(t, 40, Field::A);
    e.controller = shown(headerText(t, 48, Field::A));
    e.instrumentModel = shown(headerText(t, 49, Field::A));
    e.jackNumber = shown(jackNumberOf(s));
    e.jackModel = shown(headerText(t, 50, Field::A));
    e.jacks = shown(numberOr(t, 6, Field::A, u"1", true));
    const auto mode = toNumber(numberOr(t, 13, Field::C, u"1"));
    e.regression = mode && *mode == 3;
    if (e.regression) {
        const QStringView pattern(u"0.#######");
        e.pressure =
            withoutTrailingPoint(formatNumber(*toNumber(numberOr(t, 15, Field::C, u"0")), pattern));
        e.output =
            withoutTrailingPoint(formatNumber(*toNumber(numberOr(t, 16, Field::C, u"1")), pattern));
    } else {
        e.pressure = withoutTrailingPoint(shown(numberOr(t, 14, Field::A, u"63")));
        e.output = withoutTrailingPoint(shown(numberOr(t, 15, Field::A, u"5000", true)));
    }
    e.gaugeNumbers = shown(headerText(t, 62, Field::C));
    e.gaugeModel = shown(headerText(t, 52, Field::A));
    e.sensorNumber = shown(headerText(t, 9, Field::C));
    e.sensorModel = shown(headerText(t, 53, Field::A));
    e.range = shown(numberOr(t, 10, Field::C, u"80"));
    e.sensitivity = shown(numberOr(t, 11, Field::C, u"1.8"));
    e.engineer = shown(headerText(t, 54, Field::A));
    e.tester = shown(headerText(t, 55, Field::A));
    form.wireEnabled = s.test.StrokeColumnOn;
    if (form.wireEnabled) {
        if (const auto stroke = toNumber(headerText(t, 37, Field::A)))
            e.initialStroke = formatNumber(*stroke, QStringView(u"##0.0"));
        e.wireModel = headerText(t, 38, Field::A);
        e.wireNumber = headerText(t, 39, Field::A);
    }
    return form;
}

QString pressureCaption(bool regression) {
    return regression ? QStringLiteral("千斤顶常数a") : QStringLiteral("额定油压(MPa)");
}

QString outputCaption(bool regression) {
    return regression ? QStringLiteral("千斤顶系数b") : QStringLiteral("额定出力(kN)");
}

QString rangeCaption(bool oilSensor) {
    return oilSensor ? QStringLiteral("传感器量程(MPa)") : QStringLiteral("传感器量程(kN)");
}

QString sensitivityCaption(bool oilSensor, bool onLoad) {
    if (oilSensor) return QStringLiteral("传感器灵敏度(mv/V)");
    return onLoad ? QStringLiteral("测力传感器系数 ") : QStringLiteral("传感器系数 ");
}

QString calibrationFactor(const EquipmentEntries& e, const QString& shownFactor) {
    const auto p = single(e.pressure), f = single(e.output), n = single(e.jacks),
               r = single(e.range), sens = single(e.sensitivity);
    if (!p || !f || !n || !r || !sens) return {};
    if (*f == 0 || *n == 0 || *r == 0 || *sens == 0) return {};
    const double jacks = std::nearbyint(double(*n)); // halves to the even neighbour
    if (!e.oilSensor) {
        if (*sens > 0 && jacks >= 1) return factorText(static_cast<float>(*sens / jacks));
        return shownFactor;
    }
    if (e.regression) {
        if (*f > 0 && *sens > 0 && *n > 0)
            return factorText(static_cast<float>(double(*f) * double(*sens) * 15));
        return {};
    }
    if (*p == 0) return {};
    if (jacks == 0) return QStringLiteral("0.001"); // the division cannot be made
    const float numerator = static_cast<float>(double(*sens) * double(*p) * 1200);
    const float product = static_cast<float>(double(*f) * double(*r));
    const QString factor = factorText(static_cast<float>(numerator / (double(product) * jacks)));
    // A factor that rounds to nothing would read as no calibration at all.
    return toNumber(factor).value_or(0) == 0 ? QStringLiteral("0.001") : factor;
}

} // namespace vrt
