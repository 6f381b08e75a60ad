// Loading and storing the table settings.
#include "core/report/TableSettings.h"

#include <cmath>

namespace vrt {

// Moves the table options between the settings records and a plain state that is edited in
// between. Loading turns each record into a field and falls back to a default where the record
// holds nothing usable; storing writes the fields back as text. The two duration options must not
// both be on: the setters switch the other off, and loading settles a conflict in the records.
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
    // The range spans signed and unsigned 32-bit values, so the negative button face colour
    // -2147483633 passes as well as 4294967295. A fraction such as 12.5 falls back to the grey.
    // The test must precede the cast, which is undefined for a double outside the target's range.
    const double v = settings.number(record, field);
    // A colour is a 32-bit value: anything else is no colour.
    if (v < -2147483648.0 || v > 4294967295.0 || v != std::floor(v)) return DefaultTableColour;
    return static_cast<qint64>(v);
}

TableSettingsState loadTableSettings(SettingsRecords& s) {
    TableSettingsState st;
    const auto is = [&](Setting setting, double value) {
        return s.isNumber(setting) && s.number(setting) == value;
    };
    // A number matching none of the four modes, such as 2.5, leaves -1, which storing then skips.
    for (int mode = 0; mode <= 3; ++mode)
        if (is(Setting::TimeEditMode, mode)) st.timeEditMode = mode;
    // Any number but 0 turns this on, while the flags read through `is` need exactly 1: a 2 counts
    // here and not there.
    st.byOddEven =
        s.isNumber(Setting::ColourByOddEvenLevels) && s.number(Setting::ColourByOddEvenLevels) != 0;
    st.colour1 = settingColour(s, Setting::FirstBackgroundColour);
    st.colour2 = settingColour(s, Setting::SecondBackgroundColour);
    st.colourManual = is(Setting::ColourManualReadings, 1);
    st.manualColour = settingColour(s, Setting::ManualReadingColour);
    st.showLoadingTime = is(Setting::SummaryShowsLoadingTime, 1);
    st.actualTimes = is(Setting::ClockWalk, 1);
    // Must run before the last flag is read below: with both records at 1, the actual times win.
    if (st.actualTimes) s.setText(Setting::DurationsIncludeLoadChange, u"0");
    st.maxAtMaxLoad = is(Setting::MaxDisplacementAtMaxLoad, 1);
    st.gridLines = is(Setting::ColourGridLines, 1);
    st.gridColour = settingColour(s, Setting::GridLineColour);
    st.includeLoadUnload = is(Setting::DurationsIncludeLoadChange, 1);
    return st;
}

void restoreTableColours(TableSettingsState& st, SettingsRecords& s) {
    st.colour1 = st.colour2 = st.manualColour = DefaultTableColour;
    st.gridColour = ButtonFaceColour;
    // Only the grid colour reaches the records at once; the other three wait in the state for
    // storeTableSettings.
    s.setText(Setting::GridLineColour, QString::number(ButtonFaceColour));
}

void storeTableSettings(const TableSettingsState& st, SettingsRecords& s) {
    const auto flag = [&](Setting setting, bool on) { s.setText(setting, on ? u"1" : u"0"); };
    if (st.timeEditMode >= 0 && st.timeEditMode <= 3)
        s.setText(Setting::TimeEditMode, QString::number(st.timeEditMode));
    flag(Setting::ColourByOddEvenLevels, st.byOddEven);
    s.setText(Setting::FirstBackgroundColour, QString::number(st.colour1));
    s.setText(Setting::SecondBackgroundColour, QString::number(st.colour2));
    flag(Setting::ColourManualReadings, st.colourManual);
    s.setText(Setting::ManualReadingColour, QString::number(st.manualColour));
    flag(Setting::SummaryShowsLoadingTime, st.showLoadingTime);
    flag(Setting::ClockWalk, st.actualTimes);
    flag(Setting::MaxDisplacementAtMaxLoad, st.maxAtMaxLoad);
    flag(Setting::ColourGridLines, st.gridLines);
    s.setText(Setting::GridLineColour, QString::number(st.gridColour));
    // Both duration flags are written as they stand, so their exclusion rests on the setters
    // having been used.
    flag(Setting::DurationsIncludeLoadChange, st.includeLoadUnload);
}

} // namespace vrt
