// Loading and storing the table settings.
#include "core/report/TableSettings.h"

#include <cmath>

namespace vrt {

void TableSettingsState::setActualTimes(bool on) {
    actualTimes = on;
    if (on) includeLoadUnload = false;
}

void TableSettingsState::setIncludeLoadUnload(bool on) {
    includeLoadUnload = on;
    if (on) actualTimes = false;
}

qint64 settingColour(const SettingsRecords& settings, int record, Field field) {
    if (!settings.isNumber(record, field)) return DefaultTableColour;
    const double v = settings.number(record, field);
    // A colour is a 32-bit value: anything else is no colour.
    if (v < -2147483648.0 || v > 4294967295.0 || v != std::floor(v)) return DefaultTableColour;
    return static_cast<qint64>(v);
}

TableSettingsState loadTableSettings(SettingsRecords& s) {
    TableSettingsState st;
    const auto is = [&](int record, Field field, double value) {
        return s.isNumber(record, field) && s.number(record, field) == value;
    };
    for (int mode = 0; mode <= 3; ++mode)
        if (is(60, Field::B, mode)) st.timeEditMode = mode;
    st.byOddEven = s.isNumber(61, Field::A) && s.number(61, Field::A) != 0;
    st.colour1 = settingColour(s, 61, Field::B);
    st.colour2 = settingColour(s, 61, Field::C);
    st.colourManual = is(62, Field::A, 1);
    st.manualColour = settingColour(s, 62, Field::B);
    st.showLoadingTime = is(64, Field::A, 1);
    st.actualTimes = is(65, Field::A, 1);
    if (st.actualTimes) s.setText(94, Field::A, u"0");
    st.maxAtMaxLoad = is(79, Field::A, 1);
    st.gridLines = is(90, Field::A, 1);
    st.gridColour = settingColour(s, 90, Field::B);
    st.includeLoadUnload = is(94, Field::A, 1);
    return st;
}

void restoreTableColours(TableSettingsState& st, SettingsRecords& s) {
    st.colour1 = st.colour2 = st.manualColour = DefaultTableColour;
    st.gridColour = ButtonFaceColour;
    s.setText(90, Field::B, QString::number(ButtonFaceColour));
}

void storeTableSettings(const TableSettingsState& st, SettingsRecords& s) {
    const auto flag = [&](int record, bool on) { s.setText(record, Field::A, on ? u"1" : u"0"); };
    if (st.timeEditMode >= 0 && st.timeEditMode <= 3)
        s.setText(60, Field::B, QString::number(st.timeEditMode));
    flag(61, st.byOddEven);
    s.setText(61, Field::B, QString::number(st.colour1));
    s.setText(61, Field::C, QString::number(st.colour2));
    flag(62, st.colourManual);
    s.setText(62, Field::B, QString::number(st.manualColour));
    flag(64, st.showLoadingTime);
    flag(65, st.actualTimes);
    flag(79, st.maxAtMaxLoad);
    flag(90, st.gridLines);
    s.setText(90, Field::B, QString::number(st.gridColour));
    flag(94, st.includeLoadUnload);
}

} // namespace vrt
