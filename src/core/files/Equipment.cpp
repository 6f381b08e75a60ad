// The equipment dialog's loading and calibration factor.
#include "core/files/Equipment.h"

#include "core/base/BoxText.h"
#include "core/base/GbkText.h"
#include "core/base/VbNumber.h"
#include "core/files/OilRecompute.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/Asker.h"

#include <cmath>

namespace vrt {

namespace {

// A box shows nothing for a stored "0" (as text: "0.0" stays).
QString shown(const QString& text) {
    return text == u"0" ? QString() : text;
}

// A whole number formatted with optional decimals can end in its point: "63." becomes "63", while
// "63.5" is unchanged.
QString withoutTrailingPoint(QString text) {
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// The header item, or `fallback` when it holds no number (or, with `zeroToo`, holds 0).
QString numberOr(const RowTable& t, HeaderItem item, const char16_t* fallback,
                 bool zeroToo = false) {
    // The stored text is returned as it was written, not reformatted, so "63.0" stays "63.0". The
    // result is text that reads as a number as long as the fallback does, and loadEquipment relies
    // on that.
    const QString text = headerText(t, item);
    const auto v = toNumber(text);
    if (!v || (zeroToo && *v == 0)) return QString::fromUtf16(fallback);
    return text;
}

// The jack number of a ".vrt" test goes on in HeaderItem::JackNumberContinued when it ends in a
// digit 1 to 9 or a letter.
QString jackNumberOf(const SessionParts& s) {
    const RowTable& t = s.test.RecordTable;
    const QString number = headerText(t, HeaderItem::JackNumber);
    // Only these two layouts use the continuation item; for the others the first item is the whole
    // number.
    if (s.test.RecordLayout != Layout::Vrt && s.test.RecordLayout != Layout::VrtOil) return number;
    const QString tail = headerText(t, HeaderItem::JackNumberContinued);
    // An empty tail must leave before back(), which needs at least one character.
    if (tail.isEmpty()) return number;
    const QChar last = tail.back();
    const bool continues = (last >= u'1' && last <= u'9') || (last >= u'A' && last <= u'Z') ||
                           (last >= u'a' && last <= u'z');
    return continues ? number + tail : number;
}

// The value is narrowed to single precision here, so calibrationFactor starts from floats even
// where it multiplies in double.
std::optional<float> single(const QString& text) {
    const auto v = toNumber(text);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

QString factorText(float value) {
    return formatNumber(value, QStringView(u"#0.000"));
}

// The settings that keep each box's last entry.
constexpr std::pair<Setting, QString EquipmentEntries::*> LastEntries[] = {
    {Setting::LastHostNumber, &EquipmentEntries::host},
    {Setting::LastControllerNumber, &EquipmentEntries::controller},
    {Setting::LastInstrumentModel, &EquipmentEntries::instrumentModel},
    {Setting::LastJackNumber, &EquipmentEntries::jackNumber},
    {Setting::LastJackModel, &EquipmentEntries::jackModel},
    {Setting::LastJackOutput, &EquipmentEntries::output},
    {Setting::LastJackPressure, &EquipmentEntries::pressure},
    {Setting::LastJackCount, &EquipmentEntries::jacks},
    {Setting::LastGaugeNumbers, &EquipmentEntries::gaugeNumbers},
    {Setting::LastGaugeModel, &EquipmentEntries::gaugeModel},
    {Setting::LastSensorNumber, &EquipmentEntries::sensorNumber},
    {Setting::LastSensorModel, &EquipmentEntries::sensorModel},
    {Setting::LastSensorRange, &EquipmentEntries::range},
    {Setting::LastSensorSensitivity, &EquipmentEntries::sensitivity},
    {Setting::LastTestEngineer, &EquipmentEntries::engineer},
    {Setting::LastTester, &EquipmentEntries::tester},
};

// The characters of `text` that fill at most `width` bytes of a field in the code page.
qsizetype fittingChars(const QString& text, int width) {
    // The prefix is encoded afresh for each added character because characters differ in bytes.
    // With a width of 20, nineteen ASCII letters and a two-byte Chinese character make 21 bytes,
    // so 19 is returned. The result counts QString units, ready for left() and mid().
    qsizetype n = 0;
    while (n < text.size() && encodeGbk(QStringView(text).left(n + 1)).size() <= width) ++n;
    return n;
}

// Used by confirmEquipment before it stores anything, so a refusal leaves the test and the
// settings alone; `refused` tells the caller which box is meant.
EquipmentOutcome refuseBox(Asker& asker, const QString& text, EquipmentBox box) {
    asker.tell(QStringLiteral("提示"), text, Icon::Exclamation);
    EquipmentOutcome outcome;
    outcome.refused = box;
    return outcome;
}

// The bytes a header item's field holds (the file's GBK text).
int fieldBytes(HeaderItem item) {
    switch (placeOf(item).field) {
    case Field::C:
        return 60;
    default:
        return 20;
    }
}

// The first text box whose text, trimmed, its header item cannot hold whole; a save would cut
// it on a whole character and keep the rest of the engineer's name nowhere.
QString EquipmentEntries::*overlongEntry(const SessionParts& s, const EquipmentEntries& e) {
    // Must name the same layouts as storeEquipment does for splitting the jack number; otherwise
    // the length allowed here would not match the room used there.
    const bool twoJackFields =
        s.test.RecordLayout == Layout::Vrt || s.test.RecordLayout == Layout::VrtOil;
    const std::pair<QString EquipmentEntries::*, HeaderItem> boxes[] = {
        {&EquipmentEntries::host, HeaderItem::HostNumber},
        {&EquipmentEntries::controller, HeaderItem::ControllerNumber},
        {&EquipmentEntries::instrumentModel, HeaderItem::InstrumentModel},
        {&EquipmentEntries::gaugeNumbers, HeaderItem::GaugeNumbers},
        {&EquipmentEntries::gaugeModel, HeaderItem::GaugeModel},
        {&EquipmentEntries::jackNumber, HeaderItem::JackNumber},
        {&EquipmentEntries::jackModel, HeaderItem::JackModel},
        {&EquipmentEntries::sensorNumber, HeaderItem::SensorNumber},
        {&EquipmentEntries::sensorModel, HeaderItem::SensorModel},
        {&EquipmentEntries::wireNumber, HeaderItem::DrawWireNumber},
        {&EquipmentEntries::wireModel, HeaderItem::DrawWireModel},
        {&EquipmentEntries::engineer, HeaderItem::TestEngineer},
        {&EquipmentEntries::tester, HeaderItem::Tester},
    };
    // The order of the table decides which box is reported when several are too long.
    for (const auto& [box, item] : boxes) {
        const bool wire = box == &EquipmentEntries::wireNumber || box == &EquipmentEntries::wireModel;
        if (wire && !s.test.StrokeColumnOn) continue; // not stored
        // Width is counted in encoded bytes, not characters: a 20-byte field takes twenty ASCII
        // letters but only ten two-byte Chinese characters.
        int width = fieldBytes(item);
        if (box == &EquipmentEntries::jackNumber && twoJackFields)
            width += fieldBytes(HeaderItem::JackNumberContinued);
        if (encodeGbk((e.*box).trimmed()).size() > width) return box;
    }
    // A null member pointer means that every checked text fits; confirmEquipment tests it directly
    // in its condition.
    return nullptr;
}

// Writes without checking: confirmEquipment has already refused boxes that are no number and
// changed entries that are too long.
void storeEquipment(Session& s, const EquipmentEntries& e) {
    RowTable& t = s.test.RecordTable;
    // loadEquipment reads both 1 and 2 as an oil sensor, so a stored 2 comes back as 1 once the
    // equipment is stored.
    setHeaderText(t, HeaderItem::SensorKind, e.oilSensor ? u"1" : u"3");
    setHeaderText(t, HeaderItem::HostNumber, e.host.trimmed());
    setHeaderText(t, HeaderItem::ControllerNumber, e.controller.trimmed());
    setHeaderText(t, HeaderItem::InstrumentModel, e.instrumentModel.trimmed());
    if (s.test.RecordLayout == Layout::Vrt || s.test.RecordLayout == Layout::VrtOil) {
        // A long jack number goes on in HeaderItem::JackNumberContinued, split on whole characters.
        const QString number = e.jackNumber.trimmed();
        // The first 20 bytes go into the first item and the rest into the second: 25 ASCII
        // characters are split into 20 and 5.
        const qsizetype head = fittingChars(number, 20);
        setHeaderText(t, HeaderItem::JackNumber, number.left(head));
        // Written even when nothing is left over. A short number thus empties the continuation,
        // and jackNumberOf cannot append the tail of an earlier, longer one.
        setHeaderText(t, HeaderItem::JackNumberContinued, number.mid(head));
    } else {
        setHeaderText(t, HeaderItem::JackNumber, e.jackNumber);
    }
    setHeaderText(t, HeaderItem::JackModel, e.jackModel);
    setHeaderText(t, HeaderItem::JackCount, e.jacks);
    // The same two boxes serve both modes. In regression mode pressure holds the constant a and
    // output the coefficient b; otherwise they hold the rated pressure and output. The items of
    // the mode not chosen keep their values.
    if (e.regression) {
        setHeaderText(t, HeaderItem::RegressionIntercept, e.pressure.trimmed());
        setHeaderText(t, HeaderItem::RegressionSlope, e.output.trimmed());
    } else {
        setHeaderText(t, HeaderItem::RatedJackPressure, e.pressure.trimmed());
        setHeaderText(t, HeaderItem::RatedJackOutput, e.output.trimmed());
    }
    setHeaderText(t, HeaderItem::GaugeNumbers, e.gaugeNumbers);
    setHeaderText(t, HeaderItem::GaugeModel, e.gaugeModel);
    setHeaderText(t, HeaderItem::SensorNumber, e.sensorNumber);
    setHeaderText(t, HeaderItem::SensorModel, e.sensorModel);
    setHeaderText(t, HeaderItem::SensorRange, e.range);
    setHeaderText(t, HeaderItem::SensorSensitivity, e.sensitivity);
    setHeaderText(t, HeaderItem::TestEngineer, e.engineer.trimmed());
    setHeaderText(t, HeaderItem::Tester, e.tester.trimmed());
    // Without the stroke column loadEquipment leaves the wire boxes empty, so writing them would
    // wipe what the header holds.
    if (s.test.StrokeColumnOn) {
        setHeaderText(t, HeaderItem::DrawWireModel, e.wireModel.trimmed());
        setHeaderText(t, HeaderItem::DrawWireNumber, e.wireNumber.trimmed());
    }
    // 3 marks the regression mode, and it is the value that loadEquipment and lastEquipment test
    // for.
    setHeaderText(t, HeaderItem::PressureMode, e.regression ? u"3" : u"1");
    // The record table is mirrored into the older-layout table, item by item. This has to follow
    // all the writes above, or the second table would keep the previous texts. An equipment item
    // stored in a new field, or one missing from EquipmentItems, needs care here.
    for (const HeaderItem item : EquipmentItems) {
        const auto [row, field] = placeOf(item);
        RecordRowOld& old = s.test.RecordTableVmk[std::size_t(row)];
        if (field == Field::A)
            old.ItemA = t[row].ItemA;
        else
            old.ItemC = t[row].ItemC;
    }
}

} // namespace

// Starts from the current entries because some boxes, such as the wire's model and number, have no
// remembered setting and must keep what they show.
EquipmentEntries lastEquipment(const SessionParts& s, const EquipmentEntries& current) {
    EquipmentEntries e = current;
    const SettingsRecords& settings = s.options.SettingsTable;
    // Each remembered text replaces its box, also when that text is empty.
    for (const auto& [setting, box] : LastEntries) e.*box = settings.text(setting);
    if (HasBadChars(e.host)) e.host.clear();
    // A missing or unreadable sensor kind counts as 1, an oil sensor; a missing pressure mode
    // likewise counts as 1, which is not regression.
    const auto kind = toNumber(settings.text(Setting::LastSensorKind)).value_or(1);
    e.oilSensor = kind == 1 || kind == 2;
    e.regression = toNumber(settings.text(Setting::LastPressureMode)).value_or(1) == 3;
    return e;
}

// Works in a fixed order: check the numbers, leave if nothing is to be done, check the lengths,
// store in the header, remember the entries in the settings, recompute the oil pressures, and last
// compare the table to decide whether the test has changed. Nothing is written before the checks
// have passed.
EquipmentOutcome confirmEquipment(Session& s, const EquipmentEntries& e,
                                  const EquipmentEntries& loaded, Asker& asker,
                                  const QString& settingsPath) {
    const auto pressure = toNumber(e.pressure), output = toNumber(e.output),
               range = toNumber(e.range), sensitivity = toNumber(e.sensitivity),
               jacks = toNumber(e.jacks);
    // Checks stop at the first failure, so their order decides which box the user is sent to. The
    // wording follows the mode because the pressure and output boxes change meaning with it.
    if (!pressure)
        return refuseBox(asker,
                         e.regression ? QStringLiteral("请输入a值！")
                                      : QStringLiteral("请输入额定油压！"),
                         EquipmentBox::Pressure);
    if (!output)
        return refuseBox(asker,
                         e.regression ? QStringLiteral("请输入b值！")
                                      : QStringLiteral("请输入额定出力！"),
                         EquipmentBox::Output);
    // Only a rated output has to be positive; the regression coefficient b may pass here as zero
    // or negative.
    if (!e.regression && *output <= 0)
        return refuseBox(asker, QStringLiteral("额定出力必须大于零！"), EquipmentBox::Output);
    if (!range) return refuseBox(asker, QStringLiteral("请输入传感器量程！"), EquipmentBox::Range);
    if (!sensitivity)
        return refuseBox(asker,
                         e.oilSensor ? QStringLiteral("请输入传感器灵敏度！")
                                     : QStringLiteral("请输入传感器系数！"),
                         EquipmentBox::Sensitivity);
    if (!jacks)
        return refuseBox(asker, QStringLiteral("请输入千斤顶并联台数！"), EquipmentBox::Jacks);
    if (*jacks <= 0)
        return refuseBox(asker, QStringLiteral("千斤顶并联台数必须大于零！"), EquipmentBox::Jacks);

    EquipmentOutcome outcome;
    // Unchanged entries still go on when RecalcOilPressure is set, since the recompute was then
    // asked for by itself.
    if (!s.isOpen() || (e == loaded && !s.view.RecalcOilPressure)) return outcome;
    // The lengths are checked only for changed entries, so a recompute alone is not stopped by a
    // text that was already there.
    if (e != loaded)
        if (QString EquipmentEntries::*box = overlongEntry(s, e)) {
            asker.tell(QStringLiteral("提示"), QStringLiteral("输入内容太长，请缩短！"),
                       Icon::Exclamation);
            outcome.overlong = box;
            return outcome;
        }
    // A full copy taken before storing, so that the comparison further down covers both the header
    // texts and the recomputed pressures.
    const RowTable before = s.test.RecordTable;
    storeEquipment(s, e);

    // The entries go into a copy first; the settings and their file are touched only if the copy
    // differs.
    SettingsRecords last = s.options.SettingsTable;
    for (const auto& [setting, box] : LastEntries) last.setText(setting, (e.*box).trimmed());
    last.setText(Setting::LastSensorKind, e.oilSensor ? u"1" : u"3");
    last.setText(Setting::LastPressureMode, e.regression ? u"3" : u"1");
    if (!(last == s.options.SettingsTable)) {
        s.options.SettingsTable = last;
        // A failed write does not undo anything: the new settings stay in memory, the header stays
        // changed, and the function goes on with a message.
        if (const SettingsWriteResult w = writeSettingsFile(last, settingsPath); !w.ok)
            outcome.result.message = {
                QStringLiteral("提示"),
                QStringLiteral("设备信息已保存在数据中，但未能写入设置文件：%1").arg(w.error),
                Icon::Exclamation, CommandMessage::Place::Box};
    }
    // Must come after storeEquipment, so that the header already holds the new entries when the
    // pressures are recomputed.
    const OilRecomputeOutcome oil = recalcOilPressures(s, asker);
    // The outcome carries one message. A failed settings write is reported in preference, and the
    // recompute's message is then dropped.
    if (!oil.message.isEmpty() && outcome.result.message.isEmpty())
        outcome.result.message = {QStringLiteral("提示"), oil.message, Icon::Exclamation,
                                  CommandMessage::Place::Box};
    // Leaving here may still carry a message or new settings, but the test is not marked as
    // modified and no undo step is made.
    if (s.test.RecordTable == before) return outcome;
    s.DataModified = true;
    outcome.result.change = Change::Test;
    outcome.result.undo = UndoStep::Push;
    outcome.result.refresh = Refresh::HeaderPanel;
    if (oil.changed) { // the record table shows the new pressures
        outcome.result.refresh |= Refresh::Table;
        outcome.result.table = 1;
    }
    return outcome;
}

// Fallbacks and blanked zeros exist only in the form; the session is const here, so opening the
// dialog changes no header item.
EquipmentForm loadEquipment(const SessionParts& s) {
    const RowTable& t = s.test.RecordTable;
    EquipmentForm form;
    EquipmentEntries& e = form.entries;
    const auto kind = toNumber(numberOr(t, HeaderItem::SensorKind, u"1"));
    e.oilSensor = kind && (*kind == 1 || *kind == 2);
    // A host number with characters no header may hold shows empty.
    e.host = HasBadChars(headerBytes(t, HeaderItem::HostNumber))
                 ? QString()
                 : headerText(t, HeaderItem::HostNumber);
    e.controller = shown(headerText(t, HeaderItem::ControllerNumber));
    e.instrumentModel = shown(headerText(t, HeaderItem::InstrumentModel));
    e.jackNumber = shown(jackNumberOf(s));
    e.jackModel = shown(headerText(t, HeaderItem::JackModel));
    // A count that is missing or 0 becomes "1" before `shown` sees it, so it does not turn into an
    // empty box.
    e.jacks = shown(numberOr(t, HeaderItem::JackCount, u"1", true));
    const auto mode = toNumber(numberOr(t, HeaderItem::PressureMode, u"1"));
    e.regression = mode && *mode == 3;
    if (e.regression) {
        const QStringView pattern(u"0.#######");
        // The result of toNumber can be dereferenced because numberOr returns either a text that
        // read as a number or its numeric fallback. These two values do not go through `shown`, so
        // a constant a of 0 is not blanked by it.
        e.pressure = withoutTrailingPoint(
            boxText(*toNumber(numberOr(t, HeaderItem::RegressionIntercept, u"0")), pattern));
        e.output = withoutTrailingPoint(
            boxText(*toNumber(numberOr(t, HeaderItem::RegressionSlope, u"1")), pattern));
    } else {
        // The two rated values treat zero differently: a stored pressure of "0" shows as an empty
        // box, while a stored output of 0 is replaced by 5000.
        e.pressure = withoutTrailingPoint(shown(numberOr(t, HeaderItem::RatedJackPressure, u"63")));
        e.output =
            withoutTrailingPoint(shown(numberOr(t, HeaderItem::RatedJackOutput, u"5000", true)));
    }
    e.gaugeNumbers = shown(headerText(t, HeaderItem::GaugeNumbers));
    e.gaugeModel = shown(headerText(t, HeaderItem::GaugeModel));
    e.sensorNumber = shown(headerText(t, HeaderItem::SensorNumber));
    e.sensorModel = shown(headerText(t, HeaderItem::SensorModel));
    // Only a text that is no number gets the fallback; a stored "0" is kept by numberOr and then
    // shown empty.
    e.range = shown(numberOr(t, HeaderItem::SensorRange, u"80"));
    e.sensitivity = shown(numberOr(t, HeaderItem::SensorSensitivity, u"1.8"));
    e.engineer = shown(headerText(t, HeaderItem::TestEngineer));
    e.tester = shown(headerText(t, HeaderItem::Tester));
    form.wireEnabled = s.test.StrokeColumnOn;
    if (form.wireEnabled) {
        // The stroke box stays empty when the header holds no number; otherwise it is shown with
        // one decimal.
        if (const auto stroke = toNumber(headerText(t, HeaderItem::InitialStroke)))
            e.initialStroke = formatNumber(*stroke, QStringView(u"##0.0"));
        e.wireModel = headerText(t, HeaderItem::DrawWireModel);
        e.wireNumber = headerText(t, HeaderItem::DrawWireNumber);
    }
    return form;
}

// The captions follow the same mode flag that storeEquipment uses to choose the header items, so
// the two must be kept in step.
QString pressureCaption(bool regression) {
    return regression ? QStringLiteral("千斤顶常数a") : QStringLiteral("额定油压(MPa)");
}

QString outputCaption(bool regression) {
    return regression ? QStringLiteral("千斤顶系数b") : QStringLiteral("额定出力(kN)");
}

QString rangeCaption(bool oilSensor) {
    return oilSensor ? QStringLiteral("传感器量程(MPa)") : QStringLiteral("传感器量程(kN)");
}

// `onLoad` matters only for a sensor that is not an oil sensor.
QString sensitivityCaption(bool oilSensor, bool onLoad) {
    if (oilSensor) return QStringLiteral("传感器灵敏度(mv/V)");
    return onLoad ? QStringLiteral("测力传感器系数 ") : QStringLiteral("传感器系数 ");
}

// Has three kinds of result: a new factor as text, an empty text when the entries do not allow
// one, and `shownFactor` unchanged for a sensor of the other kind whose coefficient or rounded
// jack count is unusable.
QString calibrationFactor(const EquipmentEntries& e, const QString& shownFactor) {
    const auto p = single(e.pressure), f = single(e.output), n = single(e.jacks),
               r = single(e.range), sens = single(e.sensitivity);
    // All five boxes must hold numbers even where a branch uses fewer: a force sensor needs only
    // its coefficient and the jack count, yet an unreadable range still gives an empty result.
    if (!p || !f || !n || !r || !sens) return {};
    // A pressure of 0 is let through because in regression mode that box is the constant a, which
    // may be 0; the rated pressure is checked further down.
    if (*f == 0 || *n == 0 || *r == 0 || *sens == 0) return {};
    // A count between 0 and 0.5, or 0.5 itself, passes the zero test above but becomes 0 here, so
    // each division below needs its own guard.
    const double jacks = std::nearbyint(double(*n)); // halves to the even neighbour
    if (!e.oilSensor) {
        // The coefficient is shared among the jacks: 2 with 4 jacks gives "0.500".
        if (*sens > 0 && jacks >= 1) return factorText(static_cast<float>(*sens / jacks));
        return shownFactor;
    }
    if (e.regression) {
        // Neither a nor the number of jacks enters the product; the count only has to be positive.
        // With b 0.08 and sensitivity 1.8 the result is 0.08 * 1.8 * 15 = 2.16, shown as "2.160".
        if (*f > 0 && *sens > 0 && *n > 0)
            return factorText(static_cast<float>(double(*f) * double(*sens) * 15));
        return {};
    }
    if (*p == 0) return {};
    if (jacks == 0) return QStringLiteral("0.001"); // the division cannot be made
    // With the form's fallback values, 1.8 * 63 * 1200 = 136080 is divided by 5000 * 80 = 400000,
    // which gives 0.3402 and so "0.340" for one jack; two jacks give "0.170". Both products are
    // rounded to float before the division, and keeping them in double could change the last digit
    // shown.
    const float numerator = static_cast<float>(double(*sens) * double(*p) * 1200);
    const float product = static_cast<float>(double(*f) * double(*r));
    const QString factor = factorText(static_cast<float>(numerator / (double(product) * jacks)));
    // A factor that rounds to nothing would read as no calibration at all.
    return toNumber(factor).value_or(0) == 0 ? QStringLiteral("0.001") : factor;
}

} // namespace vrt
