// Lines of the raw data window's equipment panel, from the header items.
#include "core/tables/RawDataPanel.h"

#include "core/base/VbNumber.h"
#include "core/files/HeaderPanel.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"

namespace vrt {

namespace {

// Builds the caption lines of the equipment panel from header items of the open test, which it
// only reads. rawDataPanel fills the lines in turn, and applyPressureMode writes the three that
// depend on the pressure mode, possibly twice from two sets of items. withUnit leaves a bare
// caption when the value is empty, so no unit stands alone.
QString withUnit(const QString& prefix, const QString& value, const QString& unit) {
    return value.isEmpty() ? prefix : prefix + value + unit;
}

// A pattern applied to a text that is no number leaves the text as it is.
QString formatted(const QString& text, QStringView pattern) {
    const auto value = toNumber(text);
    return value ? formatNumber(*value, pattern) : text;
}

// Element 10 by the pressure mode code; a code outside the table keeps the earlier caption.
void applyPressureMode(RawDataPanel& p, const RowTable& t, const QString& code, HeaderItem a,
                       HeaderItem b) {
    if (code.isEmpty() || code == u"1")
        p.pressureMode = QStringLiteral("压力计算方式：计算");
    else if (code == u"2")
        p.pressureMode = QStringLiteral("压力计算方式：率定");
    // The rated output and pressure are written for every code, also one whose caption was left
    // alone; code 3 then replaces both lines.
    p.jackFirst = withUnit(QStringLiteral("千斤顶额定出力："),
                           headerText(t, HeaderItem::RawCopyJackOutput), QStringLiteral(" kN"));
    p.jackSecond = withUnit(QStringLiteral("千斤顶额定油压："),
                            headerText(t, HeaderItem::RawCopyJackPressure), QStringLiteral(" MPa"));
    if (code != u"3") return;
    p.pressureMode = QStringLiteral("压力计算方式：回归方程");
    // A coefficient that is no number leaves its caption with nothing after it, so a missing value
    // is not mistaken for 0.
    auto coefficient = [&](HeaderItem item) {
        const auto value = headerNumber(t, item);
        return value ? formatNumber(*value, u"0.#######") : QString();
    };
    p.jackFirst = QStringLiteral("千斤顶系数a：") + coefficient(a);
    p.jackSecond = QStringLiteral("千斤顶系数b：") + coefficient(b);
}

} // namespace

RawDataPanel rawDataPanel(const SessionParts& s) {
    const RowTable& t = s.test.RecordTable;
    RawDataPanel p;

    // One item serves two meanings, told apart by size: above 80 it is a bore (200 gives "200.0"),
    // while 80 and below, including the 0 of a missing item, is shown as a calibration factor.
    const double bore = headerNumber(t, HeaderItem::TransferredJackValue).value_or(0.0);
    // The factor as a number: the pattern's point stays after a whole number ("80."), dropped.
    QString factor = formatNumber(bore, u"#0.###");
    if (factor.endsWith(u'.')) factor.chop(1);
    p.bore = bore > 80 ? QStringLiteral("千斤顶缸径：") + formatNumber(bore, u"##0.0")
                       : QStringLiteral("标定系数：") + factor;
    p.date = QStringLiteral("检测日期：") + headerText(t, HeaderItem::RawCopyTestDate);
    // Every layout other than anchor and pile gets the test point caption.
    const HeaderLayout layout = headerLayoutOf(s.test);
    p.number = (layout == HeaderLayout::Anchor ? QStringLiteral("试验编号：")
                : layout == HeaderLayout::Pile ? QStringLiteral("试桩编号：")
                                               : QStringLiteral("试点编号：")) +
               headerText(t, HeaderItem::RawCopyTestNumber);

    QString jack = headerText(t, HeaderItem::RawCopyJackNumber);
    // Only these two layouts continue the number in a second item. The parts are joined with
    // nothing between them and trimmed afterwards, so a blank at the join stays.
    if (s.test.RecordLayout == Layout::Vrt || s.test.RecordLayout == Layout::VrtOil)
        jack = (jack + headerText(t, HeaderItem::JackNumberContinued)).trimmed();
    p.jackNumber = QStringLiteral("千斤顶编号：") + jack;

    // Has to come before the second call at the end. That call replaces both jack lines whatever
    // its code, but with a code it does not know the caption set here remains.
    applyPressureMode(p, t, headerText(t, HeaderItem::PressureMode),
                      HeaderItem::RegressionIntercept, HeaderItem::RegressionSlope);

    // Kinds 1 and 2 get the oil pressure sensor's lines in MPa, any other number the force
    // sensor's in kN. A missing kind counts as 1.
    const double kind = headerNumber(t, HeaderItem::RawCopySensorKind).value_or(1.0);
    if (kind == 1 || kind == 2) {
        p.sensor = {
            QStringLiteral("油压传感器编号：") + headerText(t, HeaderItem::RawCopySensorNumber),
            withUnit(QStringLiteral("油压传感器量程："),
                     headerText(t, HeaderItem::RawCopySensorRange), QStringLiteral(" MPa")),
            withUnit(QStringLiteral("油压传感器灵敏度："),
                     formatted(headerText(t, HeaderItem::RawCopySensorSensitivity), u"#0.000"),
                     QStringLiteral(" mv/V")),
            withUnit(QStringLiteral("使用千斤顶台数："),
                     headerText(t, HeaderItem::RawCopyJackCount), QStringLiteral(" 台"))};
    } else {
        // A force sensor has no sensitivity line, so the jack count moves up to third place and a
        // single blank fills the fourth.
        p.sensor = {QStringLiteral("测力传感器编号：") +
                        headerText(t, HeaderItem::RawCopySensorNumber),
                    withUnit(QStringLiteral("测力传感器量程："),
                             headerText(t, HeaderItem::RawCopySensorRange), QStringLiteral(" kN")),
                    withUnit(QStringLiteral("使用千斤顶台数："),
                             headerText(t, HeaderItem::RawCopyJackCount), QStringLiteral(" 台")),
                    QStringLiteral(" ")};
    }

    // A channel's line stays empty unless its coefficient is a number above 0, the same test
    // rawLoadChannelsInUse applies to the table's columns. The coefficient is shown as stored, not
    // reformatted.
    if (s.test.RawLayout8) {
        for (int k = 0; k < 8; ++k) {
            const QString text = headerText(t, loadCoefficientItem(k));
            const auto value = toNumber(text);
            if (value && *value > 0)
                p.channels[k] = QStringLiteral("荷载") + QString::number(k + 1) +
                                QStringLiteral("系数：") + text;
        }
    }

    // A load already in kN needs no plate area, so plateArea stays unset, as it does for an empty
    // item. An area of "0.5" shows as "0.50"; text that is no number is shown unchanged, still
    // followed by the unit.
    if (!s.test.LoadInKn) {
        const QString area = headerText(t, HeaderItem::TransferredPlateArea);
        if (!area.isEmpty())
            p.plateArea = QStringLiteral("压板面积(\u33A1)：") + formatted(area, u"#0.00") +
                          QStringLiteral(" \u33A1");
    }

    // The newer information block, and the copy of it an older file was given when it was
    // read. The long-name items that follow its rows keep the long project name's rows, not the
    // jack number.
    if (s.test.RawInfoPresent || headerText(t, HeaderItem::HeaderVersion) == u"2.0.0ab")
        applyPressureMode(p, t, headerText(t, HeaderItem::RawCopyPressureMode),
                          HeaderItem::RawCopyRegressionIntercept,
                          HeaderItem::RawCopyRegressionSlope);
    return p;
}

} // namespace vrt
